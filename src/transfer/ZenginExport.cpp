/*
 * Runs the two exports that walk the bank database: the transfer list as CSV and the Zengin file.
 * Both hand ExportCsv a callback that returns the text, or nullopt to end without a file. The
 * Zengin run first takes a fee pattern and a date from two dialogs that answer through the shared
 * model, then builds the file in that callback. States and results move to the model only in the
 * after-write callback, and the closing questions follow once ExportCsv has returned.
 */
#include "transfer/ZenginExport.h"

#include "core/FileTexts.h"
#include "core/Paths.h"
#include "platform/BankDatabase.h"
#include "platform/Display.h"
#include "platform/ui/CsvExport.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Pointer.h"
#include "screenkit/FormKit.h"
#include "transfer/TransferFee.h"
#include "transfer/TransferList.h"
#include "transfer/TransferSheets.h"
#include "transfer/TransferStates.h"
#include "transfer/frmSelTes.h"
#include "transfer/jiset.h"

namespace transfer {
namespace {

QString Text(const std::string& utf8) {
  return platform::ForDisplay(std::string_view(utf8));
}

// The banks and branches both exports walk. A read of the bank database
// that fails on the way (a page it cannot read, after the paying account
// was found) is named as a damaged file: an export built from part of the
// branches would leave everyone out as if they had no account.
std::optional<std::vector<WalkPair>> WalkOrTell(const std::vector<core::StaffRecord>& staff) {
  platform::BankDatabase& db = platform::DEMain();
  auto pairs = TransferWalk(db, staff);
  // The Zengin export arrives here with the busy pointer set, so it is put back before the message
  // opens.
  if (!pairs) {
    platform::PointerNormal();
    platform::TellDamaged(db.FileName(), core::FileResult::Damaged);
  }
  return pairs;
}

}  // namespace

void TellWriteResult(core::FileResult r, const char* file) {
  if (r == core::FileResult::Ok) return;
  if (core::IsDamaged(r))
    platform::MsgBox(Text(core::DamagedFileText(file, r)));
  else
    platform::MsgBox(Text(kDiskFullText + core::WriteBlockerText()));
}

// The first question appears only when the month worked on is today's: with CurMonth 5 and
// TodayMonth 6 it is skipped, and the other three are still asked. A "no" skips just its own step.
void ClosingQuestions(core::DataModel& m, bool staffFileDamaged) {
  using platform::Answer;
  using platform::Buttons;
  using platform::Icon;
  if (m.CurYear == m.TodayYear && m.CurMonth == m.TodayMonth &&
      platform::MsgBox(Text("初回振込みの確定を行いますか？再度ファイルを作成する場合は「いいえ」を"
                            "選択し、最終的に「はい」をクリックしてください。"),
                       Buttons::YesNo) == Answer::Yes)
    TellWriteResult(kakuteiDT(m, m.CurDept, staffFileDamaged), "meibo.dat");
  if (platform::MsgBox(Text("このデータを確定データとして残しますか？確定データは集計時に表示されます。"),
                       Buttons::YesNo, Icon::Question, Text("確定確認")) == Answer::Yes)
    TellWriteResult(KakuData(m, m.CurDept),
                    core::ConfirmedTransferFileName(m.CurYear, m.CurMonth).c_str());
  if (platform::MsgBox(Text("振込み集計表を印刷しますか？"), Buttons::YesNo, Icon::Question,
                       Text("印刷確認")) == Answer::Yes)
    PrintTransferSheet(m);
  if (platform::MsgBox(Text("フロッピーディスク添付書を印刷しますか？"), Buttons::YesNo,
                       Icon::Question, Text("印刷確認")) == Answer::Yes)
    PrintDiskCoverSheet(m);
}

void ExportTransferList(core::DataModel& m, const std::vector<double>& netPayByEmp,
                        const std::string& title) {
  // No afterWrite is set here, so writing the list advances no transfer state.
  platform::CsvExport e;
  e.initialDir = platform::CsvInitialFolder(m.DataDrive);
  platform::ExportCsv(e, [&](const std::filesystem::path& chosen) -> std::optional<std::string> {
    const std::vector<double> net = NetPayOfStaff(m, netPayByEmp);
    if (platform::StopsOnRefusedBankDatabase()) return std::nullopt;
    const auto pairs = WalkOrTell(m.Staff);
    if (!pairs) return std::nullopt;
    // Set only after the walk succeeded; a failed read leaves the path and text of the earlier
    // export in the model.
    m.DataPath = chosen.string();
    m.CsvText = title + "\r\n" + TransferListLines(*pairs, m.Staff, net, EmployeeFees(m, net));
    return m.CsvText;
  });
}

void zengin(core::DataModel& m, const ZenginCommand& c) {
  {
    // The inner block destroys this dialog before the next one is made; its answer survives in the
    // model's TransferDlgCancelled and FeePattern.
    frmSelTes dlg(m, c.Parent);
    platform::ShowModal(dlg);
  }
  if (m.TransferDlgCancelled == 1) {
    m.TransferDlgCancelled = 0;
    return;
  }
  // Copied only past the cancel check, so cancelling the pattern dialog keeps the previous choice.
  m.ChosenFeePattern = m.FeePattern;
  if (c.ClearLeftOut) c.ClearLeftOut();

  // Set before jiset opens and read again when the input is filled, so the model carries the date
  // between the two.
  m.TransferMonth = m.CurMonth;
  m.TransferDay = m.PayDay;
  m.TransferDlgCancelled = 0;
  {
    jiset dlg(m, c.Parent);
    platform::ShowModal(dlg);
  }
  if (m.TransferDlgCancelled == 1) {
    m.TransferDlgCancelled = 0;
    return;
  }
  // Emptied before the build and refilled only in afterWrite: an export that stops on the way
  // leaves these empty, not holding the previous run's rows.
  m.TransferLines.clear();
  m.TransferTotals = {};
  m.TransferRecords.clear();
  // CurDept indexes Departments in the callback below, so an index out of range ends here.
  if (m.CurDept < 0 || m.CurDept >= m.DeptCount()) return;

  const std::vector<double> net = NetPayOfStaff(m, *c.NetPayByEmp);
  const std::vector<float> fees = EmployeeFees(m, net);
  // The build callback fills this and afterWrite reads it, both by reference. Its Written holds
  // indexes into m.Staff, so the staff must keep their order until the states have moved.
  ZenginResult result;
  platform::CsvExport e;
  e.filter = "datﾌｧｲﾙ (*.dat)";
  e.initialDir = platform::CsvInitialFolder(m.DataDrive);
  e.doneText = kZenginDoneText;
  bool written = false;
  e.afterWrite = [&] {
    written = true;
    // Only now, and only for those in the file, do the states move.
    AdvanceWrittenStates(m.Staff, result.Written);
    m.TransferRecords = result.Records;
    m.TransferLines = result.Lines;
    m.TransferTotals = result.Totals;
    if (c.ShowLeftOut) c.ShowLeftOut(result.LeftOut);
  };
  platform::ExportCsv(e, [&](const std::filesystem::path& chosen) -> std::optional<std::string> {
    const bool separators =
        platform::MsgBox(Text("各データの間に改行を入れますか？入れる場合は「はい」をクリックして下"
                              "さい。"),
                         platform::Buttons::YesNo, platform::Icon::Question,
                         Text("改行指示")) == platform::Answer::Yes;
    const core::DepartmentRecord& dept = m.Departments[m.CurDept];
    // The same kinds 1 to 3 that BuildZengin has a type code for. With another kind the walk is
    // skipped, and BuildZengin stops on the missing kind before it looks at the account or the
    // pairs.
    const bool byBank = dept.TransferKind >= 1 && dept.TransferKind <= 3;
    // Nothing is built without the banks: their database's refusal is all
    // there is to tell, not a header it could not find.
    if (byBank && platform::StopsOnRefusedBankDatabase()) return std::nullopt;
    platform::PointerBusy();
    ZenginInput in;
    in.Dept = &dept;
    in.Staff = &m.Staff;
    in.NetPay = &net;
    in.Fees = &fees;
    in.TransferMonth = m.TransferMonth;
    in.TransferDay = m.TransferDay;
    in.Separators = separators;
    std::vector<WalkPair> pairs;
    platform::BankDatabase& db = platform::DEMain();
    if (byBank) {
      // When no rows are found, the header lacks its bank and branch fields (4 + 15 + 3 + 15 = 37
      // characters), misses the 120 it needs, and the export ends with the header error.
      in.Account = FindAccountRows(db, dept.BankName, dept.BranchName);
      auto walked = WalkOrTell(m.Staff);
      if (!walked) return std::nullopt;  // no file, no state moves
      pairs = std::move(*walked);
    }
    in.Pairs = &pairs;
    result = BuildZengin(in);
    if (!result.Error.empty()) {
      platform::PointerNormal();
      platform::MsgBox(Text(result.Error));
      return std::nullopt;
    }
    m.DataPath = chosen.string();
    m.ZenginText = result.Text;
    return result.Text;
  });
  if (written) ClosingQuestions(m, c.StaffFileDamaged);
}

}  // namespace transfer
