/*
 * Adds, replaces or removes one person's record in a month's confirmed-pay list and writes the
 * whole list back to its file. ConfirmPay and DeleteConfirmedPay change the caller's vector first
 * and save afterwards, restoring a copy when the save fails, so memory does not show a change that
 * was not stored. The message helpers with a `told` flag leave it with the caller, which lets them
 * stay quiet on repeated calls.
 */
#include "timecard/ConfirmPay.h"
#include "core/FileTexts.h"

#include "core/files/ConfirmedPayFile.h"
#include "pay/IncomeTax.h"
#include "pay/PeriodPay.h"
#include "platform/ui/Dialogs.h"
#include "platform/Display.h"
#include "screenkit/FormKit.h"

namespace timecard {

namespace {

// One record per person; the employee list holds at most this many.
constexpr size_t kMaxConfirmed = core::kConfirmedPayCapacity;

using platform::Q;

}  // namespace

void TellDamagedFile(const std::filesystem::path& file) {
  platform::MsgBox(Q("ファイル（" + file.filename().string() +
                     "）が壊れている可能性があるため読み込めませんでした。"
                     "このファイルには書き込みません。"));
}

void TellWriteFailed(const std::filesystem::path& file) {
  platform::MsgBox(Q("ファイル（" + file.filename().string() + "）に書き込めませんでした。" +
                     core::WriteBlockerText()));
}

// Nothing here clears the flag, not even an Ok result, so the message comes once for as long as
// the caller keeps it.
void TellTaxTableOnce(core::FileResult table, bool& told) {
  if (table == core::FileResult::Ok || told) return;
  told = true;
  platform::MsgBox(Q(pay::kTaxTableUnreadText));
}

// A fitting amount re-arms the message: calls with true, true, false, true show it on the first
// and the last.
void TellTaxTooLarge(bool tooLarge, bool& told) {
  if (!tooLarge) {
    told = false;
    return;
  }
  if (told) return;
  told = true;
  platform::MsgBox(Q(pay::kTaxableTooLargeText));
}

void TellPayRefused(const std::string& name, pay::PayRefusal why, bool& told) {
  if (why == pay::PayRefusal::None) {
    told = false;
    return;
  }
  if (told) return;
  told = true;
  platform::MsgBox(Q(pay::PayRefusedText(name, why)));
}

// Walks from the end, so with matches at positions 2 and 5 the result is 5. The test compares
// before it decrements, which lets the unsigned index reach 0 and stop; an empty list gives -1.
int32_t FindConfirmed(const std::vector<core::ConfirmedPayRecord>& records, int32_t staffId) {
  for (size_t i = records.size(); i-- > 0;)
    if (records[i].StaffId == staffId) return static_cast<int32_t>(i);
  return -1;
}

bool ConfirmPay(std::vector<core::ConfirmedPayRecord>& records, const ConfirmedFile& file,
                const PersonFigures& shown, const core::StaffRecord& staff,
                const std::vector<pay::Punches>& gridDays, bool overtimeAndBasis) {
  if (file.Damaged) {
    TellDamagedFile(file.Path);
    return false;
  }
  // A found record is copied as the starting point, so fields that StoreIntoRecord leaves alone
  // keep their stored values.
  const int32_t at = FindConfirmed(records, staff.StaffId);
  // The record as it would be stored, made first: a figure it cannot hold
  // is told before anything is asked or written.
  core::ConfirmedPayRecord next =
      at >= 0 ? records[static_cast<size_t>(at)] : core::ConfirmedPayRecord{};
  if (const std::string refusal = StoreIntoRecord(next, shown, staff, gridDays, overtimeAndBasis);
      !refusal.empty()) {
    platform::MsgBox(Q(refusal));
    return false;
  }
  // Replacing does not lengthen the list, so a full list still accepts a new version of a person
  // already in it.
  if (at >= 0) {
    if (platform::MsgBox(Q("既に確定給料データがあります。上書きしますか"),
                         platform::Buttons::YesNo, platform::Icon::Question,
                         Q("上書き確認")) != platform::Answer::Yes)
      return false;
  } else if (records.size() >= kMaxConfirmed) {
    platform::MsgBox(Q("これ以上確定データを登録できません。"));
    return false;
  }
  const std::vector<core::ConfirmedPayRecord> before = records;
  if (at >= 0)
    records[static_cast<size_t>(at)] = std::move(next);
  else
    records.push_back(std::move(next));
  if (core::SaveConfirmedPay(file.Path, records) != core::FileResult::Ok) {
    records = before;
    TellWriteFailed(file.Path);
    return false;
  }
  platform::MsgBox(Q("確定データを作成しました"));
  return true;
}

bool DeleteConfirmedPay(std::vector<core::ConfirmedPayRecord>& records, const ConfirmedFile& file,
                        int32_t staffId) {
  if (platform::MsgBox(Q("本当に削除しますか？"), platform::Buttons::YesNo,
                       platform::Icon::Question, Q("確定データ削除")) != platform::Answer::Yes)
    return false;
  const int32_t at = FindConfirmed(records, staffId);
  // Also guards the erase below, which needs a valid position.
  if (at < 0) return false;
  if (file.Damaged) {
    TellDamagedFile(file.Path);
    return false;
  }
  const std::vector<core::ConfirmedPayRecord> before = records;
  records.erase(records.begin() + at);
  if (core::SaveConfirmedPay(file.Path, records) != core::FileResult::Ok) {
    records = before;
    TellWriteFailed(file.Path);
    return false;
  }
  platform::MsgBox(Q("確定データを削除しました"));
  return true;
}

}  // namespace timecard
