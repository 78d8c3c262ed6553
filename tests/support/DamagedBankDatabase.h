#pragma once
// A bank database of the program's own tables whose pages are damaged while
// its schema stays whole, as a failing disk or a torn copy leaves one: the
// program's reads of the tables go through, SQLite's own check does not.
#include <string>

namespace platform {
class BankDatabase;
}

namespace test {

enum class BankDamage {
  // The bank page's free-block chain runs off the page ("free space
  // corruption"): a write into the page fails.
  FreeSpace,
  // The bank page's content start lies past the row stored last, which so
  // reads as free space: a longer row written into the page lands on it.
  RowInFreeSpace,
  // The bank code index lacks the bank stored last (the quick check does
  // not see it): a second bank can take its code.
  IndexLacksRow,
  // The free list names the bank page, which the next page taken overwrites.
  FreeListHoldsLivePage,
};

// Damages the database at `path`, made by the program with at least two
// banks, all on the bank table's first page. No connection stays open.
void DamageBankDatabase(const std::string& path, BankDamage how);

// Damages the branch table's last page in place while a connection of the
// program stays open on the file, as a disk failing under a running program
// does; the file's change counter moves, so that the connection reads the
// pages again rather than trusting the ones it holds. A branch found through
// the bank code index on another page still reads; a pass over the whole
// table fails. The table must span more than one page.
void DamageLastBranchPage(const std::string& path);
// Adds a bank no employee names (17 りそな) with 400 branches after the rows
// there are: the branch table then spans several pages, the last of them
// holding that bank's branches alone.
void SpreadBranchesOverPages(platform::BankDatabase& db);

// SQLite's verdict on the file: "ok", or its first complaint. `pragma` is
// "quick_check" or "integrity_check".
std::string SqliteCheck(const std::string& path, const char* pragma);

}  // namespace test
