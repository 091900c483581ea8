// Writing a set of files (a file per sheet) whole or not at all, as far as
// a file system allows: every file is written and synced under no name or
// a temporary one before any takes its own, and a failure before that
// leaves every earlier file as it was.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "fileio/atomic_file.h"

struct FileSetOutcome {
    int error = 0;              // 0, or the errno of the first step that failed
    int failed = -1;            // the file whose step failed, or -1
    std::vector<bool> written;  // per file: it now holds its new content
};

// Writes each path with write(out, index) through WriteFileAtomically.
// The files are named only once all of them are written and synced (and
// options.ready, when given, has said yes), the last first. Should the
// naming of one fail (the rare failure left), the files after it keep
// their new content and those before it are not named: the outcome says
// which. Returns the outcome's error.
int WriteFileSetAtomically(const std::vector<std::string>& paths,
                           const std::function<void(FILE*, size_t)>& write,
                           const AtomicWriteOptions& options, FileSetOutcome* outcome);
