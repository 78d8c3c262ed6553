/*
 * Shows the department's employees in a grid and passes the same rows to a CSV file or the
 * printer. The constructor copies Staff into SortedStaff and Hyouji writes that copy into the
 * grid; Sort makes a new copy from the model and fills the grid again. CSV and print read the
 * cells back through GridRows, so both come out in the order and wording on screen. The second
 * dialog asks for the columns to print and hands its answer back through the model, in
 * ConfirmDlgCancelled and ListPrintColumns.
 */
#include "staff/Meibo.h"

#include <QAction>
#include <QCheckBox>
#include <QMenuBar>
#include <QPushButton>

#include "core/Helpers.h"
#include "core/Paths.h"
#include "core/files/LearnedListFiles.h"
#include "platform/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/PrintJob.h"
#include "platform/ui/CsvExport.h"
#include "platform/ui/PrintFrame.h"
#include "screenkit/FormKit.h"
#include "staff/StaffUi.h"

namespace staff {
namespace {

using platform::Shown;
using platform::Typed;

Ymd Today() {
  const QDate d = platform::Now().date();
  return {d.year(), d.month(), d.day()};
}

}  // namespace

Meibo::Meibo(core::DataModel& model, QWidget* parent) : QDialog(parent), m_(model) {
  setObjectName(QStringLiteral("Meibo"));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFont(PGothic(9));
  setWindowTitle(Shown(NameListTitle(m_)));
  resize(1024, 700);
  setWindowState(Qt::WindowMaximized);

  auto* bar = new QMenuBar(this);
  bar->setObjectName(QStringLiteral("MenuBar"));
  QAction* print = bar->addAction(Shown("印刷"));
  print->setObjectName(QStringLiteral("print"));
  QAction* csv = bar->addAction(Shown("CSVファイル作成"));
  csv->setObjectName(QStringLiteral("mnucsv"));
  QMenu* kae = bar->addMenu(Shown("並べ替え"));
  kae->setObjectName(QStringLiteral("mnukae"));
  const char* const sorts[3] = {"社員番号", "名前", "住所"};
  for (int i = 0; i < 3; ++i) {
    QAction* a = kae->addAction(Shown(sorts[i]));
    a->setObjectName(QStringLiteral("mnukaeitem_%1").arg(i));
    // The position in the list is cast to NameListSort, so the captions must keep the order of its
    // values. i is captured by value because the loop variable is gone when the item is chosen.
    connect(a, &QAction::triggered, this, [this, i] { Sort(static_cast<NameListSort>(i)); });
  }
  QAction* end = bar->addAction(Shown("終了"));
  end->setObjectName(QStringLiteral("mnuend"));
  connect(print, &QAction::triggered, this, [this] { PrintList(); });
  connect(csv, &QAction::triggered, this, [this] { MakeCsv(); });
  connect(end, &QAction::triggered, this, [this] { accept(); });
  const int barHeight = PlaceMenuBar(bar, width());

  Grid1 = new platform::Grid(this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->move(0, barHeight);

  // Load.
  core::LoadAddressLists(core::GlobalFile(m_, "Sitem.dat"), m_);
  Grid1->SetCols(kNameListCols);
  Grid1->SetRows(1);
  static const int kWidths[kNameListCols] = {1800, 2000, 2000, 2000, 2000,
                                             5000, 2000, 2000, 5000, 2000};
  for (int c = 0; c < kNameListCols; ++c) {
    Grid1->SetColWidth(c, kWidths[c]);
    Grid1->SetColAlignment(c, platform::GridAlign::CenterCenter);
    Grid1->SetTextMatrix(0, c, Shown(NameListHeadings()[c]));
  }
  Grid1->SetFixedCols(1);
  SortedStaff = m_.Staff;
  Hyouji();
}

void Meibo::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  PointerNormal();
}

// Grid1 is set by then although the constructor calls resize before creating it: Qt holds back the
// resize event of a hidden widget until it is shown.
void Meibo::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  int top = 0;
  if (auto* bar = findChild<QMenuBar*>()) top = PlaceMenuBar(bar, width());
  // 900 / 15 = 60 units stay free below the grid. In a window lower than that plus the menu bar
  // the difference is negative, and the grid gets height 0.
  Grid1->setGeometry(0, top, width(), std::max(0, height() - top - 900 / 15));
}

void Meibo::Hyouji() {
  Grid1->SetRedraw(false);
  Grid1->SetRows(1);
  // The number of rows comes from the model but the cells from SortedStaff, so the loop below
  // stops at the shorter of the two.
  Grid1->SetRows(m_.StaffCount() + 1);
  if (Grid1->Rows() > 1) Grid1->SetFixedRows(1);
  const Ymd today = Today();
  for (size_t r = 0; r < SortedStaff.size() && static_cast<int>(r) + 1 < Grid1->Rows(); ++r) {
    const NameListRow row = NameListCells(m_, SortedStaff[r], today);
    for (int c = 0; c <= 8; ++c) Grid1->SetTextMatrix(static_cast<int>(r) + 1, c, Shown(row[c]));
  }
  Grid1->SetRedraw(true);
}

void Meibo::Sort(NameListSort sort) {
  // Sorting starts from the model's table order, not from the order shown, so equal keys fall back
  // to table order and not to an earlier sort.
  SortedStaff = SortNameList(m_, m_.Staff, sort);
  Hyouji();
}

std::vector<NameListRow> Meibo::GridRows() const {
  std::vector<NameListRow> rows;
  for (int r = 1; r < Grid1->Rows(); ++r) {
    NameListRow row;
    for (int c = 0; c < kNameListCols; ++c) row[c] = Typed(Grid1->TextMatrix(r, c));
    rows.push_back(std::move(row));
  }
  return rows;
}

void Meibo::MakeCsv() {
  platform::CsvExport e;
  e.caption = Shown("CSVファイル作成");
  e.initialDir = platform::CsvInitialFolder(m_.DataDrive);
  platform::ExportCsv(e, NameListCsv(NameListTitle(m_), GridRows()));
}

void Meibo::PrintList() {
  frmSentaku choice(m_, this);
  platform::ShowModal(choice);
  // The dialog sets the flag to 1 when it is built and only its OK button clears it, so closing it
  // by the title bar ends here too.
  if (m_.ConfirmDlgCancelled == 1) return;
  bool any = false;
  for (int i = 0; i < kPrintColumns; ++i) any = any || m_.ListPrintColumns[i] == 1;
  if (!any) return;
  platform::PrintFrame frame;
  frame.orientationMessage = Shown("印刷の向きを横に指定してください    ");
  // The table is laid out for landscape paper.
  frame.orientation = platform::Orientation::Landscape;
  frame.cancelTellsNoPrinter = true;
  const std::string title = NameListTitle(m_);
  frame.docName = Shown(title);
  platform::RunPrint(frame, [&](platform::PrintJob& job) {
    PrintNameList(job, title, GridRows(), m_.ListPrintColumns);
  });
}

frmSentaku::frmSentaku(core::DataModel& model, QWidget* parent) : QDialog(parent), m_(model) {
  platform::SetupFixedDialog(this, "frmSentaku", {}, 300, 220);
  setFont(PGothic(9));
  platform::MakeLabel(this, "Label1", "印刷する項目にチェックを入れてください", 10, 8, 280, 20);
  m_.ConfirmDlgCancelled = 1;
  // Each opening forgets the last choice and ticks 0, 3 and 5: name, telephone and address.
  for (int i = 0; i <= 8; ++i) m_.ListPrintColumns[i] = 0;
  for (int i : {0, 3, 5}) m_.ListPrintColumns[i] = 1;
  for (int i = 0; i < kPrintColumns; ++i) {
    const int x = i < 4 ? 20 : 160;
    const int y = 36 + (i < 4 ? i : i - 4) * 26;
    QCheckBox* box =
        platform::MakeCheck(this, QStringLiteral("Check1_%1").arg(i),
                            QString::fromUtf8(NameListPrintColumns()[i].caption), x, y, 120, 22);
    // Set before the signal is connected, so this does not write back. Later ticks reach the model
    // at once, even when the dialog is then cancelled.
    box->setChecked(m_.ListPrintColumns[i] == 1);
    connect(box, &QCheckBox::toggled, this,
            [this, i](bool on) { m_.ListPrintColumns[i] = on ? 1 : 0; });
  }
  QPushButton* ok = platform::MakeButton(this, "Command1", "OK", 40, 176, 90, 30);
  QPushButton* cancel = platform::MakeButton(this, "Command2", "キャンセル", 160, 176, 90, 30);
  connect(ok, &QPushButton::clicked, this, [this] {
    m_.ConfirmDlgCancelled = 0;
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  platform::NoEnterButton(this);
}

}  // namespace staff
