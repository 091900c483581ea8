// CPU time of one frame of the preview at 400 x 400, unpaced, counting every
// thread of the process (the software renderer draws on several); the time
// a change of the box takes to rebuild the jointed solids; and the wall time
// of an idle pass that finds no step due.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include "app/frame_pacer.h"
#include "app/lifecycle.h"
#include "design/option_table.h"
#include "preview/preview.h"
#include "preview/solid_panels_gl.h"
#include "preview/solid_view.h"
#include "state/state.h"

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

// The boxes measured: the start box, and 300 x 200 x 200 mm in 3 mm with
// 3 mm fingers, in inches (the panel's ranges), which draws the same
// triangles as in mm.
enum Box { kStartBox, kLargeBox };
constexpr double kMillimetre = 1 / 25.4;

void SetBox(Box box) {
    BoxWidth = 5.0f;
    BoxHeight = 10.0f;
    BoxDepth = 4.0f;
    Thickness = 0.25f;
    ResetViewState();
    if (box == kLargeBox) {
        BoxWidth = static_cast<float>(300 * kMillimetre);
        BoxHeight = BoxDepth = static_cast<float>(200 * kMillimetre);
        Thickness = static_cast<float>(3 * kMillimetre);
    }
}

void ShowSolids(Box box, bool jointed, bool maker_view) {
    SetBox(box);
    SolidView = DefaultOptions(nullptr);
    SolidView.joints.joints = jointed ? kJointsFinger : kJointsNone;
    if (box == kLargeBox) SolidView.joints.finger = Thickness;  // fingers one thickness wide
    MakerView = maker_view;
}

void EndSolids() {
    SolidView = DefaultOptions(nullptr);
    MakerView = false;
    RefreshSolidPanels();
    SetBox(kStartBox);
}

// One frame after another, each a new view, as when turning.
void Frames(benchmark::State& state) {
    OpenWindowOnce();
    for (auto _ : state) {
        Display();
        glFinish();
        ViewAngleY = WrapAngle(ViewAngleY + 0.1f);
    }
    EndSolids();
}

// Arguments: the box; plain slabs (0), jointed (1), jointed in the maker's
// view (2).
void BM_Display(benchmark::State& state) {
    const Box box = static_cast<Box>(state.range(0));
    SetBox(box);
    if (state.range(1) > 0) ShowSolids(box, true, state.range(1) == 2);
    Frames(state);
}
BENCHMARK(BM_Display)
    ->ArgsProduct({{kStartBox, kLargeBox}, {0, 1, 2}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// What a spinner change costs before the next frame: the parts divided,
// their solids built and compiled anew. Arguments: the box (the start box,
// or the largest in the thinnest material, with the most fingers), and the
// maker's view.
void BM_RebuildJointedBox(benchmark::State& state) {
    OpenWindowOnce();
    const bool largest = state.range(0) == 1;
    ShowSolids(kStartBox, true, state.range(1) == 1);
    if (largest) {
        BoxWidth = BoxHeight = BoxDepth = 48.0f;
        Thickness = 0.05f;
    }
    const float a = BoxWidth, b = BoxWidth - 0.5f;
    for (auto _ : state) {
        BoxWidth = BoxWidth == a ? b : a;  // a new width each time
        RefreshSolidPanels();
        glFinish();
    }
    EndSolids();
}
BENCHMARK(BM_RebuildJointedBox)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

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
