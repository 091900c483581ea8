#include "fileio/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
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

// The named temporary of the write in progress, for the signal handlers.
// The name is complete before the flag says so.
char PendingTemporary[PATH_MAX];
volatile sig_atomic_t TemporaryPending = 0;

void SetPending(const std::string& name) {
    if (name.size() >= sizeof PendingTemporary) return;
    memcpy(PendingTemporary, name.c_str(), name.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    TemporaryPending = 1;
}

void ClearPending() {
    TemporaryPending = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

void RemovePendingAndEnd(int signal_number) {
    if (TemporaryPending) unlink(PendingTemporary);
    raise(signal_number);  // the handler was reset: ends as it would have
}

std::string DirectoryOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A renamed file is only durable once its directory entry is.
void SyncDirectory(const std::string& dir) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// What a plain fopen would have given a new file.
mode_t DefaultMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

std::string TemporaryName(const std::string& dir) {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char random[kTemporaryRandomChars];
    if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        unsigned long seed = now.tv_nsec ^ (static_cast<unsigned long>(getpid()) << 16);
        for (unsigned char& r : random) r = static_cast<unsigned char>(seed >>= 5);
    }
    std::string name = dir + "/" + kTemporaryPrefix;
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

// A file without a name in dir, if the file system makes one and /proc can
// give it a name later; else -1.
int OpenUnnamed(const std::string& dir) {
    const int fd = open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (access(("/proc/self/fd/" + std::to_string(fd)).c_str(), F_OK) == 0) return fd;
    close(fd);
    return -1;
}

int OpenNamed(const std::string& dir, std::string* temp) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        *temp = TemporaryName(dir);
        SetPending(*temp);
        const int fd = open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        ClearPending();
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

// Gives the unnamed file fd a name: the target's own when there is none
// yet, else a temporary one to rename.
int NameUnnamed(int fd, const Target& target, const std::string& dir, std::string* temp) {
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    if (!target.exists) {
        if (linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, target.path.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return 0;
        if (errno != EEXIST) return errno;  // made meanwhile: replace it like any other
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        *temp = TemporaryName(dir);
        SetPending(*temp);
        if (linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, temp->c_str(), AT_SYMLINK_FOLLOW) == 0)
            return 0;
        ClearPending();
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

int Replace(const Target& target, const std::function<void(FILE*)>& write,
            const AtomicWriteOptions& options) {
    const std::string dir = DirectoryOf(target.path);
    std::string temp;  // the temporary's name, while it has one
    int fd = options.unnamed_temporary ? OpenUnnamed(dir) : -1;
    const bool unnamed = fd >= 0;
    if (!unnamed) fd = OpenNamed(dir, &temp);
    if (fd < 0) return errno;
    TakeOverAttributes(fd, target);

    FILE* out = fdopen(fd, "w");
    if (!out) {
        const int error = errno;
        close(fd);
        if (!temp.empty()) unlink(temp.c_str());
        ClearPending();
        return error;
    }
    int error = WriteStream(out, write);
    if (!error && options.flush_to_disk && fsync(fd) != 0) error = errno;
    // A file without a name is closed once it has its final one, so that a
    // kill finds its temporary name for as short a time as can be.
    if (!unnamed) error = CloseStream(out, error);
    if (!error && unnamed) error = NameUnnamed(fd, target, dir, &temp);
    if (!error && !temp.empty() && rename(temp.c_str(), target.path.c_str()) != 0) error = errno;
    if (unnamed) error = CloseStream(out, error);
    if (error && !temp.empty()) unlink(temp.c_str());
    ClearPending();
    if (!error && options.flush_to_disk) SyncDirectory(dir);
    return error;
}

}  // namespace

int WriteFileAtomically(const char* path, const std::function<void(FILE*)>& write,
                        const AtomicWriteOptions& options) {
    Target target;
    if (const int error = FindTarget(path, &target)) return error;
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
