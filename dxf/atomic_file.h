// Writing a file whole or not at all: the content goes to a temporary file
// beside the target, every write is checked, and only a complete, flushed
// file is renamed over the target. On failure the target is left as it was.
#pragma once

#include <cstdio>
#include <functional>

// Returns 0 on success, otherwise the errno of the first step that failed.
// flush_to_disk also syncs the data before the rename; only a benchmark
// turns it off.
int WriteFileAtomically(const char* path, const std::function<void(FILE*)>& write,
                        bool flush_to_disk = true);
