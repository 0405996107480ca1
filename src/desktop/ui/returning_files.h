// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The pupil's card file of returning kinds on the desktop: in the pupil's
// own configuration folder, never in a class folder. The room's switch is
// the room file's wiederholen=ja (engine::ReadRoomFile).

#include <QString>

#include "engine/card_file.h"

namespace ui {

// GenericConfigLocation/messwirbel/karteikasten
QString CardFilePath();
// The pupil's card file; an empty one when there is none, it cannot be read
// or it is damaged or foreign (it is replaced at the next save).
engine::CardFile LoadCardFile(const QString& path);
// Empty on success, else the German reason.
QString SaveCardFile(const QString& path, const engine::CardFile& cards);

} // namespace ui
