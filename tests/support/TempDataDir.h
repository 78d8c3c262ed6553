#pragma once
// A temporary data folder for a test: a fresh folder under the system's temp
// folder that stands for the drive root (DataDrive), with the data folder
// "qxvemo" created inside it, a program folder of its own, and the per-user
// settings store kept inside it. Everything is removed on destruction.
//
//   test::TempDataDir dir(model);         // model.DataDrive = dir.Drive()
//   dir.CopyProgramFile("tax.csv");        // from the built program folder
#include <filesystem>
#include <string>
#include <string_view>

#include "core/DataModel.h"

namespace test {

class TempDataDir {
 public:
  // Without a model: only the folders (a test sets DataDrive itself).
  // `createDataRoot` false leaves Drive() empty (a first start).
  explicit TempDataDir(bool createDataRoot = true);
  explicit TempDataDir(core::DataModel& model, bool createDataRoot = true);
  ~TempDataDir();
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  // The folder that stands for the drive root (DataDrive).
  const std::filesystem::path& Drive() const { return root_; }
  // Drive() / "qxvemo".
  std::filesystem::path DataRoot() const { return root_ / "qxvemo"; }
  // DataRoot() / dept, created.
  std::filesystem::path MakeDeptFolder(std::string_view dept) const;
  // The program folder that core::ProgramFolder() returns during the test.
  std::filesystem::path ProgramFolder() const { return root_ / "program"; }
  // Copies a file of the built program folder (tax.csv, KenAll.csv, ...) into ProgramFolder().
  bool CopyProgramFile(std::string_view name) const;
  // Writes raw bytes to a file under Drive() (folders created).
  void WriteBytes(const std::filesystem::path& relative, std::string_view bytes) const;
  // The bytes of a file under Drive(); empty when it cannot be read.
  std::string ReadBytes(const std::filesystem::path& relative) const;

 private:
  std::filesystem::path root_;
  std::string previousSettings_;
};

}  // namespace test
