// Writing a file whole or not at all. A regular file (or where its links
// end) is replaced by a complete, flushed temporary file in its own
// directory, keeping its mode and, where this user may, its owner and group;
// on failure it is left as it was. Anything else that exists there (a
// device, a FIFO, a terminal) is written into as it is, since it cannot be
// replaced.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <functional>

struct AtomicWriteOptions {
    // Sync the data before the rename and the directory after it; only a
    // benchmark turns it off.
    bool flush_to_disk = true;
    // How a sync is made, on the file and then on its directory: fsync,
    // or what a test puts in its place to see the calls.
    std::function<int(int fd)> sync = fsync;
    // Write into a file without a name (O_TMPFILE) where the file system
    // allows it, so a killed write leaves nothing behind; off, the named
    // temporary that serves otherwise is used (the tests try both).
    bool unnamed_temporary = true;
    // A FIFO is written into as a Unix tool writes: waiting for a reader,
    // and for room. Off (the GUI, which must never hang on its export), a
    // FIFO without a reader fails with ENXIO, and one without room for the
    // whole document (after making the pipe larger) with EAGAIN, writing
    // nothing.
    bool may_wait = true;
    // Asked before the document can show at the target: a file that
    // replaces it once its data is written (and synced), before it is
    // named; into what is written into as it is, before anything is
    // written. False leaves everything as it was and the write fails with
    // ECANCELED: the caller may check the document while it is written.
    std::function<bool()> ready;
};

// Returns 0 on success, otherwise the errno of the first step that failed.
// The temporary is made and renamed relative to the target's directory, so
// a target path as long as a path may be is written as any other.
// Refuses (EACCES, EROFS, ...) a file that an open for writing would refuse
// this user, a directory (EISDIR) and a link that leads nowhere (ENOENT).
int WriteFileAtomically(const char* path, const std::function<void(FILE*)>& write,
                        const AtomicWriteOptions& options = AtomicWriteOptions());

// The name a temporary file gets in the target's directory: this prefix and
// six random characters, whatever the target is called.
constexpr char kTemporaryPrefix[] = ".jointara-";
constexpr int kTemporaryRandomChars = 6;

// Makes SIGINT and SIGTERM remove the named temporary of a write in
// progress before the process ends by the signal as it would have. Signals
// the process ignores stay ignored.
void RemoveTemporaryOnSignals();
