#pragma once
// One address group: three editable combos (prefecture, city, town) whose
// lists offer the learned names below the names picked above, learning a
// new name when the focus leaves its combo, and the postal-code lookup that
// fills the three levels. The department screen and the employee screen
// (home and emergency-contact addresses) each build their groups from it.
#include <QComboBox>
#include <QObject>
#include <array>
#include <functional>
#include <string>

#include "core/DataModel.h"

namespace platform {

// The positions (prefecture, city, town) last picked, matched or learned;
// one set per screen, shared by its groups.
struct AddressPositions {
  int32_t p = 0;
  int32_t c = 0;
  int32_t t = 0;
};

struct AddressHooks {
  // Sets the screen's changed flag (called only while Populating is 0).
  std::function<void()> markChanged;
  // Writes the record field of a level (0 prefecture, 1 city, 2 town).
  std::function<void(int level, const std::string& text)> writeField;
  // The employee screen writes the field on every change; the department
  // screen only on a pick (and when it stores the shown department).
  bool writeOnChange = false;
  // The department screen: false (after its message) when no department is shown.
  std::function<bool()> pickAllowed;
  // The employee screen: Enter moves to the next level, after the last to this.
  QWidget* enterNext = nullptr;
  bool enterMoves = false;
};

class AddressGroup : public QObject {
  Q_OBJECT

 public:
  AddressGroup(core::DataModel& model, std::array<QComboBox*, 3> combos,
               AddressPositions* positions, AddressHooks hooks, QObject* parent = nullptr);

  // Fills the prefecture list with the learned prefectures.
  void FillPrefList();
  // Fills the three levels from the postal-code table; shows
  // "その郵便番号は使われていません" when no row has the code.
  bool PostalLookup(const QString& postalText);
  QComboBox* Combo(int level) const { return combos_[level]; }
  // True for one of the group's three combos.
  bool Holds(const QObject* w) const {
    return w == combos_[0] || w == combos_[1] || w == combos_[2];
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnChange(int level);
  void OnPick(int level, int index);
  void Learn(int level);
  void EmptyLevel(int level);

  core::DataModel& m_;
  std::array<QComboBox*, 3> combos_;
  std::array<QObject*, 3> edits_{};  // each combo box's line edit
  AddressPositions* pos_;
  AddressHooks hooks_;
  bool stripping_ = false;
  // True while a combo handles the end of an edit (focus leaving, Enter).
  bool finishingEdit_ = false;
};

}  // namespace platform
