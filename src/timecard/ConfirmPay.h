#pragma once
// Confirming a person's month (給料の確定), deleting the confirmation and
// finding it: the department's confirmed-pay file of the month.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/FileResult.h"
#include "core/records/ConfirmedPayRecord.h"
#include "core/records/StaffRecord.h"
#include "timecard/PersonFigures.h"

namespace timecard {

// The confirmed-pay file of the month as the screen loaded it.
struct ConfirmedFile {
  std::filesystem::path Path;
  // Present but unreadable at the load: told, and never written over.
  bool Damaged = false;
};

// The position of the last record of `staffId`; -1 when there is none.
int32_t FindConfirmed(const std::vector<core::ConfirmedPayRecord>& records, int32_t staffId);

// KKDhozon: asks before overwriting, stores the shown figures and writes the
// file. False when nothing was confirmed (a figure the record cannot hold,
// told before the question; No, a damaged file, a full list or a write
// failure, after which the list in memory is as it was). A screen
// without overtime and pay basis passes `overtimeAndBasis` false (StoreIntoRecord).
bool ConfirmPay(std::vector<core::ConfirmedPayRecord>& records, const ConfirmedFile& file,
                const PersonFigures& shown, const core::StaffRecord& staff,
                const std::vector<pay::Punches>& gridDays, bool overtimeAndBasis = true);

// KKDhozon2: asks, removes the person's record and writes the file. True when
// a record was removed and written.
bool DeleteConfirmedPay(std::vector<core::ConfirmedPayRecord>& records, const ConfirmedFile& file,
                        int32_t staffId);

// The messages of a file that cannot be read or written, naming it.
void TellDamagedFile(const std::filesystem::path& file);
void TellWriteFailed(const std::filesystem::path& file);
// Once per screen (`told`): tax.csv was needed and could not be read.
void TellTaxTableOnce(core::FileResult table, bool& told);
// A taxable amount too large for the tax, told once until a calculation
// fits again (the boxes recalculate at every key).
void TellTaxTooLarge(bool tooLarge, bool& told);
// The person's pay (or 甲 tax) that could not be computed, told once until
// it can be again.
void TellPayRefused(const std::string& name, pay::PayRefusal why, bool& told);

}  // namespace timecard
