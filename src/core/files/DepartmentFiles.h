#pragma once
// rozive.dat (the department table) and kanri.dat.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileResult.h"
#include "core/records/DepartmentRecord.h"

namespace core {

// Head: the count, then every department's name and ID. Tail, one pass at a
// time over all departments: address and telephone, postal code, Zengin
// data, pay-item names. A damaged head leaves the table unchanged. A file
// that ends inside a pass, or holds a value it cannot read there, loads up
// to the damage and is TailDamaged. Otherwise
// the table becomes the file's departments (fields the file lacks empty),
// empty item names 0..10 get their defaults and the copy lists are refilled.
FileResult LoadDepartments(const std::filesystem::path& path, DepartmentTable& t);
// The departments' names that the table's bytes `cp932` list in its head;
// nothing where the head is damaged.
std::optional<std::vector<std::string>> DepartmentNamesOf(std::string_view cp932);
FileResult SaveDepartments(const std::filesystem::path& path, const DepartmentTable& t);

// Count, then name and ID per entry; all required. The program never writes it.
FileResult LoadKanriList(const std::filesystem::path& path, KanriList& k);

}  // namespace core
