#include "fileio/atomic_file_set.h"

#include <cerrno>

namespace {

struct SetWrite {
    const std::vector<std::string>& paths;
    const std::function<void(FILE*, size_t)>& write;
    const AtomicWriteOptions& options;
    FileSetOutcome* outcome;
};

// File k, whose naming waits on the files after it being written and
// named: each is asked ready only with its data complete and synced, so no
// file is named before every one of them is complete.
int WriteFrom(const SetWrite& set, size_t k) {
    AtomicWriteOptions own = set.options;
    own.ready = [&set, k] {
        if (k + 1 == set.paths.size()) return !set.options.ready || set.options.ready();
        return WriteFrom(set, k + 1) == 0;
    };
    const int error = WriteFileAtomically(
        set.paths[k].c_str(), [&set, k](FILE* out) { set.write(out, k); }, own);
    if (!error) {
        set.outcome->written[k] = true;
    } else if (set.outcome->failed < 0) {
        // The innermost failure comes back first; the files before it
        // only follow it.
        set.outcome->failed = static_cast<int>(k);
        set.outcome->error = error;
    }
    return error;
}

}  // namespace

int WriteFileSetAtomically(const std::vector<std::string>& paths,
                           const std::function<void(FILE*, size_t)>& write,
                           const AtomicWriteOptions& options, FileSetOutcome* outcome) {
    *outcome = FileSetOutcome();
    outcome->written.assign(paths.size(), false);
    if (paths.empty()) return 0;
    const SetWrite set = {paths, write, options, outcome};
    WriteFrom(set, 0);
    return outcome->error;
}
