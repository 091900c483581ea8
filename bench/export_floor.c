/* The floor of jointara-export: the least a program can do to leave the
 * exporter's file on disk as the exporter does. It writes the very bytes
 * the exporter wrote for a case (kept in this program's read-only data,
 * bench/CMakeLists.txt puts them there), making the same calls as the
 * atomic writer (fileio/atomic_file.cpp) does for a regular file or a new
 * one: the target looked up and probed, an unnamed temporary in its
 * directory given the target's mode, the data written and synced, the file
 * linked under a temporary name and renamed over the target (or linked as
 * the target when it is new), the directory synced; and, as the exporter
 * does at start, SIGINT and SIGTERM set to remove a named temporary. It
 * computes nothing, reads nothing and writes the data in one call.
 *
 *   export_floor --cases        prints the names of the cases it holds
 *   export_floor CASE FILE      writes the exporter's file of CASE to FILE
 */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "export_floor_cases.h"

static const char kTemporaryPrefix[] = ".jointara-";
enum { kRandomChars = 6 };

/* The named temporary, for the signal handlers, as the exporter keeps it. */
static char pending_name[sizeof kTemporaryPrefix + kRandomChars];
static volatile sig_atomic_t pending_dir = -1;
static volatile sig_atomic_t pending = 0;

static void RemovePendingAndEnd(int signal_number) {
    if (pending) unlinkat(pending_dir, pending_name, 0);
    raise(signal_number);
}

static void RemoveTemporaryOnSignals(void) {
    const int signals[] = {SIGINT, SIGTERM};
    for (size_t i = 0; i < sizeof signals / sizeof signals[0]; ++i) {
        struct sigaction action;
        if (sigaction(signals[i], NULL, &action) != 0 || action.sa_handler == SIG_IGN) continue;
        memset(&action, 0, sizeof action);
        action.sa_handler = RemovePendingAndEnd;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(signals[i], &action, NULL);
    }
}

static int Fail(const char* what) {
    fprintf(stderr, "export_floor: %s: %s\n", what, strerror(errno));
    return 1;
}

static int WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        data += written;
        size -= (size_t)written;
    }
    return 0;
}

static void TemporaryName(char name[sizeof pending_name]) {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char random[kRandomChars] = {0};
    if (getrandom(random, sizeof random, GRND_NONBLOCK) != (ssize_t)sizeof random) abort();
    memcpy(name, kTemporaryPrefix, sizeof kTemporaryPrefix - 1);
    for (int i = 0; i < kRandomChars; ++i)
        name[sizeof kTemporaryPrefix - 1 + i] = kChars[random[i] % (sizeof kChars - 1)];
    name[sizeof kTemporaryPrefix - 1 + kRandomChars] = '\0';
}

/* FILE is a plain name in the current directory or a path; it must be a
 * regular file or not exist (the benchmark gives nothing else). */
static int WriteFloor(const char* path, const char* data, size_t size) {
    struct stat info;
    const int exists = stat(path, &info) == 0;
    if (!exists) {
        struct stat link;
        if (errno != ENOENT || lstat(path, &link) == 0) return Fail(path);
    } else {
        if (!S_ISREG(info.st_mode)) return Fail(path);
        const int probe = open(path, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (probe < 0) return Fail(path);
        close(probe);
        struct stat link;
        if (lstat(path, &link) != 0 || S_ISLNK(link.st_mode)) return Fail(path);
    }

    const char* slash = strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    char dir_path[PATH_MAX] = ".";
    if (slash)
        snprintf(dir_path, sizeof dir_path, "%.*s", (int)(slash - path + (slash == path)), path);
    const int dir = open(dir_path, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return Fail(dir_path);
    const int fd = openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return Fail("O_TMPFILE");
    char proc[32];
    snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    if (access(proc, F_OK) != 0) return Fail(proc);
    if (exists) {
        if (fchown(fd, info.st_uid, info.st_gid) != 0) (void)!fchown(fd, (uid_t)-1, info.st_gid);
        fchmod(fd, info.st_mode & 07777);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }

    if (WriteAll(fd, data, size) != 0) return Fail("write");
    if (fsync(fd) != 0) return Fail("fsync");
    if (!exists) {
        if (linkat(AT_FDCWD, proc, dir, name, AT_SYMLINK_FOLLOW) != 0) return Fail("linkat");
    } else {
        TemporaryName(pending_name);
        pending_dir = dir;
        pending = 1;
        if (linkat(AT_FDCWD, proc, dir, pending_name, AT_SYMLINK_FOLLOW) != 0)
            return Fail("linkat");
        if (renameat(dir, pending_name, dir, name) != 0) return Fail("renameat");
        pending = 0;
    }
    if (close(fd) != 0) return Fail("close");
    const int dir_fd = openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd >= 0) {
        fsync(dir_fd);
        close(dir_fd);
    }
    close(dir);
    return 0;
}

int main(int argc, char** argv) {
    RemoveTemporaryOnSignals();
    if (argc == 2 && strcmp(argv[1], "--cases") == 0) {
        for (int i = 0; i < kFloorCaseCount; ++i) printf("%s\n", kFloorCases[i].name);
        return 0;
    }
    if (argc != 3) {
        fprintf(stderr, "usage: export_floor --cases | CASE FILE\n");
        return 2;
    }
    for (int i = 0; i < kFloorCaseCount; ++i)
        if (strcmp(argv[1], kFloorCases[i].name) == 0)
            return WriteFloor(argv[2], kFloorCases[i].bytes,
                              (size_t)(kFloorCases[i].end - kFloorCases[i].bytes));
    fprintf(stderr, "export_floor: no case %s\n", argv[1]);
    return 2;
}
