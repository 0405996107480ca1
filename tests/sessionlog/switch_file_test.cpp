// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "practicelog/log_format.h"
#include "sessionlog/session_file.h"
#include "sessionlog/switch_file.h"

namespace sessionlog {
namespace {

// One input combines a "#" comment line, a CRLF line end, a blank line and spaces around "=", and
// the result must still be On with both values. This shows each of these is accepted where the
// keys are read.
TEST(ParseSwitch, AFolderAndDaysSwitchTheLogOn) {
    const Switch on = ParseSwitch("# Klasse 7b\nordner=/srv/klasse7/protokolle\r\n\ntage = 30\n",
                                  QStringLiteral("/etc/xdg/messwirbel/protokoll"));
    ASSERT_EQ(on.Is, Switch::On) << on.Message.toStdString();
    EXPECT_EQ(on.Folder, QStringLiteral("/srv/klasse7/protokolle"));
    EXPECT_EQ(on.Days, 30);
    // The expected folder has lost its trailing slash and keeps the non-ASCII letter and the
    // space. So the folder value is taken as UTF-8 text and a final separator is trimmed.
    const Switch umlaut = ParseSwitch("ordner=/srv/Klasse 7ä/\ntage=1\n", QStringLiteral("p"));
    EXPECT_EQ(umlaut.Folder, QString::fromUtf8("/srv/Klasse 7ä"));
}

TEST(ParseSwitch, ADamagedFileSwitchesNothingOnAndSaysWhy) {
    struct Row {
        const char* name;
        QByteArray bytes;
        const char* says;
    };
    // Each row pairs raw bytes with a fragment the message must contain. The "Zeile N" fragments
    // count lines from 1 and name the first bad line. In "unknown key" the third line is blamed
    // while the first two are valid. Days of 0 and 99999 are both refused, so there is an upper
    // bound somewhere below 99999. These rows do not pin it down.
    const Row rows[] = {
        {"empty", "", "„ordner=“ und „tage=“ sind beide nötig"},
        {"days missing", "ordner=/srv/p\n", "beide nötig"},
        {"folder missing", "tage=3\n", "beide nötig"},
        {"relative folder", "ordner=protokolle\ntage=3\n", "Zeile 1 nennt keinen"},
        {"folder with ..", "ordner=/srv/../etc\ntage=3\n", "Zeile 1 nennt keinen"},
        {"control character", "ordner=/srv/\x01p\ntage=3\n", "Zeile 1 nennt keinen"},
        {"days zero", "ordner=/srv/p\ntage=0\n", "Zeile 2 nennt keine Zahl"},
        {"days not a number", "ordner=/srv/p\ntage=dreißig\n", "Zeile 2 nennt keine Zahl"},
        {"days too many", "ordner=/srv/p\ntage=99999\n", "Zeile 2 nennt keine Zahl"},
        {"unknown key", "ordner=/srv/p\ntage=3\nname=Max\n", "Zeile 3 ist weder"},
        {"no equals sign", "ordner /srv/p\n", "Zeile 1 ist weder"},
        {"not UTF-8", "ordner=/srv/\xFC\ntage=3\n", "kein UTF-8-Text"},
    };
    for (const Row& row : rows) {
        const Switch broken =
            ParseSwitch(row.bytes, QStringLiteral("/etc/xdg/messwirbel/protokoll"));
        // Streaming the row name into the failure output tells which row of the loop failed.
        EXPECT_EQ(broken.Is, Switch::Broken) << row.name;
        EXPECT_TRUE(broken.Message.contains(QString::fromUtf8(row.says)))
            << row.name << ": " << broken.Message.toStdString();
        // Every Broken result, whatever the cause, must close with this same sentence. A changed
        // message has to keep that suffix on each Broken path.
        EXPECT_TRUE(broken.Message.endsWith(QStringLiteral("Es wird nichts protokolliert.")));
    }
}

// The steps run in an order that matters. With neither path present the result is Off. Once only
// the second file exists, its values are used. After a directory is made at the first path, that
// path decides and gives Broken instead of falling through to the valid second file.
TEST(ReadSwitch, TheFirstFileFoundDecidesAndNoFileIsOff) {
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("a"));
    const QString second = dir.filePath(QStringLiteral("b"));
    EXPECT_EQ(ReadSwitch({first, second}).Is, Switch::Off);
    QFile file(second);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ordner=/srv/p\ntage=7\n");
    file.close();
    EXPECT_EQ(ReadSwitch({first, second}).Days, 7);
    ASSERT_TRUE(QDir().mkdir(first)); // a folder where the file should be
    // A non-file entry at an earlier candidate counts as found: it stops the search and hides the
    // valid file behind it.
    EXPECT_EQ(ReadSwitch({first, second}).Is, Switch::Broken);
}

#ifndef _WIN32
TEST(ReadSwitch, AnUnreadableFileIsBrokenNotOff) {
    // Root bypasses file permission checks, so cleared permissions would not stop the read, and
    // the test would prove nothing.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("protokoll"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ordner=/srv/p\ntage=7\n");
    file.close();
    // An empty permission set clears every bit, so a non-root process cannot open the file. The
    // expected result is Broken, because the file exists but cannot be read.
    ASSERT_TRUE(file.setPermissions({}));
    const Switch unread = ReadSwitch({name});
    EXPECT_EQ(unread.Is, Switch::Broken);
    EXPECT_TRUE(unread.Message.contains(QStringLiteral("kann nicht gelesen werden")));
}
#endif

#ifndef _WIN32
// A link to nothing or in a circle is a switch gone wrong: said, not taken
// for "no switch".
TEST(ReadSwitch, ABrokenLinkIsBrokenNotOff) {
    QTemporaryDir dir;
    const QString dangling = dir.filePath(QStringLiteral("weg"));
    const QString circle = dir.filePath(QStringLiteral("kreis"));
    // The target "fehlt" is never created, so the link exists but points to nothing.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("fehlt")), dangling));
    // The link names itself, so resolving it can never reach a file. It must get a message
    // different from the dangling one.
    ASSERT_TRUE(QFile::link(circle, circle));
    const std::pair<QString, const char*> rows[] = {
        {dangling, "Sie ist eine Verknüpfung, deren Ziel fehlt."},
        {circle, "Sie ist eine Verknüpfung, die im Kreis führt."},
    };
    for (const auto& [name, why] : rows) {
        const Switch read = ReadSwitch({name});
        EXPECT_EQ(read.Is, Switch::Broken);
        EXPECT_TRUE(read.Message.contains(QString::fromUtf8(why))) << read.Message.toStdString();
    }
}
#endif

#ifndef _WIN32
// Each absolute entry of XDG_CONFIG_DIRS gets "messwirbel/protokoll" appended, in order. The
// relative entry is dropped. With the variable unset, only the /etc/xdg candidate remains.
TEST(SwitchFileCandidates, FollowTheConfigDirsLikeTheRoomPreset) {
    const QByteArray saved = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_DIRS", "/etc/schule:relative:/etc/xdg");
    EXPECT_EQ(SwitchFileCandidates(),
              (QStringList{QStringLiteral("/etc/schule/messwirbel/protokoll"),
                           QStringLiteral("/etc/xdg/messwirbel/protokoll")}));
    qunsetenv("XDG_CONFIG_DIRS");
    EXPECT_EQ(SwitchFileCandidates(), QStringList{QStringLiteral("/etc/xdg/messwirbel/protokoll")});
    // The saved value is put back after the EXPECT checks, which do not return early on failure.
    qputenv("XDG_CONFIG_DIRS", saved);
}
#else
// Under Wine in the Windows build: the school's file in %PROGRAMDATA% switches
// the log on, and a session's file is written where it says.
TEST(SwitchFileCandidates, TheFileInProgramDataSwitchesOnAndALogIsWritten) {
    QTemporaryDir programData;
    const QByteArray saved = qgetenv("PROGRAMDATA");
    // PROGRAMDATA is set with native separators. The expected candidate is the same folder with
    // forward slashes and "/Messwirbel/protokoll", so the path comes back in Qt's form.
    qputenv("PROGRAMDATA", QDir::toNativeSeparators(programData.path()).toLocal8Bit());
    EXPECT_EQ(SwitchFileCandidates(),
              QStringList{programData.path() + QStringLiteral("/Messwirbel/protokoll")});
    ASSERT_TRUE(QDir().mkpath(programData.filePath(QStringLiteral("Messwirbel"))));
    const QString logs = programData.filePath(QStringLiteral("Protokolle"));
    ASSERT_TRUE(QDir().mkpath(logs));
    QFile file(programData.filePath(QStringLiteral("Messwirbel/protokoll")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The folder is written with native separators and CRLF endings, as a file prepared on Windows
    // would hold it.
    file.write("ordner=" + QDir::toNativeSeparators(logs).toUtf8() + "\r\ntage=30\r\n");
    file.close();
    const Switch on = ReadSwitch(SwitchFileCandidates());
    // The environment is restored before the ASSERT below, which would otherwise return and leave
    // it changed.
    qputenv("PROGRAMDATA", saved);
    ASSERT_EQ(on.Is, Switch::On) << on.Message.toStdString();
    QString error;
    // Traced from the expected name "K07_2026-12-17_0805.mwlog": the first field gives the prefix,
    // and {2026, 12, 17, 8, 5, 0} gives the date and the zero-padded hour and minute. The seconds
    // do not appear in the name.
    auto log = SessionFile::Create(
        on.Folder, {"K07", {2026, 12, 17, 8, 5, 0}, "verbinden", "Komma-Zahlen", "++++---"},
        &error);
    ASSERT_TRUE(log) << error.toStdString();
    EXPECT_TRUE(log->Append(
        practicelog::TaskLine({"Massen", "1 kg = ", "1000 g", "1000 g", true, 3, ""}), &error));
    // The file is looked for in the folder named by the switch file, which shows Create used
    // on.Folder as its directory.
    EXPECT_TRUE(QFile::exists(QDir(logs).filePath(QStringLiteral("K07_2026-12-17_0805.mwlog"))));
}
#endif

} // namespace
} // namespace sessionlog
