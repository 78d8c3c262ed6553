#pragma once
// The first-start guidance in its default wording, scripted: the department
// master stores the one department `dept`, the shift kinds and the time
// bands are closed as they are, and each message is answered.
#include <QLineEdit>
#include <QString>

#include "support/ModalScript.h"
#include "support/ScriptedDialogs.h"

namespace test {

// The guidance's three screens as a user goes through them: `dept` typed
// and registered in the department master, which is then closed; the shift
// kinds closed as they are; the time bands confirmed with OK.
inline void ScriptGuideScreens(ModalScript& modal, const QString& dept) {
  modal.Once("frmtenpo", [dept](QDialog& d) {
    Find<QLineEdit>(d, "Text1")->setText(dept);
    Click(d, "cmdname_0");
    Click(d, "Command6");
    return QDialog::Rejected;
  });
  modal.Once("frmKinmu", [](QDialog& d) {
    Click(d, "Command6");
    return QDialog::Rejected;
  });
  modal.Once("frmJiSet2", [](QDialog& d) {
    Click(d, "Command1");
    return QDialog::Accepted;
  });
}

inline void ScriptFirstStartGuide(ModalScript& modal, ScriptedDialogs& dialogs,
                                  const QString& dept) {
  ScriptGuideScreens(modal, dept);
  dialogs.ExpectMessage(QString::fromUtf8("まず部署を登録してください。"))
      .ExpectMessage(QString::fromUtf8("部署（支払い元）データに変更があります。保存しますか？"),
                     platform::Answer::Yes)
      .ExpectMessage(QString::fromUtf8("続いて勤務の設定をしてください。"))
      .ExpectMessage(QString::fromUtf8(
          "深夜などの時間帯によって給料を割増する場合は次の時間帯設定を行ってください。"))
      .ExpectMessage(QString::fromUtf8(
          "従業員を登録すればシフト表、タイムカードなどがご利用いただけます。"
          "これまでの設定もあとでの変更も可能です。"));
}

}  // namespace test
