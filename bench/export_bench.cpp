// Time of one export of the default cutting layout, including the atomic
// replace of the file, with and without the flush to disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/state.h"
#include "dxf/box_dxf.h"
#include "dxf/layout_dxf.h"
#include "fileio/atomic_file.h"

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

}  // namespace

BENCHMARK_MAIN();
