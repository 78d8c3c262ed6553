/*
 * Saves three shared files from the model, each behind a trial read of the file on disk. Only a
 * damaged file stops the save.
 */
#include "core/GlobalListFiles.h"

#include "core/Paths.h"
#include "core/files/BreakTableFiles.h"
#include "core/files/LearnedListFiles.h"

namespace core {

namespace {

template <typename T, typename Load, typename Save>
FileResult SaveOverSoundFile(const fs::path& path, const T& data, Load load, Save save) {
  // The trial read fills a throwaway object, so the data about to be saved are not replaced by the
  // old ones.
  T probe{};
  const FileResult onDisk = load(path, probe);
  if (IsDamaged(onDisk)) return onDisk;
  return save(path, data);
}

}  // namespace

FileResult SaveAddressListsOf(const DataModel& m) {
  // Binding to the base type makes T that part alone, not the whole DataModel.
  const AddressLists& lists = m;
  return SaveOverSoundFile(GlobalFile(m, "Sitem.dat"), lists, LoadAddressLists, SaveAddressLists);
}

FileResult SaveGkItemsOf(const DataModel& m) {
  const GkItems& items = m;
  return SaveOverSoundFile(GlobalFile(m, "GKitem.dat"), items, LoadGkItems, SaveGkItems);
}

FileResult SaveBreakTableOf(const DataModel& m) {
  const BreakTable& table = m;
  return SaveOverSoundFile(GlobalFile(m, "kkJikan.dat"), table, LoadBreakTable, SaveBreakTable);
}

}  // namespace core
