// CPU time of one frame of the preview at 400 x 400, unpaced, counting every
// thread of the process (the software renderer draws on several).
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include "app/lifecycle.h"
#include "app/state.h"
#include "preview/preview.h"

namespace {

void OpenWindowOnce() {
    static bool open = false;
    if (open) return;
    int argc = 1;
    char name[] = "frame_bench";
    char* argv[] = {name, nullptr};
    OpenPreview(&argc, argv);
    open = true;
}

void BM_DisplayDefaultFrame(benchmark::State& state) {
    OpenWindowOnce();
    for (auto _ : state) {
        Display();
        glFinish();
        ViewAngleY = WrapAngle(ViewAngleY + 0.1f);  // a new view each time, as when turning
    }
}
BENCHMARK(BM_DisplayDefaultFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
