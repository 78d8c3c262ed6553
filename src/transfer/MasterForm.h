#pragma once
// The bank master and the branch master: one record of a shared recordset at
// a time, with the same button row, states, navigation, search, sort, add,
// register, cancel and delete. A pending change typed into the fields is
// stored on register, on moving to another record and on closing.
#include <QDialog>
#include <array>
#include <functional>
#include <vector>

#include "core/DataModel.h"

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;

namespace platform {
class Recordset;
}

namespace transfer {

struct MasterTexts {
  const char* form;
  const char* item;  // 銀行: what one record of the list is
  const char* addCaption;     // 新しい銀行
  const char* updateCaption;  // 銀行登録
  const char* deleteCaption;  // 銀行削除
  const char* hint;
  const char* searchMenu;  // 銀行検索
  std::array<const char*, 2> findItems;
  std::array<const char*, 2> prompts;
  const char* duplicateText;
  const char* codeColumn;
  const char* kanaColumn;
  const char* kanjiColumn;
};

inline constexpr const char* kNotFoundText = "該当する銀行が見つかりません。";

class MasterForm : public QDialog {
  Q_OBJECT

 public:
  // The three states of a loaded list.
  enum class State { Exist, None, Adding };
  State CurrentState() const { return state_; }

 protected:
  MasterForm(core::DataModel& m, const MasterTexts& texts, int width, int height,
             QWidget* parent);

  // The list the fields show; nullptr while none is loaded.
  virtual platform::Recordset* Records() = 0;
  // Called when a search or sort runs with no list loaded.
  virtual void TellNoList() {}
  // After "新しい…" has begun the new record (the bank code of a branch).
  virtual void FillNew(platform::Recordset&) {}

  // A field bound to a column of the current record.
  QLineEdit* Bind(QLineEdit* box, const char* column);
  // The fields from the current record, and the state by the record count.
  void ShowRecord();
  void SetStateByCount();
  void SetState(State s);
  // Before the first list is loaded: every button but the menus off.
  void DisableAll();
  // What storing the pending change came to.
  enum class Stored { Yes, Refused, Gone };
  // Stores the pending change; when it cannot be stored, tells why and
  // drops the change. Gone: another program deleted the shown record, which
  // has left the list.
  Stored StoreOrTell();

  void done(int r) override;

  core::DataModel& m_;
  const MasterTexts texts_;
  QPushButton *cmdFirst, *cmdPrevious, *cmdNext, *cmdLast, *cmdAdd, *cmdUpdate, *cmdCancel,
      *cmdDelete;
  QMenu* mnuEdit = nullptr;
  QMenu* msort = nullptr;

 private:
  // Runs a move; when the pending change cannot be stored, drops it, tells
  // why and makes the move (a record deleted meanwhile: shows its neighbour
  // instead).
  void Move(const std::function<bool(platform::Recordset&)>& move);
  // Tells why the last store or deletion failed and drops the change.
  void TellFailure(platform::Recordset& rs);
  void AddNew();
  void Register();
  void Cancel();
  void Delete();
  void Find(int item);
  void SortBy(int item);

  std::vector<std::pair<QLineEdit*, const char*>> bound_;
  State state_ = State::None;
  bool showing_ = false;
  bool closed_ = false;  // the closing store ran
};

}  // namespace transfer
