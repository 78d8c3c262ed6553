/*
 * Supplies the shared kind-list screen with the employment types: its texts and file name go to
 * the base constructor, and the overrides edit the model's EmploymentTypes or load and save them
 * at the path given.
 */
#include "settings/frmJK.h"

#include "core/files/DeptSettingsFiles.h"
#include "screenkit/FormKit.h"

using namespace settings;

frmJK::frmJK(core::DataModel& model, QWidget* parent)
    : KindListForm(model,
                   {"frmJK", "従業形態設定", "jpt.dat",
                    "新規で従業形態を登録する場合は勤務名を下のテキストボックスに記入して挿入ボタン"
                    "をクリックしてください。",
                    "従業形態が選択されていません。左のリストの中から従業形態を選択してから記述を"
                    "行ってください。"},
                   560, 470, parent) {
  // Called here because virtual calls reach this class's overrides only once the base constructor
  // is done.
  Open();
}

// pos must lie between 0 and Count(), where Count() appends; the caller supplies the ID.
void frmJK::InsertEntry(int pos, const std::string& name, const std::string& mark, int32_t id) {
  core::EmploymentType t;
  t.EmpTypeId = id;
  t.EmpTypeName = name;
  t.EmpTypeMark = mark;
  m_.EmploymentTypes.insert(m_.EmploymentTypes.begin() + pos, std::move(t));
}

void frmJK::EraseEntry(int i) {
  m_.EmploymentTypes.erase(m_.EmploymentTypes.begin() + i);
}

int frmJK::MoveEntryAt(int s, MoveKind kind) {
  return MoveEntry(m_.EmploymentTypes, s, kind);
}

core::FileResult frmJK::LoadList(const std::filesystem::path& path) {
  return core::LoadEmpTypes(path, m_);
}

core::FileResult frmJK::SaveList(const std::filesystem::path& path) {
  return core::SaveEmpTypes(path, m_);
}

bool frmJK::RoomForOne() {
  if (Count() < core::kMaxEmpTypes) return true;
  platform::Tell(kListFull);
  return false;
}
