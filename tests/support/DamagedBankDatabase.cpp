/*
 * Turns a sound bank database into one with a chosen inconsistency. The missing index row is made
 * with SQL that swaps root pages in the schema; the other kinds overwrite a few bytes at offsets
 * worked out from the page size and a table's root page. Those two figures are read through a
 * short connection that is closed before the bytes change, and the page's type byte is checked
 * before a write relies on its layout. DamageLastBranchPage needs a branch table of several pages,
 * which SpreadBranchesOverPages provides.
 */
#include "support/DamagedBankDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <fstream>
#include <string_view>

#include "platform/BankDatabase.h"
#include "support/PlainSqlite.h"

namespace test {
namespace {

using Raw = PlainSqlite;

// A short read fails the test but still returns n bytes, the unread ones zero.
std::string ReadAt(const std::string& path, int64_t offset, size_t n) {
  std::ifstream f(path, std::ios::binary);
  f.seekg(offset);
  std::string bytes(n, '\0');
  f.read(bytes.data(), static_cast<std::streamsize>(n));
  EXPECT_TRUE(f) << path << " at " << offset;
  return bytes;
}

// Opening for both reading and writing keeps the rest of the file; opening for writing alone would
// empty it.
void WriteAt(const std::string& path, int64_t offset, std::string_view bytes) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(offset);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  EXPECT_TRUE(f) << path << " at " << offset;
}

// Big-endian numbers, as the file holds them.
uint32_t Number(std::string_view b) {
  uint32_t v = 0;
  for (char c : b) v = v << 8 | static_cast<unsigned char>(c);
  return v;
}
// Gives the low n bytes of v, highest first: 4094 in two bytes is 0F FE.
std::string Bytes(uint32_t v, int n) {
  std::string b(static_cast<size_t>(n), '\0');
  for (int i = n - 1; i >= 0; --i, v >>= 8) b[static_cast<size_t>(i)] = static_cast<char>(v & 0xFF);
  return b;
}

void DropRowFromIndex(const std::string& path) {
  // A copy of the bank table lacking the bank stored last (its rows keep
  // their rowids)
  // lends the bank table its index; the copy then goes with the full one.
  {
    Raw db(path);
    std::string sql =
        db.Value("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = '金融機関コード'");
    const std::string name = "\"金融機関コード\" (";
    const size_t at = sql.find(name);
    ASSERT_NE(at, std::string::npos) << sql;
    db.Run(sql.replace(at, name.size(), "copy ("));
    // The kept rowids make the copy's index entries point at the right rows of the original table.
    db.Run("INSERT INTO copy (rowid, \"金融機関コード\", \"カナ金融機関名\", \"漢字金融機関名\") "
           "SELECT rowid, * FROM \"金融機関コード\" WHERE rowid < (SELECT max(rowid) FROM "
           "\"金融機関コード\")");
    const std::string own =
        db.Value("SELECT rootpage FROM sqlite_schema WHERE tbl_name = '金融機関コード' AND type = "
                 "'index'");
    const std::string lent =
        db.Value("SELECT rootpage FROM sqlite_schema WHERE tbl_name = 'copy' AND type = 'index'");
    db.Run("PRAGMA writable_schema = ON");
    // Both roots are swapped, so each index tree still has one owner and dropping the copy frees
    // the full one.
    db.Run("UPDATE sqlite_schema SET rootpage = " + lent +
           " WHERE tbl_name = '金融機関コード' AND type = 'index'");
    db.Run("UPDATE sqlite_schema SET rootpage = " + own +
           " WHERE tbl_name = 'copy' AND type = 'index'");
    db.Run("PRAGMA writable_schema = OFF");
  }
  // A new connection reads the swapped roots from the file; the old one could still hold the
  // schema it loaded earlier.
  Raw(path).Run("DROP TABLE copy");
}

}  // namespace

void DamageBankDatabase(const std::string& path, BankDamage how) {
  if (how == BankDamage::IndexLacksRow) {
    DropRowFromIndex(path);
    return;
  }
  if (how == BankDamage::FreeListHoldsLivePage)  // free pages to name
    Raw(path).Run("CREATE TABLE filler (x); INSERT INTO filler VALUES (zeroblob(20000)); "
                  "DROP TABLE filler");
  int64_t pageSize = 0, root = 0;
  {
    Raw db(path);
    pageSize = std::stoll(db.Value("PRAGMA page_size"));
    root = std::stoll(
        db.Value("SELECT rootpage FROM sqlite_schema WHERE name = '金融機関コード'"));
  }
  const int64_t page = (root - 1) * pageSize;
  // On page 1 the 100-byte file header comes before the page header.
  const int64_t header = page + (root == 1 ? 100 : 0);
  ASSERT_EQ(ReadAt(path, header, 1), "\x0D") << "the bank table's root is a leaf page";
  switch (how) {
    case BankDamage::FreeSpace:
      // Bytes 1 and 2 of the header point to the first free block. With pages of 4096 it becomes
      // 4094, where a block's 4-byte head no longer fits.
      WriteAt(path, header + 1, Bytes(static_cast<uint32_t>(pageSize - 2), 2));
      break;
    // Rows fill a page from its end downwards, so the lowest pointer is the row stored last. With
    // pointers 4000, 3950, 3900 the content start becomes 3950, leaving the row at 3900 outside.
    case BankDamage::RowInFreeSpace: {
      const uint32_t cells = Number(ReadAt(path, header + 3, 2));
      ASSERT_GE(cells, 2u);
      const std::string pointers = ReadAt(path, header + 8, 2 * cells);
      uint32_t lowest = 0xFFFF, next = 0xFFFF;
      for (uint32_t i = 0; i < cells; ++i) {
        const uint32_t p = Number(std::string_view(pointers).substr(2 * i, 2));
        if (p < lowest) {
          next = lowest;
          lowest = p;
        } else if (p < next) {
          next = p;
        }
      }
      WriteAt(path, header + 5, Bytes(next, 2));
      break;
    }
    case BankDamage::FreeListHoldsLivePage: {
      // Bytes 32 to 35 of the file name the first trunk page of the free list. A trunk holds the
      // next trunk, its leaf count at 4 and the first leaf at 8, so at least one leaf must exist
      // to be replaced.
      const uint32_t trunk = Number(ReadAt(path, 32, 4));
      ASSERT_GT(trunk, 0u);
      const int64_t at = (trunk - 1) * pageSize;
      ASSERT_GE(Number(ReadAt(path, at + 4, 4)), 1u);
      WriteAt(path, at + 8, Bytes(static_cast<uint32_t>(root), 4));
      break;
    }
    case BankDamage::IndexLacksRow:
      break;
  }
}

void DamageLastBranchPage(const std::string& path) {
  int64_t pageSize = 0, root = 0;
  {
    Raw db(path);
    pageSize = std::stoll(db.Value("PRAGMA page_size"));
    root = std::stoll(db.Value("SELECT rootpage FROM sqlite_schema WHERE name = '支店コード'"));
  }
  const int64_t header = (root - 1) * pageSize + (root == 1 ? 100 : 0);
  ASSERT_EQ(ReadAt(path, header, 1), "\x05") << "the branch table spans more than one page";
  // An interior page names its right-most child after its header's fixed part.
  const uint32_t last = Number(ReadAt(path, header + 8, 4));
  ASSERT_GT(last, 1u);
  const int64_t leaf = (last - 1) * pageSize;
  ASSERT_EQ(ReadAt(path, leaf, 1), "\x0D") << "the last branch page is a leaf";
  WriteAt(path, leaf, std::string(1, '\0'));  // no kind of page
  // The counter is raised from its present value, since only a change in it makes an open
  // connection drop its cached pages.
  const uint32_t changes = Number(ReadAt(path, 24, 4));
  WriteAt(path, 24, Bytes(changes + 1, 4));
}

void SpreadBranchesOverPages(platform::BankDatabase& db) {
  // One transaction takes all 401 inserts, so they are committed together.
  ASSERT_TRUE(db.Begin());
  ASSERT_TRUE(db.InsertBank(17, "ﾘｿﾅ", "りそな"));
  for (int code = 1; code <= 400; ++code)
    ASSERT_TRUE(db.InsertBranch(17, code, "ｼﾃﾝ", "支店" + std::to_string(code)));
  ASSERT_TRUE(db.Commit());
}

// The argument 1 ends the check at the first problem found.
std::string SqliteCheck(const std::string& path, const char* pragma) {
  return Raw(path).Value(std::string("PRAGMA ") + pragma + "(1)");
}

}  // namespace test
