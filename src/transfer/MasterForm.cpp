/*
 * Lets the user page through, edit, add, search, sort and delete the records of a list that the
 * derived class supplies through Records(). Typing in a bound field writes into the recordset as a
 * pending change; StoreOrTell is the one place here that stores it, or tells why it cannot and
 * drops it. Move puts StoreOrTell before a change of position and then refreshes the fields with
 * ShowRecord. SetState switches the buttons and menus to suit the list. The handlers ask Records()
 * anew on each action and cope with null, since a list may not be loaded yet.
 */
#include "transfer/MasterForm.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "core/Runtime.h"
#include "platform/BankDatabase.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "screenkit/FormKit.h"

namespace transfer {
namespace {

QPushButton* Colored(QPushButton* b, const char* color) {
  b->setStyleSheet(QString("background-color: %1;").arg(color));
  return b;
}

}  // namespace

// Builds the menus and buttons only; the derived class adds its fields through Bind. Records() is
// pure virtual, so it is not called here but only from the connected lambdas. No state is applied
// either: the derived class has to call DisableAll, SetState or SetStateByCount before the buttons
// match the list.
MasterForm::MasterForm(core::DataModel& m, const MasterTexts& texts, int width, int height,
                       QWidget* parent)
    : QDialog(parent), m_(m), texts_(texts) {
  platform::SetupFixedDialog(this, texts.form, QStringLiteral("銀行マスター"), width, height);
  setWindowFlag(Qt::Tool, true);
  setStyleSheet("QDialog { background-color: #C0FFFF; }");

  auto* bar = new QMenuBar(this);
  bar->setObjectName("MenuBar");
  mnuEdit = bar->addMenu(QString::fromUtf8(texts.searchMenu));
  mnuEdit->setObjectName("mnuEdit");
  for (int i = 0; i < 2; ++i) {
    QAction* a = mnuEdit->addAction(QString::fromUtf8(texts.findItems[i]));
    a->setObjectName(QString("mnuEditFind_%1").arg(i));
    connect(a, &QAction::triggered, this, [this, i] { Find(i); });
  }
  msort = bar->addMenu(QStringLiteral("並べ替え"));
  msort->setObjectName("msort");
  const char* sorts[2] = {"コード順", "名前順"};
  for (int i = 0; i < 2; ++i) {
    QAction* a = msort->addAction(QString::fromUtf8(sorts[i]));
    a->setObjectName(QString("mnuSort_%1").arg(i));
    connect(a, &QAction::triggered, this, [this, i] { SortBy(i); });
  }

  // Placed once its menus are in: its height follows the font.
  const int y = platform::PlaceMenuBar(bar, width) + 6;
  cmdFirst = Colored(platform::MakeButton(this, "cmdFirst", "<<", 8, y, 34, 26), "#FFFF00");
  cmdPrevious = Colored(platform::MakeButton(this, "cmdPrevious", "<", 44, y, 34, 26), "#FFFF00");
  cmdNext = Colored(platform::MakeButton(this, "cmdNext", ">", 80, y, 34, 26), "#FFFF00");
  cmdLast = Colored(platform::MakeButton(this, "cmdLast", ">>", 116, y, 34, 26), "#FFFF00");
  cmdAdd = Colored(platform::MakeButton(this, "cmdAdd", QString::fromUtf8(texts.addCaption), 160,
                                        y, 80, 26),
                   "#C0FFC0");
  cmdUpdate = Colored(platform::MakeButton(this, "cmdUpdate",
                                           QString::fromUtf8(texts.updateCaption), 242, y, 70, 26),
                      "#C0FFC0");
  cmdCancel = Colored(platform::MakeButton(this, "cmdCancel", QStringLiteral("取消"), 314, y, 50,
                                           26),
                      "#C0FFC0");
  cmdDelete = Colored(platform::MakeButton(this, "cmdDelete",
                                           QString::fromUtf8(texts.deleteCaption), 366, y, 70, 26),
                      "#FF0000");
  connect(cmdFirst, &QPushButton::clicked, this,
          [this] { Move([](platform::Recordset& rs) { return rs.MoveFirst(); }); });
  connect(cmdLast, &QPushButton::clicked, this,
          [this] { Move([](platform::Recordset& rs) { return rs.MoveLast(); }); });
  // Stepping back from the first record lands on BOF, where there is no record to show, so the
  // move returns to the first one. The next button does the same with EOF and the last record.
  connect(cmdPrevious, &QPushButton::clicked, this, [this] {
    Move([](platform::Recordset& rs) {
      if (!rs.MovePrevious()) return false;
      return rs.IsBOF() ? rs.MoveFirst() : true;
    });
  });
  connect(cmdNext, &QPushButton::clicked, this, [this] {
    Move([](platform::Recordset& rs) {
      if (!rs.MoveNext()) return false;
      return rs.IsEOF() ? rs.MoveLast() : true;
    });
  });
  connect(cmdAdd, &QPushButton::clicked, this, [this] { AddNew(); });
  connect(cmdUpdate, &QPushButton::clicked, this, [this] { Register(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { Cancel(); });
  connect(cmdDelete, &QPushButton::clicked, this, [this] { Delete(); });
}

// Keeps the bare `column` pointer both in the list and in the lambda, so the text must outlive the
// form, as a string literal does.
QLineEdit* MasterForm::Bind(QLineEdit* box, const char* column) {
  bound_.emplace_back(box, column);
  connect(box, &QLineEdit::textChanged, this, [this, box, column] {
    // setText emits textChanged as typing does. Without this check, ShowRecord would write the
    // values it has just read back into the record.
    if (showing_) return;
    if (platform::Recordset* rs = Records()) rs->SetValue(column, platform::Typed(box->text()));
  });
  return box;
}

// With no list loaded the fields are emptied. The flag has to stay up for the whole loop, as each
// setText fires its signal at once.
void MasterForm::ShowRecord() {
  platform::Recordset* rs = Records();
  showing_ = true;
  for (auto& [box, column] : bound_) box->setText(rs ? platform::Q(rs->Value(column)) : QString());
  showing_ = false;
}

// Register and cancel are on only while Adding. An edit to an existing record is therefore stored
// by moving, searching, sorting, adding or closing, not by the register button.
void MasterForm::SetState(State s) {
  state_ = s;
  const bool exist = s == State::Exist;
  for (QPushButton* b : {cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdDelete}) b->setEnabled(exist);
  mnuEdit->menuAction()->setEnabled(exist);
  msort->menuAction()->setEnabled(exist);
  // A database refused at its opening takes nothing: no new record is begun.
  cmdAdd->setEnabled(s != State::Adding && platform::DEMain().IsConnected());
  cmdUpdate->setEnabled(s == State::Adding);
  cmdCancel->setEnabled(s == State::Adding);
}

void MasterForm::SetStateByCount() {
  platform::Recordset* rs = Records();
  SetState(rs && rs->RecordCount() > 0 ? State::Exist : State::None);
}

// Touches neither state_ nor the menus, so a search or sort can still be chosen and answered by
// TellNoList. The next SetState call brings the buttons back.
void MasterForm::DisableAll() {
  for (QPushButton* b :
       {cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdAdd, cmdUpdate, cmdCancel, cmdDelete})
    b->setEnabled(false);
}

void MasterForm::TellFailure(platform::Recordset& rs) {
  using Failure = platform::Recordset::Failure;
  // The change is dropped whatever the reason, so the fields can be refreshed from the record
  // afterwards. The failure is read after this call, here and again in StoreOrTell.
  rs.CancelUpdate();
  const std::string item = texts_.item;
  switch (rs.LastFailure()) {
    case Failure::NotACode:
      // Before the store: "inf" or "９９９８" never becomes some other code.
      platform::Tell(rs.FailedColumn() + "は" + std::to_string(rs.CodeDigits(rs.FailedColumn())) +
                     "桁までの数字で入力してください。データは更新されません");
      break;
    case Failure::Changed:
      platform::Tell("表示中の" + item +
                     "は他のプログラムで変更されていました。変更後の内容を表示します");
      break;
    case Failure::Deleted:
      platform::Tell("表示中の" + item + "は他のプログラムで削除されていました。一覧から外します");
      // This is the one case in which the list got shorter, perhaps to nothing, so the buttons are
      // set again.
      SetStateByCount();
      break;
    default:
      platform::Tell(texts_.duplicateText);
      break;
  }
}

MasterForm::Stored MasterForm::StoreOrTell() {
  platform::Recordset* rs = Records();
  // No list and nothing pending count as stored, so callers go on as after a successful Update.
  // The order of the tests matters: Update runs only when there is a list with a pending change.
  if (!rs || !rs->HasPendingChange() || rs->Update()) return Stored::Yes;
  TellFailure(*rs);
  return rs->LastFailure() == platform::Recordset::Failure::Deleted ? Stored::Gone
                                                                    : Stored::Refused;
}

void MasterForm::Move(const std::function<bool(platform::Recordset&)>& move) {
  platform::Recordset* rs = Records();
  if (!rs) return;
  // After Gone the position is already on a neighbour, and a further move would skip past it.
  // After Refused the move still takes place.
  if (StoreOrTell() != Stored::Gone) move(*rs);
  ShowRecord();
}

// Proposes the highest code plus one: with codes 1, 5 and 9 the new record gets 10, and in an
// empty list it gets 1. Gaps are not filled. The list stays sorted by code afterwards.
void MasterForm::AddNew() {
  platform::Recordset* rs = Records();
  if (!rs) return;
  // The result is not needed, because the old change is either stored or dropped by now and cannot
  // mix with the new record.
  StoreOrTell();
  int32_t n = 0;
  if (rs->RecordCount() > 0) {
    rs->Sort(texts_.codeColumn);
    Move([](platform::Recordset& r) { return r.MoveLast(); });
    n = rs->IntValue(texts_.codeColumn);
  }
  rs->AddNew();
  rs->SetValue(texts_.codeColumn, std::to_string(n + 1));
  // Runs after the code is set and before the fields are shown, so whatever the derived class
  // fills in appears at once.
  FillNew(*rs);
  SetState(State::Adding);
  ShowRecord();
}

void MasterForm::Register() {
  platform::Recordset* rs = Records();
  if (!rs) return;
  if (StoreOrTell() == Stored::Yes)
    SetState(State::Exist);
  else
    SetStateByCount();
  ShowRecord();
}

void MasterForm::Cancel() {
  platform::Recordset* rs = Records();
  if (!rs) return;
  rs->CancelUpdate();
  SetStateByCount();
  ShowRecord();
}

// Asks first, with No as the default button. A pending edit of the shown record is not stored
// beforehand, since Delete does not pass through StoreOrTell.
void MasterForm::Delete() {
  platform::Recordset* rs = Records();
  if (!rs) return;
  QApplication::beep();
  if (platform::MsgBox(QStringLiteral("表示中の銀行を削除します。よろしいですか"),
                       platform::Buttons::YesNo, platform::Icon::Question,
                       QStringLiteral("銀行削除"),
                       platform::DefaultButton::Second) != platform::Answer::Yes)
    return;
  // Read before the deletion, which shifts the positions.
  const int at = rs->AbsolutePosition();
  if (!rs->Delete()) {
    // Deleted or changed by another program meanwhile: said so. What the
    // database refuses otherwise is left as it is.
    if (rs->LastFailure() != platform::Recordset::Failure::Refused) TellFailure(*rs);
    if (rs->RecordCount() == 0) cmdAdd->setFocus();
    ShowRecord();
    return;
  }
  if (rs->RecordCount() > 0) {
    // Shows the record before the deleted one: deleting at position 4 goes to 3. Deleting at
    // position 0 stays at 0, which is now the next record.
    rs->MoveTo(at > 0 ? at - 1 : 0);
  } else {
    SetState(State::None);
    cmdAdd->setFocus();
  }
  ShowRecord();
}

// Item 0 looks for an exact code, the other item for names that begin with the typed text.
// Cancelling the prompt or leaving it empty returns before Move, so a pending change stays
// pending.
void MasterForm::Find(int item) {
  platform::Recordset* rs = Records();
  if (!rs) {
    TellNoList();
    return;
  }
  const int remembered = rs->AbsolutePosition();
  const std::optional<QString> typed =
      platform::dialogs().Input(QString::fromUtf8(texts_.prompts[item]), QStringLiteral("銀行検索"));
  if (!typed || typed->isEmpty()) return;
  // Stores the pending change and puts the search at the first record, whatever was shown before.
  Move([](platform::Recordset& r) { return r.MoveFirst(); });
  // A code typed by an input method comes full-width; a name stays as typed.
  const std::string typedText = platform::Typed(*typed);
  const std::string text = item == 0 ? platform::NarrowNumber(typedText) : typedText;
  const bool found = item == 0 ? rs->FindInt(texts_.codeColumn, core::ToLong(core::Val(text)))
                               : rs->FindPrefix(texts_.kanjiColumn, text);
  if (!found) {
    QApplication::beep();
    platform::MsgBox(QString::fromUtf8(kNotFoundText), platform::Buttons::Ok,
                     platform::Icon::None, QStringLiteral("銀行検索"));
    // The move to the first record has already lost the user's place, so a failed search has to
    // restore it.
    rs->MoveTo(remembered);
  }
  ShowRecord();
}

void MasterForm::SortBy(int item) {
  platform::Recordset* rs = Records();
  if (!rs) {
    TellNoList();
    return;
  }
  // Stored before the sort, while the edited record is still the current one. The count is checked
  // only afterwards, because StoreOrTell may find that the last record has been deleted.
  StoreOrTell();
  if (rs->RecordCount() == 0) return;
  // Sorting by name uses the kana column, which follows the reading; Find searches the kanji
  // column instead.
  rs->Sort(item == 0 ? texts_.codeColumn : texts_.kanaColumn);
  Move([](platform::Recordset& r) { return r.MoveFirst(); });
}

void MasterForm::done(int r) {
  // A change the database refuses is named before it is dropped.
  if (!closed_) {
    // Set before storing, so that a second call to done, even one arriving while a message is
    // open, does not store again.
    closed_ = true;
    StoreOrTell();
  }
  QDialog::done(r);
}

}  // namespace transfer
