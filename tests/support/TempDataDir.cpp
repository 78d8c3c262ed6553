/*
 * Builds the folder tree a test runs on and points two process-wide settings, the program folder
 * and the settings folder, into it. The destructor undoes this before deleting the tree: the
 * settings folder goes back to the remembered one, the program folder to empty.
 */
#include "support/TempDataDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QString>
#include <fstream>
#include <iterator>

#include "core/Paths.h"
#include "platform/BankDatabase.h"
#include "platform/SettingsStore.h"

namespace test {

TempDataDir::TempDataDir(bool createDataRoot) {
  // mkdtemp overwrites the six X's in place, so the string must be writable: "qxvemo_test_XXXXXX"
  // becomes, say, "qxvemo_test_a1B2c3", which root_ then takes.
  std::string pattern = (std::filesystem::temp_directory_path() / "qxvemo_test_XXXXXX").string();
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a temporary folder";
  root_ = pattern;
  if (createDataRoot) std::filesystem::create_directories(DataRoot());
  std::filesystem::create_directories(ProgramFolder());
  std::filesystem::create_directories(root_ / "settings");
  core::SetProgramFolder(ProgramFolder());
  previousSettings_ =
      platform::SetSettingsFolder(QString::fromStdString((root_ / "settings").string()))
          .toStdString();
}

TempDataDir::TempDataDir(core::DataModel& model, bool createDataRoot)
    : TempDataDir(createDataRoot) {
  // The delegated constructor has already run, so root_ is set here.
  model.DataDrive = root_.string();
}

TempDataDir::~TempDataDir() {
  core::SetProgramFolder({});
  platform::UseBankDatabaseCopy({}, {});  // a start-up under test may have named one here
  platform::SetSettingsFolder(QString::fromStdString(previousSettings_));
  // With an error code remove_all reports failure instead of throwing, which would end the process
  // from a destructor.
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

std::filesystem::path TempDataDir::MakeDeptFolder(std::string_view dept) const {
  const std::filesystem::path p = DataRoot() / dept;
  std::filesystem::create_directories(p);
  return p;
}

bool TempDataDir::CopyProgramFile(std::string_view name) const {
  std::error_code ec;
  // Without overwrite_existing, copying the same name twice would be an error.
  std::filesystem::copy_file(std::filesystem::path(QXVEMO_PROGRAM_DIR) / name,
                             ProgramFolder() / name,
                             std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) ADD_FAILURE() << "cannot copy " << name << " from " << QXVEMO_PROGRAM_DIR;
  return !ec;
}

void TempDataDir::WriteBytes(const std::filesystem::path& relative, std::string_view bytes) const {
  // `relative` must not be absolute, or the join would discard root_.
  const std::filesystem::path p = root_ / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << p;
}

std::string TempDataDir::ReadBytes(const std::filesystem::path& relative) const {
  // An unopened stream yields no characters, so a missing file reads the same as an empty one.
  std::ifstream in(root_ / relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace test
