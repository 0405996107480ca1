// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The core speaks Windows-1252; files and the browser speak UTF-8. The one
// conversion between them, for the web page, worksheets and logs alike.

#include <string>
#include <string_view>

namespace model {

std::string ToUtf8(std::string_view cp1252);
// A character without a Windows-1252 form, and a byte that is not part of
// well-formed UTF-8, becomes "?", as typed text does in the desktop window
// (base::ToCp1252 keeps the same table).
std::string FromUtf8(std::string_view utf8);

} // namespace model
