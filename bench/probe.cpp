// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Linked into both start-up programs (the real one and the reference): when
// MESSWIRBEL_PROBE is set, it watches for the first paint of a top-level
// window, prints what it measured on one line and ends the process.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "probe_util.h"

namespace {

class StartupProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (showNs_ == 0 && event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            showNs_ = BootNs();
        if (paintNs_ == 0 && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            paintNs_ = BootNs();
            hwmPaintKb_ = StatusKb("VmHWM:");
            window_ = static_cast<QWidget*>(watched);
            // The children are painted and the window flushed after this
            // event; the loop going idle again marks the end of it all.
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                    this, [this] { Report(); });
        }
        return QObject::eventFilter(watched, event);
    }

public:
    std::int64_t appNs_ = BootNs(); // made right after the application object

private:
    void Report() {
        const std::int64_t readyNs = BootNs();
        const long hwmReadyKb = StatusKb("VmHWM:");
        const long rssReadyKb = StatusKb("VmRSS:");
        const auto widgets = window_ ? window_->findChildren<QWidget*>().size() : -1;
        const QSize size = window_ ? window_->size() : QSize();
        const char* spawn = std::getenv("MESSWIRBEL_PROBE_SPAWN_NS");
        std::printf("paint_ns=%lld ready_ns=%lld spawn_ns=%s start_ns=%lld hwm_paint_kb=%ld "
                    "hwm_ready_kb=%ld rss_ready_kb=%ld widgets=%lld width=%d height=%d app_ns=%lld "
                    "show_ns=%lld\n",
                    static_cast<long long>(paintNs_), static_cast<long long>(readyNs),
                    spawn ? spawn : "0", static_cast<long long>(KernelStartNs()), hwmPaintKb_,
                    hwmReadyKb, rssReadyKb, static_cast<long long>(widgets), size.width(),
                    size.height(), static_cast<long long>(appNs_), static_cast<long long>(showNs_));
        std::fflush(stdout);
        // Tearing the program down is not part of the measurement.
        _exit(0);
    }

    std::int64_t showNs_ = 0;
    std::int64_t paintNs_ = 0;
    long hwmPaintKb_ = 0;
    QPointer<QWidget> window_;
};

void InstallProbe() {
    if (std::getenv("MESSWIRBEL_PROBE") == nullptr)
        return;
    QCoreApplication::instance()->installEventFilter(
        new StartupProbe(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
