// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The files of returning kinds on the desktop: the room's switch in the
// room file beside the practice log's switch, and the pupil's card file in
// the pupil's own configuration folder, never in a class folder.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "engine/card_file.h"

namespace ui {

// messwirbel/unterricht along $XDG_CONFIG_DIRS (default /etc/xdg); on
// Windows %PROGRAMDATA%\Messwirbel\unterricht.
QStringList RoomFileCandidates();

// Whether the first room file found switches returning kinds on.
bool RoomWantsReturning(const QStringList& candidates);
// Lines key=value in UTF-8; "wiederholen=ja" switches it on. Other keys
// belong to other parts of the room's set-up and are passed over, as are
// blank lines and lines beginning with "#".
bool ParseRoomReturning(const QByteArray& bytes);

// GenericConfigLocation/messwirbel/karteikasten
QString CardFilePath();
// The pupil's card file; an empty one when there is none, it cannot be read
// or it is damaged or foreign (it is replaced at the next save).
engine::CardFile LoadCardFile(const QString& path);
// Empty on success, else the German reason.
QString SaveCardFile(const QString& path, const engine::CardFile& cards);

} // namespace ui
