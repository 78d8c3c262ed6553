#pragma once
// 全銀データ作成: the Zengin export of the pay list, from the fee pattern and
// the transfer date to the file, the list of employees left out, and the
// four closing questions (confirm the first transfers, keep the transfers as
// confirmed data, and the two sheets). The pay list calls it with what its
// last build left.
#include <functional>
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "core/FileResult.h"
#include "platform/ui/CsvExport.h"
#include "transfer/Zengin.h"

class QWidget;

namespace transfer {

// The CSV flow's own success text, then what to check in the left-out list.
inline const std::string kZenginDoneText =
    std::string(platform::kCsvDoneText) +
    "が、画面下部の口座不備の一覧に名前のある人は銀行口座をチェックしてください。";
inline constexpr const char* kDiskFullText = platform::kCsvWriteFailedText;

struct ZenginCommand {
  // Net pay by Staff index, as the pay list shows it.
  const std::vector<double>* NetPayByEmp = nullptr;
  // meibo.dat could not be read whole when the department was loaded.
  bool StaffFileDamaged = false;
  // Grid2 back to its heading row, and its rows after the export.
  std::function<void()> ClearLeftOut;
  std::function<void(const std::vector<LeftOutRow>&)> ShowLeftOut;
  QWidget* Parent = nullptr;
};

void zengin(core::DataModel& m, const ZenginCommand& c);

// Nothing for Ok; a damaged `file` (left as it was) is named; any other
// failure is kDiskFullText.
void TellWriteResult(core::FileResult r, const char* file);

// The four questions after a written file, each on its own.
void ClosingQuestions(core::DataModel& m, bool staffFileDamaged);

// 振込み一覧: the transfer list as a CSV file, after the list's `title` line,
// with the fees of the pattern last picked for an export. A bank database
// refused at its opening, or failing while it is read, is named as a damaged
// file, and the export ends without a file (as 全銀データ作成 does).
void ExportTransferList(core::DataModel& m, const std::vector<double>& netPayByEmp,
                        const std::string& title);

}  // namespace transfer
