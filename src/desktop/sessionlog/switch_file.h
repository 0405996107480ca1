// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The school's switch for the practice log: a file an administrator puts
// beside the room preset. Without it nothing is logged and nothing asks.
//   ordner=/srv/klasse7/protokolle
//   tage=30

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace sessionlog {

struct Switch {
    enum State {
        Off,    // no switch file: the game as designed
        On,     // log into `Folder`
        Broken, // a switch file that cannot be used: no log, `Message` once
    } Is = Off;
    QString Folder;
    int Days = 0; // how long the logs are kept, as the school decided
    QString Message;
};

// Where the switch file is looked for, first found wins: messwirbel/protokoll
// along $XDG_CONFIG_DIRS (default /etc/xdg); on Windows
// %PROGRAMDATA%\Messwirbel\protokoll.
QStringList SwitchFileCandidates();

// The switch from the first candidate that exists.
Switch ReadSwitch(const QStringList& candidates);

// Lines "ordner=PFAD" and "tage=N" in UTF-8, both needed; blank lines and
// lines beginning with "#" are passed over. The folder must be an absolute
// path without ".." and without control characters; the days 1 to 3650.
// `shownName` names the file in a message.
Switch ParseSwitch(const QByteArray& bytes, const QString& shownName);

} // namespace sessionlog
