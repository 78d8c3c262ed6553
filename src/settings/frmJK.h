/*
 * Adapts the generic kind-list screen to the model's EmploymentTypes: names, marks, moves, loading
 * and saving go through these overrides, so the record type stays out of the shared interface.
 */
#pragma once
// 従業形態設定: the employment types of one department.
#include "settings/KindListForm.h"

class frmJK : public settings::KindListForm {
  Q_OBJECT

 public:
  frmJK(core::DataModel& model, QWidget* parent = nullptr);

 protected:
  int Count() const override { return m_.EmpTypeCount(); }
  // Indexes are not checked in these accessors: i must be at least 0 and below Count().
  std::string Name(int i) const override { return m_.EmploymentTypes[i].EmpTypeName; }
  void SetName(int i, const std::string& name) override {
    m_.EmploymentTypes[i].EmpTypeName = name;
  }
  std::string Mark(int i) const override { return m_.EmploymentTypes[i].EmpTypeMark; }
  void SetMark(int i, const std::string& mark) override {
    m_.EmploymentTypes[i].EmpTypeMark = mark;
  }
  void InsertEntry(int pos, const std::string& name, const std::string& mark, int32_t id) override;
  void EraseEntry(int i) override;
  int MoveEntryAt(int s, settings::MoveKind kind) override;
  void ClearList() override { m_.EmploymentTypes.clear(); }
  core::FileResult LoadList(const std::filesystem::path& path) override;
  core::FileResult SaveList(const std::filesystem::path& path) override;
  // False, after a message, once the list holds kMaxEmpTypes entries.
  bool RoomForOne() override;
};
