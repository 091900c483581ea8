#include "fileio/atomic_file_set.h"

#include <sys/resource.h>

#include <algorithm>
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

// Every file of the set, and its directory, stays open until all are
// written: the soft limit of open files is raised for the set where the
// hard limit allows, and put back after.
constexpr rlim_t kOpenPerFile = 2;
constexpr rlim_t kOpenBeside = 64;  // what the process holds besides

bool RaiseOpenFiles(size_t files, rlimit* was) {
    if (getrlimit(RLIMIT_NOFILE, was) != 0) return false;
    const rlim_t needed = files * kOpenPerFile + kOpenBeside;
    if (was->rlim_cur == RLIM_INFINITY || was->rlim_cur >= needed) return false;
    rlimit raised = *was;
    raised.rlim_cur = was->rlim_max == RLIM_INFINITY ? needed : std::min(needed, was->rlim_max);
    return setrlimit(RLIMIT_NOFILE, &raised) == 0;
}

}  // namespace

int WriteFileSetAtomically(const std::vector<std::string>& paths,
                           const std::function<void(FILE*, size_t)>& write,
                           const AtomicWriteOptions& options, FileSetOutcome* outcome) {
    *outcome = FileSetOutcome();
    outcome->written.assign(paths.size(), false);
    if (paths.empty()) return 0;
    const SetWrite set = {paths, write, options, outcome};
    rlimit was;
    const bool raised = RaiseOpenFiles(paths.size(), &was);
    WriteFrom(set, 0);
    if (raised) setrlimit(RLIMIT_NOFILE, &was);
    return outcome->error;
}
