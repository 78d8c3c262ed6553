// Builds the bank database (db2.sqlite) from the zengin-code data package:
// every bank and branch with its code, kanji name and kana name. Zengin
// records carry kana names in half-width katakana, so that is how they are
// stored.
//
//   bank_convert <zengin-data.js> <db2.sqlite>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <cstdio>
#include <filesystem>
#include <map>

#include "platform/BankDatabase.h"

namespace {

// Full-width to half-width, voiced kana as two characters (ガ → ｶﾞ).
QString ToHalfWidth(const QString& s) {
  static const std::map<QChar, QString> table = [] {
    std::map<QChar, QString> t;
    const QString full =
        "ァアィイゥウェエォオカキクケコサシスセソタチッツテトナニヌネノハヒフヘホマミムメモャヤュユ"
        "ョヨラリルレロヮワヰヱヲンヵヶー・「」、。";
    const QString half = "ｧｱｨｲｩｳｪｴｫｵｶｷｸｹｺｻｼｽｾｿﾀﾁｯﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓｬﾔｭﾕｮﾖﾗﾘﾙﾚﾛﾜﾜｲｴｦﾝｶｹｰ･｢｣､｡";
    for (int i = 0; i < full.size() && i < half.size(); ++i) t[full[i]] = QString(half[i]);
    const QString voiced = "ガギグゲゴザジズゼゾダヂヅデドバビブベボヴ";
    const QString base = "ｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾊﾋﾌﾍﾎｳ";
    for (int i = 0; i < voiced.size(); ++i) t[voiced[i]] = QString(base[i]) + QChar(0xFF9E);
    const QString semi = "パピプペポ";
    const QString semiBase = "ﾊﾋﾌﾍﾎ";
    for (int i = 0; i < semi.size(); ++i) t[semi[i]] = QString(semiBase[i]) + QChar(0xFF9F);
    t[QChar(0x309B)] = QChar(0xFF9E);  // ゛
    t[QChar(0x309C)] = QChar(0xFF9F);  // ゜
    t[QChar(0x3000)] = " ";
    return t;
  }();
  QString out;
  for (QChar c : s) {
    auto it = table.find(c);
    if (it != table.end())
      out += it->second;
    else if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)  // full-width ASCII
      out += QChar(c.unicode() - 0xFF01 + 0x21);
    else
      out += c;
  }
  return out;
}

// Within what the program reads from a bank database: beyond it the
// program would refuse the whole file.
bool Fits(const std::string& utf8, int characters) {
  int n = 0;
  for (char c : utf8) n += (c & 0xC0) != 0x80;
  return n <= characters;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bank_convert <zengin-data.js> <db2.sqlite>\n");
    return 2;
  }
  QFile in(QString::fromLocal8Bit(argv[1]));
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "bank_convert: cannot read %s\n", argv[1]);
    return 1;
  }
  QByteArray text = in.readAll();
  // The package is a CommonJS module around one JSON object.
  const qsizetype open = text.indexOf('{');
  const qsizetype close = text.lastIndexOf('}');
  if (open < 0 || close < open) {
    std::fprintf(stderr, "bank_convert: no data object in %s\n", argv[1]);
    return 1;
  }
  QJsonParseError err;
  const QJsonDocument doc = QJsonDocument::fromJson(text.mid(open, close - open + 1), &err);
  if (!doc.isObject()) {
    std::fprintf(stderr, "bank_convert: %s\n", err.errorString().toLocal8Bit().constData());
    return 1;
  }

  // Build beside the target and move it into place only when complete.
  const std::filesystem::path target(argv[2]);
  std::filesystem::path temp = target;
  temp += ".tmp";
  std::error_code ec;
  std::filesystem::remove(temp, ec);
  int banks = 0, branches = 0;
  {
    platform::BankDatabase db;
    if (!db.Open(temp.string()) || !db.Begin()) {
      std::fprintf(stderr, "bank_convert: cannot create %s\n", temp.string().c_str());
      return 1;
    }
    const QJsonObject all = doc.object();
    for (auto b = all.begin(); b != all.end() && banks < platform::kMaxBanks; ++b) {
      const QJsonObject bank = b.value().toObject();
      const int32_t code = bank.value("code").toString(b.key()).toInt();
      const std::string kana = ToHalfWidth(bank.value("kana").toString()).toStdString();
      const std::string name = bank.value("name").toString().toStdString();
      if (!Fits(kana, platform::kMaxKanaName) || !Fits(name, platform::kMaxKanjiName) ||
          !db.InsertBank(code, kana, name))
        continue;
      ++banks;
      const QJsonObject list = bank.value("branches").toObject();
      int ofBank = 0;
      for (auto r = list.begin(); r != list.end() && ofBank < platform::kMaxBranchesPerBank;
           ++r) {
        const QJsonObject br = r.value().toObject();
        const std::string branchKana = ToHalfWidth(br.value("kana").toString()).toStdString();
        const std::string branchName = br.value("name").toString().toStdString();
        if (Fits(branchKana, platform::kMaxKanaName) &&
            Fits(branchName, platform::kMaxKanjiName) &&
            db.InsertBranch(code, br.value("code").toString(r.key()).toInt(), branchKana,
                            branchName)) {
          ++branches;
          ++ofBank;
        }
      }
    }
    if (!db.Commit()) {
      std::fprintf(stderr, "bank_convert: cannot write %s\n", temp.string().c_str());
      return 1;
    }
    db.rsKariCMD();  // the selection record exists from the start
  }
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::fprintf(stderr, "bank_convert: cannot replace %s\n", target.string().c_str());
    return 1;
  }
  std::printf("bank_convert: %d banks, %d branches\n", banks, branches);
  return 0;
}
