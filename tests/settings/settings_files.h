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

#include "settings/settings.h"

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

struct ChildResult {
    bool exited = false; // ended normally, not killed (for instance by the alarm)
    std::string output;  // what the body returned
};

#ifdef _WIN32
// Windows has no fork: the body runs in this process, and only the test's
// time limit guards against blocking.
inline ChildResult RunInChild(const std::function<std::string()>& body, unsigned = 20) {
    return {true, body()};
}
#else
// Runs `body` in a forked child with an alarm as a guard against blocking.
inline ChildResult RunInChild(const std::function<std::string()>& body,
                              unsigned alarmSeconds = 20) {
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        alarm(alarmSeconds);
        const std::string out = body();
        std::size_t done = 0;
        while (done < out.size()) {
            const ssize_t n = write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0)
                _exit(2);
            done += std::size_t(n);
        }
        _exit(0);
    }
    close(fds[1]);
    ChildResult result;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, std::size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}
#endif

inline std::string SelectionPositions(const engine::GameState& game) {
    return std::string(game.Selection.Positions.begin(), game.Selection.Positions.end());
}
