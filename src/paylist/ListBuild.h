#pragma once
// What the list builds share: the plain table of cell texts that the grid,
// the print and the CSV take, and the notices a build gathers for the user.
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "core/FileResult.h"
#include "pay/IncomeTax.h"
#include "pay/PeriodPay.h"
#include "period/MonthJoin.h"
#include "period/PayPeriod.h"

namespace paylist {

// Cell texts by row and column.
using TextTable = std::vector<std::vector<std::string>>;

// The name of the current department; empty when CurDept names none.
std::string CurDeptName(const core::DataModel& m);

// What a build met that the user is told once: each data file that exists
// but could not be read (the list shows what was read and writes nothing),
// an unreadable tax table, a taxable amount too large for the tax, each
// person whose pay could not be computed, and the employees a month roster
// had no room for (they are not on the list).
class BuildNotices {
 public:
  void DamagedFile(const std::string& file, core::FileResult r);
  void Tax(const pay::IncomeTaxResult& tax);
  void NotAdded(const period::RosterCompletion& completion);
  // People a month file listed on several rows (PeriodResult::Joined), named
  // by `staff`: all joins of a build are one text at the place of the first,
  // a month that several loads read (and could not write back) told once.
  void Joined(const std::vector<core::StaffRecord>& staff,
              const std::vector<period::JoinedMonth>& months);
  // A person whose pay could not be computed (the list goes on without it).
  void Refused(const std::string& name, pay::PayRefusal why);
  // The texts in the order met, each once.
  const std::vector<std::string>& Texts() const { return texts_; }

 private:
  void Add(std::string text);
  std::vector<std::string> texts_;
  std::vector<period::JoinedMonth> joined_;
  size_t joinedAt_ = 0;  // the place of the joins' text in texts_, when joined_ holds any
};

}  // namespace paylist
