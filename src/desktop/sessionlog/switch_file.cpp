// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sessionlog/switch_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtGlobal>

namespace sessionlog {

namespace {

// Far more than two lines need; a larger file is not a switch file.
constexpr qint64 MaxSwitchBytes = 64 * 1024;
// Upper bound for tage=; the message in ParseSwitch names the same 3650.
constexpr int MaxDays = 3650;

// A relative entry gives an empty string, which the callers drop; an absolute one comes back with
// cleanPath applied.
QString AbsoluteOrEmpty(const QString& path) {
    return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
}

// Only Is and Message are set; Folder and Days keep their defaults. The message names the file
// with native separators.
Switch Broken(const QString& shownName, const QString& why) {
    Switch result;
    result.Is = Switch::Broken;
    result.Message = QStringLiteral("Die Protokoll-Einstellung „%1“ ist fehlerhaft: %2 "
                                    "Es wird nichts protokolliert.")
                         .arg(QDir::toNativeSeparators(shownName), why);
    return result;
}

// A folder that cannot lead elsewhere than it says.
bool IsSafeFolder(const QString& folder) {
    if (!QDir::isAbsolutePath(folder))
        return false;
    // Control characters (below 0x20, and DEL) are refused anywhere in the path.
    for (QChar c : folder) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    // Native separators become slashes first, so on Windows a ".." between backslashes is caught
    // too. Only a whole component ".." counts, not a name like "a..b".
    const QString slashed = QDir::fromNativeSeparators(folder);
    return !slashed.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

} // namespace

QStringList SwitchFileCandidates() {
    QStringList files;
#ifdef Q_OS_WIN
    // Only the first of the two variables with an absolute value is used. With neither, the list
    // is empty and ReadSwitch gives Off.
    for (const char* name : {"PROGRAMDATA", "ALLUSERSPROFILE"}) {
        const QString shared = AbsoluteOrEmpty(qEnvironmentVariable(name));
        if (!shared.isEmpty()) {
            files << shared + QStringLiteral("/Messwirbel/protokoll");
            break;
        }
    }
#else
    const QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    QStringList roots;
    // Each absolute entry gives one candidate, in the variable's order.
    for (const QString& entry : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString dir = AbsoluteOrEmpty(entry);
        if (!dir.isEmpty())
            roots << dir;
    }
    // Also taken when the variable is set but every entry in it was relative.
    if (roots.isEmpty())
        roots << QStringLiteral("/etc/xdg");
    for (const QString& root : roots)
        files << root + QStringLiteral("/messwirbel/protokoll");
#endif
    return files;
}

// The first existing candidate decides, even when it is broken; the later ones are then not looked
// at.
Switch ReadSwitch(const QStringList& candidates) {
    for (const QString& name : candidates) {
        if (!QFileInfo::exists(name))
            continue;
        QFile file(name);
        if (!QFileInfo(name).isFile() || !file.open(QIODevice::ReadOnly))
            return Broken(name, QStringLiteral("Sie kann nicht gelesen werden."));
        // Reading one byte past the limit shows an oversized file without reading all of it: 65537
        // bytes back means larger than 65536.
        const QByteArray bytes = file.read(MaxSwitchBytes + 1);
        if (bytes.size() > MaxSwitchBytes)
            return Broken(name, QStringLiteral("Sie ist zu groß."));
        return ParseSwitch(bytes, name);
    }
    return {};
}

// QStringDecoder reports any invalid byte sequence. A CR before the newline is dropped by
// trimmed(), so CRLF files parse the same.
Switch ParseSwitch(const QByteArray& bytes, const QString& shownName) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return Broken(shownName, QStringLiteral("Sie ist kein UTF-8-Text."));
    Switch result;
    bool haveDays = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Line numbers count from 1 and include blank and comment lines, so they match an editor.
        const QString where = QStringLiteral("Zeile %1 ").arg(i + 1);
        // No "=" gives -1, and left(-1) is the whole line. The equals > 0 tests send such a line,
        // and one starting with "=", to the error branch.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // A repeated key is allowed; the last valid value wins.
        if (equals > 0 && key == QStringLiteral("ordner")) {
            if (!IsSafeFolder(value))
                return Broken(shownName, where + QStringLiteral("nennt keinen vollständigen "
                                                                "Ordnerpfad ohne „..“."));
            result.Folder = QDir::cleanPath(QDir::fromNativeSeparators(value));
        } else if (equals > 0 && key == QStringLiteral("tage")) {
            bool number = false;
            result.Days = value.toInt(&number);
            if (!number || result.Days < 1 || result.Days > MaxDays)
                return Broken(shownName, where + QStringLiteral("nennt keine Zahl von 1 bis "
                                                                "3650 Tagen."));
            haveDays = true;
        } else {
            return Broken(shownName, where + QStringLiteral("ist weder „ordner=“ noch „tage=“."));
        }
    }
    // A folder that passed IsSafeFolder is absolute, so an empty Folder means the key never came.
    if (result.Folder.isEmpty() || !haveDays)
        return Broken(shownName, QStringLiteral("„ordner=“ und „tage=“ sind beide nötig."));
    result.Is = Switch::On;
    return result;
}

} // namespace sessionlog
