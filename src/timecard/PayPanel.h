#pragma once
// The pay side of the timecard screens: the rounding option and 再計算, the
// wage history, the hours, going-out time and pay of the seven categories,
// the days and totals, the tax settings, the amount boxes under their
// captions, the total labels and the transfer account; and how the figures
// of a person show in them.
#include <QString>
#include <array>
#include <functional>
#include <string>

#include "core/records/ConfirmedPayRecord.h"
#include "core/records/StaffRecord.h"
#include "timecard/PersonFigures.h"
#include "timecard/SlipPage.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace timecard {

struct PayPanelOptions {
  // The 残業手当 row (Label11(7), Label10(0)); the roster's timecard has none.
  bool Overtime = true;
  const char* KouCaption = "甲申告";
  // The amount captions are the department's pay-item names in boxes the
  // user edits (txTeate); otherwise fixed captions.
  bool ItemCaptionBoxes = true;
};

// What the screen does when the user acts on the panel; each may be empty.
struct PayPanelHooks {
  std::function<void(int)> rounding;            // Option1(i) clicked
  std::function<void()> recalculate;            // 再計算
  std::function<void(int, int)> amountEdited;   // group 9, 8 or 10, box 0..3
  std::function<void()> kouClicked;             // Check2
  std::function<void()> dependantsEdited;       // Text7
  std::function<void(int)> itemCaptionEdited;   // txTeate(i)
};

struct PayPanel {
  std::array<QRadioButton*, 3> Option1{};
  QPushButton* Command1 = nullptr;
  QListWidget* List1 = nullptr;
  std::array<QLabel*, 5> LblGTN{};
  std::array<QLabel*, 8> Label11{};  // [7] only with overtime
  std::array<QLabel*, 7> Label12{};
  std::array<QLabel*, 7> Label13{};
  std::array<QLabel*, 8> Label10{};  // [0] only with overtime
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label15 = nullptr;
  QLabel* Label22 = nullptr;
  QLabel* Label16 = nullptr;
  QCheckBox* Check2 = nullptr;
  QLineEdit* Text7 = nullptr;
  std::array<QLineEdit*, 4> Text8{};
  std::array<QLineEdit*, 4> Text9{};
  std::array<QLineEdit*, 4> Text10{};
  std::array<QLineEdit*, 11> txTeate{};  // only with ItemCaptionBoxes
};

// Makes the controls on `form` at the timecard screens' places and wires the hooks.
void BuildPayPanel(QWidget* form, PayPanel& p, const PayPanelOptions& o, PayPanelHooks hooks);

// The labels of the figures, and the amount boxes.
// What the panel shows, as a slip prints it (the number and name are the
// caller's).
SlipScreen PanelSlip(const PayPanel& p, const PersonFigures& f);
void ShowFigures(const PayPanel& p, const PersonFigures& f);
void ShowBoxes(const PayPanel& p, const PersonFigures& f);
// The rounding option of `mode` selected.
void ShowRoundingMode(const PayPanel& p, int16_t mode);
// The settings beside the figures: the wage history, the rounding option, the
// dependants, the 甲 flag (a confirmed record's own, when one is shown) and
// the transfer account.
void ShowPersonSettings(const PayPanel& p, const core::StaffRecord& person, int16_t roundingMode,
                        const core::ConfirmedPayRecord* record = nullptr);
// Ls1Ire: the wage history from the last entry to the first; empty for nobody.
void FillWageList(QListWidget* list, const core::StaffRecord* person);
// Label16: bank, branch, account kind and the spare account text.
std::string AccountLine(const core::StaffRecord& person);
// The dependants count the box holds: what was typed without its commas,
// held to 0..7 as the employee screen holds it (the box then shows it so).
double TakeDependants(const PayPanel& p);
// The amount boxes remember, whenever they are entered or ShowBoxes fills
// them, their text and the field of the person `person()` gives then, which
// TakeBoxEdit puts back when it refuses a figure.
void KeepBoxesAtEntry(const PayPanel& p, const std::function<core::StaffRecord*()>& person);
// A box the user edited: commas dropped, its text and number into the
// figures and, for a person, its number into the person's record; then
// `showFigures` (the sums and totals). An amount the employee screen refuses
// for the same field is refused here with its message: the box and the
// person's field go back to what they held when the box was entered, and
// the figures, shown, with them.
void TakeBoxEdit(const PayPanel& p, PersonFigures& f, int group, int index,
                 core::StaffRecord* person, const std::function<void()>& showFigures);

}  // namespace timecard
