/*
 * Runs a portrait print and a CSV export from the first question to the closing message.
 */
#include "timecard/OutputFlows.h"

#include <filesystem>

#include "core/SeqFile.h"
#include "platform/Dialogs.h"
#include "platform/Display.h"

namespace timecard {

namespace {

QString Q(const char* s) {
  return platform::ForDisplay(std::string_view(s));
}

}  // namespace

void RunPortraitPrint(const char* orientationMessage,
                      const std::function<void(platform::PrintJob&)>& draw) {
  // A null message skips the notice.
  if (orientationMessage != nullptr) platform::MsgBox(Q(orientationMessage));
  platform::PrintJob job;
  job.SetOrientation(platform::Orientation::Portrait);
  if (!job.SelectPrinter()) return;
  draw(job);
  if (!job.EndDoc()) platform::MsgBox(Q("プリンターが接続されていません"));
}

void RunCsvExport(const std::string& text) {
  platform::FileFilter filter;
  filter.filter = Q("csvﾌｧｲﾙ (*.csv)");
  // Another round comes only when the user declines to overwrite, which brings the save dialog
  // back. Cancelling, a finished write and a failed one all leave.
  for (;;) {
    const std::optional<QString> chosen =
        platform::dialogs().SaveFile(QString(), filter);
    if (!chosen || chosen->isEmpty()) return;
    std::filesystem::path path = chosen->toStdString();
    // Done before the existence test, so the question concerns the file that will be written:
    // "april" is checked as "april.csv".
    if (path.extension().empty()) path += ".csv";
    if (std::filesystem::exists(path) &&
        platform::MsgBox(Q("そのファイルは存在します。書き換えますか？"),
                         platform::Buttons::YesNo, platform::Icon::Question,
                         Q("上書確認")) != platform::Answer::Yes)
      continue;
    if (core::WriteTextFile(path, text) == core::FileResult::Ok)
      platform::MsgBox(Q("ﾌｧｲﾙ処理に成功しました"));
    else
      platform::MsgBox(Q("ディスクが一杯か何かの理由でファイルを書き込めません"));
    return;
  }
}

}  // namespace timecard
