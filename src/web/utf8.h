// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The page speaks UTF-8, the core Windows-1252: converted at the C API.

#include <string>
#include <string_view>

namespace web {

std::string ToUtf8(std::string_view cp1252);
// A character without a Windows-1252 form, and a byte that is not part of
// well-formed UTF-8, becomes "?", as typed text does in the desktop window.
std::string FromUtf8(std::string_view utf8);

// Appends `utf8` as a JSON string: quoted, with '"', '\\' and control
// characters escaped.
void AppendJsonString(std::string& out, std::string_view utf8);

} // namespace web
