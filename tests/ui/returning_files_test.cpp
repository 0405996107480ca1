// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The pupil's card file on disk.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ui/returning_files.h"

using namespace ui;
using namespace engine;

namespace {

// Round-trips a CardFile through SaveCardFile and LoadCardFile at a nested path that does not
// exist yet. It then overwrites the file with a malformed card line, checks that this loads as an
// empty CardFile and that the next save replaces it, and checks that a directory path also loads
// empty.
TEST(CardFileOnDisk, SavedAndLoadedDamagedIsReplaced) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("neu/messwirbel/karteikasten");
    // The parent folders are not there yet, so loading from the missing file gives the default,
    // empty CardFile.
    EXPECT_EQ(LoadCardFile(path), CardFile{});
    CardFile cards;
    cards.Session = 4;
    cards.Misses = 2;
    cards.Cards = {{{4, 3, true, false}, 1, 0, 4, 2}};
    EXPECT_TRUE(SaveCardFile(path, cards).isEmpty());
    EXPECT_EQ(LoadCardFile(path), cards);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Messwirbel-Karteikasten 1\nsitzung 4\nfehler 2\nkarte 9-9-z-n 1 0 4 2\n");
    file.close();
    EXPECT_EQ(LoadCardFile(path), CardFile{});
    EXPECT_TRUE(SaveCardFile(path, cards).isEmpty());
    EXPECT_EQ(LoadCardFile(path), cards);
    EXPECT_EQ(LoadCardFile(dir.path()), CardFile{}) << "a folder is no card file";
}

// Only the path's ending is checked, so the folder in front of it may be anything.
TEST(CardFileOnDisk, InThePupilsOwnConfiguration) {
    EXPECT_TRUE(CardFilePath().endsWith("/messwirbel/karteikasten"));
}

} // namespace
