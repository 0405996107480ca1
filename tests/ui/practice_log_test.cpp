// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The practice log as the pupil meets it: nothing at all without the
// school's switch file; with it the Kürzel asked once, "Protokoll: K07"
// shown, and a file whose lines say what the window showed.
#include <QApplication>
#include <QDirIterator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <map>

#include "platform/message_box.h"
#include "practicelog/log_format.h"
#include "sessionlog/switch_file.h"
#include "ui/kuerzel_dialog.h"
#include "ui/window_fixture.h"

namespace {

using platform::ErrorBoxHandler;
using platform::SetErrorBoxHandler;

// Answers the Kürzel dialog from a timer, as its own event loop runs: types
// `token` and confirms, or plays without a log when `token` is empty.
class DialogAnswer {
public:
    // Polls every 5 ms; a modal dialog's exec runs its own event loop, so the timer still fires
    // while the dialog is up.
    explicit DialogAnswer(QString token) : token_(std::move(token)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<ui::TKuerzelDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            // Stopping first means the dialog is answered at most once per DialogAnswer, so Shown
            // stays 0 or 1.
            timer_.stop();
            ++Shown;
            if (token_.isEmpty()) {
                // An empty token clicks the dialog's button for playing without a log instead of
                // typing.
                dialog->findChild<QPushButton*>(QStringLiteral("KuerzelOhneBB"))->click();
                return;
            }
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("KuerzelE")), token_);
            QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("KuerzelE")),
                            Qt::Key_Return);
        });
        timer_.start();
    }
    int Shown = 0;

private:
    QString token_;
    // The timer lives and dies with this object, so polling ends when the DialogAnswer goes out of
    // scope.
    QTimer timer_;
};

// Every file and folder under `root` with its size and time of change.
std::map<QString, QString> Snapshot(const QString& root) {
    // Keys are full paths; each value joins size and modification time in milliseconds, so a
    // rewritten file shows up even when its size stays the same.
    std::map<QString, QString> files;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        files[info.filePath()] =
            QStringLiteral("%1 %2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
    }
    return files;
}

class PracticeLogTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        logs_ = workDir_.filePath(QStringLiteral("protokolle"));
    }

    // Creates the folder under this test's work directory and overwrites the switch file; a failed
    // open returns from this helper only.
    void WriteSwitch(const QByteArray& bytes) {
        QDir().mkpath(workDir_.filePath(QStringLiteral("etc/messwirbel")));
        QFile file(workDir_.filePath(QStringLiteral("etc/messwirbel/protokoll")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The switch as the program's entry reads it, from this test's folder.
    void UseSwitch() {
        Window().SetPracticeLogSwitch(sessionlog::ReadSwitch(
            {workDir_.filePath(QStringLiteral("etc/messwirbel/protokoll"))}));
    }

    // The log folder is created before the switch names it, as an absolute path with `tage=30`.
    void SwitchOn() {
        ASSERT_TRUE(QDir().mkpath(logs_));
        WriteSwitch("ordner=" + logs_.toUtf8() + "\ntage=30\n");
        UseSwitch();
    }

    // One worked length exercise, answered wrong: no draw for the points.
    void PlayOneTask(const QString& answer) {
        // The first StartBB click poses the exercise with the queued draws; the second, after
        // typing, has it judged.
        const std::vector<std::int32_t> draws = LengthExerciseDraws();
        random_.Draws.insert(random_.Draws.end(), draws.begin(), draws.end());
        Control<QPushButton>("StartBB")->click();
        QTest::keyClicks(Control<QLineEdit>("EingabeE"), answer);
        Control<QPushButton>("StartBB")->click();
    }

    // As Start, but the Kürzel dialog holds the window's activation: wait
    // until the start-up and the dialog are through.
    void StartGame() {
        // qWaitFor fails the assertion if the family checks never appear or a modal dialog is
        // still open when its timeout runs out.
        platform::ShowAndActivate(&Window());
        ASSERT_TRUE(QTest::qWaitFor([this] {
            return Window().FamilyChecks()[0] != nullptr &&
                   QApplication::activeModalWidget() == nullptr;
        }));
        QApplication::processEvents();
    }

    QStringList Logs() const {
        // Sorted by name, so files whose names start with K07_ come before those starting with
        // K08_.
        return QDir(logs_).entryList({QStringLiteral("*.mwlog")}, QDir::Files, QDir::Name);
    }

    practicelog::Session ReadBack(const QString& name) {
        QFile file(QDir(logs_).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // On a read failure the failure is recorded together with `Problem`, and an empty Session
        // is returned so the caller can go on.
        practicelog::ReadResult read = practicelog::ReadLog(
            name.toStdString(), std::string_view(bytes.constData(), bytes.size()));
        EXPECT_TRUE(read.Log) << read.Problem;
        return read.Log ? *read.Log : practicelog::Session{};
    }

    QString logs_;
};

TEST_F(PracticeLogTest, WithoutTheSwitchFileAPlayedGameWritesOnlyTheSettingsFile) {
    UseSwitch(); // no file there: off
    // Would answer a Kürzel dialog if one came; Shown must stay 0.
    DialogAnswer never(QStringLiteral("K07"));
    int boxes = 0;
    // Counts every error box while the game runs; the previous handler is put back afterwards.
    const ErrorBoxHandler previous = SetErrorBoxHandler([&](QWidget*, const QString&) { ++boxes; });
    const std::map<QString, QString> before = Snapshot(workDir_.path());
    StartGame();
    PlayOneTask(QStringLiteral("7921 cm"));
    Control<QPushButton>("AuswahlOpenBB")->click();
    Control<QPushButton>("AuswahlSaveBB")->click();
    Control<QPushButton>("AuswahlCloseBB")->click();
    // Destroying the window finishes its work before the second snapshot is taken.
    window_.reset();
    SetErrorBoxHandler(previous);

    std::map<QString, QString> after = Snapshot(workDir_.path());
    // erase returns 1 only if the settings file exists afterwards; the equality then also requires
    // that it was not there before and that nothing else changed.
    EXPECT_EQ(after.erase(workDir_.filePath(QStringLiteral("messwirbel.DEF"))), 1u);
    EXPECT_EQ(after, before);
    EXPECT_EQ(never.Shown, 0);
    EXPECT_EQ(boxes, 0);
}

TEST_F(PracticeLogTest, TwoPupilsGetAFileEachWithWhatTheWindowShowed) {
    SwitchOn();
    QString task, control;
    {
        DialogAnswer answer(QStringLiteral("K07"));
        StartGame();
        EXPECT_EQ(answer.Shown, 1);
        QLabel* shown = Control<QLabel>("ProtokollL");
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->text(), QStringLiteral("Protokoll: K07"));
        PlayOneTask(QStringLiteral("7921 cm"));
        task = Control<QLineEdit>("AufgabeE")->text();
        control = Control<QLineEdit>("KontrollE")->text();
        // The log file already exists and holds the task while the window is still open.
        ASSERT_EQ(Logs().size(), 1); // the task is in the file before the window goes
        EXPECT_EQ(ReadBack(Logs()[0]).Tasks.size(), 1u);
        // Closing the first window ends the first pupil's session before the second window starts.
        window_.reset();
    }
    {
        // A new window does not inherit the switch, so it is read again.
        UseSwitch();                                // a new window: the next pupil at another PC
        DialogAnswer answer(QStringLiteral("k08")); // typed small: one pupil with "K08"
        StartGame();
        PlayOneTask(QStringLiteral("79218 mm"));
        window_.reset();
    }
    const QStringList logs = Logs();
    ASSERT_EQ(logs.size(), 2);
    EXPECT_TRUE(logs[0].startsWith(QStringLiteral("K07_")));
    EXPECT_TRUE(logs[1].startsWith(QStringLiteral("K08_")));

    const practicelog::Session k07 = ReadBack(logs[0]);
    EXPECT_EQ(k07.Head.Token, "K07");
    EXPECT_EQ(k07.Head.GameType, "verbinden");
    ASSERT_EQ(k07.Tasks.size(), 1u);
    const practicelog::TaskRecord& line = k07.Tasks[0];
    EXPECT_EQ(line.Family, "Längenmaße");
    EXPECT_EQ(QString::fromStdString(line.TaskLine), task);
    EXPECT_EQ(line.Answer, "7921 cm");
    EXPECT_EQ(QString::fromStdString(line.RightAnswer), control);
    // "7921 cm" is judged wrong, so no points are earned.
    EXPECT_FALSE(line.Right);
    EXPECT_EQ(line.PointsAfter, 0);
    // The session end is recorded on closing, without a victory after a wrong answer.
    ASSERT_TRUE(k07.End);
    EXPECT_FALSE(k07.End->Victory);
    EXPECT_EQ(ReadBack(logs[1]).Tasks.at(0).Answer, "79218 mm");
}

TEST_F(PracticeLogTest, PlayingWithoutALogWritesNothingAndShowsNothing) {
    SwitchOn();
    DialogAnswer answer(QString{});
    StartGame();
    EXPECT_EQ(answer.Shown, 1);
    // Without a Kürzel the label is not hidden but absent.
    EXPECT_EQ(Find<QLabel>(&Window(), "ProtokollL"), nullptr);
    PlayOneTask(QStringLiteral("1"));
    window_.reset();
    EXPECT_TRUE(Logs().isEmpty());
}

TEST_F(PracticeLogTest, AfterTheKuerzelTheGameWindowHasTheKeyboardAgain) {
    // With a Kürzel and without: Enter then poses the first exercise.
    for (const QString& token : {QStringLiteral("K07"), QString()}) {
        // Each pass writes the switch again and starts a new window; mkpath does not fail when the
        // folder is already there.
        SwitchOn();
        DialogAnswer answer(token);
        StartGame();
        ASSERT_EQ(answer.Shown, 1);
        EXPECT_EQ(QApplication::activeWindow(), &Window()) << token.toStdString();
        // StartBB holds the focus, so the Enter pressed next goes to it and poses the first
        // exercise.
        EXPECT_EQ(QApplication::focusWidget(), Control<QPushButton>("StartBB"))
            << token.toStdString();
        PressEnter();
        EXPECT_EQ(Window().Game().TaskCount, 1) << token.toStdString();
        window_.reset();
    }
}

TEST_F(PracticeLogTest, ADamagedSwitchFileOrAMissingFolderSaysSoOnceAndTheGameGoesOn) {
    struct Row {
        const char* name;
        QByteArray switchFile;
        const char* says;
    };
    // A relative folder counts as a damaged file, an absolute one that cannot be created as a
    // missing folder; `says` is a fragment expected in the one message.
    const Row rows[] = {
        {"damaged", "ordner=protokolle\ntage=30\n", "ist fehlerhaft"},
        {"missing folder", "ordner=/nonexistent/messwirbel-test\ntage=30\n",
         "messwirbel-test“ nicht angelegt werden"},
    };
    for (const Row& row : rows) {
        WriteSwitch(row.switchFile);
        UseSwitch();
        QStringList messages;
        const ErrorBoxHandler previous =
            SetErrorBoxHandler([&](QWidget*, const QString& text) { messages << text; });
        DialogAnswer answer(QStringLiteral("K07"));
        StartGame();
        PlayOneTask(QStringLiteral("1"));
        // The handler is restored before the assertions, so a failing row still leaves the
        // previous handler in place.
        SetErrorBoxHandler(previous);
        ASSERT_EQ(messages.size(), 1) << row.name;
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(row.says))) << messages[0].toStdString();
        EXPECT_EQ(Find<QLabel>(&Window(), "ProtokollL"), nullptr);
        // The typed answer is still in the field after being judged, so the game went on without a
        // log.
        EXPECT_EQ(Control<QLineEdit>("EingabeE")->text(), QStringLiteral("1")); // judged
        window_.reset();
    }
}

// What cannot be in a Kürzel is dropped where the pupil sees it, before the
// Kürzel counts; nothing typed is swallowed by the field.
TEST(KuerzelDialog, ShowsTheKuerzelAsItWillBeUsed) {
    // `ok` is whether the confirm button may be pressed; 13 letters are one more than the limit of
    // 12 the hint states.
    const struct {
        const char* typed;
        const char* hint;
        bool ok;
    } rows[] = {
        {"k07", "Protokoll: K07", true},
        {"K-07", "Protokoll: K07\nNur Buchstaben A–Z und Ziffern zählen: aus „K-07“ wird „K07“.",
         true},
        {"k 07ä", "Protokoll: K07\nNur Buchstaben A–Z und Ziffern zählen: aus „k 07ä“ wird „K07“.",
         true},
        {"Ä-Ö", "Noch kein Kürzel.", false},
        {"ABCDEFGHIJKLM", "Ein Kürzel hat höchstens 12 Buchstaben und Ziffern.", false},
    };
    for (const auto& row : rows) {
        ui::TKuerzelDialog dialog;
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("KuerzelE"));
        ASSERT_NE(field, nullptr);
        // Key by key, as typed; QTest::keyClicks knows no umlauts.
        for (QChar c : QString::fromUtf8(row.typed)) {
            // Each event carries only its text with Qt::Key_unknown; the line edit inserts that
            // text, umlauts included.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
        }
        // The field keeps exactly what was typed; the cleaned Kürzel appears only in the hint.
        EXPECT_EQ(field->text(), QString::fromUtf8(row.typed));
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("KuerzelHinweisL"))->text(),
                  QString::fromUtf8(row.hint));
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("KuerzelOkBB"))->isEnabled(),
                  row.ok)
            << row.typed;
    }
}

// The log folder removed while a pupil plays: told once, the label goes,
// the game goes on.
TEST_F(PracticeLogTest, ALogFolderRemovedMidSessionIsToldOnce) {
    SwitchOn();
    QStringList messages;
    const ErrorBoxHandler previous =
        SetErrorBoxHandler([&](QWidget*, const QString& text) { messages << text; });
    DialogAnswer answer(QStringLiteral("K07"));
    StartGame();
    PlayOneTask(QStringLiteral("7921 cm"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
    // Removed after the first task was logged, so the next write is the one that finds the folder
    // gone.
    ASSERT_TRUE(QDir(logs_).removeRecursively());
    PlayOneTask(QStringLiteral("7921 cm"));
    PlayOneTask(QStringLiteral("7921 cm"));
    SetErrorBoxHandler(previous);
    // Two further tasks after the removal still give one message in total.
    ASSERT_EQ(messages.size(), 1) << messages.join(' ').toStdString();
    EXPECT_TRUE(messages[0].contains(QString::fromUtf8("ist nicht mehr da")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QString::fromUtf8("ohne Protokoll weiter")));
    EXPECT_FALSE(Control<QLabel>("ProtokollL")->isVisible());
    window_.reset();
    // Closing the window does not create the folder again.
    EXPECT_FALSE(QFileInfo::exists(logs_));
}

} // namespace
