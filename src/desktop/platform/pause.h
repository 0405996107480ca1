// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Pauses that keep the window alive: pending events are processed while the
// pause runs, without keeping a processor core busy.

#include <cstdint>

class QObject;

namespace platform {

// Processes all pending window events once.
void ProcessMessages();

// Waits n and a half hundredths of a second on a monotonic clock (setting the wall clock
// does not change the pause), processing events meanwhile; events are
// processed at least once, also for n = 0.
//
// Returns true when the caller may go on; false when the application is
// quitting (then it returns at once, also when the quit comes during the
// pause), or when `guard` was given and has been destroyed meanwhile. While
// the pause runs, a click may close and delete the window that called it, so
// a window method must not touch its members after a false:
//     if (!WaitTicks(10, this)) return;
// Without an application object there is nothing to wait in: false.
bool WaitTicks(std::uint16_t n, const QObject* guard = nullptr);

// Tests run the pause at a scale of 0 (no waiting, events still processed).
void SetWaitScale(double scale);
double WaitScale();

} // namespace platform
