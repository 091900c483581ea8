/*
 * TakeFrameIfDue moves one shared due time on, and SecondsUntilFrameDue only reads it.
 */
#include "app/frame_pacer.h"

#include <chrono>

double NextFrameDue = 0.0;

bool TakeFrameIfDue(double now) {
    if (now < NextFrameDue) return false;
    // Counted from the due time, so small delays do not add up.
    NextFrameDue += kFramePeriod;
    if (NextFrameDue <= now) NextFrameDue = now + kFramePeriod;
    return true;
}

double SecondsUntilFrameDue(double now) {
    return now < NextFrameDue ? NextFrameDue - now : 0.0;
}

double MonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
