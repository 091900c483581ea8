// Work done on a thread of its own beside the caller's, for what can go on
// while the caller writes and waits for the disk.
#pragma once

#include <pthread.h>

#include <functional>
#include <optional>

struct SideThread {
    std::function<int()> work;
    pthread_t thread;
    bool running = false;
    std::optional<int> result;
};

// Starts the work beside the caller, on another CPU than the caller's: a
// new thread otherwise often shares the caller's until the scheduler moves
// one of the two, milliseconds later. Where no thread starts, the work is
// done when its result is first asked for. side stays where it is until
// then.
void StartBeside(SideThread* side, std::function<int()> work);

// The work's result: the first time, once it has ended (or been done).
int ResultOf(SideThread* side);
