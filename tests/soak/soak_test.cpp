// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Ten thousand exercises posed and judged through the real window with the
// pauses at zero: whatever the window keeps per exercise must not pile up,
// so its resident memory at the end stays within a few percent of what it
// was after the first hundred. Under the sanitizers a shorter run without
// the memory check.

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "base/text.h"
#include "engine/checkers.h"
#include "engine/random.h"
#include "platform/activation.h"
#include "platform/pause.h"
#include "ui/MesswirbelU.h"

using namespace ui;
using namespace platform;
using base::FromCp1252;
using base::ToCp1252;
using namespace engine;

namespace {

// VmRSS of this process in KiB.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 16, '\n');
    }
    return -1;
}

void PlayExercises(int exercises, bool measureMemory) {
    // The settings file, should anything write it, lands in a scratch
    // directory; the pauses are zero for the run and normal again after it.
    struct Restore {
        QString dir = QDir::currentPath();
        ~Restore() {
            SetWaitScale(1);
            QDir::setCurrent(dir);
        }
    } restore;
    QTemporaryDir workDir;
    ASSERT_TRUE(workDir.isValid());
    ASSERT_TRUE(QDir::setCurrent(workDir.path()));
    SetWaitScale(0);

    StdRandom random(20261217);
    {
        TMesswirbel window(random);
        ShowAndActivate(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QApplication::processEvents();
        GameState& game = window.Game();
        game.Selection.Positions.fill('+'); // every family

        auto* start = window.findChild<QPushButton*>(QStringLiteral("StartBB"));
        auto* input = window.findChild<QLineEdit*>(QStringLiteral("EingabeE"));
        ASSERT_NE(start, nullptr);
        ASSERT_NE(input, nullptr);
        long afterHundred = 0;
        for (int i = 0; i < exercises; ++i) {
            // A quarter of the run in each of the four game types.
            game.SplitMode = (i / (exercises / 4)) % 2 == 1;
            game.DecimalMode = i >= exercises / 2;

            ASSERT_TRUE(start->isEnabled()) << "exercise " << i;
            start->click();
            // Right answers while the score is low, wrong ones above, so
            // that the game never reaches its victory.
            const std::string answer =
                game.Score < 500 ? CheckAnswer(game, "").ControlText : std::string("x");
            input->setText(FromCp1252(answer));
            start->click();
            if (i == 99)
                afterHundred = ResidentKiB();
        }
        const long atEnd = ResidentKiB();

        EXPECT_EQ(game.TaskCount, exercises);
        EXPECT_GT(game.RightCount, exercises / 4);
        EXPECT_LT(game.RightCount, exercises);
        if (!measureMemory)
            return;
        ASSERT_GT(afterHundred, 0);
        ::testing::Test::RecordProperty("rss_after_100_kib", std::to_string(afterHundred));
        ::testing::Test::RecordProperty("rss_at_end_kib", std::to_string(atEnd));
        EXPECT_LE(atEnd, afterHundred + afterHundred / 20)
            << "resident memory grew from " << afterHundred << " KiB after 100 exercises to "
            << atEnd << " KiB after " << exercises;
    }
}

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed memory back on purpose, so resident memory
// says nothing there; a shorter run still lets it and LeakSanitizer look at
// every path of the cycle.
TEST(Soak, AThousandExercisesRunCleanUnderSanitizers) {
    PlayExercises(1000, false);
}
#else
TEST(Soak, TenThousandExercisesLeaveMemoryFlat) {
    PlayExercises(10000, true);
}
#endif

} // namespace
