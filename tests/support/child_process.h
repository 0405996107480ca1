// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A child process for what must not touch the test process: file size
// limits, mount namespaces, reads that could block.

#include <functional>
#include <string>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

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
