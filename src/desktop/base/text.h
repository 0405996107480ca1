// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Windows-1252 bytes <-> QString, only at the Qt boundary. Every byte
// round-trips (the five unused bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D stand for
// the C1 controls of the same number). A character with no Windows-1252 form
// (an emoji, "≠", a lone surrogate) becomes one "?" per code point, so texts
// typed by the pupil always compare byte for byte.

#include <QString>

#include <string>
#include <string_view>

namespace base {

QString FromCp1252(std::string_view bytes);
std::string ToCp1252(const QString& text);

} // namespace base
