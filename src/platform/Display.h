#pragma once
// Texts in memory and in files carry U+005C where the old money formats put
// the yen sign; a Japanese user sees it as ¥, so every text a screen or a
// printout shows goes through ForDisplay.
#include <QString>
#include <string_view>

namespace platform {

QString ForDisplay(std::string_view utf8);
QString ForDisplay(const QString& text);
// The reverse, for text typed into a control that is stored again.
std::string FromDisplay(const QString& shown);

}  // namespace platform
