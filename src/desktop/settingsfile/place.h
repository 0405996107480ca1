// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where the settings file is read and written: the working directory as
// designed, or the user's configuration directory with a room-wide preset.

#include <QString>
#include <QStringList>

#include "settingsfile/settings.h"

namespace settings {

struct SettingsPlace {
    // Read first and the only place written. Empty: the working directory at
    // the moment of loading or saving.
    QString Directory;
    // Read in this order when `Directory` holds no file; never written.
    QStringList PresetDirectories;
    // Made with its missing parents on the first save.
    bool CreateDirectory = false;
    // A save that writes nothing fails with its cause instead of passing
    // over in silence: in the pupil's own place nobody locks anything on
    // purpose, and the pupil would believe the choice was kept.
    bool ReportNotCreated = false;
    // Never made: `Directory`'s missing parents are made only below it. A
    // missing home is an unmounted profile share, not a folder to make.
    QString MadeBelow;
};

// messwirbel.DEF in the working directory.
SettingsPlace WorkingDirectoryPlace();

// $XDG_CONFIG_HOME/messwirbel (default ~/.config/messwirbel), with the
// presets messwirbel/ along $XDG_CONFIG_DIRS (default /etc/xdg). Windows:
// %APPDATA%\Messwirbel, with the preset %PROGRAMDATA%\Messwirbel.
SettingsPlace UserConfigPlace();

// The directory whose file is read: `Directory` when the file is there, or
// else the first preset directory that holds one, or else `Directory`.
QString DirectoryToRead(const SettingsPlace& place);

// Makes `Directory` of the place if it asks for that and it is missing; the
// new folders are the user's alone (0700), as the XDG rules ask. False when
// it could not be made, with the cause in `cause` if given: ENOENT where
// `MadeBelow` is missing or a link leads nowhere (a share not mounted).
bool MakeDirectory(const SettingsPlace& place, base::SystemCause* cause = nullptr);

// LoadSettings from the directory to read; the same rules everywhere.
void LoadSettings(GameState& game, const SettingsPlace& place);

// SaveSettings into `Directory` of the place, made first if need be; when it
// cannot be made, nothing is written, and as for a file that cannot be
// created, nothing is said unless the place reports it.
SaveOutcome SaveSettings(const GameState& game, const SettingsPlace& place);

} // namespace settings
