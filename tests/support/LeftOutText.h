#pragma once
// What a copy of a whole folder tells when it left files out.
#include <string>
#include <vector>

namespace test {

// The end of a copy (`op`: バックアップ, リカバリー) that left files out: each
// of `named` ("path（why）") on a line of its own.
inline std::string LeftOutText(const std::string& op, const std::vector<std::string>& named) {
  std::string text = op + "が終了しましたが、次のファイルは" + op +
                     "していません（同じ名前のファイルがコピー先にあれば、それをそのまま残して"
                     "います）。";
  for (const std::string& n : named) text += "\n" + n;
  return text;
}

// `file`（壊れている可能性があるため）: a file its reader refused.
inline std::string DamagedLeftOut(const std::string& file) {
  return file + "（壊れている可能性があるため）";
}

}  // namespace test
