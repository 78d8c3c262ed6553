#pragma once
// Sitem.dat, GKitem.dat and KenAll.csv.
#include <filesystem>
#include <vector>

#include "core/FileResult.h"
#include "core/records/LearnedLists.h"

namespace core {

// Read whole or not at all: a damaged file leaves the lists as they were,
// so that the next save cannot cut the learned names short.
FileResult LoadAddressLists(const std::filesystem::path& path, AddressLists& a);
FileResult SaveAddressLists(const std::filesystem::path& path, const AddressLists& a);
FileResult LoadGkItems(const std::filesystem::path& path, GkItems& g);
// Each branch gets exactly one number per account-type name (0 where it has none).
FileResult SaveGkItems(const std::filesystem::path& path, const GkItems& g);

// Rows of four values (code, prefecture, city, town) until the file ends; a
// row cut short at the end is not counted. The table and its index are
// replaced.
FileResult LoadPostalCodes(const std::filesystem::path& path, PostalCodeTable& p);
// LoadPostalCodes the first time in the life of `p`; later calls keep what
// it read and give Ok.
FileResult LoadPostalCodesOnce(const std::filesystem::path& path, PostalCodeTable& p);
// Writes rows as LoadPostalCodes reads them, one row a line:
// a code of plain digits unquoted (any other quoted), the three names quoted.
FileResult SavePostalCodes(const std::filesystem::path& path,
                           const std::vector<PostalCodeRecord>& rows);

}  // namespace core
