#pragma once
// The procedures of the master-setting screens: department list changes with
// their folders, ID issue, list moves, the standard working hours of a shift
// kind and the time values of the time-band and break screens.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/DataModel.h"
#include "core/FileResult.h"
#include "core/ListRules.h"

namespace settings {

using core::kListFull;
using core::kNeedDepartment;
using core::kSaveFailed;
using core::kUnencodableText;
using core::MoveEntry;
using core::MoveKind;
using core::SaveFailureText;
using core::TimeValue;
using core::HourMinuteOf;
using core::LoadDepartmentTable;

// Messages of the setting screens.
inline constexpr const char* kSameName = "同じ名前があります";
inline constexpr const char* kBadFolderName =
    "その名前は部署名に使えません。\r"
    "前後の空白や \\ / : * ? \" < > | などの記号を含まない名前にしてください。";
inline constexpr const char* kFolderFailed =
    "部署のフォルダを作成または変更できませんでした。部署は変更されていません。";
inline constexpr const char* kDeptFull = "これ以上部署を登録できません。";
// A name holding a character that the data files (Shift_JIS) cannot store.
inline constexpr const char* kUnencodableName = "この名前には使用できない文字が含まれています。";
// A department name that is `other`'s on a disk that does not tell letter
// case apart: its folder would be the other's on a USB stick.
std::string CaseTwinNameText(const std::string& other);
// The same for the folder `folder` of the data folder that no department
// owns (one a deleted department left): a department of the typed name would
// own a second folder there.
std::string CaseTwinFolderText(const std::string& folder);

// ---- departments ----

// The ID of a new department: the larger of LastDeptId and the highest ID in
// the table, plus 2; LastDeptId takes it.
int32_t IssueDeptId(core::DataModel& m);


// Puts a typed name into the form the data files give back ("〜" becomes
// "～"), so that a name compared, shown or made a folder now is the one read
// later; false when it holds a character the files cannot store.
bool ToStoredForm(std::string& name);

enum class NameCheck { Ok, Duplicate, CaseTwin, Unsafe, Unencodable, CaseTwinFolder };
// A department name: first put into its stored form (in place), then unique
// (except at `except`), also apart from letter case (CaseTwin: `twin` gets
// the index of the department it is), and usable as a folder name. A folder
// of the data folder that differs from it in letter case only, other than
// the renamed department's own, refuses it too (CaseTwinFolder: `folder`
// gets its name); a folder of exactly the name is taken over.
NameCheck CheckDeptName(const core::DataModel& m, std::string& name, int except,
                        int* twin = nullptr, std::string* folder = nullptr);

enum class DeptChange { Done, FolderFailed, Full };
// Inserts a new department before `pos` (appends when pos is -1 or beyond
// the end) and creates its folder, taking over an existing one. Nothing
// changes when the folder cannot be made.
DeptChange InsertDepartment(core::DataModel& m, int pos, const std::string& name);
// Removes department s from the table; its folder stays on disk.
void DeleteDepartment(core::DataModel& m, int s);
// Renames department `index` and its folder, then saves the master. When the
// folder cannot be renamed nothing changes; when the save fails the folder
// and the name are put back and the save's result is returned in `saved`
// (a damaged Sitem.dat alone, the master saved, keeps the rename).
// The rename is recorded before anything moves (core/DeptRename.h).
// `stopAfter` lets a test cut the rename short after a step, as a killed
// process would; the program never passes it.
enum class RenameStop { Never, Recorded, FolderMoved, Saved };
DeptChange RenameDepartment(core::DataModel& m, int index, const std::string& name,
                            core::FileResult& saved, RenameStop stopAfter = RenameStop::Never);
// Hozon of the department master: rozive.dat, ttid.dat and Sitem.dat. A
// Sitem.dat found damaged is not written over: what its reader gave (Damaged
// or TailDamaged) says that the master was saved and the lists were not.
core::FileResult SaveDeptMaster(core::DataModel& m);
// modosi: the master and the learned address lists read again from disk.
void ReloadDeptMaster(core::DataModel& m);

// The file of department `dept` (an index into DeptNames) with `name`.
std::filesystem::path DeptFilePath(const core::DataModel& m, int dept, std::string_view name);

// ---- shift kinds and employment types ----

// The ID of a new shift kind or employment type: one more than the larger of
// LastKindId and the highest ID of the loaded lists, never 9999 (the roster's
// mark for times without a known kind); LastKindId takes it.
int32_t IssueKindId(core::DataModel& m);

// The standard working hours of the eight spinner values (clock-in hour and
// minute, go-out, come-back, clock-out); nullopt while a spinner holds its
// "no entry" value (-1 or 25 for hours, -1 or 61 for minutes).
std::optional<double> StandardHours(const std::array<int, 8>& v);
// The pattern "###.##": no leading zero, up to two decimals, the point always
// written (8 → "8.", 7.5 → "7.5").
std::string FormatHours(double hours);

// The day of a holiday-calendar cell ("1日" .. "31日", as the calendar writes
// it): its leading number when that is a day of a month (1 to 31, a fraction
// dropped), else 0.
int CalendarDayOf(std::string_view cell);

}  // namespace settings
