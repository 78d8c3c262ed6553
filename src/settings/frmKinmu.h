/*
 * Declares the screen that edits shift kinds on top of KindListForm. The base form works on the
 * list through the virtual accessors here, while this class adds four pairs of time boxes and the
 * total computed from them.
 */
#pragma once
// 勤務設定: the shift kinds of one department with their standard times.
#include <QGroupBox>
#include <QScrollBar>
#include <array>

#include "settings/KindListForm.h"
#include "settings/SpinNumberBox.h"

class frmKinmu : public settings::KindListForm {
  Q_OBJECT

 public:
  frmKinmu(core::DataModel& model, QWidget* parent = nullptr);

  // The standard working hours of the spinners into Label4.
  void tkeisan();

 protected:
  // The accessors below index the vector without a check, so i must lie in 0..Count() - 1.
  int Count() const override { return m_.ShiftKindCount(); }
  std::string Name(int i) const override { return m_.ShiftKinds[i].ShiftKindName; }
  void SetName(int i, const std::string& name) override { m_.ShiftKinds[i].ShiftKindName = name; }
  std::string Mark(int i) const override { return m_.ShiftKinds[i].ShiftKindMark; }
  void SetMark(int i, const std::string& mark) override { m_.ShiftKinds[i].ShiftKindMark = mark; }
  void InsertEntry(int pos, const std::string& name, const std::string& mark, int32_t id) override;
  void EraseEntry(int i) override;
  int MoveEntryAt(int s, settings::MoveKind kind) override;
  void ClearList() override { m_.ShiftKinds.clear(); }
  core::FileResult LoadList(const std::filesystem::path& path) override;
  core::FileResult SaveList(const std::filesystem::path& path) override;
  bool RoomForOne() override;
  void Hyouji() override;
  void preHozon() override;
  void NoFirstEntry() override;

 private:
  QGroupBox* Frame1;
  QLabel* Label4;
  // Index i is the row on the screen and matches elements 2 * i and 2 * i + 1 of ShiftKindTimes.
  std::array<settings::SpinNumberBox*, 4> hours_{};
  std::array<settings::SpinNumberBox*, 4> minutes_{};
  // All eight boxes hold its address.
  int16_t typingTime_ = 0;
};
