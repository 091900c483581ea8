// Time of one export of the default cutting layout, including the atomic
// replace of the file, with and without the flush to disk; and of the
// start box with finger joints and a kerf, from its design to the file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/state.h"
#include "dxf/box_dxf.h"
#include "dxf/layout_dxf.h"
#include "fileio/atomic_file.h"
#include "layout/jointed_layout.h"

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
constexpr BoxDesign kJointedBox = {5, 10, 4, 0.25, 0.5, false};
constexpr double kJointedKerf = 0.01;

Layout JointedLayout(benchmark::State& state) {
    Layout layout;
    std::vector<BoxEdge> edges;
    std::string message;
    if (LayOutJointedBox(kJointedBox, kJointedKerf, 12, 12, &layout, &edges, &message) !=
        kJointedOk)
        state.SkipWithError(message.c_str());
    return layout;
}

// Panels, kerf, rows and the assembly check.
void BM_JointedLayoutAndCheck(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(JointedLayout(state));
}
BENCHMARK(BM_JointedLayoutAndCheck)->Unit(benchmark::kMicrosecond);

void BM_JointedExportWithoutFlush(benchmark::State& state) {
    InScratchDirectory scratch;
    AtomicWriteOptions unflushed;
    unflushed.flush_to_disk = false;
    for (auto _ : state) {
        const Layout layout = JointedLayout(state);
        const int error = WriteFileAtomically(
            kBoxDxfFileName, [&](FILE* out) { WriteLayeredLayoutDxf(out, layout, 0); },
            unflushed);
        if (error) state.SkipWithError("export failed");
    }
}
BENCHMARK(BM_JointedExportWithoutFlush)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
