/*
 * Edits the table of transfer fees held in the shared DataModel and writes it to disk. The
 * constructor builds one panel of boxes per pattern, and all panels exist at once; changing the
 * tab only slides the chosen one into view. Hyouji fills the boxes from the table at the end of
 * construction. OK runs Hozon, which copies the boxes of all patterns back, hidden ones included,
 * before it saves.
 */
#include "transfer/frmTesuu.h"

#include <QTabBar>
#include <cmath>
#include <cstdio>

#include "core/FileTexts.h"
#include "core/Helpers.h"
#include "core/Paths.h"
#include "core/Runtime.h"
#include "core/files/BreakTableFiles.h"
#include "screenkit/FormKit.h"
#include "platform/ui/NumberBox.h"
#include "transfer/TransferFee.h"
#include "transfer/Zengin.h"
#include "transfer/ZenginExport.h"

namespace transfer {
namespace {

constexpr int kInView = 33;      // 500 twips
// Beyond the right edge of the 600 wide dialog, so a panel moved here can't be seen but keeps its
// boxes and their text.
constexpr int kOutOfView = 1333;  // 20000 twips

}  // namespace

std::string PlainNumber(float v) {
  // Whole values must not reach %.7g, which turns 10000000 into 1e+07.
  if (std::nearbyint(v) == v) return WholeText(v);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  std::string t = buf;
  // An exponent is left only for fractions below 0.0001: 0.00001 gives 1e-05, is printed again as
  // 0.0000100000 and trimmed to 0.00001.
  if (t.find('e') == std::string::npos) return t;
  std::snprintf(buf, sizeof buf, "%.10f", static_cast<double>(v));
  t = buf;
  while (t.back() == '0') t.pop_back();
  // A value too small for ten decimals is trimmed to "0." and ends as "0"; the point keeps the
  // loop above from eating the leading zero.
  if (t.back() == '.') t.pop_back();
  return t;
}

frmTesuu::frmTesuu(core::DataModel& m, QWidget* parent) : QDialog(parent), m_(m) {
  platform::SetupFixedDialog(this, "frmTesuu", QStringLiteral("振り込み手数料設定"), 600, 330,
                             false);
  TabStrip1 = new QTabBar(this);
  TabStrip1->setObjectName("TabStrip1");
  TabStrip1->setGeometry(8, 8, 584, 26);
  for (int p = 0; p < kFeePatterns; ++p) TabStrip1->addTab(QString("パターン%1").arg(p + 1));
  for (int p = 0; p < kFeePatterns; ++p) {
    auto* panel = new QWidget(this);
    panel->setObjectName(QString("Picture1_%1").arg(p));
    panel->setGeometry(kOutOfView, 36, 530, 200);
    Picture1[p] = panel;
    platform::MakeLabel(panel, "Label1", QStringLiteral("振り込み金額"), 10, 4, 110, 18);
    platform::MakeLabel(panel, "Label2", QStringLiteral("同行同一店"), 180, 4, 90, 18);
    platform::MakeLabel(panel, "Label3", QStringLiteral("同行他支店"), 290, 4, 90, 18);
    platform::MakeLabel(panel, "Label4", QStringLiteral("他行"), 400, 4, 90, 18);
    for (int b = 0; b < kFeeBands; ++b) {
      // Flat row number across all patterns, shared by the boxes and the table: with five bands,
      // the third band of the second pattern is 1 * 5 + 2 = 7.
      const int r = p * kFeeBands + b;
      const int y = 28 + b * 32;
      auto edit = [&](const char* name, int x, int w) {
        QLineEdit* e = platform::MakeEdit(panel, QString("%1_%2").arg(name).arg(r), x, y, w, 24);
        e->setAlignment(Qt::AlignRight);
        return platform::NarrowNumbersAsTyped(e);
      };
      Text1[r] = edit("Text1", 10, 100);
      platform::MakeLabel(panel, "Label5",
                          b < kFeeBands - 1 ? QStringLiteral("円未満") : QStringLiteral("円以上"),
                          114, y + 4, 50, 18);
      Text2[r] = edit("Text2", 180, 80);
      platform::MakeLabel(panel, "Label6", QStringLiteral("円"), 264, y + 4, 20, 18);
      Text3[r] = edit("Text3", 290, 80);
      platform::MakeLabel(panel, "Label6", QStringLiteral("円"), 374, y + 4, 20, 18);
      Text4[r] = edit("Text4", 400, 80);
      platform::MakeLabel(panel, "Label6", QStringLiteral("円"), 484, y + 4, 20, 18);
    }
  }
  QLabel* note = platform::MakeLabel(
      this, "Label7",
      QStringLiteral("各パターンの振り込み金額は上から順に少ない金額から登録していき、設定が4つに満"
                     "たない場合も最終の行（円以上となっている行）は必ず設定してください。"),
      16, 244, 470, 60);
  note->setWordWrap(true);
  Command1 = platform::MakeButton(this, "Command1", QStringLiteral("OK"), 500, 270, 84, 30);
  platform::NoEnterButton(this);
  // Connected only after the panels are built: the first addTab already changes the current tab,
  // and ShowPanel would then move null panels.
  connect(TabStrip1, &QTabBar::currentChanged, this, [this](int i) { ShowPanel(i); });
  connect(Command1, &QPushButton::clicked, this, [this] {
    Hozon();
    accept();
  });
  ShowPanel(0);
  Hyouji();
}

void frmTesuu::ShowPanel(int index) {
  for (QWidget* p : Picture1) p->move(kOutOfView, p->y());
  // QTabBar reports -1 when no tab is current; all panels then stay out of view.
  if (index >= 0 && index < kFeePatterns) Picture1[index]->move(kInView, Picture1[index]->y());
}

void frmTesuu::Hyouji() {
  // The first index is the column: 1 holds the amount limit, 2 to 4 the fees for same branch,
  // other branch and other bank.
  const auto& t = m_.TransferFees;
  for (int r = 0; r < kFeePatterns * kFeeBands; ++r) {
    Text1[r]->setText(QString::fromStdString(PlainNumber(t[1][r])));
    Text2[r]->setText(QString::fromStdString(PlainNumber(t[2][r])));
    Text3[r]->setText(QString::fromStdString(PlainNumber(t[3][r])));
    Text4[r]->setText(QString::fromStdString(PlainNumber(t[4][r])));
  }
}

void frmTesuu::Hozon() {
  auto value = [](const QLineEdit* e) {
    // 10,000 is ten thousand: the grouping commas go before the number is read.
    return core::ToSingle(core::Val(core::StripCommas(platform::Typed(e->text()))));
  };
  auto& t = m_.TransferFees;
  for (int r = 0; r < kFeePatterns * kFeeBands; ++r) {
    t[1][r] = value(Text1[r]);
    t[2][r] = value(Text2[r]);
    t[3][r] = value(Text3[r]);
    t[4][r] = value(Text4[r]);
  }
  // The table in memory already has the typed values here; only the file is left untouched.
  if (m_.TransferFeesDamaged) {
    platform::Tell(core::DamagedFileText("fkts.dat", core::FileResult::Damaged));
    return;
  }
  m_.DataPath = core::GlobalFile(m_, "fkts.dat").string();
  if (core::SaveTransferFees(m_.DataPath, m_) != core::FileResult::Ok)
    platform::Tell(kDiskFullText);
}

}  // namespace transfer
