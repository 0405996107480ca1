// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Clocks and process figures read from the kernel, shared by the bench
// programs (Linux only).

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

// Reads a POSIX clock; the time record's type is taken from clock_gettime.
template <class Time> std::int64_t ReadClock(int (*get)(clockid_t, Time*), clockid_t clock) {
    Time t{};
    get(clock, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Nanoseconds since boot, the clock the kernel's process start time counts on.
inline std::int64_t BootNs() {
    return ReadClock(&clock_gettime, CLOCK_BOOTTIME);
}

inline std::int64_t MonoNs() {
    return ReadClock(&clock_gettime, CLOCK_MONOTONIC);
}

// The process's start time (field 22 of /proc/self/stat, in clock ticks since
// boot), in nanoseconds. Only as fine as a clock tick, usually 10 ms.
inline std::int64_t KernelStartNs() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    std::getline(in, line);
    // The command name may hold blanks and parentheses: fields count from
    // the last ')', which ends field 2.
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    for (int i = 3; i <= 22 && (fields >> field); ++i) {
        if (i == 22) {
            const long long ticks = std::stoll(field);
            return ticks * 1'000'000'000 / sysconf(_SC_CLK_TCK);
        }
    }
    return 0;
}

// A "Name:  value kB" line of /proc/self/status; -1 when missing.
inline long StatusKb(const char* name) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key(name);
    while (std::getline(in, line))
        if (line.compare(0, key.size(), key) == 0)
            return std::stol(line.substr(key.size()));
    return -1;
}

// User plus system time of the whole process, all threads.
inline std::int64_t CpuNs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ns = [](const timeval& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_usec * 1000;
    };
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

// Voluntary context switches (each one a sleep that ended, that is a
// wake-up) of the calling thread, or of the whole process.
inline long VoluntarySwitches(bool wholeProcess) {
    rusage usage{};
    getrusage(wholeProcess ? RUSAGE_SELF : RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

inline double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
