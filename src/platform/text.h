#pragma once
// Windows-1252 bytes <-> QString. A character with no Windows-1252 form
// becomes one "?" per code point.

#include <QString>

#include <string>
#include <string_view>

QString FromCp1252(std::string_view bytes);
std::string ToCp1252(const QString& text);
