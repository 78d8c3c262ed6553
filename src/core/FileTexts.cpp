/*
 * Builds the Japanese messages about data files that are damaged, too large or impossible to
 * write. Callers pass bare file names and join the results to their own dialogs; nothing here
 * touches the files.
 */
#include "core/FileTexts.h"

#include <filesystem>

#include "platform/FileSystem.h"

namespace core {

namespace {

// How far a damaged file could be read, after its name.
const char* HowFarRead(FileResult r) {
  // Both endings start with a particle, so they must directly follow the bracketed file name. Any
  // result other than TailDamaged gets the wording for a file that could not be read.
  return r == FileResult::TailDamaged
             ? "の後半が壊れている可能性があるため、途中までしか読み込めませんでした。"
             : "が壊れている可能性があるため読み込めませんでした。";
}
}  // namespace

std::string DamagedFileText(const std::string& file, FileResult r) {
  return "ファイル（" + file + "）" + HowFarRead(r) +
         "このファイルには書き込みません。システム管理者までご連絡ください。";
}

std::string DamagedSettingsText(const std::string& file, FileResult r) {
  return "設定ファイル（" + file + "）" + HowFarRead(r) +
         "上書きしないよう、保存するときに壊れたファイルを別の名前で残すかどうかを確認します。";
}

std::string ReplaceDamagedQuestion(const std::string& file, const std::string& keptAs) {
  return "設定ファイル（" + file + "）が壊れている可能性があるため、このままでは保存できません。\r"
         "壊れたファイルを「" + keptAs + "」という名前で同じフォルダに残し、"
         "画面の内容で置き換えて保存しますか？\r"
         "「いいえ」を押すと、このファイルには保存しません。";
}

std::string NotKeptAsideText(const std::string& file) {
  return "壊れた設定ファイル（" + file +
         "）を別の名前で残すことができなかったため、置き換えませんでした。"
         "ファイルは変更されていません。保存先のフォルダやディスクを確認してください。";
}

std::string TooLargeFileText(const std::string& file) {
  return "ファイル（" + file +
         "）に保存できる件数または大きさの上限を超えるため、保存できませんでした。"
         "ファイルは変更されていません。";
}

std::string WriteBlockerText() {
  const std::filesystem::path blocker = platform::LastWriteBlocker();
  if (blocker.empty()) return {};
  // The leading line feed lets a caller append this to its own message without checking whether it
  // is empty.
  return "\n保存に使う名前のフォルダ（" + blocker.string() +
         "）があるため書き込めません。中を確認して、別の場所へ移すか削除してください。";
}

}  // namespace core
