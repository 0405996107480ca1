// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/command_line.h"

#include <algorithm>

#include "base/console.h"

namespace base {

// Both %1 places take `program`. For program "prog" and what "x" the result is "prog: x\nMehr dazu
// mit: prog --help\n".
QString UsageText(const QString& program, const QString& what) {
    return QStringLiteral("%1: %2\nMehr dazu mit: %1 --help\n").arg(program, what);
}

// Only a name of exactly one character gets a single dash, so "h" gives "-h" and "help" gives
// "--help". An empty name gets "--".
QString DashedName(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QStringList ProgramArguments(int argc, char* argv[]) {
    // Qt's options, by one dash or two: those that take the next argument
    // as their value, and those that stand alone. Qt passes over a valued
    // one given last without its value, and so does this.
    static const QStringList valued = {
        QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
        QStringLiteral("qwindowgeometry"), QStringLiteral("geometry"),
        QStringLiteral("qwindowtitle"),    QStringLiteral("title"),
        QStringLiteral("qwindowicon"),     QStringLiteral("icon"),
        QStringLiteral("display"),         QStringLiteral("name"),
        QStringLiteral("visual"),          QStringLiteral("style"),
        QStringLiteral("stylesheet"),      QStringLiteral("session")};
    static const QStringList alone = {QStringLiteral("reverse"),     QStringLiteral("widgetcount"),
                                      QStringLiteral("testability"), QStringLiteral("nograb"),
                                      QStringLiteral("dograb"),      QStringLiteral("sync")};
    // Given with "=" in one argument.
    static const QStringList joined = {QStringLiteral("style="), QStringLiteral("stylesheet="),
                                       QStringLiteral("qmljsdebugger=")};
    // argv[0] is never tested, because of the i > 0 check below, so the program's name always
    // stays first even if it starts with a dash.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        QString name = argument;
        // Taking one dash off a double-dash argument lets "--platform" and "-platform" both end up
        // as "platform" after the second removal below.
        if (name.startsWith(QStringLiteral("--")))
            name.remove(0, 1);
        if (i > 0 && name.startsWith(QLatin1Char('-'))) {
            name.remove(0, 1);
            // The extra ++i, with the loop's own, passes over the value too, so "-platform
            // offscreen" drops both arguments.
            if (valued.contains(name)) {
                ++i;
                continue;
            }
            // The joined prefixes match the stripped name, so "-style=fusion" is dropped as
            // "style=fusion".
            if (alone.contains(name) ||
                std::any_of(joined.begin(), joined.end(),
                            [&](const QString& j) { return name.startsWith(j); }))
                continue;
        }
        // The argument is kept exactly as typed, not the name with its dashes removed.
        arguments << argument;
    }
    return arguments;
}

int Answer(const QString& text, bool isError, int exitCode) {
    ShowCommandLineText(text, isError);
    return exitCode;
}

} // namespace base
