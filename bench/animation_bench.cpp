// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The points animation and the idle window, measured on the game window:
// the CPU share of a 40-point count, the length of each of its steps, and
// the wake-ups per second while nothing animates. Prints a Markdown table.
//   animation_bench [--runs N] [--idle-seconds S]
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/scoring.h"
#include "platform/activation.h"
#include "platform/pause.h"
#include "platform/widgets.h"
#include "probe_util.h"
#include "ui/MesswirbelU.h"

using namespace ui;
using namespace platform;
using namespace engine;

namespace {

// Notes when the points label gets a new value (seen at the next event the
// application handles, which the pause's event processing brings at once)
// and when it paints one: the start of a step, and when the pupil sees it.
// Paints follow the platform's frame timer, so their spacing jitters.
class StepWatch : public QObject {
public:
    explicit StepWatch(QLabel* label) : label_(label), last_(label->text()) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    std::vector<std::int64_t> changed;
    std::vector<std::int64_t> painted;
    std::vector<QString> values;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QString text = label_->text();
        if (text != last_) {
            changed.push_back(MonoNs());
            last_ = text;
        }
        if (watched == label_ && event->type() == QEvent::Paint &&
            (values.empty() || values.back() != text)) {
            painted.push_back(MonoNs());
            values.push_back(text);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel* label_;
    QString last_;
};

// Runs the event loop for `ms` and counts how often it woke up meanwhile.
struct IdleFigures {
    double wakeupsPerSecond;    // the main thread's sleeps that ended
    double loopRunsPerSecond;   // event-loop passes that ended in a wait
    double allThreadsPerSecond; // sleeps that ended, any thread
};

IdleFigures MeasureIdle(int ms) {
    auto* dispatcher = QAbstractEventDispatcher::instance();
    int blocks = 0;
    const auto connection =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&] { ++blocks; });
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    const long thread0 = VoluntarySwitches(false);
    const long all0 = VoluntarySwitches(true);
    const std::int64_t t0 = MonoNs();
    loop.exec();
    const double seconds = static_cast<double>(MonoNs() - t0) / 1e9;
    const long thread = VoluntarySwitches(false) - thread0;
    const long all = VoluntarySwitches(true) - all0;
    QObject::disconnect(connection);
    // The quit timer is the one wake-up that is ours; the loop also blocks
    // once at its start.
    return {static_cast<double>(std::max(0L, thread - 1)) / seconds,
            static_cast<double>(std::max(0, blocks - 2)) / seconds,
            static_cast<double>(std::max(0L, all - 1)) / seconds};
}

// Lets start-up and any pending painting finish.
void Settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A control of the window by its object name, as the tests find them.
template <class T> T* Control(QWidget& window, const char* name) {
    T* control = window.findChild<T*>(QLatin1String(name));
    if (control == nullptr) {
        std::fprintf(stderr, "animation_bench: no control %s\n", name);
        std::exit(1);
    }
    return control;
}

// A game state from which a wrong answer costs exactly `points`.
[[maybe_unused]] bool PrepareCount(GameState& game, int points) {
    struct NoDraw final : Random {
        std::int32_t Draw(std::int32_t) override { return 0; }
    } none;
    for (std::uint16_t breadth = 2; breadth <= 8; ++breadth)
        for (std::int32_t score = points; score <= VictoryScore; ++score) {
            GameState trial = game;
            trial.Breadth = breadth;
            trial.Score = score;
            const ScoreOutcome outcome = ApplyVerdict(trial, none, false);
            if (outcome.From - outcome.To == points) {
                game.Breadth = breadth;
                game.Score = score;
                return true;
            }
        }
    return false;
}

template <class W>
concept WindowJudges = requires(W& w) {
    w.Screen();
};

// One 40-point count: a posed task judged wrong through the window's own
// controls when its counting runs on the game screen, otherwise the same
// steps as the window takes (label text, pause, events).
template <class W> bool CountForty(W& window, const char*& how) {
    if constexpr (WindowJudges<W>) {
        how = "the window judging a wrong answer that costs 40 points";
        auto* start = Control<QPushButton>(window, "StartBB");
        start->click(); // poses; the score and breadth stay
        if (!PrepareCount(window.Game(), 40))
            return false;
        Control<QLineEdit>(window, "EingabeE")->setText(QStringLiteral("x"));
        start->click();
        return true;
    } else {
        how = "41 steps of label text, WaitTicks(10) and event processing";
        for (int m = 300; m >= 260; --m) {
            Control<QLabel>(window, "PunkteL")->setText(QString::number(m));
            if (!WaitTicks(10, &window))
                return false;
            ProcessMessages();
        }
        return true;
    }
}

struct CountFigures {
    double cpuShare;
    std::vector<double> stepsMs;  // between two new values
    std::vector<double> paintsMs; // between two paints of new values
    int values;
};

double MedianOf(const std::vector<IdleFigures>& runs, double IdleFigures::*field) {
    std::vector<double> v;
    for (const IdleFigures& f : runs)
        v.push_back(f.*field);
    return Median(v);
}

void PrintIdle(const char* state, const std::vector<IdleFigures>& runs) {
    const double wake = MedianOf(runs, &IdleFigures::wakeupsPerSecond);
    std::printf("| idle wake-ups per second, %s: main thread / event-loop passes / all threads | "
                "%.2f / %.2f / %.2f | 0 %s |\n",
                state, wake, MedianOf(runs, &IdleFigures::loopRunsPerSecond),
                MedianOf(runs, &IdleFigures::allThreadsPerSecond), wake == 0 ? "met" : "MISSED");
}

} // namespace

int main(int argc, char* argv[]) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    int runs = 3;
    int idleMs = 2000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (key == "--idle-seconds")
            idleMs = std::max(100, static_cast<int>(std::atof(argv[i + 1]) * 1000));
    }
    const QString platform = QGuiApplication::platformName();

    // In a directory of its own the window finds no settings file and
    // starts with the defaults.
    char dir[] = "/tmp/messwirbel-anim-XXXXXX";
    if (mkdtemp(dir) == nullptr || chdir(dir) != 0) {
        std::perror("animation_bench");
        return 1;
    }
    // As the program entry does.
    InstallFontSubstitutes();
    TMesswirbel window;
    ShowAndActivate(&window);
    Settle(500);

    std::vector<IdleFigures> idleStarted;
    for (int i = 0; i < runs; ++i)
        idleStarted.push_back(MeasureIdle(idleMs));

    std::vector<CountFigures> counts;
    const char* how = "";
    for (int i = 0; i < runs; ++i) {
        StepWatch watch(Control<QLabel>(window, "PunkteL"));
        const std::int64_t wall0 = MonoNs();
        const std::int64_t cpu0 = CpuNs();
        if (!CountForty(window, how)) {
            std::fprintf(stderr, "animation_bench: the count did not run\n");
            return 1;
        }
        const std::int64_t cpu = CpuNs() - cpu0;
        const std::int64_t wall = MonoNs() - wall0;
        CountFigures f{static_cast<double>(cpu) / static_cast<double>(wall), {}, {}, 0};
        // The count starts at the old score; when the label showed it
        // already, the first step starts with the count.
        if (watch.changed.size() == 40)
            watch.changed.insert(watch.changed.begin(), wall0);
        for (std::size_t k = 1; k < watch.changed.size(); ++k)
            f.stepsMs.push_back(static_cast<double>(watch.changed[k] - watch.changed[k - 1]) / 1e6);
        // and the last value stays for a whole step too
        if (!watch.changed.empty())
            f.stepsMs.push_back(static_cast<double>(wall0 + wall - watch.changed.back()) / 1e6);
        for (std::size_t k = 1; k < watch.painted.size(); ++k)
            f.paintsMs.push_back(static_cast<double>(watch.painted[k] - watch.painted[k - 1]) /
                                 1e6);
        f.values = static_cast<int>(watch.values.size());
        counts.push_back(std::move(f));
        Settle(200);
    }

    // With an exercise on screen the input line has the focus.
    std::vector<IdleFigures> idlePosed;
    QPushButton* start = Control<QPushButton>(window, "StartBB");
    const QString caption = start->text();
    start->click();
    const bool posed = start->text() != caption;
    if (posed) {
        Settle(300);
        for (int i = 0; i < runs; ++i)
            idlePosed.push_back(MeasureIdle(idleMs));
    }

    std::vector<double> shares, steps, paints;
    int valuesMin = 1 << 30;
    for (const CountFigures& f : counts) {
        shares.push_back(f.cpuShare);
        steps.insert(steps.end(), f.stepsMs.begin(), f.stepsMs.end());
        paints.insert(paints.end(), f.paintsMs.begin(), f.paintsMs.end());
        valuesMin = std::min(valuesMin, f.values);
    }
    const double stepMin = steps.empty() ? 0 : *std::min_element(steps.begin(), steps.end());
    const double stepMax = steps.empty() ? 0 : *std::max_element(steps.begin(), steps.end());
    const double share = Median(shares);

    std::printf("\nPoints animation, platform %s: %d counts of 40 points through %s; "
                "idle over %d x %.1f s\n\n",
                platform.toUtf8().constData(), runs, how, runs, idleMs / 1000.0);
    std::printf("| points animation (%s) | measured | target |\n", platform.toUtf8().constData());
    std::printf("|---|---:|---|\n");
    std::printf("| CPU time / wall time during a 40-point count (median) | %.4f | < 0.03 %s |\n",
                share, share < 0.03 ? "met" : "MISSED");
    std::printf("| values shown per count (fewest) | %d | 41 %s |\n", valuesMin,
                valuesMin >= 41 ? "met" : "MISSED");
    std::printf("| step length (new value to new value), ms: min / median / max of %zu | %.1f / "
                "%.1f / %.1f | "
                "105 to 125 %s |\n",
                steps.size(), stepMin, Median(steps), stepMax,
                (stepMin >= 105 && stepMax <= 125) ? "met" : "MISSED");
    if (!paints.empty())
        std::printf(
            "| new values painted, ms apart: min / median / max of %zu | %.1f / %.1f / %.1f "
            "| |\n",
            paints.size(), *std::min_element(paints.begin(), paints.end()), Median(paints),
            *std::max_element(paints.begin(), paints.end()));
    PrintIdle("after start-up", idleStarted);
    if (posed)
        PrintIdle("exercise on screen", idlePosed);
    std::fflush(stdout);
    rmdir(dir);
    // Tearing the window down is not part of the measurement.
    _exit(0);
}
