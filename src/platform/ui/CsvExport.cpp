/*
 * Runs an export from the file choice to the closing message. ChooseFile loops until it has a path
 * or a cancel, the build callback makes the text for that path, and the text is converted and
 * written. Message boxes go through Tell, so a screen's aroundMessage hook brackets each one. The
 * pointer is busy from the start and is put back before the result is told.
 */
#include "platform/ui/CsvExport.h"

#include "platform/Cp932.h"
#include "platform/ui/Dialogs.h"
#include "platform/Display.h"
#include "platform/FileSystem.h"
#include "platform/ui/Pointer.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

QString Text(const char* utf8) {
  return ForDisplay(std::string_view(utf8));
}

Answer Tell(const CsvExport& e, const QString& text, Buttons buttons = Buttons::Ok,
           Icon icon = Icon::None, const QString& title = {}) {
  if (e.aroundMessage) e.aroundMessage(true);
  const Answer a = MsgBox(text, buttons, icon, title);
  if (e.aroundMessage) e.aroundMessage(false);
  return a;
}

// The file the user chose, after the overwrite question; nullopt when cancelled.
std::optional<fs::path> ChooseFile(const CsvExport& e) {
  FileFilter filter;
  filter.filter = Text(e.filter.empty() ? "csvﾌｧｲﾙ (*.csv)" : e.filter.c_str());
  filter.initialDir = QString::fromStdString(e.initialDir.string());
  for (;;) {
    const std::optional<QString> name = dialogs().SaveFile(e.caption, filter);
    if (!name || name->isEmpty()) return std::nullopt;
    fs::path path = name->toStdString();
    // Added before the existence test, so "list" with ".csv" asks about list.csv, the file that
    // would be replaced.
    if (!e.defaultExtension.empty() && !path.has_extension()) path += e.defaultExtension;
    if (!FileExists(path)) return path;
    if (Tell(e, Text("そのファイルは存在します。書き換えますか？"), Buttons::YesNo, Icon::Question,
             Text("上書確認")) == Answer::Yes) {
      PointerBusy();
      return path;
    }
  }
}

}  // namespace

CsvOutcome ExportCsv(const CsvExport& e,
                     const std::function<std::optional<std::string>(const fs::path&)>& build) {
  PointerBusy();
  const std::optional<fs::path> path = ChooseFile(e);
  std::optional<std::string> text;
  if (path) text = build(*path);
  if (!text) {
    PointerNormal();
    return CsvOutcome::Cancelled;
  }
  std::string bytes;
  bool written = Utf8ToCp932(*text + "\r\n", bytes);
  // A text that CP932 conversion refuses never reaches the writer, so the existing file stays; the
  // outcome is Failed, as for a write error.
  if (written) written = e.write ? e.write(*path, bytes) : WriteFileAtomically(*path, bytes);
  PointerNormal();
  if (!written) {
    Tell(e, Text(kCsvWriteFailedText));
    return CsvOutcome::Failed;
  }
  if (e.afterWrite) e.afterWrite();
  Tell(e, Text(e.doneText.empty() ? kCsvDoneText : e.doneText.c_str()));
  return CsvOutcome::Written;
}

CsvOutcome ExportCsv(const CsvExport& e, const std::string& text) {
  // Capturing by reference is enough: `build` is called only before ExportCsv returns.
  return ExportCsv(e, [&text](const fs::path&) { return std::optional<std::string>(text); });
}

fs::path CsvInitialFolder(const fs::path& dataDrive) {
  const fs::path documents = dataDrive / "My Documents";
  return FolderExists(documents) ? documents : dataDrive;
}

}  // namespace platform
