// 勤務給与pro: shift rosters, time clock, timecards and payroll.
#include <QApplication>
#include <QDir>

#include "app/Startup.h"
#include "core/DataModel.h"
#include "screenkit/FormKit.h"
#include "platform/QtTranslation.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("qxvemo"));
  platform::UseScreenFont();
  // The program's texts are Japanese; so are Qt's own dialogs.
  platform::InstallQtTranslation();
  core::DataModel model;
  // The user's home folder stands for the root of the program's own drive.
  std::unique_ptr<mainwin::frmMain> form = app::Main(model, QDir::homePath().toStdString());
  if (!form) return 0;
  form->SetQuitOnClose(true);
  return qapp.exec();
}
