#pragma once
// The CSV export every screen shares: the hourglass, the save dialog
// ("csvﾌｧｲﾙ (*.csv)"), the overwrite question "そのファイルは存在します。
// 書き換えますか？" (title "上書確認", No opens the dialog again), the text
// written in CP932 followed by one CR LF and replacing the file atomically,
// then kCsvDoneText or kCsvWriteFailedText. Cancel, or an empty name, ends
// the export silently.
//
//   platform::CsvExport e;
//   e.initialDir = platform::CsvInitialFolder(m.DataDrive);
//   platform::ExportCsv(e, csv.Text());
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr const char* kCsvDoneText = "ﾌｧｲﾙ処理に成功しました";
inline constexpr const char* kCsvWriteFailedText =
    "ディスクが一杯か何かの理由でファイルを書き込めません";

struct CsvExport {
  // The save dialog's caption (empty: the dialog's own).
  QString caption;
  // The folder the dialog opens in (empty: the dialog's own).
  std::filesystem::path initialDir;
  // Replaces the file with the bytes; empty: WriteFileAtomically. Tests put
  // a failing writer here to see the failure path.
  std::function<bool(const std::filesystem::path&, std::string_view bytes)> write;
  // Added to a chosen name that has no extension (".csv"); empty: none.
  std::string defaultExtension;
  // The save dialog's filter (UTF-8, "datﾌｧｲﾙ (*.dat)"); empty: the CSV one.
  std::string filter;
  // Runs after a successful write, before the done message; `doneText`
  // replaces kCsvDoneText when not empty.
  std::function<void()> afterWrite;
  std::string doneText;
  // Called with true before each message box of the export and with false
  // after it (a screen that must not reload while a message is up).
  std::function<void(bool showing)> aroundMessage;
};

enum class CsvOutcome { Written, Cancelled, Failed };

// Runs the export; `build` makes the text once a file has been chosen
// (nullopt ends the export silently, without a file). The text is UTF-8 with
// CR LF line ends; the write adds the final CR LF.
CsvOutcome ExportCsv(const CsvExport& e,
                     const std::function<std::optional<std::string>(
                         const std::filesystem::path& chosen)>& build);
CsvOutcome ExportCsv(const CsvExport& e, const std::string& text);

// "My Documents" on the data drive when that folder exists, else the drive.
std::filesystem::path CsvInitialFolder(const std::filesystem::path& dataDrive);

}  // namespace platform
