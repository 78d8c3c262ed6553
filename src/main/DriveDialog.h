#pragma once
// The dialog that frmBuckUp and frmRecov share: a label, the place list
// Drive1 (the home folder, each mounted disk, and an entry that picks any
// folder) and OK / キャンセル. The chosen place is SelectedDrive.
#include <QColor>
#include <QDialog>
#include <filesystem>
#include <vector>

#include "core/DataModel.h"

class QComboBox;

namespace mainwin {

class DriveDialog : public QDialog {
  Q_OBJECT
 public:
  struct Look {
    const char* formName;
    const char* caption;
    const char* label;
    QColor back;
  };

 protected:
  DriveDialog(core::DataModel& m, const Look& look, QWidget* parent);
  // OK once a readable place is chosen.
  virtual void Command1_Click() = 0;
  // False, after telling why, when no place is chosen or the place's data
  // folder is, holds or lies in the program's own, or is a link, or when
  // two folders of the data folder would be one there (DataFolderTwinsOn).
  bool PlaceAllowed(const char* samePlaceMessage);
  core::DataModel& m_;

 private:
  void Drive1_Change(int index);
  void AddPlace(const QString& path, int at);

  QComboBox* Drive1 = nullptr;
  int shownIndex_ = 0;
};

}  // namespace mainwin
