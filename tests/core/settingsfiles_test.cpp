// The contract every settings-file reader and writer keeps: a saved record
// reads back equal and saves to the same bytes; a missing file is Missing; a
// file cut inside its required part is Damaged and left as it was; a file cut
// after it at the end of a group (an earlier version's file) loads every value
// up to the cut; one cut inside a later group is TailDamaged and left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/SeqFile.h"
#include "core/files/BreakTableFiles.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/DeptSettingsFiles.h"
#include "core/files/GlobalFiles.h"
#include "core/files/LearnedListFiles.h"
#include "core/files/TimeBandFile.h"
#include "files1_samples.h"

namespace {

namespace fs = std::filesystem;
using core::FileResult;

constexpr int kWhole = -1;

struct FileCase {
  std::string file;
  int head;  // values the reader requires before it reports success; kWhole: all
  // Where a file of an earlier version may end after its head; empty: after any value.
  std::vector<size_t> groupEnds;
  std::function<FileResult(const fs::path&)> saveSample;
  // Loads into a fresh record; `equal` tells whether it equals the sample.
  std::function<FileResult(const fs::path&, bool& equal)> loadFresh;
  // Loads into a fresh record and saves that record to `out`.
  std::function<FileResult(const fs::path& in, const fs::path& out)> loadAndSave;
  // A file of no head whose first value, when it cannot be read, is damage
  // of the whole file: its tail begins after that value.
  bool firstValueRead = false;
};

FileCase FirstValueRead(FileCase c) {
  c.firstValueRead = true;
  return c;
}

template <typename Rec>
FileCase Case(std::string file, int head, Rec sample, FileResult (*load)(const fs::path&, Rec&),
              FileResult (*save)(const fs::path&, const Rec&),
              std::vector<size_t> groupEnds = {}) {
  return {file, head, std::move(groupEnds), [=](const fs::path& p) { return save(p, sample); },
          [=](const fs::path& p, bool& equal) {
            Rec r{};
            FileResult res = load(p, r);
            equal = r == sample;
            return res;
          },
          [=](const fs::path& in, const fs::path& out) {
            Rec r{};
            FileResult res = load(in, r);
            return res == FileResult::Ok ? save(out, r) : res;
          }};
}

FileResult SaveKore(const fs::path& p, const int32_t& i) {
  return core::SaveExchangeDept(p, i);
}

std::vector<FileCase> Cases() {
  using namespace files1;
  return {
      Case("abc.dat", 1, SampleInstall(), core::LoadInstallInfo, core::SaveInstallInfo),
      Case("ttid.dat", 1, SampleIds(), core::LoadIdCounters, core::SaveIdCounters),
      Case("tcdt.dat", kWhole, SampleTimecard(), core::LoadTimecardSettings,
           core::SaveTimecardSettings),
      Case("opt.dat", 0, SampleOptions(), core::LoadOptions, core::SaveOptions),
      Case("fcset.dat", kWhole, SampleExchange(), core::LoadExchangeSettings,
           core::SaveExchangeSettings),
      Case("kore.dat", kWhole, int32_t{3}, core::LoadExchangeDept, SaveKore),
      // Two departments: address, postal code, Zengin data and item names are passes.
      Case("rozive.dat", 5, SampleDepartments(), core::LoadDepartments, core::SaveDepartments,
           {17, 19, 37, 69}),
      Case("Sitem.dat", kWhole, SampleAddresses(), core::LoadAddressLists, core::SaveAddressLists),
      Case("GKitem.dat", kWhole, SampleGk(), core::LoadGkItems, core::SaveGkItems),
      Case("kkjikan.dat", kWhole, SampleBreaks(), core::LoadBreakTable, core::SaveBreakTable),
      Case("fkts.dat", kWhole, SampleFees(), core::LoadTransferFees, core::SaveTransferFees),
      Case("kinmu.dat", 25, SampleKinds(), core::LoadShiftKinds, core::SaveShiftKinds, {37}),
      Case("jpt.dat", kWhole, SampleEmpTypes(), core::LoadEmpTypes, core::SaveEmpTypes),
      // A day file may end after any value: what it lacks is shown as 31.
      FirstValueRead(Case("kyday.dat", 0, SamplePayDay(), core::LoadPayDay, core::SavePayDay)),
      FirstValueRead(
          Case("simebi.dat", 0, SampleClosing(), core::LoadClosingDays, core::SaveClosingDays)),
      Case("jikan.dat", 18, SampleTimeBands(), core::LoadTimeBands, core::SaveTimeBands,
           {24, 69, 73, 103, 109, 119, 122}),
  };
}

// The file's values: its lines without their CR LF.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, size_t count) {
  std::string bytes;
  for (size_t i = 0; i < count; ++i) bytes += lines[i] + "\r\n";
  return bytes;
}

void PrintTo(const FileCase& c, std::ostream* os) {
  *os << c.file;
}

class SettingsFileTest : public files1::TempFolderTest,
                         public ::testing::WithParamInterface<FileCase> {};
// The files whose reader requires a head, and those with a tail after it:
// a check of a head or a tail runs for the files that have one.
class SettingsFileHead : public SettingsFileTest {};
class SettingsFileTail : public SettingsFileTest {};

std::vector<FileCase> CasesWhere(bool (*keep)(const FileCase&)) {
  std::vector<FileCase> kept;
  for (FileCase& c : Cases())
    if (keep(c)) kept.push_back(std::move(c));
  return kept;
}

std::string CaseName(const ::testing::TestParamInfo<FileCase>& info) {
  std::string n = info.param.file;
  std::replace(n.begin(), n.end(), '.', '_');
  return n;
}

TEST_P(SettingsFileTest, SavedRecordReadsBackEqualAndSavesToTheSameBytes) {
  const FileCase& c = GetParam();
  const fs::path first = dir_ / c.file;
  ASSERT_EQ(c.saveSample(first), FileResult::Ok);
  bool equal = false;
  ASSERT_EQ(c.loadFresh(first, equal), FileResult::Ok);
  EXPECT_TRUE(equal);
  const fs::path second = dir_ / ("again_" + c.file);
  ASSERT_EQ(c.loadAndSave(first, second), FileResult::Ok);
  EXPECT_EQ(Bytes(second), Bytes(first));
}

TEST_P(SettingsFileTest, MissingFileIsMissing) {
  bool equal = false;
  EXPECT_EQ(GetParam().loadFresh(dir_ / GetParam().file, equal), FileResult::Missing);
  EXPECT_FALSE(fs::exists(dir_ / GetParam().file));
}

bool EndsAGroup(const FileCase& c, size_t k, size_t head) {
  if (k == head || c.groupEnds.empty()) return true;
  return std::find(c.groupEnds.begin(), c.groupEnds.end(), k) != c.groupEnds.end();
}

TEST_P(SettingsFileTest, CutFileIsDamagedInsideItsHeadOrAGroupAndLoadsUpToAGroupEnd) {
  const FileCase& c = GetParam();
  const fs::path whole = dir_ / ("whole_" + c.file);
  ASSERT_EQ(c.saveSample(whole), FileResult::Ok);
  const std::vector<std::string> lines = SplitLines(Bytes(whole));
  const size_t head = c.head == kWhole ? lines.size() : static_cast<size_t>(c.head);
  ASSERT_GE(lines.size(), head);
  const fs::path cut = dir_ / c.file;
  const fs::path resaved = dir_ / ("resaved_" + c.file);
  for (size_t k = 0; k <= lines.size(); ++k) {
    SCOPED_TRACE(c.file + " cut after " + std::to_string(k) + " values");
    const std::string cutBytes = JoinLines(lines, k);
    WriteBytes(cut, cutBytes);
    const FileResult res = c.loadAndSave(cut, resaved);
    if (k < head || !EndsAGroup(c, k, head)) {
      EXPECT_EQ(res, k < head ? FileResult::Damaged : FileResult::TailDamaged);
      EXPECT_EQ(Bytes(cut), cutBytes);  // a reader never writes over a damaged file
    } else {
      ASSERT_EQ(res, FileResult::Ok);
      // Every value before the cut was kept, in its place.
      const std::vector<std::string> out = SplitLines(Bytes(resaved));
      ASSERT_GE(out.size(), k);
      EXPECT_EQ(JoinLines(out, k), cutBytes);
    }
  }
}

TEST_P(SettingsFileHead, ValueOfTheWrongKindInTheHeadIsDamage) {
  const FileCase& c = GetParam();
  const fs::path p = dir_ / c.file;
  ASSERT_EQ(c.saveSample(p), FileResult::Ok);
  std::vector<std::string> lines = SplitLines(Bytes(p));
  const size_t head = c.head == kWhole ? lines.size() : static_cast<size_t>(c.head);
  // A number where text belongs still reads as text, so damage the first
  // number of the head: text where it stands cannot be read as one.
  size_t i = 0;
  while (i < head && !lines[i].empty() && lines[i][0] == '"') ++i;
  ASSERT_LT(i, head);
  lines[i] = "\"x\"";
  const std::string damaged = JoinLines(lines, lines.size());
  WriteBytes(p, damaged);
  bool equal = false;
  EXPECT_EQ(c.loadFresh(p, equal), FileResult::Damaged);
  EXPECT_EQ(Bytes(p), damaged);
}

TEST_P(SettingsFileTail, ValueOfTheWrongKindInTheTailIsTailDamageAndKept) {
  const FileCase& c = GetParam();
  const fs::path p = dir_ / c.file;
  ASSERT_EQ(c.saveSample(p), FileResult::Ok);
  std::vector<std::string> lines = SplitLines(Bytes(p));
  // The first number of the tail: text where it stands cannot be read as one.
  size_t i = static_cast<size_t>(c.head) + (c.firstValueRead ? 1 : 0);
  while (i < lines.size() && (lines[i].empty() || lines[i][0] == '"')) ++i;
  ASSERT_LT(i, lines.size()) << "a tail of texts only";
  lines[i] = "\"x\"";
  const std::string damaged = JoinLines(lines, lines.size());
  WriteBytes(p, damaged);
  bool equal = false;
  EXPECT_EQ(c.loadFresh(p, equal), FileResult::TailDamaged);
  EXPECT_EQ(Bytes(p), damaged);
}

INSTANTIATE_TEST_SUITE_P(EveryFile, SettingsFileTest, ::testing::ValuesIn(Cases()), CaseName);
INSTANTIATE_TEST_SUITE_P(
    EveryFile, SettingsFileHead,
    ::testing::ValuesIn(CasesWhere([](const FileCase& c) { return c.head != 0; })), CaseName);
INSTANTIATE_TEST_SUITE_P(
    EveryFile, SettingsFileTail,
    ::testing::ValuesIn(CasesWhere([](const FileCase& c) { return c.head != kWhole; })), CaseName);

}  // namespace
