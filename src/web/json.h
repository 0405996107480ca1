// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The page reads the core's answers as JSON.

#include <string>
#include <string_view>

namespace web {

// Appends `utf8` as a JSON string: quoted, with '"', '\\' and control
// characters escaped.
void AppendJsonString(std::string& out, std::string_view utf8);

} // namespace web
