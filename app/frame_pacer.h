// Paces the idle loop to a steady frame rate, so the auto-rotation turns at
// the same speed on every machine and an idle program costs little CPU.
#pragma once

constexpr double kFramePeriod = 1.0 / 60.0;  // seconds between idle steps

extern double NextFrameDue;  // steady-clock seconds; 0 means at once

// Whether an idle step is due at `now`; if so, schedules the next one. After
// a stall the schedule restarts from now instead of catching up in a burst.
bool TakeFrameIfDue(double now);

// How long until the next idle step is due; 0 when it already is.
double SecondsUntilFrameDue(double now);

// Seconds on a monotonic clock.
double MonotonicSeconds();
