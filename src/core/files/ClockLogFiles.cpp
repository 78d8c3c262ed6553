/*
 * Stores the clock log as a count followed by six values an entry, and confirmed transfers in the
 * same count-first form. An append without kept state loads, extends and saves the whole log. With
 * it, the file's identity is compared with the one remembered after the last append; if they
 * agree, a new count, the kept entry text and the new entry are written without reading or
 * formatting the old entries.
 */
#include "core/files/ClockLogFiles.h"

#include "core/SeqFile.h"
#include "platform/Cp932.h"
#include "platform/FileSystem.h"

namespace core {

namespace {

// The values of one entry.
constexpr int64_t kClockLogValues = 6;

}  // namespace

FileResult LoadClockLog(const std::filesystem::path& path, std::vector<ClockLogEntry>& log) {
  log.clear();
  SeqReader r;
  const FileResult opened = r.Open(path);
  if (opened != FileResult::Ok) return opened;

  // The log has no cap of entries; its file's bound limits them.
  int32_t count = 0;
  // Six values an entry: a count of 1,000 is refused unless the rest of the file can hold 6,000
  // values.
  if (!r.ReadCount(count, INT32_MAX, kClockLogValues)) return FileResult::Damaged;
  for (int32_t i = 0; i < count; ++i) {
    ClockLogEntry e;
    if (!(r.Read(e.ClockLogEmpId) && r.Read(e.ClockLogTime, kDayNumberBound) &&
          r.ReadAll(e.ClockLogDay, e.ClockLogHour, e.ClockLogMinute, e.ClockLogAction)))
      return FileResult::Damaged;
    log.push_back(e);
  }
  return FileResult::Ok;
}

namespace {

void WriteEntry(SeqWriter& w, const ClockLogEntry& e) {
  w.Write(e.ClockLogEmpId);
  w.Write(e.ClockLogTime, kDayNumberBound);
  w.WriteAll(e.ClockLogDay, e.ClockLogHour, e.ClockLogMinute, e.ClockLogAction);
}

// Leaves the count out, since that changes with every append while this text only grows at its
// end.
std::string EntryTextOf(const std::vector<ClockLogEntry>& log) {
  SeqWriter w;
  for (const ClockLogEntry& e : log) WriteEntry(w, e);
  return w.Text();
}

// A negative size never matches, even against a kept negative one. Another spelling of the same
// path counts as another file and merely causes a reload.
bool StillOnDisk(const ClockLogKept& kept, const std::filesystem::path& path) {
  if (kept.Path.empty() || kept.Path != path.string()) return false;
  const platform::FileIdentity id = platform::IdentityOf(path);
  return id.Size >= 0 && id.Device == kept.Device && id.Inode == kept.Inode &&
         id.Size == kept.Size && id.ModifiedNs == kept.ModifiedNs;
}

void Remember(ClockLogKept& kept, const std::filesystem::path& path) {
  const platform::FileIdentity id = platform::IdentityOf(path);
  kept.Path = path.string();
  kept.Device = id.Device;
  kept.Inode = id.Inode;
  kept.Size = id.Size;
  kept.ModifiedNs = id.ModifiedNs;
}

}  // namespace

FileResult SaveClockLog(const std::filesystem::path& path, const std::vector<ClockLogEntry>& log) {
  SeqWriter w;
  w.Write(static_cast<int32_t>(log.size()));
  for (const ClockLogEntry& e : log) WriteEntry(w, e);
  return w.Save(path);
}

FileResult AppendClockLog(const std::filesystem::path& path, const ClockLogEntry& entry,
                          std::vector<ClockLogEntry>& log, ClockLogKept* kept) {
  if (kept == nullptr || !StillOnDisk(*kept, path)) {
    // Forgotten before loading, so a load that fails cannot leave an old identity to match next
    // time.
    if (kept) *kept = {};
    const FileResult loaded = LoadClockLog(path, log);
    if (loaded != FileResult::Ok && loaded != FileResult::Missing) return loaded;
    if (kept) {
      kept->Count = static_cast<int32_t>(log.size());
      kept->EntryText = EntryTextOf(log);
      kept->EntryTextAscii = platform::StoredAsItIs(kept->EntryText);
    }
  }
  if (!kept) {
    log.push_back(entry);
    const FileResult saved = SaveClockLog(path, log);
    if (saved != FileResult::Ok) log.pop_back();  // memory mirrors what is on disk
    return saved;
  }
  // The count comes first, so the file is still replaced whole; only the new
  // entry is formatted.
  SeqWriter head;
  // The kept count itself goes up only after the write succeeds: with 41 kept, 42 is written, and
  // a refused write leaves 41.
  head.Write(kept->Count + 1);
  SeqWriter added;
  WriteEntry(added, entry);
  // WriteSeqText gets only text and cannot see the writer's flag, so it is tested here.
  if (added.OutOfBound()) return FileResult::TooLarge;  // nothing written: the kept log holds
  const SeqTextPiece pieces[] = {
      {head.Text()}, {kept->EntryText, kept->EntryTextAscii}, {added.Text()}};
  const FileResult saved = WriteSeqText(path, pieces);
  if (saved == FileResult::TooLarge) return saved;  // nothing written: the kept log holds
  if (saved != FileResult::Ok) {
    *kept = {};  // read again next time: the file may be anything now
    return saved;
  }
  log.push_back(entry);
  ++kept->Count;
  kept->EntryText += added.Text();
  kept->EntryTextAscii = kept->EntryTextAscii && platform::StoredAsItIs(added.Text());
  // Taken after the write, because replacing the file gives it a new identity.
  Remember(*kept, path);
  return FileResult::Ok;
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
