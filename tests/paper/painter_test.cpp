// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The painter: a PDF that is small and complete, a preview that shows ink,
// and a failed save that leaves nothing behind and an older file untouched.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

#include "paper/sheet_painter.h"

namespace {

std::vector<worksheet::Page> PagesOf(int count, bool split = true, bool decimal = false) {
    worksheet::Choices choices;
    choices.Selected.fill(true);
    choices.TaskCount = count;
    choices.SplitMode = split;
    choices.DecimalMode = decimal;
    choices.Number = 777;
    return worksheet::LayOut(worksheet::MakeSheet(choices));
}

QByteArray PdfOf(const std::vector<worksheet::Page>& pages) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(paper::WritePdf(pages, buffer, QStringLiteral("Arbeitsblatt 777")));
    return buffer.data();
}

TEST(SheetPdf, FortyTasksStayUnderFiftyKilobytes) {
    for (bool decimal : {false, true}) {
        const QByteArray pdf = PdfOf(PagesOf(worksheet::MaxTasks, false, decimal));
        EXPECT_TRUE(pdf.startsWith("%PDF-"));
        EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
        EXPECT_LT(pdf.size(), 50 * 1024);
        // one page object per page: two of tasks and one of answers
        EXPECT_EQ(
            pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 3);
    }
}

TEST(SheetPdf, PreviewShowsInkOnWhite) {
    const QImage image = paper::RenderPage(PagesOf(20)[0], 420);
    EXPECT_EQ(image.width(), 420);
    EXPECT_EQ(image.height(), 594);
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 2000);
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
}

TEST(SheetPdf, SaveWritesTheFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Arbeitsblatt-777.pdf"));
    QString error;
    ASSERT_TRUE(paper::SavePdf(PagesOf(20), path, QStringLiteral("x"), &error));
    EXPECT_TRUE(error.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF-"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(SheetPdf, FailedSaveNamesTheFileAndLeavesNothing) {
    QTemporaryDir dir;
    QString error;
    const QString missing = dir.filePath(QStringLiteral("fehlt/blatt.pdf"));
    EXPECT_FALSE(paper::SavePdf(PagesOf(10), missing, QStringLiteral("x"), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Die Datei „")));
    EXPECT_TRUE(error.contains(QStringLiteral("blatt.pdf“ kann nicht")));
    EXPECT_FALSE(QFile::exists(missing));

    // A folder of that name stays a folder.
    QDir(dir.path()).mkdir(QStringLiteral("ordner.pdf"));
    EXPECT_FALSE(paper::SavePdf(PagesOf(10), dir.filePath(QStringLiteral("ordner.pdf")),
                                QStringLiteral("x"), &error));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("ordner.pdf"))).isDir());
}

#ifndef _WIN32
// The write fails part-way, as on a full disk: a file size limit, with the
// signal it raises ignored so that the write reports EFBIG instead.
TEST(SheetPdf, FailedWriteLeavesAnOlderFileUntouched) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blatt.pdf"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool saved = paper::SavePdf(PagesOf(40), path, QStringLiteral("x"), &error);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.contains(QStringLiteral("kann nicht geschrieben werden")));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("alt"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}
#endif

} // namespace
