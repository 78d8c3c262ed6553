#pragma once
// Where the data lives and what the export writers write.
#include <string>

namespace core {

struct StoreState {
  // The root that stands for the program's drive: the user's home folder for
  // the program's own data, the picked folder for an exchange disk.
  std::string DataDrive;
  std::string DataFolder = "qxvemo";
  // The full path of the file that the next reader or writer opens.
  std::string DataPath;
  // The finished texts of the CSV and Zengin exports.
  std::string CsvText;
  std::string ZenginText;
};

}  // namespace core
