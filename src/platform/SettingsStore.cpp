#include "platform/SettingsStore.h"

#include <QSettings>
#include <memory>

namespace platform {
namespace {

QString& Folder() {
  static QString folder;
  return folder;
}

// A fresh QSettings each time: values are few and read rarely, and the file
// is then always written before the call returns.
std::unique_ptr<QSettings> Open() {
  if (Folder().isEmpty())
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("qxvemo"), QStringLiteral("qxvemo"));
  return std::make_unique<QSettings>(Folder() + QStringLiteral("/qxvemo.conf"),
                                     QSettings::IniFormat);
}

QString KeyOf(const QString& key) {
  return QStringLiteral("Settings/") + key;
}

}  // namespace

QString GetSetting(const QString& key, const QString& defaultValue) {
  auto s = Open();
  return s->value(KeyOf(key), defaultValue).toString();
}

void SaveSetting(const QString& key, const QString& value) {
  auto s = Open();
  s->setValue(KeyOf(key), value);
  s->sync();
}

QString SetSettingsFolder(const QString& folder) {
  QString previous = Folder();
  Folder() = folder;
  return previous;
}

}  // namespace platform
