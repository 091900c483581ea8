/*
 * Runs one job on a pthread: StartBeside launches it and ResultOf joins it, so the result is read
 * only once the thread has ended.
 */
#include "design/side_thread.h"

#include <sched.h>

#include <utility>

namespace {

void* Run(void* side) {
    SideThread* s = static_cast<SideThread*>(side);
    s->result = s->work();
    return nullptr;
}

}  // namespace

void StartBeside(SideThread* side, std::function<int()> work) {
    side->work = std::move(work);
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return;
    cpu_set_t others;
    const int cpu = sched_getcpu();
    if (cpu >= 0 && sched_getaffinity(0, sizeof others, &others) == 0) {
        CPU_CLR(cpu, &others);
        // With a single allowed CPU the set is now empty, so the attribute keeps its default
        // affinity.
        if (CPU_COUNT(&others) > 0) pthread_attr_setaffinity_np(&attr, sizeof others, &others);
    }
    side->running = pthread_create(&side->thread, &attr, Run, side) == 0;
    pthread_attr_destroy(&attr);
}

int ResultOf(SideThread* side) {
    if (side->running) {
        pthread_join(side->thread, nullptr);
        side->running = false;
    }
    // Still empty if no thread started; later calls return the stored value.
    if (!side->result) side->result = side->work();
    return *side->result;
}
