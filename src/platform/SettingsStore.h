#pragma once
// The per-user settings store (the main window's position): QSettings of the
// application "qxvemo", every value under the section "Settings".
#include <QString>

namespace platform {

// The stored text of `key`, or `defaultValue` when there is none.
QString GetSetting(const QString& key, const QString& defaultValue = {});
void SaveSetting(const QString& key, const QString& value);

// Tests keep the store inside a folder of their own; an empty folder returns
// to the user's own store. Returns the previous folder.
QString SetSettingsFolder(const QString& folder);

}  // namespace platform
