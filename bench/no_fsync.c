/* Linked into a program ahead of the C library, makes every fsync a no-op
 * that succeeds: the exporter and its floor built alike without their
 * flushes to disk, calls and all, for the benchmark of both without them. */
#include <unistd.h>

int fsync(int fd) {
    (void)fd;
    return 0;
}
