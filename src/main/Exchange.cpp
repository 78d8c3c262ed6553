#include "main/Exchange.h"

#include <algorithm>
#include <cstdio>

#include "core/DamagedCopy.h"
#include "core/FileBounds.h"
#include "core/FileTexts.h"
#include "core/IdCounterFile.h"
#include "core/Leftovers.h"
#include "core/Paths.h"
#include "core/files/BreakTableFiles.h"
#include "core/files/ClockLogFiles.h"
#include "core/files/ConfirmedPayFile.h"
#include "core/files/DayFlagFile.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/DeptSettingsFiles.h"
#include "core/files/GlobalFiles.h"
#include "core/files/LearnedListFiles.h"
#include "core/files/MonthFile.h"
#include "core/files/StaffFile.h"
#include "core/files/TimeBandFile.h"
#include "core/login/LoginFiles.h"
#include "main/ExportSwap.h"
#include "period/PayPeriod.h"
#include "platform/BankDatabase.h"
#include "platform/DiskProbe.h"
#include "platform/FileSystem.h"
#include "platform/FolderSwap.h"
#include "platform/ForeignFolder.h"

namespace mainwin {

namespace fs = std::filesystem;
using core::FileResult;

namespace {

std::vector<std::string> MonthFiles(const std::vector<YearMonth>& months) {
  std::vector<std::string> names;
  for (const YearMonth& ym : months) {
    names.push_back(core::MonthFile(ym.Year, ym.Month));
    names.push_back(core::DayFlagFile(ym.Year, ym.Month));
    names.push_back(core::ConfirmedPayFile(ym.Year, ym.Month));
  }
  return names;
}

std::vector<std::string> Joined(std::vector<std::string> first,
                                std::initializer_list<const char*> then) {
  for (const char* n : then) first.push_back(n);
  return first;
}

std::string LowerAscii(std::string name) {
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

bool HasPrefix(const std::string& name, const char* prefix) {
  return name.rfind(prefix, 0) == 0;
}

}  // namespace

std::vector<YearMonth> ExchangeMonths(int32_t year, int32_t month, int ahead, int count) {
  std::vector<YearMonth> out;
  period::StepMonth(year, month, ahead);
  for (int k = 0; k < count; ++k) {
    out.push_back({year, month});
    period::StepMonth(year, month, -1);
  }
  return out;
}

std::vector<YearMonth> ExportMonths(int32_t year, int32_t month) {
  return ExchangeMonths(year, month, 1, 4);
}

std::vector<YearMonth> ImportMonths(int32_t year, int32_t month) {
  return ExchangeMonths(year, month, 3, 6);
}

std::vector<std::string> ExportDeptFiles(const std::vector<YearMonth>& months) {
  return Joined(MonthFiles(months),
                {"jpt.dat", "kinmu.dat", "kyday.dat", "meibo.dat", "simebi.dat", "jikan.dat"});
}

std::vector<std::string> ImportDeptFiles(const std::vector<YearMonth>& months) {
  return Joined(MonthFiles(months),
                {"jpt.dat", "kinmu.dat", "kyday.dat", "simebi.dat", "jikan.dat", "meibo.dat"});
}

const std::vector<std::string>& ExportGlobalFiles() {
  static const std::vector<std::string> files = {"GKitem.dat", "kkjikan.dat", "opt.dat",
                                                 "Sitem.dat",  "rozive.dat",  "ttid.dat"};
  return files;
}

fs::path DataFolderIn(const core::DataModel& m, const fs::path& place) {
  return place / m.DataFolder;
}

bool IsLinkedDataFolder(const fs::path& dataFolder) {
  // A place or data folder there that is a link could lead anywhere, the
  // program's own data folder included.
  auto isLink = [](const fs::path& p) {
    return platform::EntryAt(p).Kind == platform::EntryKind::Other;
  };
  return isLink(dataFolder) || isLink(dataFolder.parent_path());
}

bool IsSameDataFolder(const core::DataModel& m, const fs::path& dataFolder) {
  return IsLinkedDataFolder(dataFolder) || core::Overlaps(core::DataRoot(m), dataFolder);
}

bool IsSamePlace(const core::DataModel& m, const fs::path& place) {
  return IsSameDataFolder(m, DataFolderIn(m, place));
}

namespace {

// The first two of `names` that are one name on a disk that does not tell
// case apart; with `of` >= 0 only a pair holding names[of], named first.
std::optional<CaseTwins> TwinsAmong(const std::vector<std::string>& names, int of) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (of >= 0 && i != static_cast<size_t>(of)) continue;
    for (size_t j = of >= 0 ? 0 : i + 1; j < names.size(); ++j)
      if (j != i && platform::SameNameIgnoringCase(names[i], names[j]))
        return CaseTwins{names[i], names[j]};
  }
  return std::nullopt;
}

// `twins`, unless the disk of `folder` tells case apart.
std::optional<CaseTwins> TwinsOnDiskOf(std::optional<CaseTwins> twins, const fs::path& folder) {
  if (twins && platform::TellsCaseApart(folder)) return std::nullopt;
  return twins;
}

}  // namespace

std::optional<CaseTwins> DepartmentTwinsOn(const core::DataModel& m, int32_t dept,
                                           const fs::path& exchangeRoot) {
  if (dept < 0 || static_cast<size_t>(dept) >= m.DeptNames.size()) return std::nullopt;
  return TwinsOnDiskOf(TwinsAmong(m.DeptNames, dept), exchangeRoot);
}

std::optional<CaseTwins> DataFolderTwinsOn(const core::DataModel& m, const fs::path& place) {
  // Two departments of the table: a recovery that took the global files and
  // left both departments as they were would mix two times' data. Any other
  // pair (a deleted department's folder, the user's own folders) is left out
  // by the copy and named.
  return TwinsOnDiskOf(TwinsAmong(m.DeptNames, -1), place);
}

std::string CaseTwinsText(const CaseTwins& twins) {
  return "部署「" + twins.First + "」と「" + twins.Second +
         "」は大文字・小文字だけが違う名前のため、このディスクでは同じフォルダになってしまいます。"
         "どちらかの部署名を変更してから、もう一度実行してください。";
}

int32_t FindDiskDepartment(const core::DataModel& m, const fs::path& exchangeRoot) {
  for (size_t i = 0; i < m.DeptNames.size(); ++i) {
    const std::string& name = m.DeptNames[i];
    if (!core::IsSafeName(name)) continue;
    const fs::path folder = exchangeRoot / name;
    if (core::IsInside(exchangeRoot, folder) &&
        platform::EntryAt(folder).Kind == platform::EntryKind::Folder)
      return static_cast<int32_t>(i);
  }
  return -1;
}

platform::TreeCopyLimits DataFolderCopyLimits(const fs::path& from, const fs::path& to) {
  return {core::LargestCopiedSize,
          [](const fs::path& copy) {
            return core::IsDamaged(CheckDataFile(copy, copy.filename().string()));
          },
          core::LeftoversIn(platform::FolderBehindLink(from), to),
          core::LeftoversIn(to),
          // The readers keep nothing between files: they may check beside the copy.
          true};
}

platform::TreeCopyResult BackUpDataFolder(const core::DataModel& m, const fs::path& place) {
  if (IsSamePlace(m, place) || DataFolderTwinsOn(m, place)) return {};
  return platform::MergeCopyTree(
      core::DataRoot(m), DataFolderIn(m, place),
      DataFolderCopyLimits(core::DataRoot(m), DataFolderIn(m, place)));
}

platform::SwapOutcome FinishBackupIn(const core::DataModel& m, const fs::path& place) {
  if (IsSamePlace(m, place)) return platform::SwapOutcome::Nothing;
  return platform::FinishSwap(platform::MergePlaces(DataFolderIn(m, place)));
}

platform::TreeCopyResult RecoverDataFolder(const core::DataModel& m, const fs::path& place) {
  if (DataFolderTwinsOn(m, place)) return {};
  // A backup into this place cut short is finished before it is read, and
  // the place is looked at again after that.
  if (FinishBackupIn(m, place) == platform::SwapOutcome::Stuck || IsSamePlace(m, place)) return {};
  // A data folder kept elsewhere through a link is recovered where it lies,
  // beside it; the link stays as it is.
  const fs::path backup = DataFolderIn(m, place);
  const fs::path target = platform::FolderBehindLink(core::DataRoot(m));
  return platform::MergeCopyTree(backup, target, DataFolderCopyLimits(backup, target));
}

namespace {

const char* LeftOutWhy(platform::LeftOutReason why) {
  switch (why) {
    case platform::LeftOutReason::NotAFile:
      return "通常のファイルではないため";
    case platform::LeftOutReason::OtherKind:
      return "同じ名前のファイルとフォルダが食い違っているため";
    case platform::LeftOutReason::TooLarge:
      return "ファイルが大きすぎるため";
    case platform::LeftOutReason::Unreadable:
      return "読み込めなかったため";
    case platform::LeftOutReason::NotKept:
      return "通常のファイルやフォルダではないため";
    case platform::LeftOutReason::CaseTwin:
      return "大文字・小文字だけが違う名前のファイルがほかにあるため";
    case platform::LeftOutReason::NameNotHeld:
      return "コピー先のディスクでは使えない名前のため";
    case platform::LeftOutReason::Changed:
      return "コピー中に変更されたため";
    case platform::LeftOutReason::Unlisted:
      return "フォルダの中を読み込めなかったため";
    case platform::LeftOutReason::Damaged:
      break;
  }
  return "壊れている可能性があるため";
}

// A size as the user reads it: kilobytes, megabytes or gigabytes (of 1,024),
// one decimal above a megabyte.
std::string SizeText(uint64_t bytes) {
  constexpr uint64_t kKiB = 1024, kMiB = kKiB * 1024, kGiB = kMiB * 1024;
  char text[32];
  if (bytes < kMiB)
    std::snprintf(text, sizeof text, "%lluKB",
                  static_cast<unsigned long long>((bytes + kKiB - 1) / kKiB));
  else if (bytes < kGiB)
    std::snprintf(text, sizeof text, "%.1fMB", static_cast<double>(bytes) / kMiB);
  else
    std::snprintf(text, sizeof text, "%.1fGB", static_cast<double>(bytes) / kGiB);
  return text;
}

// A copy that does not fit its target's disk: the room it needs, what the
// disk had free, and the largest files it would have taken.
std::string NoRoomText(const std::string& operation, const platform::RoomShortfall& room) {
  std::string text = "ディスクの空きが足りないため、" + operation + "できませんでした。" +
                     operation + "先のデータは元のまま残しています。\n必要な空き：約" +
                     SizeText(room.Needed);
  if (room.Free) text += "（空き：" + SizeText(*room.Free) + "）";
  if (!room.Largest.empty()) text += "\n大きいファイル：";
  for (const auto& [path, size] : room.Largest)
    text += "\n" + path.string() + "（" + SizeText(size) + "）";
  return text + "\n空きを増やしてから、もう一度実行してください。";
}

}  // namespace

std::string CopyOutcomeText(const std::string& operation, const platform::TreeCopyResult& r,
                            const std::string& stayed) {
  const std::string stays = r.NotRemoved.string();
  if (!r.Copied) {
    if (r.NoRoom) return NoRoomText(operation, *r.NoRoom);
    if (!r.NoFolder.empty())
      return operation + "先「" + r.NoFolder.string() +
             "」はフォルダではないか、リンク先にフォルダがないか、データフォルダと重なっているため、" +
             operation + "できませんでした。何も置き換えていません。" + operation +
             "先を確認してから、もう一度実行してください。";
    if (!r.Unlisted.empty())
      return operation + "先の次のフォルダは" + operation + "後のデータに残せないため、" +
             operation + "できませんでした。" + operation + "先のデータは元のまま残しています。\n" +
             r.Unlisted.string() + "（" + LeftOutWhy(platform::LeftOutReason::Unlisted) +
             "）\nフォルダの中を読み込めるようにしてから、もう一度実行してください。";
    if (stays.empty()) return {};
    return "前回の処理で残った「" + stays + "」を削除できないため、" + operation +
           "できませんでした。中を確認して削除してから、もう一度実行してください。";
  }
  std::string text;
  std::vector<platform::LeftOutEntry> leftOut, notKept;
  for (const platform::LeftOutEntry& e : r.LeftOut)
    (e.Reason == platform::LeftOutReason::NotKept ? notKept : leftOut).push_back(e);
  // By path, whatever order the disk listed them in.
  auto list = [&text](std::vector<platform::LeftOutEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.Path < b.Path; });
    for (const platform::LeftOutEntry& e : entries)
      text += "\n" + e.Path.string() + "（" + LeftOutWhy(e.Reason) + "）";
  };
  if (!leftOut.empty()) {
    text = operation + "が終了しましたが、次のファイルは" + operation +
           "していません（同じ名前のファイルがコピー先にあれば、それをそのまま残しています）。";
    list(leftOut);
  }
  // What of the target the new set could not keep went with the old set.
  if (!notKept.empty()) {
    text += text.empty() ? operation + "が終了しましたが、" : std::string("\n");
    text += operation + "先にあった次のものは" + operation + "後のデータに残せないため、削除しました。";
    list(notKept);
  }
  if (!stays.empty()) {
    text += text.empty() ? operation + "は終了しましたが、" : std::string("\n");
    text += stayed + "「" + stays + "」を削除できませんでした。中を確認して削除してください。";
  }
  return text;
}

bool Retrying(const std::function<bool()>& step, const std::function<bool()>& retry) {
  while (!step()) {
    if (!retry()) return false;
  }
  return true;
}

bool FolderTakesAFile(const fs::path& folder) {
  return platform::FolderExists(folder) && platform::ProbeDisk(folder).TakesFiles;
}

namespace {

// Stages the own file `source` as `copy`: read once within the bound of its
// kind, so a file too large (or growing while read) is refused and named in
// `refused` rather than retried; the write is retried. The copy written is
// asked of its reader, so the bytes checked are the bytes that go: one it
// refuses is named the same way, and the disk keeps the export it holds.
bool StageOwnFile(const fs::path& source, const std::string& file, const fs::path& copy,
                  const std::function<bool()>& retry, std::string* refused) {
  std::string bytes;
  const bool read = platform::ReadWholeFile(source, bytes, core::LargestFileSize(file));
  if (read && !Retrying([&] { return platform::WriteStagedFile(copy, bytes); }, retry))
    return false;
  if (read && !core::IsDamaged(CheckDataFile(copy, file))) return true;
  if (refused) *refused = file;
  return false;
}

}  // namespace

platform::TreeCopyResult WriteExport(const core::DataModel& m, const fs::path& exchangeRoot,
                                     int32_t dept, const std::vector<YearMonth>& months,
                                     const std::function<bool()>& retry, std::string* refused) {
  platform::TreeCopyResult result;
  const std::string& name = m.DeptNames.at(static_cast<size_t>(dept));
  // The disk may have changed since the screen looked at it: nothing is
  // finished, emptied or written through a link or into the own data folder.
  if (IsSameDataFolder(m, exchangeRoot) || DepartmentTwinsOn(m, dept, exchangeRoot)) return result;
  ExportLeftover left;
  if (!Retrying([&] { return !(left = FinishExport(exchangeRoot)).Unfinished; }, retry))
    return result;
  // What an earlier export left and no removal takes is no place to stage
  // or commit in: it is named, and no change of disk is asked for.
  if (!left.NotRemoved.empty()) {
    result.NotRemoved = left.NotRemoved.front();
    return result;
  }
  // A department entry that is a link or a file is not written through or over.
  if (!platform::IsRealFolderOrNone(exchangeRoot / name)) return result;
  const fs::path staging = ExportStaging(exchangeRoot);
  auto giveUp = [&] {
    platform::RemoveFolderTree(staging);
    return platform::TreeCopyResult{};
  };

  // The whole set is staged first; a stop before the commit leaves the
  // disk as it was.
  if (!Retrying([&] { return platform::CreateFolder(staging / name); }, retry)) return giveUp();
  for (const std::string& file : ExportDeptFiles(months)) {
    const fs::path source = core::DeptFile(m, name, file);
    if (!platform::FileExists(source)) continue;
    if (!StageOwnFile(source, file, staging / name / file, retry, refused)) return giveUp();
  }
  if (!Retrying(
          [&] { return core::SaveExchangeDept(staging / "kore.dat", dept) == FileResult::Ok; },
          retry))
    return giveUp();
  for (const std::string& file : ExportGlobalFiles()) {
    const fs::path source = core::GlobalFile(m, file);
    if (!platform::FileExists(source)) continue;
    if (!StageOwnFile(source, file, staging / file, retry, refused)) return giveUp();
  }
  // Once the journal is written the export is finished, here or by the next
  // operation on this disk.
  Retrying([&] { return (result = CommitExport(exchangeRoot, name)).Copied; }, retry);
  return result;
}

namespace {

// The reader of each kind of data file the program reads, by its name in
// lower case, or by the prefix of a month's file.
template <class Data, FileResult (*Load)(const fs::path&, Data&)>
FileResult CheckWith(const fs::path& file) {
  Data data{};
  return Load(file, data);
}

FileResult CheckBankDatabase(const fs::path& file) {
  return platform::BankDatabase::Accepts(file.string()) ? FileResult::Ok : FileResult::Damaged;
}

struct DataFileKind {
  const char* Name;
  bool Prefix;
  FileResult (*Check)(const fs::path& file);
};

const DataFileKind kDataFileKinds[] = {
    {"vem", true, CheckWith<core::MonthState, core::LoadMonthData>},
    {"mt", true, CheckWith<core::MonthState, core::LoadDayFlags>},
    {"kkd", true, CheckWith<std::vector<core::ConfirmedPayRecord>, core::LoadConfirmedPay>},
    {"meibo.dat", false, CheckWith<std::vector<core::StaffRecord>, core::LoadStaff>},
    {"jpt.dat", false, CheckWith<core::EmpTypeTable, core::LoadEmpTypes>},
    {"kinmu.dat", false, CheckWith<core::ShiftKindTable, core::LoadShiftKinds>},
    {"kyday.dat", false, CheckWith<core::PayDaySetting, core::LoadPayDay>},
    {"simebi.dat", false, CheckWith<core::ClosingDays, core::LoadClosingDays>},
    {"jikan.dat", false, CheckWith<core::TimeBandSettings, core::LoadTimeBands>},
    {"rozive.dat", false, CheckWith<core::DepartmentTable, core::LoadDepartments>},
    {"ttid.dat", false, CheckWith<core::IdCounters, core::LoadIdCounters>},
    {"opt.dat", false, CheckWith<core::OptionValues, core::LoadOptions>},
    {"gkitem.dat", false, CheckWith<core::GkItems, core::LoadGkItems>},
    {"sitem.dat", false, CheckWith<core::AddressLists, core::LoadAddressLists>},
    {"fkts.dat", false, CheckWith<core::TransferFeeTable, core::LoadTransferFees>},
    {"kkjikan.dat", false, CheckWith<core::BreakTable, core::LoadBreakTable>},
    {"kanri.dat", false, CheckWith<core::KanriList, core::LoadKanriList>},
    {"abc.dat", false, CheckWith<core::InstallRecord, core::LoadInstallInfo>},
    {"tcdt.dat", false, CheckWith<core::TimecardSettings, core::LoadTimecardSettings>},
    {"fcset.dat", false, CheckWith<core::ExchangeSettings, core::LoadExchangeSettings>},
    {"kore.dat", false, CheckWith<int32_t, core::LoadExchangeDept>},
    {"passw.dat", false, CheckWith<std::string, core::LoadPassword>},
    {"login.dat", false, CheckWith<int16_t, core::LoadFirstStartFlag>},
    {"kiroku", true, CheckWith<std::vector<core::ClockLogEntry>, core::LoadClockLog>},
    {"db2.sqlite", false, CheckBankDatabase},
};

}  // namespace

FileResult CheckDataFile(const fs::path& file, const std::string& fileName) {
  if (!platform::FileExists(file)) return FileResult::Missing;
  // A damaged file kept aside is no data file, whatever name it began with.
  if (core::IsDamagedCopyName(fileName)) return FileResult::Ok;
  const std::string name = LowerAscii(fileName);
  // A month file's prefix alone makes no month file: "mtg_memo.txt" is the
  // user's, which no reader of the program judges.
  const bool monthFile = core::IsProgramFileName(name);
  for (const DataFileKind& kind : kDataFileKinds)
    if (kind.Prefix ? monthFile && HasPrefix(name, kind.Name) : name == kind.Name)
      return kind.Check(file);
  return FileResult::Ok;
}

std::vector<ImportProblem> ImportDeptFolder(const fs::path& diskDept, const fs::path& ownDept,
                                            const std::vector<YearMonth>& months) {
  std::vector<ImportProblem> problems;
  // Only the regular files found in the disk's real department folder: a
  // link, device or pipe there is damaged and replaces nothing.
  std::vector<platform::FolderEntry> entries;
  const bool listed = platform::ListFolder(diskDept, entries);
  for (const std::string& file : ImportDeptFiles(months)) {
    const platform::FolderEntry* entry = listed ? platform::FindEntry(entries, file) : nullptr;
    if (entry == nullptr) {
      if (file == "meibo.dat") problems.push_back({diskDept / file, FileResult::Missing});
      continue;
    }
    const fs::path source = diskDept / entry->Name;
    const uint64_t largest = core::LargestFileSize(file);
    if (entry->Kind != platform::EntryKind::File || entry->Size > largest) {
      problems.push_back({source, FileResult::Damaged});
      continue;
    }
    // Read once, without following anything; the copy written from those
    // bytes is what its reader checks and what goes in place.
    std::string bytes;
    const platform::ListedRead read = platform::ReadListedFile(diskDept, *entry, largest, bytes);
    if (read != platform::ListedRead::Ok) {
      problems.push_back({source, read == platform::ListedRead::Damaged ? FileResult::Damaged
                                                                        : FileResult::WriteFailed});
      continue;
    }
    FileResult state = FileResult::Ok;
    const platform::CheckedWrite written =
        platform::WriteFileIfAccepted(ownDept / file, bytes, [&](const fs::path& copy) {
          state = CheckDataFile(copy, file);
          return state == FileResult::Ok;
        });
    if (written == platform::CheckedWrite::Refused)
      problems.push_back({source, state == FileResult::Missing ? FileResult::Damaged : state});
    else if (written == platform::CheckedWrite::Failed)
      problems.push_back({source, FileResult::WriteFailed});
  }
  return problems;
}

FileResult MergeIdCounters(core::DataModel& m, const fs::path& diskIdFile) {
  const fs::path own = core::GlobalFile(m, "ttid.dat");
  // A link in the disk's place is read nowhere.
  if (platform::EntryAt(platform::ResolveCaseInsensitive(diskIdFile)).Kind ==
      platform::EntryKind::Other)
    return FileResult::Damaged;
  // A damaged tail still gives the values read before it: each of them is
  // merged, so a child's LastStaffId is never lost to a damaged later line;
  // a value that could not be read keeps the parent's.
  core::IdCounters parent = m;
  const FileResult ownRead = core::LoadIdCounters(own, parent);
  if (!core::HasData(ownRead)) return ownRead;
  core::IdCounters disk = parent;
  const FileResult diskRead = core::LoadIdCounters(diskIdFile, disk);
  if (!core::HasData(diskRead)) return diskRead;
  core::IdCounters merged = parent;
  core::TakeLargerIdCounters(merged, disk);
  // Memory keeps the merged counters even when the file cannot be written:
  // the exit writes them again, and no ID the child issued is issued twice.
  static_cast<core::IdCounters&>(m) = merged;
  if (FileResult saved = core::SaveIdCountersOf(m); saved != FileResult::Ok) return saved;
  return ownRead != FileResult::Ok ? ownRead : diskRead;
}

}  // namespace mainwin
