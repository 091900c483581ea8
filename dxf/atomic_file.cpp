#include "dxf/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

static std::string DirectoryOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A renamed file is only durable once its directory entry is.
static void SyncDirectory(const std::string& dir) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// mkstemp creates 0600; the export should get the permissions a plain
// fopen would have given it.
static void ApplyDefaultPermissions(int fd) {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
}

int WriteFileAtomically(const char* path, const std::function<void(FILE*)>& write,
                        bool flush_to_disk) {
    std::string temp = std::string(path) + ".XXXXXX";
    const int fd = mkstemp(&temp[0]);
    if (fd < 0) return errno;
    ApplyDefaultPermissions(fd);

    FILE* out = fdopen(fd, "w");
    if (!out) {
        const int error = errno;
        close(fd);
        unlink(temp.c_str());
        return error;
    }

    errno = 0;
    write(out);
    int error = 0;
    // The stream's error flag is sticky, so one check covers every write.
    if (ferror(out) || fflush(out) != 0) error = errno ? errno : EIO;
    if (!error && flush_to_disk && fsync(fd) != 0) error = errno;
    if (fclose(out) != 0 && !error) error = errno ? errno : EIO;
    if (!error && rename(temp.c_str(), path) != 0) error = errno;

    if (error) {
        unlink(temp.c_str());
        return error;
    }
    if (flush_to_disk) SyncDirectory(DirectoryOf(path));
    return 0;
}
