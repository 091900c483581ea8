// CPU time of one frame of the preview at 400 x 400, unpaced, counting every
// thread of the process (the software renderer draws on several); and the
// wall time of an idle pass that finds no step due.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include "app/frame_pacer.h"
#include "app/lifecycle.h"
#include "app/state.h"
#include "design/option_table.h"
#include "preview/preview.h"
#include "preview/solid_panels_gl.h"
#include "preview/solid_view.h"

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

// The same frame with finger-jointed panels, replayed from their list.
void BM_DisplayJointedFrame(benchmark::State& state) {
    OpenWindowOnce();
    SolidView = DefaultOptions(nullptr);
    SolidView.joints.joints = kJointsFinger;
    for (auto _ : state) {
        Display();
        glFinish();
        ViewAngleY = WrapAngle(ViewAngleY + 0.1f);
    }
    SolidView = DefaultOptions(nullptr);
    RefreshSolidPanels();
}
BENCHMARK(BM_DisplayJointedFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// What a spinner change costs before the next frame: the largest box in the
// thinnest material, with the most fingers, divided, extruded and compiled
// anew.
void BM_RebuildLargestJointedBox(benchmark::State& state) {
    OpenWindowOnce();
    SolidView = DefaultOptions(nullptr);
    SolidView.joints.joints = kJointsFinger;
    BoxWidth = BoxHeight = BoxDepth = 48.0f;
    Thickness = 0.05f;
    float width = BoxWidth;
    for (auto _ : state) {
        width = width == 48.0f ? 47.5f : 48.0f;  // a new width each time
        BoxWidth = width;
        RefreshSolidPanels();
        glFinish();
    }
    SolidView = DefaultOptions(nullptr);
    RefreshSolidPanels();
}
BENCHMARK(BM_RebuildLargestJointedBox)->Unit(benchmark::kMillisecond);

// Right after a due step, the next idle pass waits for input or for the
// next step: about one frame period without input, never much longer.
void BM_IdlePassBetweenSteps(benchmark::State& state) {
    OpenWindowOnce();
    for (auto _ : state) {
        state.PauseTiming();
        NextFrameDue = 0.0;
        IdleStep();           // due: takes the step and schedules the next
        glutMainLoopEvent();  // draws it; no event is left to cut the wait short
        state.ResumeTiming();
        IdleStep();  // not due: waits
    }
}
BENCHMARK(BM_IdlePassBetweenSteps)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
