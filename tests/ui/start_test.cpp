// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Each way of starting the game, through the real window: which settings
// file it reads and where "Auswahl speichern" writes, with HOME and the XDG
// variables pointed into a scratch tree.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QtGlobal>

#include <algorithm>
#include <optional>
#include <vector>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "platform/message_box.h"
#include "support/posix_only.h"
#include "support/settings_header.h"
#include "ui/command_line.h"
#include "window_fixture.h"

using namespace ui;
using namespace platform;
using namespace engine;

namespace {

const QByteArray Header = QByteArray(SettingsHeader) + "\r\n";
const QByteArray PresetFile = Header + "zerlegen, Komma-Zahlen\r\n------+\r\n";
const QByteArray OwnFile = Header + " Komma-Zahlen\r\n-+-----\r\n";
const QByteArray HereFile = Header + "zerlegen, \r\n+------\r\n";

// Where a file lies in a case's scratch tree.
enum Where { Here, Own, Preset };

struct StartCase {
    const char* name;
    QStringList arguments;
    bool configHomeSet;       // XDG_CONFIG_HOME given, or only HOME
    std::vector<Where> files; // the files present before the start
    bool hereReadOnly;        // the working directory's file read-only
    bool split, decimal;      // what the window loads
    const char* positions;
    std::optional<Where> savedTo; // where the save lands; nullopt: nowhere
};

class StartTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        for (const char* name : Variables)
            saved_.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                             : std::nullopt);
    }
    void TearDown() override {
        WindowTest::TearDown();
        for (std::size_t i = 0; i < std::size(Variables); ++i) {
            if (saved_[i])
                qputenv(Variables[i], *saved_[i]);
            else
                qunsetenv(Variables[i]);
        }
    }

    static constexpr const char* Variables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"};
    std::vector<std::optional<QByteArray>> saved_;
};

// Only the POSIX test below uses these two.
[[maybe_unused]] QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

[[maybe_unused]] void Put(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// POSIX only: the XDG places of a Linux desktop, HOME and file modes.
#ifndef _WIN32
TEST_F(StartTest, EachWayOfStartingReadsAndWritesItsOwnPlace) {
    const StartCase cases[] = {
        // From a terminal, a file manager or `make run`: the working directory
        // as designed, whatever lies in the XDG places.
        {"NoOptionsNoFile", {}, true, {Own, Preset}, false, false, false, "++++---", Here},
        {"NoOptionsFileHere", {}, true, {Here, Own, Preset}, false, true, false, "+------", Here},
        // A launcher with Path= and a read-only file there: read, never written.
        {"LockedFileHere", {}, true, {Here, Preset}, true, true, false, "+------", std::nullopt},
        // The menu entry: the user's directory, the room preset behind it.
        {"MenuWithPreset",
         {"--user-settings"},
         true,
         {Here, Preset},
         false,
         true,
         true,
         "------+",
         Own},
        {"MenuPresetViaHome",
         {"--user-settings"},
         false,
         {Preset},
         false,
         true,
         true,
         "------+",
         Own},
        {"MenuOwnFileFirst",
         {"--user-settings"},
         true,
         {Here, Own, Preset},
         false,
         false,
         true,
         "-+-----",
         Own},
        {"MenuNothingAnywhere", {"--user-settings"}, true, {}, false, false, false, "++++---", Own},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        window_.reset();
        QTemporaryDir tree(workDir_.filePath("caseXXXXXX"));
        ASSERT_TRUE(tree.isValid());
        const QString t = tree.path();
        const QString here = t + "/work/messwirbel.DEF";
        const QString own = c.configHomeSet ? t + "/cfg/messwirbel/messwirbel.DEF"
                                            : t + "/home/.config/messwirbel/messwirbel.DEF";
        const QString preset = t + "/sys2/messwirbel/messwirbel.DEF";
        const QString paths[] = {here, own, preset};
        const QByteArray contents[] = {HereFile, OwnFile, PresetFile};

        ASSERT_TRUE(QDir().mkpath(t + "/work"));
        ASSERT_TRUE(QDir::setCurrent(t + "/work"));
        // The home exists, as a pupil's does; the game never makes it.
        ASSERT_TRUE(QDir().mkpath(t + "/home"));
        qputenv("HOME", (t + "/home").toLocal8Bit());
        if (c.configHomeSet)
            qputenv("XDG_CONFIG_HOME", (t + "/cfg").toLocal8Bit());
        else
            qunsetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_DIRS", (t + "/sys1:" + t + "/sys2").toLocal8Bit());
        for (Where w : c.files)
            Put(paths[w], contents[w]);
        if (c.hereReadOnly) {
            ASSERT_EQ(chmod(here.toLocal8Bit().constData(), 0444), 0);
        }

        // As the entry does it.
        const CommandLine command = ParseCommandLine(QStringList{"messwirbel"} + c.arguments);
        ASSERT_EQ(command.Action, CommandLine::Run);
        Window().SetSettingsPlace(SettingsPlaceFor(command));
        Start();
        EXPECT_EQ(Window().Game().SplitMode, c.split);
        EXPECT_EQ(Window().Game().DecimalMode, c.decimal);
        const auto& p = Window().Game().Selection.Positions;
        EXPECT_EQ(std::string(p.begin(), p.end()), c.positions);

        int errors = 0;
        const ErrorBoxHandler previous =
            SetErrorBoxHandler([&](QWidget*, const QString&) { ++errors; });
        QTest::mouseClick(Control<QPushButton>("AuswahlOpenBB"), Qt::LeftButton);
        QTest::mouseClick(Control<QPushButton>("SpieltypBB"), Qt::LeftButton);
        QTest::mouseClick(Control<QPushButton>("AuswahlSaveBB"), Qt::LeftButton);
        SetErrorBoxHandler(previous);
        EXPECT_EQ(errors, 0);

        const QByteArray savedBytes = Header + (c.split ? " " : "zerlegen, ") +
                                      (c.decimal ? "Komma-Zahlen" : "") + "\r\n" + c.positions +
                                      "\r\n";
        for (Where w : {Here, Own, Preset}) {
            SCOPED_TRACE(paths[w].toStdString());
            const bool before = std::find(c.files.begin(), c.files.end(), w) != c.files.end();
            if (c.savedTo == w)
                EXPECT_EQ(ReadAll(paths[w]), savedBytes);
            else if (before)
                EXPECT_EQ(ReadAll(paths[w]), contents[w]) << "changed";
            else
                EXPECT_FALSE(QFileInfo::exists(paths[w])) << "written";
        }
        // With the option nothing at all lands in the working directory.
        if (c.savedTo != Here) {
            QStringList expected;
            if (std::find(c.files.begin(), c.files.end(), Here) != c.files.end())
                expected << "messwirbel.DEF";
            EXPECT_EQ(
                QDir(t + "/work").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                expected);
        }
        window_.reset();
        QDir::setCurrent(workDir_.path());
    }
}
#else
POSIX_ONLY_TEST_F(StartTest, EachWayOfStartingReadsAndWritesItsOwnPlace,
                  "the XDG places of a Linux desktop; PlaceTest has the Windows places");
#endif

} // namespace
