// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up figures of the game window against the bare reference window:
// starts both programs in turn, reads what their probe prints and prints
// the medians and ratios as a Markdown table.
//   startup_runner --real PATH --reference PATH [--runs N] [--platform NAME]
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "probe_util.h"

namespace {

using Fields = std::map<std::string, std::string>;

// Filled by main from flag pairs. A run count below 1 is refused, and the platform is passed to
// each child as QT_QPA_PLATFORM.
struct Options {
    std::string real;
    std::string reference;
    std::string platform = "offscreen";
    int runs = 15;
};

// Set once by main from mkdtemp before any RunOnce call. Each child uses it as its working
// directory and XDG_RUNTIME_DIR, and it holds stderr.log.
std::string workDir;

// Runs a program with the probe on and returns the fields of its report.
std::optional<Fields> RunOnce(const std::string& program, const std::vector<std::string>& args,
                              const std::string& platform) {
    // The pipe carries the child's stdout, where the probe prints its report, back to this
    // process.
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    const std::string log = workDir + "/stderr.log";
    // The time is taken and exported before fork, so the child inherits the variable and execv
    // passes it on to the program.
    const std::string spawn = std::to_string(BootNs());
    setenv("MESSWIRBEL_PROBE_SPAWN_NS", spawn.c_str(), 1);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        // The log is truncated on every run, so when a report is missing it shows only the stderr
        // of the failing run.
        const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (err >= 0)
            dup2(err, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        // An empty directory: the game finds no settings file there.
        if (chdir(workDir.c_str()) != 0)
            _exit(126);
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
        setenv("MESSWIRBEL_PROBE", "1", 1);
        setenv("XDG_RUNTIME_DIR", workDir.c_str(), 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // execv returns only on failure. _exit (127 here, 126 for chdir) leaves without running
        // the parent's atexit handlers or flushing stdio buffers copied by fork.
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // The parent must drop its write end: otherwise read never returns 0 after the child exits,
    // and the loop would run until the deadline.
    close(out[1]);
    std::string text;
    char buffer[512];
    // A program whose window never paints is stopped after 30 s.
    const std::int64_t deadline = MonoNs() + 30'000'000'000;
    // Non-blocking reads let the loop check the deadline between polls instead of blocking forever
    // on a silent child.
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        // Zero means end of file: every write end is closed, normally because the child exited.
        if (n == 0)
            break;
        // EAGAIN means no data yet, and the loop sleeps 2 ms before polling again. Any other error
        // ends reading with whatever text has arrived.
        if (errno != EAGAIN && errno != EINTR)
            break;
        if (MonoNs() > deadline) {
            kill(pid, SIGKILL);
            break;
        }
        usleep(2000);
    }
    close(out[0]);
    int status = 0;
    // Reaps the child whether it exited or was killed. The status printed below is the raw wait
    // status.
    waitpid(pid, &status, 0);
    Fields fields;
    std::istringstream words(text);
    std::string word;
    // The report is read as whitespace-separated key=value words. Words without '=' are skipped
    // and a repeated key keeps its last value, so "paint_ns=5 widgets=40" gives two fields.
    while (words >> word) {
        const auto eq = word.find('=');
        if (eq != std::string::npos)
            fields[word.substr(0, eq)] = word.substr(eq + 1);
    }
    // paint_ns is the one key a run must report; without it the run counts as failed.
    if (!fields.count("paint_ns")) {
        std::fprintf(stderr, "startup_runner: %s gave no report (status %d); its stderr:\n",
                     program.c_str(), status);
        if (FILE* f = std::fopen(log.c_str(), "r")) {
            while (std::fgets(buffer, sizeof buffer, f))
                std::fputs(buffer, stderr);
            std::fclose(f);
        }
        return std::nullopt;
    }
    return fields;
}

// A missing key reads as 0. std::stod throws on text that does not start with a number.
double Get(const Fields& f, const char* key) {
    auto it = f.find(key);
    return it == f.end() ? 0.0 : std::stod(it->second);
}

struct Sample {
    double appMs;         // application object made
    double showMs;        // window shown
    double paintMs;       // from the fork
    double paintKernelMs; // from the kernel's start time (10 ms ticks)
    double readyMs;       // loop idle after the first paint
    double hwmPaintMb;
    double hwmReadyMb;
};

// Probe times are in nanoseconds. Subtracting the spawn time and dividing by 1e6 gives
// milliseconds, so spawn 2,000,000,000 and paint 2,250,000,000 give 250 ms. Peak sizes in kB
// divided by 1024 give MB.
Sample ToSample(const Fields& f) {
    const double spawn = Get(f, "spawn_ns");
    const double start = Get(f, "start_ns");
    return {(Get(f, "app_ns") - spawn) / 1e6,   (Get(f, "show_ns") - spawn) / 1e6,
            (Get(f, "paint_ns") - spawn) / 1e6, (Get(f, "paint_ns") - start) / 1e6,
            (Get(f, "ready_ns") - spawn) / 1e6, Get(f, "hwm_paint_kb") / 1024.0,
            Get(f, "hwm_ready_kb") / 1024.0};
}

// The pointer to member picks one column of every sample; each side is reduced to its median. The
// ratio is game over reference, 0 when the reference median is not positive. A limit of 0 or less
// prints no verdict; medians 50 and 40 give 1.25, which meets a limit of 1.25.
void PrintRow(const char* what, const std::vector<Sample>& real, const std::vector<Sample>& ref,
              double Sample::*field, const char* target, double limit) {
    std::vector<double> a, b;
    for (const Sample& s : real)
        a.push_back(s.*field);
    for (const Sample& s : ref)
        b.push_back(s.*field);
    const double ma = Median(a), mb = Median(b);
    const double ratio = mb > 0 ? ma / mb : 0;
    std::printf("| %s | %.1f | %.1f | %.2f | %s%s |\n", what, ma, mb, ratio, target,
                limit <= 0 ? "" : (ratio <= limit ? " met" : " MISSED"));
}

} // namespace

int main(int argc, char* argv[]) {
    Options o;
    // Flags are read as pairs, so a trailing flag without a value is ignored, and unknown flags
    // are skipped together with their value. atoi turns a non-number into 0, which the check below
    // refuses.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--real")
            o.real = argv[i + 1];
        else if (key == "--reference")
            o.reference = argv[i + 1];
        else if (key == "--runs")
            o.runs = std::atoi(argv[i + 1]);
        else if (key == "--platform")
            o.platform = argv[i + 1];
    }
    if (o.real.empty() || o.reference.empty() || o.runs < 1) {
        std::fprintf(stderr,
                     "usage: %s --real PATH --reference PATH [--runs N] [--platform NAME]\n",
                     argv[0]);
        return 2;
    }
    // The programs run in a directory of their own.
    for (std::string* path : {&o.real, &o.reference}) {
        // Paths are made absolute because the child changes into workDir before execv, where a
        // relative path would no longer resolve.
        char* full = realpath(path->c_str(), nullptr);
        if (full == nullptr) {
            std::fprintf(stderr, "startup_runner: %s: %s\n", path->c_str(), std::strerror(errno));
            return 2;
        }
        *path = full;
        std::free(full);
    }
    char pattern[] = "/tmp/messwirbel-bench-XXXXXX";
    // mkdtemp fills in the XXXXXX of pattern in place, which is why it is a writable array.
    if (mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    workDir = pattern;

    // A first run of each warms the file cache and tells the reference how
    // many widgets and what size to have.
    const auto first = RunOnce(o.real, {}, o.platform);
    if (!first)
        return 1;
    // at() throws if the first report lacked widgets, width or height. The reference then gets the
    // same widget count and a size such as "800x600".
    const std::vector<std::string> refArgs = {"--children", first->at("widgets"), "--size",
                                              first->at("width") + "x" + first->at("height")};
    if (!RunOnce(o.reference, refArgs, o.platform))
        return 1;

    std::vector<Sample> real, ref;
    for (int i = 0; i < o.runs; ++i) {
        // Alternating which goes first spreads any drift evenly.
        for (int k = 0; k < 2; ++k) {
            // Even i runs the game first, odd i the reference first: i=0 gives game then
            // reference, i=1 reference then game.
            const bool doReal = (i % 2 == 0) == (k == 0);
            const auto f = doReal ? RunOnce(o.real, {}, o.platform)
                                  : RunOnce(o.reference, refArgs, o.platform);
            if (!f)
                return 1;
            (doReal ? real : ref).push_back(ToSample(*f));
        }
    }

    std::printf("\nStart-up, platform %s: medians of %d runs each, alternating; the reference has "
                "%s plain child widgets in %sx%s\n\n",
                o.platform.c_str(), o.runs, first->at("widgets").c_str(),
                first->at("width").c_str(), first->at("height").c_str());
    std::printf("| start-up (%s) | game | reference | ratio | target |\n", o.platform.c_str());
    std::printf("|---|---:|---:|---:|---|\n");
    PrintRow("application object made, ms from fork", real, ref, &Sample::appMs, "", 0);
    PrintRow("window shown, ms from fork", real, ref, &Sample::showMs, "", 0);
    PrintRow("first paint, ms from fork", real, ref, &Sample::paintMs, "<= 1.25", 1.25);
    PrintRow("first paint, ms from kernel start time", real, ref, &Sample::paintKernelMs, "", 0);
    PrintRow("first paint done (loop idle), ms", real, ref, &Sample::readyMs, "<= 1.25", 1.25);
    PrintRow("peak RSS at first paint, MB", real, ref, &Sample::hwmPaintMb, "<= 1.2", 1.2);
    PrintRow("peak RSS when done, MB", real, ref, &Sample::hwmReadyMb, "<= 1.2", 1.2);

    unlink((workDir + "/stderr.log").c_str());
    rmdir(workDir.c_str());
    return 0;
}
