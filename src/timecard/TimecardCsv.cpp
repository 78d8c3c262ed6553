#include "timecard/TimecardCsv.h"

#include "core/Helpers.h"
#include "timecard/DayTexts.h"

namespace timecard {

namespace {

// A line of cells: every cell followed by ",".
class CellLine {
 public:
  CellLine& operator<<(const std::string& cell) {
    text_ += cell;
    text_ += ',';
    return *this;
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// The first `n` characters of a UTF-8 text and the rest.
size_t CharBytes(const std::string& s, size_t n) {
  size_t i = 0;
  while (i < s.size() && n > 0) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    --n;
  }
  return i;
}

std::string Caption(const std::string& name) {
  return core::StripCommas(name);
}

}  // namespace

std::string CsvPeriodText(int16_t closingDay, int32_t viewYear, int32_t viewMonth) {
  const std::string y = std::to_string(viewYear);
  const std::string mo = std::to_string(viewMonth);
  if (closingDay == 31) return y + " 年 " + mo;
  if (viewMonth == 1) return std::to_string(viewYear - 1) + " 年 12 月～" + y + " 年 1";
  return y + " 年 " + std::to_string(viewMonth - 1) + " 月～" + mo;
}

std::string TimecardCsvText(const core::DataModel& m, const TimecardCsvInput& in) {
  const PersonFigures& f = *in.Shown;
  const std::string period = CsvPeriodText(m.ClosingDay, m.CurYear, m.CurMonth);
  std::vector<std::string> lines;
  lines.push_back(in.DeptName);
  lines.push_back("社員コード; " + in.EmployeeNumber + "   " + in.Name + " さんの" + period +
                  " 月のタイムカード");
  const size_t cut = CharBytes(f.PayBasisText, 4);
  lines.push_back(f.PayBasisText.substr(0, cut) + "," +
                  core::StripCommasAndBackslashes(f.PayBasisText.substr(cut)));
  lines.push_back((CellLine() << "" << "" << "出勤" << "" << "外出" << "" << "再入" << ""
                              << "退出")
                      .Text());
  lines.push_back((CellLine() << "" << "" << "時間" << "分" << "時間" << "分" << "時間" << "分"
                              << "時間" << "分")
                      .Text());
  for (int p = 1; p <= m.PeriodDays; ++p) {
    CellLine line;
    line << std::to_string(m.PeriodDayMonth[p]) + "月" + std::to_string(m.PeriodDayNum[p]) + "日"
         << "(" + WeekdayChar(m.PeriodDayYear[p], m.PeriodDayMonth[p], m.PeriodDayNum[p]) + ")";
    const pay::Punches none{};
    const pay::Punches& d =
        static_cast<size_t>(p) <= in.Days.size() ? in.Days[static_cast<size_t>(p - 1)] : none;
    for (int16_t v : d) line << std::to_string(v);
    lines.push_back(line.Text());
  }
  lines.push_back("");
  lines.push_back("給料明細： " + period + " 月分");
  {
    CellLine line;
    line << "出勤日数" << std::to_string(f.DaysWorked) + "日";
    for (int k = 0; k < pay::kBands; ++k)
      line << Caption(m.BandNames[k]) << HoursText(f, f.BandMinutes[k]) + "時間";
    line << "合計時間" << HoursText(f, f.WorkedMinutes()) + "時間" << "休日手当て分時間"
         << HoursText(f, f.BandMinutes[pay::kHolidaySlot]) + "時間";
    lines.push_back(line.Text());
  }
  {
    CellLine line;
    for (int k = 0; k < pay::kBands; ++k)
      line << Caption(m.BandNames[k]) + "給与" << CategoryPayText(f, k);
    line << "休日手当" << CategoryPayText(f, pay::kHolidaySlot) << "合計" << AmountText(f.HoursPay);
    lines.push_back(line.Text());
  }
  const auto& items = m.PayItemNames[static_cast<size_t>(m.CurDept)];
  lines.push_back((CellLine() << "交通費" << in.Text9[0] << Caption(items[0]) << in.Text9[1]
                              << Caption(items[1]) << in.Text9[2] << Caption(items[2])
                              << in.Text9[3] << "手当て合計" << AmountText(f.AllowanceSum))
                      .Text());
  lines.push_back((CellLine() << "支給額合計" << AmountText(f.GrossPay)).Text());
  lines.push_back((CellLine() << Caption(items[7]) << in.Text8[0] << Caption(items[8])
                              << in.Text8[1] << Caption(items[9]) << in.Text8[2]
                              << Caption(items[10]) << in.Text8[3] << "保険等合計"
                              << AmountText(f.InsuranceSum))
                      .Text());
  lines.push_back((CellLine() << "課税対象額" << AmountText(f.TaxableAmount) << "所得税"
                              << AmountText(f.Tax))
                      .Text());
  lines.push_back((CellLine() << Caption(items[3]) << in.Text10[0] << Caption(items[4])
                              << in.Text10[1] << Caption(items[5]) << in.Text10[2]
                              << Caption(items[6]) << in.Text10[3] << "控除額合計"
                              << AmountText(f.DeductionSum))
                      .Text());
  lines.push_back((CellLine() << "差し引き支給額" << AmountText(f.NetPay)).Text());
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

}  // namespace timecard
