// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Roles a screen reader expects: the main window as a window (Qt reports a
// plain top-level QWidget as a filler) and the panels as panes.

class QWidget;

namespace platform {

// Marks `window` as the program's main window and installs the roles once.
void InstallAccessibleRoles(QWidget* window);

} // namespace platform
