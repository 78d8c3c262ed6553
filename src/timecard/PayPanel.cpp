/*
 * Builds the pay area of a timecard window and carries values between its widgets, a PersonFigures
 * and the person's record. BuildPayPanel creates the widgets, keeps their pointers in PayPanel and
 * connects user actions to the caller's hooks; it has to run first, since the other functions work
 * through those pointers. ShowFigures, ShowBoxes and ShowPersonSettings write to the screen,
 * TakeBoxEdit and TakeDependants read typed text back, and PanelSlip collects the displayed texts
 * for a slip. The overtime widgets depend on an option, so code reaching them tests for null.
 */
#include "timecard/PayPanel.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/Helpers.h"
#include "core/PayFigures.h"
#include "core/Runtime.h"
#include "core/SeqFile.h"
#include "screenkit/FormKit.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/BoxEntry.h"
#include "platform/ui/Dialogs.h"
#include "staff/AmountBox.h"
#include "staff/StaffProcs.h"

namespace timecard {

namespace {

using platform::MakeButton;
using platform::MakeLabel;
using platform::Shown;
using platform::Typed;

// An empty hook is skipped, so a window may leave out those it has no use for.
template <typename F, typename... A>
void Call(const F& f, A... a) {
  if (f) f(a...);
}

// A money label shows its amount whole: a figure wider than the label (the
// boxes take amounts of many digits) comes in a smaller size, not cut off.
void ShowAmount(QLabel* label, const QString& text) {
  // Starts from the parent's font and not from the label's own, which an earlier long amount may
  // have shrunk; a shorter amount thus returns to full size.
  QFont f = label->parentWidget()->font();
  const int room = label->contentsRect().width();
  // Goes down half a point at a time until the text fits or the size reaches 5, so 9 points allows
  // at most eight steps. At the lower limit a very long figure can still be wider than the label.
  // Qt reports -1 for a font sized in pixels, which is then left as it is.
  while (f.pointSizeF() > 5 && QFontMetrics(f).horizontalAdvance(text) > room)
    f.setPointSizeF(f.pointSizeF() - 0.5);
  label->setFont(f);
  label->setText(text);
}

}  // namespace

void BuildPayPanel(QWidget* form, PayPanel& p, const PayPanelOptions& o, PayPanelHooks hooks) {
  // The lambdas below share ownership of the hooks, which therefore outlive this call. With `form`
  // as context object, Qt drops the connections when the form is destroyed.
  auto h = std::make_shared<PayPanelHooks>(std::move(hooks));
  QGroupBox* frame1 = platform::MakeFrame(form, "Frame1", "計算基準", 430, 70, 300, 76);
  static const char* kRounding[] = {"1分毎", "15分未満切り捨て", "30分未満切り捨て"};
  for (int i = 0; i < 3; ++i) {
    p.Option1[i] = platform::MakeOption(frame1, QString("Option1_%1").arg(i), kRounding[i], 10,
                                        18 + 18 * i, 160, 18);
    // Qt emits clicked for user action but not for setChecked, so ShowRoundingMode can set the
    // button without calling this hook.
    QObject::connect(p.Option1[i], &QRadioButton::clicked, form, [h, i] { Call(h->rounding, i); });
  }
  p.Command1 = MakeButton(frame1, "Command1", "再計算", 190, 30, 96, 30);
  QObject::connect(p.Command1, &QPushButton::clicked, form, [h] { Call(h->recalculate); });

  QGroupBox* frame2 = platform::MakeFrame(form, "Frame2_0", "基本給与", 430, 150, 578, 262);
  MakeLabel(frame2, "Label5", "時給", 8, 16, 196, 16);
  p.List1 = platform::MakeList(frame2, "List1", 8, 34, 196, 120);
  MakeLabel(frame2, "Label6_0", "時間", 320, 16, 60, 16);
  MakeLabel(frame2, "Label6_1", "円", 396, 16, 60, 16);
  MakeLabel(frame2, "Label6_2", "外出", 480, 16, 60, 16);
  // The eighth row is overtime. Without it Label11[7] and Label10[0] are not created.
  const int rows = o.Overtime ? 8 : 7;
  for (int k = 0; k < rows; ++k) {
    const int y = 34 + 18 * k;
    // The first five captions start empty and their labels are kept so that text can be set later.
    // The other rows have fixed captions: k = 5 takes kRows[0], k = 7 takes kRows[2].
    if (k < 5) {
      p.LblGTN[k] = MakeLabel(frame2, QString("LblGTN_%1").arg(k), "", 212, y, 106, 16);
    } else {
      static const char* kRows[] = {"休日手当て対象", "土曜手当て対象", "残業手当"};
      MakeLabel(frame2, QString("Label7_%1").arg(k - 5), kRows[k - 5], 212, y, 106, 16);
    }
    p.Label11[k] = MakeLabel(frame2, QString("Label11_%1").arg(k), "", 320, y, 72, 16);
    // The overtime row has no outing column, and its amount is kept in Label10[0] instead of
    // Label12.
    if (k < 7) {
      p.Label12[k] = MakeLabel(frame2, QString("Label12_%1").arg(k), "", 396, y, 80, 16);
      p.Label13[k] = MakeLabel(frame2, QString("Label13_%1").arg(k), "", 480, y, 72, 16);
    }
  }
  // 34 + 18 * 7 = 160 is the height of row 7, which puts the overtime amount in line with its
  // hours and under the pay column.
  if (o.Overtime) p.Label10[0] = MakeLabel(frame2, "Label10_0", "", 396, 34 + 18 * 7, 80, 16);
  MakeLabel(frame2, "Label18", "出勤日数", 8, 162, 60, 16);
  p.Label22 = MakeLabel(frame2, "Label22", "", 70, 162, 40, 16);
  MakeLabel(frame2, "Label19", "日", 112, 162, 20, 16);
  MakeLabel(frame2, "Label20", "労働時間", 8, 182, 60, 16);
  p.Label15 = MakeLabel(frame2, "Label15", "", 70, 182, 60, 16);
  MakeLabel(frame2, "Label21", "時間", 132, 182, 30, 16);
  MakeLabel(frame2, "Label23", "合計", 212, 182, 40, 16);
  p.Label8 = MakeLabel(frame2, "Label8", "", 320, 182, 72, 16);
  p.Label9 = MakeLabel(frame2, "Label9", "円", 396, 182, 80, 16);
  QLabel* note1 = MakeLabel(frame2, "Label24",
                            "休日手当ての時間数は他の時間帯と重複して計算されています。", 8, 204,
                            560, 16);
  QLabel* note2 = MakeLabel(frame2, "Label25",
                            "時間帯設定の時間帯割り増しで「休日の割り増しを含めてアップする」に"
                            "チェックが入っている場合は、休日手当て対象のところの金額は表示"
                            "されません。それより上の欄で既に計算に含まれています。",
                            8, 220, 560, 36);
  note1->setWordWrap(true);
  note2->setWordWrap(true);

  QGroupBox* frame3 = platform::MakeFrame(form, "Frame3", "所得税設定", 430, 416, 200, 48);
  p.Check2 = platform::MakeCheck(frame3, "Check2", o.KouCaption, 8, 20, 96, 18);
  MakeLabel(frame3, "Label26", "扶養家族", 104, 22, 52, 16);
  p.Text7 = platform::NarrowNumbersAsTyped(platform::MakeEdit(frame3, "Text7", 156, 18, 28, 20));
  MakeLabel(frame3, "Label27", "人", 186, 22, 12, 16);
  QObject::connect(p.Check2, &QCheckBox::clicked, form, [h] { Call(h->kouClicked); });
  // textEdited reports typing but not setText, so filling the box from code does not set off the
  // hook. The amount boxes below rely on the same rule.
  QObject::connect(p.Text7, &QLineEdit::textEdited, form, [h] { Call(h->dependantsEdited); });

  // The amount boxes, each under its caption: 交通費 and the allowances, then
  // the insurance items, then the deductions.
  MakeLabel(form, "Label28", "交通費", 640, 418, 76, 16);
  MakeLabel(form, "Label29", "時給・日給の人の交通費は1日あたりの交通費を入力", 640, 458, 370, 16);
  static const char* kFixed[] = {"手当て1", "手当て2", "手当て3", "控除1",    "控除2",   "控除3",
                                 "控除4",   "健康保険", "年金",    "年金基金", "労働保険"};
  // Items 0 to 2 are allowances, 3 to 6 deductions and 7 to 10 insurance. Item 4 gives x = 640 +
  // 74 * 1 = 714 in the deduction row at 520; item 8 gives the same x in the insurance row at 476.
  for (int i = 0; i < 11; ++i) {
    const int x = i < 3 ? 714 + 74 * i : i < 7 ? 640 + 74 * (i - 3) : 640 + 74 * (i - 7);
    const int y = i < 3 ? 418 : i < 7 ? 520 : 476;
    // Fixed captions and editable ones share the same positions; with fixed captions the txTeate
    // pointers are not set.
    if (!o.ItemCaptionBoxes) {
      MakeLabel(form, QString("LabelItem_%1").arg(i), kFixed[i], x, y, 70, 16);
      continue;
    }
    p.txTeate[i] = platform::MakeEdit(form, QString("txTeate_%1").arg(i), x, y, 70, 18);
    p.txTeate[i]->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
    QObject::connect(p.txTeate[i], &QLineEdit::textEdited, form,
                     [h, i] { Call(h->itemCaptionEdited, i); });
  }
  for (int i = 0; i < 4; ++i) {
    // The first box of this row is the commuting amount under its own label, so the allowance
    // captions are shifted by one: caption item 0 stands over Text9[1], both at x = 714.
    p.Text9[i] = platform::MakeEdit(form, QString("Text9_%1").arg(i), i == 0 ? 640 : 714 + 74 * (i - 1),
                                    436, 70, 20);
    p.Text8[i] = platform::MakeEdit(form, QString("Text8_%1").arg(i), 640 + 74 * i, 494, 70, 20);
    p.Text10[i] = platform::MakeEdit(form, QString("Text10_%1").arg(i), 640 + 74 * i, 538, 70, 20);
    // The group number travels with the box, so typing in Text8[2] calls amountEdited(8, 2).
    // AmountBox, ItemOf and TakeBoxEdit use the same numbers 9, 8 and 10, which must stay in step
    // with these.
    for (auto [group, box] : {std::pair{9, p.Text9[i]}, {8, p.Text8[i]}, {10, p.Text10[i]}}) {
      platform::NarrowNumbersAsTyped(box);
      QObject::connect(box, &QLineEdit::textEdited, form,
                       [h, group = group, i] { Call(h->amountEdited, group, i); });
    }
  }
  static const struct {
    // The position in Label10, which is not the order on screen. Positions 1 to 7 are made here; 0
    // belongs to the overtime row.
    int index;
    const char* caption;
    int x, y;
  } kTotals[] = {{2, "手当て合計", 938, 418}, {1, "保険等合計", 938, 476},
                 {3, "控除合計", 938, 520},   {4, "支給額合計", 640, 566},
                 {5, "課税対象額", 730, 566}, {6, "所得税", 820, 566},
                 {7, "差し引き支給額", 900, 566}};
  for (const auto& t : kTotals) {
    MakeLabel(form, QString("Label30_%1").arg(t.index), t.caption, t.x, t.y,
              t.index == 7 ? 110 : 80, 16);
    p.Label10[t.index] =
        MakeLabel(form, QString("Label10_%1").arg(t.index), "", t.x, t.y + 18, 80, 16);
  }
  MakeLabel(form, "Label31", "振込み口座", 430, 470, 80, 16);
  p.Label16 = MakeLabel(form, "Label16", "", 430, 488, 200, 16);
  QLabel* label17 = MakeLabel(form, "Label17",
                              "所得税を計算するかしないかは、各部署個別設定の給料計算設定で"
                              "行ってください。",
                              430, 600, 476, 18);
  label17->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
  QFont plain = label17->font();
  plain.setBold(false);
  label17->setFont(plain);
}

void ShowFigures(const PayPanel& p, const PersonFigures& f) {
  // Label12 and Label13 are built for rows 0 to 6, so kCategories must not exceed 7.
  for (int k = 0; k < kCategories; ++k) {
    p.Label11[k]->setText(Shown(HoursText(f, f.BandMinutes[k])));
    ShowAmount(p.Label12[k], Shown(CategoryPayText(f, k)));
    p.Label13[k]->setText(Shown(HoursText(f, f.OutMinutes[k])));
  }
  if (p.Label11[7] != nullptr) p.Label11[7]->setText(Shown(HoursText(f, f.OvertimeMinutes)));
  p.Label15->setText(Shown(HoursText(f, f.WorkedMinutes())));
  p.Label22->setText(QString::number(f.DaysWorked));
  ShowAmount(p.Label8, Shown(AmountText(f.HoursPay)));
  p.Label9->setText(Shown(f.HoursPayUnit));
  // The order has to match the Label10 positions set up in BuildPayPanel, from overtime pay at 0
  // to net pay at 7. Position 6 is shown through TaxText, so f.Tax merely keeps the later entries
  // in place.
  const double amounts[8] = {f.OvertimePay, f.InsuranceSum,  f.AllowanceSum, f.DeductionSum,
                             f.GrossPay,    f.TaxableAmount, f.Tax,          f.NetPay};
  for (int i = 0; i < 8; ++i)
    if (p.Label10[i] != nullptr)
      ShowAmount(p.Label10[i], Shown(i == 6 ? TaxText(f) : AmountText(amounts[i])));
}

void ShowBoxes(const PayPanel& p, const PersonFigures& f) {
  for (int i = 0; i < 4; ++i) {
    p.Text9[i]->setText(Shown(f.AllowanceTexts[i]));
    p.Text8[i]->setText(Shown(f.InsuranceTexts[i]));
    p.Text10[i]->setText(Shown(f.DeductionTexts[i]));
    // Has to follow the setText calls, so that the remembered entry is the text just shown and not
    // the previous one.
    for (QLineEdit* box : {p.Text9[i], p.Text8[i], p.Text10[i]}) platform::RememberEntry(box);
  }
}

void ShowRoundingMode(const PayPanel& p, int16_t mode) {
  // A mode outside 0 to 2 leaves the current choice unchanged.
  if (mode >= 0 && mode < 3) p.Option1[static_cast<size_t>(mode)]->setChecked(true);
}

// When `record` is given, its dependants and declaration replace the person's own. The wage list
// and the account line come from the person in both cases.
void ShowPersonSettings(const PayPanel& p, const core::StaffRecord& person, int16_t roundingMode,
                        const core::ConfirmedPayRecord* record) {
  FillWageList(p.List1, &person);
  ShowRoundingMode(p, roundingMode);
  p.Text7->setText(record != nullptr ? QString::number(record->DependantCount)
                                     : Shown(core::FormatDouble(person.Dependants)));
  // Just the value 1 ticks the box; other values clear it.
  p.Check2->setChecked((record != nullptr ? record->KouDeclared : person.KouDeclared) == 1);
  p.Label16->setText(Shown(AccountLine(person)));
}

void FillWageList(QListWidget* list, const core::StaffRecord* person) {
  list->clear();
  if (person == nullptr) return;
  // Goes backwards, so the last entry of the history stands at the top. A null person leaves the
  // list empty.
  for (auto it = person->WageHistory.rbegin(); it != person->WageHistory.rend(); ++it)
    list->addItem(Shown(staff::WageLine(*it)));
}

std::string AccountLine(const core::StaffRecord& person) {
  // Joined without separators, so spacing between the parts has to come from the fields
  // themselves.
  return person.PayeeBankName + person.PayeeBranchName + person.PayeeAccountKind +
         person.StaffSpareText;
}

// Returns the count as HeldDependants allows it, not necessarily as typed. When the two differ,
// the box is rewritten with the held value, so screen and calculation use the same number.
double TakeDependants(const PayPanel& p) {
  std::string text = core::StripCommas(platform::Typed(p.Text7->text()));
  const double typed = core::Val(text);
  const double held = core::HeldDependants(typed);
  if (held != typed) text = core::FormatDouble(held);
  // Written back only on a difference, because setText moves the cursor to the end and would
  // disturb someone typing in the middle.
  if (platform::Shown(text) != p.Text7->text()) p.Text7->setText(platform::Shown(text));
  return held;
}

namespace {

QLineEdit* AmountBox(const PayPanel& p, int group, int index) {
  // Groups other than 9 and 8 fall through to the deductions, here and in ItemOf alike.
  return group == 9 ? p.Text9[index] : group == 8 ? p.Text8[index] : p.Text10[index];
}

// The field of the person's record that the employee screen edits for the
// same item.
staff::AmountItem ItemOf(int group) {
  return group == 9   ? staff::AmountItem::Allowance
         : group == 8 ? staff::AmountItem::Insurance
                      : staff::AmountItem::Deduction;
}

}  // namespace

void KeepBoxesAtEntry(const PayPanel& p, const std::function<core::StaffRecord*()>& person) {
  // Covers the twelve amount boxes, three groups of four, and pairs each with the record field
  // that ItemOf and its index name.
  for (int group : {9, 8, 10})
    for (int i = 0; i < 4; ++i)
      staff::KeepAmountAtEntry(AmountBox(p, group, i), person, ItemOf(group), i);
}

// Takes one edited amount box into the figures and, when `person` is not null, into that person's
// record. Commas go first: "1,200" becomes "1200" in the box and in the figures, and 1200 in the
// record.
void TakeBoxEdit(const PayPanel& p, PersonFigures& f, int group, int index,
                 core::StaffRecord* person, const std::function<void()>& showFigures) {
  QLineEdit* box = AmountBox(p, group, index);
  const std::string text = core::StripCommas(Typed(box->text()));
  const double v = core::Val(text);
  // A refused figure: the box and the person's field are as they were at
  // entry, and the figures follow the box before the user is told.
  if (staff::RefuseAmount(box, v, ItemOf(group), [&] {
        // The box is read again because `text` still holds the refused entry.
        SetBox(f, group, index, Typed(box->text()));
        showFigures();
      }))
    return;
  if (Shown(text) != box->text()) box->setText(Shown(text));
  // The figures keep the text as typed, while the record gets the parsed number: formatted text
  // for allowances and deductions, a float for insurance, which carries about seven significant
  // digits.
  SetBox(f, group, index, text);
  if (person != nullptr) {
    if (group == 9)
      person->AllowanceTexts[index] = core::FormatDouble(v);
    else if (group == 8)
      person->InsurancePremiums[index] = static_cast<float>(v);
    else
      person->DeductionTexts[index] = core::FormatDouble(v);
  }
  // Comes after both updates, so what the callback shows already includes this edit.
  showFigures();
}

}  // namespace timecard

namespace timecard {

// Gathers the slip's content from the label and box texts, so it carries the amounts as displayed.
// The figures have to be shown first, with `shown` being the same ones, because days worked, pay
// basis and the commuting amount are taken from there. The employee number and name are not filled
// in here.
SlipScreen PanelSlip(const PayPanel& pay, const PersonFigures& shown) {
  SlipScreen s;
  s.DaysWorked = shown.DaysWorked;
  s.PayBasisText = shown.PayBasisText;
  // Without the overtime row its hours label is null, and the slip's entry keeps its default. The
  // overtime amount in Label10[0] is handled the same way.
  for (size_t k = 0; k < s.Label11.size(); ++k)
    if (pay.Label11[k] != nullptr) s.Label11[k] = Typed(pay.Label11[k]->text());
  // No null test is needed, as the seven pay labels are built whatever the options are.
  for (size_t k = 0; k < s.Label12.size(); ++k) s.Label12[k] = Typed(pay.Label12[k]->text());
  for (size_t k = 0; k < s.Label10.size(); ++k)
    if (pay.Label10[k] != nullptr) s.Label10[k] = Typed(pay.Label10[k]->text());
  s.Label15 = Typed(pay.Label15->text());
  s.Label8 = Typed(pay.Label8->text());
  for (size_t k = 0; k < 4; ++k) {
    s.Text9[k] = Typed(pay.Text9[k]->text());
    s.Text8[k] = Typed(pay.Text8[k]->text());
    s.Text10[k] = Typed(pay.Text10[k]->text());
  }
  s.AmountBoxSum = shown.CommutingAmount;
  return s;
}

}  // namespace timecard
