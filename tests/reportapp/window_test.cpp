// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "practicelog/log_format.h"
#include "reportapp/report_window.h"

namespace reportapp {
namespace {

// Writes a minimal log for one pupil: header lines plus one wrong task line, started at 08:05 on
// the given day. LogFileName gives the name, so the report finds the file like any other log.
void WriteLog(const QString& folder, const std::string& token, const QDate& day) {
    const practicelog::Stamp start{day.year(), day.month(), day.day(), 8, 5, 0};
    QFile file(
        QDir(folder).filePath(QString::fromStdString(practicelog::LogFileName(token, start))));
    // ASSERT inside a void helper only leaves the helper. The test goes on and then finds the log
    // missing.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::string log =
        practicelog::HeaderLines({token, start, "verbinden", "natürliche Zahlen", "++++---"}) +
        practicelog::TaskLine({"Massen", "1 kg = ", "100 g", "1000 g", false, 0, ""});
    file.write(log.data(), static_cast<qint64>(log.size()));
}

// Looks up a child widget by object name. EXPECT rather than ASSERT lets the helper return a
// value, and the failure message names the widget that was not found.
template <typename T> T* Find(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

TEST(ReportWindow, ShowsTheReportSavesItAndDeletesOnlyAfterAYes) {
    QTemporaryDir dir;
    const QDate today = QDate::currentDate();
    WriteLog(dir.path(), "K07", today);
    WriteLog(dir.path(), "K08", today.addDays(-40));
    // Starting with an empty folder means no report is loaded yet. The dialogs are swapped for
    // lambdas below, so nothing waits for a user.
    ReportWindow window(QString{});
    QStringList questions;
    bool answer = false;
    // The folder dialog always picks the temporary folder, and the file dialog accepts the
    // suggested name. That is why the report files land there as bericht.pdf and bericht.csv.
    window.ChooseFolder = [&](const QString&) { return dir.path(); };
    window.ChooseFile = [&](const QString& suggested, const QString&) { return suggested; };
    window.Confirm = [&](const QString& question) {
        questions << question;
        return answer;
    };
    // Tell only reports problems, so any call in this test is a failure.
    window.Tell = [](const QString& message) { ADD_FAILURE() << message.toStdString(); };
    // Saving stays disabled until a report has been loaded.
    EXPECT_FALSE(Find<QPushButton>(window, "SavePdfBB")->isEnabled());

    Find<QPushButton>(window, "ChooseFolderBB")->click();
    // There are three pages: one overview and one page for each of the two tokens, K07 and K08.
    ASSERT_EQ(window.Pages().size(), 3u); // the overview and two pupils
    EXPECT_FALSE(Find<QLabel>(window, "PreviewL")->pixmap().isNull());
    // With page 3 shown, the saved PDF must still be a full document, as its size above 1000 bytes
    // suggests.
    Find<QSpinBox>(window, "PageSB")->setValue(3);
    Find<QPushButton>(window, "SavePdfBB")->click();
    Find<QPushButton>(window, "SaveCsvBB")->click();
    EXPECT_TRUE(QFile(dir.filePath(QStringLiteral("bericht.pdf"))).size() > 1000);
    QFile csv(dir.filePath(QStringLiteral("bericht.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll().count('\n'), 3);

    Find<QSpinBox>(window, "DaysSB")->setValue(30);
    // The first delete is answered no. The question is asked once and both logs stay.
    Find<QPushButton>(window, "DeleteBB")->click(); // answered no
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("30 Tage oder älter")));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.mwlog")}).size(), 2);
    answer = true;
    // The K08 log is 40 days old, so it falls under 30 days or older. The K07 log from today
    // stays.
    Find<QPushButton>(window, "DeleteBB")->click();
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.mwlog")}),
              QStringList{QString::fromStdString(practicelog::LogFileName(
                  "K07", {today.year(), today.month(), today.day(), 8, 5, 0}))});
    EXPECT_TRUE(Find<QLabel>(window, "StatusL")
                    ->text()
                    .startsWith(QStringLiteral("Gelöscht: 1 Protokoll.")));
    // Deleting touches only .mwlog files, so the PDF saved into the same folder survives.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("bericht.pdf")))); // not a log
    // The report is rebuilt after deleting: the overview plus one pupil.
    EXPECT_EQ(window.Pages().size(), 2u);
}

TEST(ReportWindow, AFolderThatCannotBeReadIsSaidInTheWindow) {
    // A folder that cannot be read is reported in the status label, and deleting is disabled.
    ReportWindow window(QStringLiteral("/nonexistent/protokolle"));
    EXPECT_TRUE(
        Find<QLabel>(window, "StatusL")->text().contains(QStringLiteral("kann nicht gelesen")));
    EXPECT_FALSE(Find<QPushButton>(window, "DeleteBB")->isEnabled());
}

} // namespace
} // namespace reportapp
