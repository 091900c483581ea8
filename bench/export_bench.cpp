// Time of one export of the default cutting layout, including the atomic
// replace of the file, with and without the flush to disk; and of the
// start box with finger joints and a kerf, from its design to the file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "dxf/layout_dxf.h"
#include "fileio/atomic_file.h"
#include "layout/assembly_check.h"
#include "layout/clean_path.h"
#include "layout/corner_relief.h"
#include "layout/jointed_layout.h"
#include "panel/box_dxf.h"
#include "state/state.h"

namespace {

// Runs in a fresh directory, so earlier files do not count.
class InScratchDirectory {
  public:
    InScratchDirectory() {
        char pattern[] = "/tmp/jointara-bench-XXXXXX";
        dir_ = mkdtemp(pattern);
        if (chdir(dir_.c_str()) != 0) std::abort();
        ResetViewState();
        ComputePanelSizes();
    }
    ~InScratchDirectory() {
        if (chdir("/tmp") == 0) std::system(("rm -rf '" + dir_ + "'").c_str());
    }

  private:
    std::string dir_;
};

void BM_ExportFlushedToDisk(benchmark::State& state) {
    InScratchDirectory scratch;
    for (auto _ : state) WriteBoxDxf();
}
BENCHMARK(BM_ExportFlushedToDisk)->Unit(benchmark::kMicrosecond);

void BM_ExportWithoutFlush(benchmark::State& state) {
    InScratchDirectory scratch;
    AtomicWriteOptions unflushed;
    unflushed.flush_to_disk = false;
    for (auto _ : state) {
        const Layout layout = CurrentPlainLayout();
        const int error = WriteFileAtomically(
            kBoxDxfFileName, [&](FILE* out) { WritePlainLayoutDxf(out, layout); }, unflushed);
        if (error) state.SkipWithError("export failed");
    }
}
BENCHMARK(BM_ExportWithoutFlush)->Unit(benchmark::kMicrosecond);

// The start box jointed as jointara-export --joints finger --kerf 0.01 makes it.
const BoxDesign kJointedBox = {5, 10, 4, 0.25, 0.5, false};
constexpr double kJointedKerf = 0.01;

// The largest box in the thinnest material, about 2,900 fingers, on a sheet
// that holds its rows; and a shop-sized box in mm.
const BoxDesign kLargestBox = {48, 48, 48, 0.05, 0.1, false};
constexpr double kLargestKerf = 0.01;
const BoxDesign kShopBox = {1200, 600, 600, 1.27, 2, false};
constexpr double kShopKerf = 0.2;

struct JointedCase {
    BoxDesign box;
    double kerf, sheet;
};
const JointedCase kJointedCases[] = {
    {kJointedBox, kJointedKerf, 12}, {kLargestBox, kLargestKerf, 200}, {kShopBox, kShopKerf, 5000}};

Layout JointedLayout(benchmark::State& state, const JointedCase& c = kJointedCases[0]) {
    Layout layout;
    std::vector<BoxEdge> edges;
    std::string message;
    if (LayOutJointedBox(c.box, c.kerf, c.sheet, c.sheet, &layout, &edges, &message) != kJointedOk)
        state.SkipWithError(message.c_str());
    return layout;
}

// Panels, kerf, rows and the assembly check; range(0) picks the box.
void BM_JointedLayoutAndCheck(benchmark::State& state) {
    const JointedCase& c = kJointedCases[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(JointedLayout(state, c));
}
BENCHMARK(BM_JointedLayoutAndCheck)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The assembly check alone, of the parts of any number against the box's
// solid, on the layout as the files hold it, as the exporter runs it.
void BM_PartsFillCheck(benchmark::State& state) {
    const JointedCase& c = kJointedCases[state.range(0)];
    const std::vector<Part> parts = LaidOutParts(JointedLayout(state, c));
    std::string problem;
    for (auto _ : state)
        if (!CheckPartsFillSolid(AsWritten(parts), c.box.thickness, c.kerf, BoxShellSolid(c.box),
                                 kWrittenTolerance, &problem))
            state.SkipWithError(problem.c_str());
}
BENCHMARK(BM_PartsFillCheck)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The clean-path test of every part's outline alone, which the check runs
// on each part before it stands it in the box.
void BM_CleanPaths(benchmark::State& state) {
    const JointedCase& c = kJointedCases[state.range(0)];
    const std::vector<Part> parts = AsWritten(LaidOutParts(JointedLayout(state, c)));
    std::string problem;
    for (auto _ : state)
        for (const Part& part : parts)
            if (!IsCleanPath(OuterOutline(part), kWrittenTolerance, &problem))
                state.SkipWithError(problem.c_str());
}
BENCHMARK(BM_CleanPaths)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The check of the reliefs alone, of the parts as the file holds them: the
// floor's box with dogbones, 1200 x 600 x 600 mm in 6.35 mm stock with 2 mm
// fingers and a 1 mm tool, over 9,000 reliefs.
void BM_ReliefCheck(benchmark::State& state) {
    const JointedCase c = {{1200, 600, 600, 6.35, 2, false}, 0, 5000};
    Layout layout = JointedLayout(state, c);
    constexpr double kTool = 1;
    std::string problem;
    if (!RelieveLayout(&layout, kTool, &problem)) state.SkipWithError(problem.c_str());
    for (auto _ : state)
        for (const PlacedPart& placed : layout.parts)
            if (!CheckWrittenReliefs(placed.part, kTool, &problem))
                state.SkipWithError(problem.c_str());
}
BENCHMARK(BM_ReliefCheck)->Unit(benchmark::kMicrosecond);

// range(0) copies of the start box, each standing in a box of its own one
// unit beside the last: the check's cost grows with the parts, no faster.
void BM_PartsFillCheckOfCopies(benchmark::State& state) {
    const JointedCase& c = kJointedCases[0];
    const std::vector<Part> one = LaidOutParts(JointedLayout(state, c));
    std::vector<Part> parts;
    Solid solid;
    for (int copy = 0; copy < state.range(0); ++copy) {
        const double shift = copy * (c.box.width + 1);
        for (Part part : one) {
            part.placement.origin[0] += shift;
            parts.push_back(part);
        }
        for (Block b : BoxShellSolid(c.box)) {
            b.lo[0] += shift;
            b.hi[0] += shift;
            solid.push_back(b);
        }
    }
    std::string problem;
    for (auto _ : state)
        if (!CheckPartsFillSolid(AsWritten(parts), c.box.thickness, c.kerf, solid,
                                 kWrittenTolerance, &problem))
            state.SkipWithError(problem.c_str());
}
BENCHMARK(BM_PartsFillCheckOfCopies)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_JointedExportWithoutFlush(benchmark::State& state) {
    const JointedCase& c = kJointedCases[state.range(0)];
    InScratchDirectory scratch;
    AtomicWriteOptions unflushed;
    unflushed.flush_to_disk = false;
    for (auto _ : state) {
        const Layout layout = JointedLayout(state, c);
        const int error = WriteFileAtomically(
            kBoxDxfFileName, [&](FILE* out) { WriteLayeredLayoutDxf(out, layout, 0); }, unflushed);
        if (error) state.SkipWithError("export failed");
    }
}
BENCHMARK(BM_JointedExportWithoutFlush)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The 3 x 3 tray of the whole-process figure, 200 x 50 x 150 mm in 3 mm:
// its shell and dividers cut with their slots, laid out in rows and checked
// against the shell and the dividers' slabs.
void BM_DividedTrayLayoutAndCheck(benchmark::State& state) {
    BoxDesign tray = {200, 50, 150, 3, 6, true};
    // Compartments of 46.25 across the width, 33.75 across the depth.
    tray.dividers = {{49.25, 98.5, 147.75}, {36.75, 73.5, 110.25}, 50};
    Layout layout;
    std::vector<BoxEdge> edges;
    std::string message;
    for (auto _ : state)
        if (LayOutJointedBox(tray, 0.1, 600, 300, &layout, &edges, &message) != kJointedOk)
            state.SkipWithError(message.c_str());
}
BENCHMARK(BM_DividedTrayLayoutAndCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
