// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/command_line.h"

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/console.h"

namespace base {

// Helpers both programs call from main before, around and instead of making the QApplication.
// ProgramArguments strips Qt's own options from argv, ReadOptions walks what is left and hands
// each option to the caller's callback, and Answer or UsageText report the outcome through
// ShowCommandLineText. DesktopReachable is asked first; NoDesktopGuard then swaps in
// ExitWithoutDesktop as Qt's message handler while the QApplication is built. The text and the
// previous handler sit in two function-local statics that the guard and the handler share, and
// Release puts the previous handler back.
QString UsageText(const QString& program, const QString& what) {
    return QStringLiteral("%1: %2\nMehr dazu mit: %1 --help\n").arg(program, what);
}

QString DashedName(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

std::optional<QString>
ReadOptions(const QStringList& arguments, const std::function<bool(const QString&)>& takesValue,
            const std::function<std::optional<QString>(const OptionWord&)>& take) {
    // Starting at 1 keeps the program's name from being read as an option.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        OptionWord word{arguments[i], std::nullopt, arguments[i]};
        // "--name=value" as one argument; "-x=..." has no meaning here.
        if (word.Name.startsWith(QStringLiteral("--")) && word.Name.contains(QLatin1Char('='))) {
            // section(…, 1) keeps everything after the first '=', so "--out=a=b" gives the name
            // "--out" and the value "a=b".
            word.Value = word.Name.section(QLatin1Char('='), 1);
            word.Name = word.Name.section(QLatin1Char('='), 0, 0);
        }
        if (takesValue(word.Name)) {
            if (!word.Value) {
                // A valued option given last has no next word to take, so it is refused with its
                // name.
                if (i + 1 >= arguments.size())
                    return QStringLiteral("zu %1 fehlt der Wert").arg(word.Name);
                // The pre-increment uses up the next argument, so the loop does not read it as an
                // option; "--size -3" takes "-3" as the value.
                word.Value = arguments[++i];
            }
        } else if (word.Value) {
            return QStringLiteral("die Option %1 nimmt keinen Wert an").arg(word.Name);
        }
        // Typed still holds the whole argument, such as "--out=a", after Name was cut down.
        if (std::optional<QString> refusal = take(word))
            return refusal;
    }
    return std::nullopt;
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
    QStringList arguments;
    // i starts at 0 so that the program's name stays first; the i > 0 test below keeps it from
    // being taken for an option.
    for (int i = 0; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        QString name = argument;
        // One dash of two goes here and the other below, so "--style" and "-style" both end as
        // "style".
        if (name.startsWith(QStringLiteral("--")))
            name.remove(0, 1);
        if (i > 0 && name.startsWith(QLatin1Char('-'))) {
            name.remove(0, 1);
            if (valued.contains(name)) {
                // Skips the option and its value; when the value is missing, i passes argc and the
                // loop ends.
                ++i;
                continue;
            }
            // Joined entries match by prefix: "-style=fusion" becomes "style=fusion", which starts
            // with "style=" and is dropped.
            if (alone.contains(name) ||
                std::any_of(joined.begin(), joined.end(),
                            [&](const QString& j) { return name.startsWith(j); }))
                continue;
        }
        // Kept as typed, dashes included, for ReadOptions.
        arguments << argument;
    }
    return arguments;
}

int Answer(const QString& text, bool isError, int exitCode) {
    ShowCommandLineText(text, isError);
    return exitCode;
}

namespace {

QString& GuardText() {
    // Static so that ExitWithoutDesktop, a plain function pointer with no state of its own, can
    // reach the text.
    static QString text;
    return text;
}

QtMessageHandler& HandlerBeforeGuard() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

void ExitWithoutDesktop(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        HandlerBeforeGuard()(type, context, message);
        return;
    }
    ShowCommandLineText(GuardText(), true);
    std::fflush(stdout);
    std::fflush(stderr);
    // _Exit runs no atexit handlers or static destructors, so both streams are flushed by hand
    // first.
    std::_Exit(NoDesktopExit);
}

} // namespace

bool DesktopReachable(int argc, char* argv[]) {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return true;
#else
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        // Only the separate-word form counts here; "-platform=offscreen" does not match.
        if (argument == "-platform" || argument == "--platform")
            return true;
    }
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#endif
}

NoDesktopGuard::NoDesktopGuard(const QString& text) {
    GuardText() = text;
    // The handler being replaced is kept so that Release can restore it.
    HandlerBeforeGuard() = qInstallMessageHandler(ExitWithoutDesktop);
}

NoDesktopGuard::~NoDesktopGuard() {
    Release();
}

void NoDesktopGuard::Release() {
    // Release may run twice, once by hand and once from the destructor; held_ turns the second
    // call into a no-op.
    if (!held_)
        return;
    held_ = false;
    qInstallMessageHandler(HandlerBeforeGuard());
}

std::optional<qulonglong> WholeNumber(const QString& text, qulonglong most) {
    // A 64-bit value has at most 20 digits (18446744073709551615), so any longer text is refused
    // early.
    if (text.isEmpty() || text.size() > 20)
        return std::nullopt;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    // ok is false on overflow, as in "99999999999999999999", which has 20 digits but exceeds the
    // largest qulonglong.
    const qulonglong value = text.toULongLong(&ok);
    if (!ok || value > most)
        return std::nullopt;
    return value;
}

} // namespace base
