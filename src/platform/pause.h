#pragma once
// Pauses that keep the window alive: pending events are processed while the
// pause runs, without keeping a processor core busy.

#include <cstdint>

// Processes all pending window events once.
void ProcessMessages();

// Waits n hundredths of a second on a monotonic clock, processing events
// meanwhile. Returns at once when the application is quitting.
void WaitTicks(std::uint16_t n);

// Tests run the pause at a scale of 0 (no waiting, events still processed).
void SetWaitScale(double scale);
double WaitScale();
