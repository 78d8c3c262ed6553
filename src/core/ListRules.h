#pragma once
// Rules the list and setting screens of several subsystems share: the list
// moves, the time values of the spinners, the department table's read and
// the texts of their common messages.
#include <string>
#include <utility>
#include <vector>

#include "core/DataModel.h"
#include "core/FileResult.h"

namespace core {

inline constexpr const char* kListFull =
    "これ以上登録できません。カスタマイズをお問い合わせください";
inline constexpr const char* kSaveFailed =
    "データを保存できませんでした。保存先のフォルダやディスクを確認してください。";
inline constexpr const char* kNeedDepartment = "先に部署を登録する必要があります。";
// What the user is told when a write failed: a text the data files cannot
// hold is named as such, and so is a list above its file's capacity;
// anything else points to the folder and the disk.
inline constexpr const char* kUnencodableText =
    "保存できない文字が含まれているため保存できませんでした。入力した文字を確認してください。";
// A list above what its file holds: nothing was written.
inline constexpr const char* kOverCapacityText =
    "ファイルに保存できる件数の上限を超えるため、保存できませんでした。"
    "ファイルは変更されていません。";
// With a folder at the file's temporary name, that folder is named too
// (WriteBlockerText).
std::string SaveFailureText(FileResult r);
// A character typed into a box that the data files cannot hold.
inline constexpr const char* kUnstorableCharacter =
    "使用できない文字が含まれています。その文字は入力できません。";

// The four move buttons: ∧ one up, ∨ one down, ≫ to the top, ≪ to the bottom.
enum class MoveKind { Up = 0, Down = 1, Top = 2, Bottom = 3 };

// Moves entry s of `list` and returns its new position (s when it is
// already at that end).
template <typename T>
int MoveEntry(std::vector<T>& list, int s, MoveKind kind) {
  const int n = static_cast<int>(list.size());
  if (s < 0 || s >= n) return s;
  switch (kind) {
    case MoveKind::Up:
      if (s == 0) return s;
      std::swap(list[s - 1], list[s]);
      return s - 1;
    case MoveKind::Down:
      if (s == n - 1) return s;
      std::swap(list[s], list[s + 1]);
      return s + 1;
    case MoveKind::Top: {
      if (s == 0) return s;
      T e = std::move(list[s]);
      list.erase(list.begin() + s);
      list.insert(list.begin(), std::move(e));
      return 0;
    }
    case MoveKind::Bottom: {
      if (s == n - 1) return s;
      T e = std::move(list[s]);
      list.erase(list.begin() + s);
      list.push_back(std::move(e));
      return n - 1;
    }
  }
  return s;
}

// The time of day h:m:00 as a fraction of a day; minutes of 60 or more and
// hours of 24 or more carry over.
double TimeValue(int hour, int minute, int second = 0);
// Hour and minute of a time value's time of day (whole days dropped).
std::pair<int, int> HourMinuteOf(double timeValue);

// Reads rozive.dat into the model (for the screens that open on it).
FileResult LoadDepartmentTable(DataModel& m);

}  // namespace core
