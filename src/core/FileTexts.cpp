#include "core/FileTexts.h"

#include <atomic>
#include <filesystem>

#include "platform/FileSystem.h"

namespace core {

namespace {
std::atomic<bool> damageTold{false};
}  // namespace

void NoteDamagedFile() { damageTold = true; }

std::string DamagedFileText(const std::string& file, FileResult r) {
  NoteDamagedFile();
  const std::string read = r == FileResult::TailDamaged
                               ? "の後半が壊れている可能性があるため、途中までしか読み込めませんでした。"
                               : "が壊れている可能性があるため読み込めませんでした。";
  return "ファイル（" + file + "）" + read +
         "このファイルには書き込みません。システム管理者までご連絡ください。";
}

std::string TooLargeFileText(const std::string& file) {
  return "ファイル（" + file +
         "）に保存できる件数または大きさの上限を超えるため、保存できませんでした。"
         "ファイルは変更されていません。";
}

std::string WriteBlockerText() {
  const std::filesystem::path blocker = platform::LastWriteBlocker();
  if (blocker.empty()) return {};
  return "\n保存に使う名前のフォルダ（" + blocker.string() +
         "）があるため書き込めません。中を確認して、別の場所へ移すか削除してください。";
}

bool DamagedFileWasTold() { return damageTold; }

void ForgetToldDamage() { damageTold = false; }

}  // namespace core
