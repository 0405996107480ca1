// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The dedication behind the title, as the memo shows it.

#include <QString>

namespace ui {

QString DedicationText();

} // namespace ui
