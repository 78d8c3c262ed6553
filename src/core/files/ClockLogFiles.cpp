#include "core/files/ClockLogFiles.h"

#include "core/SeqFile.h"

namespace core {

FileResult LoadClockLog(const std::filesystem::path& path, std::vector<ClockLogEntry>& log) {
  log.clear();
  SeqReader r;
  const FileResult opened = r.Open(path);
  if (opened != FileResult::Ok) return opened;

  int32_t count = 0;
  if (!r.Read(count) || count < 0) return FileResult::Damaged;
  for (int32_t i = 0; i < count; ++i) {
    ClockLogEntry e;
    if (!r.ReadAll(e.ClockLogEmpId, e.ClockLogTime, e.ClockLogDay, e.ClockLogHour, e.ClockLogMinute,
                   e.ClockLogAction))
      return FileResult::Damaged;
    log.push_back(e);
  }
  return FileResult::Ok;
}

FileResult SaveClockLog(const std::filesystem::path& path, const std::vector<ClockLogEntry>& log) {
  SeqWriter w;
  w.Write(static_cast<int32_t>(log.size()));
  for (const ClockLogEntry& e : log)
    w.WriteAll(e.ClockLogEmpId, e.ClockLogTime, e.ClockLogDay, e.ClockLogHour, e.ClockLogMinute,
               e.ClockLogAction);
  return w.Save(path);
}

FileResult AppendClockLog(const std::filesystem::path& path, const ClockLogEntry& entry,
                          std::vector<ClockLogEntry>& log) {
  const FileResult loaded = LoadClockLog(path, log);
  if (loaded != FileResult::Ok && loaded != FileResult::Missing) return loaded;
  log.push_back(entry);
  const FileResult saved = SaveClockLog(path, log);
  if (saved != FileResult::Ok) log.pop_back();  // memory mirrors what is on disk
  return saved;
}

FileResult SaveConfirmedTransfers(const std::filesystem::path& path,
                                  const std::vector<TransferRecord>& records) {
  SeqWriter w;
  w.Write(static_cast<int32_t>(records.size()));
  for (const TransferRecord& t : records)
    w.WriteAll(t.StaffId, t.NetPay, t.Fee, t.Amount, t.BankCode, t.BranchCode);
  return w.Save(path);
}

}  // namespace core
