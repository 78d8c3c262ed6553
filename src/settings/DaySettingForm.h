#pragma once
// The pay-day (frmKyDay) and closing-day (frmSime) windows: one department
// at a time, its day values in boxes with spinners, written when another
// department is chosen and on OK.
#include <QComboBox>
#include <QDialog>
#include <QRadioButton>
#include <array>
#include <filesystem>
#include <vector>

#include "core/DataModel.h"
#include "core/FileResult.h"
#include "settings/SpinNumberBox.h"

namespace settings {

class DaySettingForm : public QDialog {
  Q_OBJECT

 public:
  const std::filesystem::path& LoadedFile() const { return loadedFile_; }
  // Writes the shown department's file; false (after a message) when it
  // failed. A file found damaged is written only when the user has it
  // replaced (kept aside under another name); false otherwise.
  bool Hozon();

 public slots:
  void reject() override {}  // no close box: OK is the only way out

 protected:
  DaySettingForm(core::DataModel& model, const char* form, const char* caption, QWidget* parent);
  // Adds day box i with its spinner into `frame` at (x, y).
  void AddDayBox(QWidget* frame, int i, int x, int y);
  // Runs the opening; called by the derived constructor.
  void Open();

  virtual const char* FileName() const = 0;
  virtual void ClearValues() = 0;
  virtual core::FileResult LoadValues(const std::filesystem::path& path) = 0;
  virtual core::FileResult SaveValues(const std::filesystem::path& path) = 0;
  virtual int16_t& DayValue(int i) = 0;
  virtual void ShowExtra() {}

  core::DataModel& m_;
  QComboBox* Combo1;
  std::vector<SpinNumberBox*> days_;
  int16_t typingDay_ = 0;

 private:
  void DeptChange(int index);
  std::filesystem::path loadedFile_;
  int loading_ = 0;
  bool damaged_ = false;
};

}  // namespace settings

// 給料日: the pay day and whether it falls in the closing month or the next.
class frmKyDay : public settings::DaySettingForm {
  Q_OBJECT

 public:
  frmKyDay(core::DataModel& model, QWidget* parent = nullptr);

 protected:
  const char* FileName() const override { return "kyday.dat"; }
  void ClearValues() override;
  core::FileResult LoadValues(const std::filesystem::path& path) override;
  core::FileResult SaveValues(const std::filesystem::path& path) override;
  int16_t& DayValue(int) override { return m_.PayDay; }
  void ShowExtra() override;

 private:
  std::array<QRadioButton*, 2> Option1;
};

// 締め日: the closing day of the work month (and three stored, unshown days).
class frmSime : public settings::DaySettingForm {
  Q_OBJECT

 public:
  frmSime(core::DataModel& model, QWidget* parent = nullptr);

 protected:
  const char* FileName() const override { return "simebi.dat"; }
  void ClearValues() override;
  core::FileResult LoadValues(const std::filesystem::path& path) override;
  core::FileResult SaveValues(const std::filesystem::path& path) override;
  int16_t& DayValue(int i) override;
};
