#pragma once
// A department rename changes two things that must agree: the department's
// folder and its name in rozive.dat. It is recorded in the data folder
// before either changes, so that a rename cut short (a killed process, a
// power loss) is finished or undone at the next start.
#include <string>

#include "core/DataModel.h"
#include "core/FileResult.h"

namespace core {

// The record: the old name, then the new name (two Strings).
inline constexpr const char* kDeptRenameFile = "deptrename.dat";

FileResult RecordDeptRename(const StoreState& s, const std::string& from, const std::string& to);
// Drops the record once the rename is complete or undone.
void ClearDeptRename(const StoreState& s);

// Run at start-up, before anything reads the department table: when a
// rename was recorded, rozive.dat decides. If it names the new name the
// folder move is finished; if it still names the old one the move is undone.
// Names that give no usable folder move nothing. The record stays only when
// rozive.dat cannot be read.
void FinishDeptRename(const StoreState& s);

}  // namespace core
