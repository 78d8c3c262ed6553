// Filling the grid with a pay list as wide as it gets (1,001 rows × 50
// columns) and painting it offscreen, against filling the same texts into a
// plain vector.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QString>
#include <cstdlib>
#include <vector>

#include "GuiMain.h"
#include "platform/ui/Grid.h"

namespace {

constexpr int kRows = 1001;
constexpr int kCols = 50;

const std::vector<QString>& Texts() {
  static const std::vector<QString> texts = [] {
    std::vector<QString> t;
    t.reserve(kRows * kCols);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c)
        t.push_back(c == 0 ? QStringLiteral("従業員 %1").arg(r) : QString::number(r * 137 + c));
    return t;
  }();
  return texts;
}

void Fill(platform::Grid& g) {
  const std::vector<QString>& t = Texts();
  g.SetRedraw(false);
  g.SetCols(kCols);
  g.SetRows(kRows);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) g.SetTextMatrix(r, c, t[static_cast<size_t>(r * kCols + c)]);
  g.SetRedraw(true);
}

void BM_GridFill(benchmark::State& state) {
  Texts();
  for (auto _ : state) {
    platform::Grid g;
    Fill(g);
    benchmark::DoNotOptimize(g.Rows());
  }
}
BENCHMARK(BM_GridFill)->Unit(benchmark::kMillisecond);

void BM_GridFillAndPaint(benchmark::State& state) {
  Texts();
  for (auto _ : state) {
    platform::Grid g;
    g.resize(1600, 900);
    Fill(g);
    QPixmap shot = g.grab();
    benchmark::DoNotOptimize(shot.width());
  }
}
BENCHMARK(BM_GridFillAndPaint)->Unit(benchmark::kMillisecond);

// The floor: the same texts copied into a plain vector.
void BM_VectorFill(benchmark::State& state) {
  const std::vector<QString>& t = Texts();
  for (auto _ : state) {
    std::vector<QString> cells(static_cast<size_t>(kRows * kCols));
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = t[i];
    benchmark::DoNotOptimize(cells.data());
  }
}
BENCHMARK(BM_VectorFill)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithApplication<QApplication>(argc, argv);
}
