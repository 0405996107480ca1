// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Helpers for the settings tests: a scratch directory per test, raw file
// bytes, and a child process for what must not touch the test process
// (file size limits, reads that could block).

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "settingsfile/settings.h"
#include "support/child_process.h"

class SettingsDir {
public:
    SettingsDir() { EXPECT_TRUE(dir_.isValid()); }

    QString Path() const { return dir_.path(); }
    std::string File() const {
        return (dir_.path() + "/" + settings::SettingsFileName).toStdString();
    }

    void Write(const std::string& bytes) const {
        std::ofstream out(File(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        ASSERT_TRUE(out.good());
    }

    std::string Read() const {
        std::ifstream in(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Every name in the directory, to see that no temporary file is left.
    QStringList Entries() const {
        return QDir(dir_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir dir_;
};

inline std::string SelectionPositions(const engine::GameState& game) {
    return std::string(game.Selection.Positions.begin(), game.Selection.Positions.end());
}
