// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settingsfile/place.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#include <cerrno>

namespace settings {

namespace {

// Lower-case folder under the XDG directories; the Windows place spells it "Messwirbel" on its
// own.
const QString AppFolder = QStringLiteral("messwirbel");

// The XDG rules: a relative path in these variables is ignored.
QString AbsoluteOrEmpty(const QString& path) {
    return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
}

// Empty means the working directory as it is at this call, not at start-up.
QString Resolved(const QString& directory) {
    return directory.isEmpty() ? QDir::currentPath() : directory;
}

bool HoldsFile(const QString& directory) {
    return QFileInfo::exists(QDir(directory).filePath(QString::fromLatin1(SettingsFileName)));
}

} // namespace

// All defaults: the working directory, no presets, nothing made, and a save that creates nothing
// stays silent.
SettingsPlace WorkingDirectoryPlace() {
    return {};
}

#ifdef Q_OS_WIN
// %APPDATA%\Messwirbel roams with the pupil's profile; the room preset sits
// in %PROGRAMDATA%\Messwirbel, where the school's IT puts it.
SettingsPlace UserConfigPlace() {
    const QString folder = QStringLiteral("Messwirbel");
    // Falls back to the home's AppData/Roaming when APPDATA is unset or relative.
    QString roaming = AbsoluteOrEmpty(qEnvironmentVariable("APPDATA"));
    if (roaming.isEmpty())
        roaming = QDir::homePath() + QStringLiteral("/AppData/Roaming");
    QStringList presets;
    for (const char* name : {"PROGRAMDATA", "ALLUSERSPROFILE"}) {
        const QString shared = AbsoluteOrEmpty(qEnvironmentVariable(name));
        if (!shared.isEmpty()) {
            presets << shared + QLatin1Char('/') + folder;
            break;
        }
    }
    // MadeBelow is the roaming folder's parent. For …/AppData/Roaming it is …/AppData, so Roaming
    // and Messwirbel may be made, but a missing AppData fails.
    return {roaming + QLatin1Char('/') + folder, presets, true, true, QFileInfo(roaming).path()};
}
#else
SettingsPlace UserConfigPlace() {
    QString home = AbsoluteOrEmpty(qEnvironmentVariable("XDG_CONFIG_HOME"));
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.config");

    QStringList presets;
    const QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    // Only an unset or empty variable falls back to /etc/xdg. A variable whose entries are all
    // relative gives no preset at all.
    if (dirs.isEmpty()) {
        presets << QStringLiteral("/etc/xdg/") + AppFolder;
    } else {
        for (const QString& entry : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
            const QString dir = AbsoluteOrEmpty(entry);
            if (!dir.isEmpty())
                presets << dir + QLatin1Char('/') + AppFolder;
        }
    }
    // Of $XDG_CONFIG_HOME only the last folder is ever made: ~/.config, but
    // never the home itself.
    return {home + QLatin1Char('/') + AppFolder, presets, true, true, QFileInfo(home).path()};
}
#endif

// Example: with no file in the own folder and one in the second preset, the result is that preset.
// With none anywhere the own folder is returned, and loading meets a missing file there.
QString DirectoryToRead(const SettingsPlace& place) {
    const QString own = Resolved(place.Directory);
    if (HoldsFile(own))
        return own;
    for (const QString& preset : place.PresetDirectories) {
        if (HoldsFile(preset))
            return preset;
    }
    return own;
}

bool MakeDirectory(const SettingsPlace& place, base::SystemCause* cause) {
    // Nothing to make for the working directory or for a place that does not ask.
    if (!place.CreateDirectory || place.Directory.isEmpty())
        return true;
    // Outermost missing folder first.
    QStringList missing;
    const QString base = place.MadeBelow.isEmpty() ? QString() : QDir::cleanPath(place.MadeBelow);
    // Walks up from Directory to the first existing name, prepending each missing one. For
    // …/.config/messwirbel with .config missing, `missing` becomes […/.config,
    // …/.config/messwirbel].
    for (QString dir = QDir::cleanPath(place.Directory); !QFileInfo::exists(dir);) {
        // A link to nowhere: mkdir would say the name exists.
        if (dir == base || QFileInfo(dir).isSymLink()) {
            if (cause != nullptr)
                *cause = base::ErrnoCause(ENOENT);
            return false;
        }
        missing.prepend(dir);
        const QString parent = QFileInfo(dir).path();
        // At the root the parent is the path itself, and the walk stops there.
        if (parent == dir)
            break;
        dir = parent;
    }
#ifndef Q_OS_WIN
    const auto userOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
#endif
    // Outermost first, each one into a parent that exists by then; the first failure stops with
    // the system's cause.
    for (const QString& dir : missing) {
        base::ClearLastCause();
#ifdef Q_OS_WIN
        // The profile's inherited access list: one of our own would shut out
        // the system and the administrators.
        const bool made = QDir().mkdir(dir);
#else
        const bool made = QDir().mkdir(dir, userOnly);
#endif
        if (!made) {
            if (cause != nullptr)
                *cause = base::LastCause();
            return false;
        }
    }
    // Checked even after making, because the walk may have ended on an existing name that is not a
    // folder.
    if (QFileInfo(place.Directory).isDir())
        return true;
    if (cause != nullptr)
        *cause = base::ErrnoCause(ENOTDIR); // a file holds its name
    return false;
}

void LoadSettings(GameState& game, const SettingsPlace& place) {
    LoadSettings(game, DirectoryToRead(place));
}

SaveOutcome SaveSettings(const GameState& game, const SettingsPlace& place) {
    // Starts as NotCreated, so a folder that cannot be made reads like a file that cannot be
    // created, carrying MakeDirectory's cause.
    SaveOutcome outcome{SaveOutcome::NotCreated, {}, {}};
    if (MakeDirectory(place, &outcome.Cause))
        outcome = SaveSettings(game, Resolved(place.Directory));
    // Only a place that reports it turns NotCreated into Failed; an unknown cause is given as
    // EACCES.
    if (outcome.Result == SaveOutcome::NotCreated && place.ReportNotCreated) {
        const base::SystemCause cause =
            outcome.Cause.Known() ? outcome.Cause : base::ErrnoCause(EACCES);
        outcome = {SaveOutcome::Failed, base::CauseText(cause), cause};
    }
    return outcome;
}

} // namespace settings
