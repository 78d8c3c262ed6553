/*
 * Gathers what a list build has to tell the user. Each kind of result is turned into text by its
 * own BuildNotices method, and Add keeps a text only if no equal one is there, so callers may
 * report the same trouble once per person or file.
 */
#include "paylist/ListBuild.h"

#include <algorithm>

#include "core/FileTexts.h"

namespace paylist {

std::string CurDeptName(const core::DataModel& m) {
  if (m.CurDept < 0 || m.CurDept >= static_cast<int32_t>(m.DeptNames.size())) return {};
  return m.DeptNames[m.CurDept];
}

void BuildNotices::Add(std::string text) {
  if (std::find(texts_.begin(), texts_.end(), text) == texts_.end())
    texts_.push_back(std::move(text));
}

void BuildNotices::DamagedFile(const std::string& file, core::FileResult r) {
  if (core::IsDamaged(r)) Add(core::DamagedFileText(file, r));
}

void BuildNotices::NotAdded(const period::RosterCompletion& completion) {
  if (std::string text = period::NotAddedText(completion); !text.empty()) Add(std::move(text));
}

void BuildNotices::Joined(const std::vector<core::StaffRecord>& staff,
                          const std::vector<period::JoinedMonth>& months) {
  if (months.empty()) return;
  const bool first = joined_.empty();
  period::AddJoined(joined_, months);
  std::string text = period::JoinedRowsText(staff, joined_);
  if (text.empty()) return;
  if (first) {
    // Later joins rewrite the text at this index. It stays valid because texts_ only grows at its
    // end, and the notices around it keep their order.
    joinedAt_ = texts_.size();
    texts_.push_back(std::move(text));
  } else {
    texts_[joinedAt_] = std::move(text);
  }
}

void BuildNotices::Tax(const pay::IncomeTaxResult& tax) {
  if (tax.Table != core::FileResult::Ok) Add(pay::kTaxTableUnreadText);
  if (tax.TooLarge) Add(pay::kTaxableTooLargeText);
}

void BuildNotices::Refused(const std::string& name, pay::PayRefusal why) {
  if (why != pay::PayRefusal::None) Add(pay::PayRefusedText(name, why));
}

}  // namespace paylist
