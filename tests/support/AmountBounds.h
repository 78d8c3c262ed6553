#pragma once
// The figures an amount box of a person's record refuses (the employee
// screen's and the pay timecards'), each with the message naming the bound
// it passes, and the largest figures the boxes take: one table for every
// screen that has such boxes. A Single holds every whole number up to
// 9,999,999 and larger ones of 7 significant digits; the largest of them
// within the pay's own bound (2^24 = 16,777,216) is 16,777,210. A number
// text holds 15 significant digits.
#include <QString>
#include <string>
#include <vector>


namespace test {

// What every refusal adds to the message of its bound.
inline const std::string kPutBack = "入力前の金額に戻しました。";

struct RefusedAmount {
  const char* typed;
  bool commit;  // composed and committed at once by the input method, else key by key
  std::string bound;  // the bound's message, before what the refusal adds
  QString Message() const { return QString::fromStdString(bound + kPutBack); }
};

inline const std::string kAboveSingle = "この欄に入力できる金額は16,777,210までです。";
inline const std::string kBelowSingle = "この欄に入力できる金額は-16,777,210以上です。";
inline const std::string kSevenDigits = "この欄の金額は有効数字7桁までしか保存できません。";
inline const std::string kAboveText = "この欄に入力できる金額は999,999,999,999,999までです。";
inline const std::string kBelowText = "この欄に入力できる金額は-999,999,999,999,999以上です。";
inline const std::string kFifteenDigits = "この欄の金額は有効数字15桁までしか保存できません。";

// Key by key, each is refused at its last key: the keys before it make a
// figure the box takes and stores (1677721 on the way to 16777215).
inline const std::vector<RefusedAmount> kRefusedSingles = {
    {"16777211", false, kAboveSingle},  {"16777215", false, kAboveSingle},
    {"16777216", false, kAboveSingle},  {"16777217", false, kAboveSingle},
    {"２０００００００１", true, kAboveSingle}, {"-16777211", false, kBelowSingle},
    {"10000001", false, kSevenDigits},  {"12345678", false, kSevenDigits},
    {"1234.5678", false, kSevenDigits},
};
inline const std::vector<RefusedAmount> kRefusedTexts = {
    {"1000000000000000", false, kAboveText},
    {"-1000000000000000", false, kBelowText},
    {"12345.67890123456", false, kFifteenDigits},
    {"１，０００，０００，０００，０００，０００", true, kAboveText},
};

// Taken and kept exactly: the bounds themselves and figures of 7
// significant digits around them.
inline const std::vector<const char*> kTakenSingles = {"16777210", "9999999", "10000000",
                                                       "12000000"};
inline const std::vector<const char*> kTakenTexts = {"999999999999999", "-999999999999999",
                                                     "12345.6789012345"};

}  // namespace test
