#include "fileio/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The named temporaries of the writes in progress, for the signal
// handlers: each slot's name in its directory. A set of files is written
// one inside the other, each with its own slot. The name is complete
// before the slot's flag says so.
constexpr int kMostPending = 1024;
char PendingTemporary[kMostPending][sizeof kTemporaryPrefix + kTemporaryRandomChars];
volatile sig_atomic_t PendingDirectory[kMostPending];
volatile sig_atomic_t TemporaryPending[kMostPending];

// The slot the name now holds, or -1 when none is free.
int SetPending(int dir, const std::string& name) {
    if (name.size() >= sizeof PendingTemporary[0]) return -1;
    for (int slot = 0; slot < kMostPending; ++slot) {
        if (TemporaryPending[slot]) continue;
        memcpy(PendingTemporary[slot], name.c_str(), name.size() + 1);
        PendingDirectory[slot] = dir;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        TemporaryPending[slot] = 1;
        return slot;
    }
    return -1;
}

void ClearPending(int* slot) {
    if (*slot < 0) return;
    TemporaryPending[*slot] = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    *slot = -1;
}

void RemovePendingAndEnd(int signal_number) {
    for (int slot = 0; slot < kMostPending; ++slot)
        if (TemporaryPending[slot]) unlinkat(PendingDirectory[slot], PendingTemporary[slot], 0);
    raise(signal_number);  // the handler was reset: ends as it would have
}

std::string DirectoryOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A renamed file is only durable once its directory entry is. The
// directory is opened for reading here, as a sync needs, since the write
// itself needs only to search and change it.
void SyncDirectory(int dir, const AtomicWriteOptions& options) {
    const int fd = openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    options.sync(fd);
    close(fd);
}

// What a plain fopen would have given a new file.
mode_t DefaultMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

std::string TemporaryName() {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char random[kTemporaryRandomChars];
    if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        unsigned long seed = now.tv_nsec ^ (static_cast<unsigned long>(getpid()) << 16);
        for (unsigned char& r : random) r = static_cast<unsigned char>(seed >>= 5);
    }
    std::string name = kTemporaryPrefix;
    for (unsigned char r : random) name += kChars[r % (sizeof kChars - 1)];
    return name;
}

constexpr int kNameAttempts = 100;  // of a random name that is already taken

// Where the write goes, found before anything is created.
struct Target {
    std::string path;  // the name given, or where its links end
    bool exists = false;
    bool write_through = false;  // exists and is not a regular file
    struct stat info;
};

int FindTarget(const char* path, Target* target) {
    struct stat info;
    if (stat(path, &info) != 0) {
        if (errno != ENOENT) return errno;
        struct stat link;
        // A link to nothing: making its target could put a file anywhere.
        if (lstat(path, &link) == 0) return ENOENT;
        target->path = path;
        return 0;
    }
    if (S_ISDIR(info.st_mode)) return EISDIR;
    target->exists = true;
    target->info = info;
    target->path = path;
    if (!S_ISREG(info.st_mode)) {
        target->write_through = true;
        return 0;
    }
    // Replacing needs only the directory; the file's own permissions say
    // whether this user may change it, and an open for writing asks them.
    const int probe = open(path, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (probe < 0) return errno;
    close(probe);
    struct stat link;
    if (lstat(path, &link) == 0 && S_ISLNK(link.st_mode)) {
        char* real = realpath(path, nullptr);
        if (!real) return errno;
        target->path = real;
        free(real);
    }
    return 0;
}

// The stream's error flag is sticky, so one check covers every write.
int WriteStream(FILE* out, const std::function<void(FILE*)>& write) {
    errno = 0;
    write(out);
    if (ferror(out) || fflush(out) != 0) return errno ? errno : EIO;
    return 0;
}

int CloseStream(FILE* out, int error) {
    errno = 0;
    if (fclose(out) != 0 && !error) return errno ? errno : EIO;
    return error;
}

int WriteThrough(const Target& target, const std::function<void(FILE*)>& write) {
    const int fd = open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    FILE* out = fdopen(fd, "w");
    if (!out) {
        const int error = errno;
        close(fd);
        return error;
    }
    return CloseStream(out, WriteStream(out, write));
}

// Makes the pipe hold size bytes beside what its reader has not taken yet,
// counting each unread byte as a page of its own (the pipe keeps each write
// in pages), or says it cannot (EAGAIN).
int MakeRoom(int fd, size_t size) {
    const long page = sysconf(_SC_PAGESIZE);
    int unread = 0;
    const int capacity = fcntl(fd, F_GETPIPE_SZ);
    if (capacity < 0 || ioctl(fd, FIONREAD, &unread) != 0) return errno;
    const long pages = capacity / page;
    const long taken = unread < pages ? unread : pages;
    const long needed = static_cast<long>((size + page - 1) / page);
    if (pages - taken >= needed) return 0;
    if (needed + taken > INT_MAX / page) return EAGAIN;
    if (fcntl(fd, F_SETPIPE_SZ, static_cast<int>((needed + taken) * page)) < 0) return EAGAIN;
    return 0;
}

// The document at once or not at all into a FIFO that has a reader, never
// waiting: a reader that goes away meanwhile fails the write (EPIPE), it
// does not end the process.
int WriteIntoFifoAtOnce(const Target& target, const std::function<void(FILE*)>& write) {
    const int fd = open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;  // ENXIO: nobody reads
    char* text = nullptr;
    size_t size = 0;
    FILE* memory = open_memstream(&text, &size);
    int error = memory ? CloseStream(memory, WriteStream(memory, write)) : errno;
    if (!error) error = MakeRoom(fd, size);
    if (!error) {
        sigset_t pipe_signal, saved;
        sigemptyset(&pipe_signal);
        sigaddset(&pipe_signal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_signal, &saved);
        const ssize_t written = ::write(fd, text, size);
        if (written < 0)
            error = errno;
        else if (static_cast<size_t>(written) != size)
            error = EAGAIN;
        if (error == EPIPE) {
            const timespec now = {0, 0};
            sigtimedwait(&pipe_signal, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &saved, nullptr);
    }
    free(text);
    close(fd);
    return error;
}

// A file without a name in dir, if the file system makes one and /proc can
// give it a name later; else -1.
int OpenUnnamed(int dir) {
    const int fd = openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (access(("/proc/self/fd/" + std::to_string(fd)).c_str(), F_OK) == 0) return fd;
    close(fd);
    return -1;
}

int OpenNamed(int dir, std::string* temp, int* slot) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        *temp = TemporaryName();
        *slot = SetPending(dir, *temp);
        const int fd = openat(dir, temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        ClearPending(slot);
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

// Gives the unnamed file fd a name in dir: the target's own when there is
// none yet, else a temporary one to rename.
int NameUnnamed(int fd, const Target& target, int dir, const std::string& name, std::string* temp,
                int* slot) {
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    if (!target.exists) {
        if (linkat(AT_FDCWD, proc.c_str(), dir, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
        if (errno != EEXIST) return errno;  // made meanwhile: replace it like any other
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        *temp = TemporaryName();
        *slot = SetPending(dir, *temp);
        if (linkat(AT_FDCWD, proc.c_str(), dir, temp->c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
        ClearPending(slot);
        temp->clear();
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

// The earlier file's owner and group where this user may give them, then
// its mode (a change of owner can clear the set-id bits).
void TakeOverAttributes(int fd, const Target& target) {
    if (!target.exists) {
        fchmod(fd, DefaultMode());
        return;
    }
    if (fchown(fd, target.info.st_uid, target.info.st_gid) != 0)
        (void)!fchown(fd, static_cast<uid_t>(-1), target.info.st_gid);
    fchmod(fd, target.info.st_mode & 07777);
}

int ReplaceIn(int dir, const Target& target, const std::function<void(FILE*)>& write,
              const AtomicWriteOptions& options) {
    const std::string name = NameOf(target.path);
    std::string temp;  // the temporary's name in dir, while it has one
    int slot = -1;     // and its slot for the signal handlers
    int fd = options.unnamed_temporary ? OpenUnnamed(dir) : -1;
    const bool unnamed = fd >= 0;
    if (!unnamed) fd = OpenNamed(dir, &temp, &slot);
    if (fd < 0) return errno;
    TakeOverAttributes(fd, target);

    FILE* out = fdopen(fd, "w");
    if (!out) {
        const int error = errno;
        close(fd);
        if (!temp.empty()) unlinkat(dir, temp.c_str(), 0);
        ClearPending(&slot);
        return error;
    }
    int error = WriteStream(out, write);
    if (!error && options.flush_to_disk && options.sync(fd) != 0) error = errno;
    if (!error && options.ready && !options.ready()) error = ECANCELED;
    // A file without a name is closed once it has its final one, so that a
    // kill finds its temporary name for as short a time as can be.
    if (!unnamed) error = CloseStream(out, error);
    if (!error && unnamed) error = NameUnnamed(fd, target, dir, name, &temp, &slot);
    if (!error && !temp.empty() && renameat(dir, temp.c_str(), dir, name.c_str()) != 0)
        error = errno;
    if (unnamed) error = CloseStream(out, error);
    if (error && !temp.empty()) unlinkat(dir, temp.c_str(), 0);
    ClearPending(&slot);
    if (!error && options.flush_to_disk) SyncDirectory(dir, options);
    return error;
}

int Replace(const Target& target, const std::function<void(FILE*)>& write,
            const AtomicWriteOptions& options) {
    const int dir = open(DirectoryOf(target.path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return errno;
    const int error = ReplaceIn(dir, target, write, options);
    close(dir);
    return error;
}

}  // namespace

int WriteFileAtomically(const char* path, const std::function<void(FILE*)>& write,
                        const AtomicWriteOptions& options) {
    Target target;
    if (const int error = FindTarget(path, &target)) return error;
    if (target.write_through && options.ready && !options.ready()) return ECANCELED;
    if (target.write_through && !options.may_wait && S_ISFIFO(target.info.st_mode))
        return WriteIntoFifoAtOnce(target, write);
    if (target.write_through) return WriteThrough(target, write);
    return Replace(target, write, options);
}

void RemoveTemporaryOnSignals() {
    for (const int signal_number : {SIGINT, SIGTERM}) {
        struct sigaction action;
        if (sigaction(signal_number, nullptr, &action) != 0 || action.sa_handler == SIG_IGN)
            continue;
        memset(&action, 0, sizeof action);
        action.sa_handler = RemovePendingAndEnd;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(signal_number, &action, nullptr);
    }
}
