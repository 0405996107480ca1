// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The worksheet for the browser's print view: the form read as the desktop
// window reads it, and every page the desktop program writes to its PDF as
// UTF-8 JSON, each text with its style's font, its place in millimetres on
// A4, its alignment, writing line and right limit. The page only places it.

#include <cstdint>
#include <string>

#include "worksheet/sheet_form.h"

namespace web {

std::string SheetJson(const worksheet::FormFields& fields);

// The form as the desktop window opens without options, with this number.
worksheet::FormFields DefaultFields(std::uint32_t number);

} // namespace web
