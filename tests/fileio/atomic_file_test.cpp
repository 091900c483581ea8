// The atomic writer on what a target can be: absent, a regular file with its
// own mode and owner, a link, a FIFO or device node (made here, never the
// machine's /dev), a name as long as a name may be; and kills mid-write.
#include "fileio/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace {

constexpr char kDocument[] = "  0\nSECTION\n  0\nEOF\n";
constexpr char kEarlier[] = "an earlier export\n";
constexpr uid_t kNobody = 65534;

void WriteDocument(FILE* out) {
    fputs(kDocument, out);
}

void MakeFile(const std::string& path, const char* text, mode_t mode) {
    FILE* out = fopen(path.c_str(), "w");
    ASSERT_NE(out, nullptr) << path;
    fputs(text, out);
    fclose(out);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

// The names in dir, separated by blanks.
std::string ListFilesIn(const std::string& dir) {
    std::string names;
    DIR* d = opendir(dir.c_str());
    while (dirent* entry = d ? readdir(d) : nullptr) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names += (names.empty() ? "" : " ") + name;
    }
    if (d) closedir(d);
    return names;
}

// The read end of a FIFO, opened first so the writer's open does not wait;
// the document fits the pipe's buffer.
std::string WrittenToFifo(const std::string& fifo, const std::function<int()>& write) {
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    EXPECT_GE(reader, 0) << fifo;
    EXPECT_EQ(write(), 0);
    std::string received;
    char buffer[4096];
    ssize_t got;
    while ((got = read(reader, buffer, sizeof buffer)) > 0) received.append(buffer, got);
    close(reader);
    return received;
}

struct stat StatOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info;
}

// Every test runs with the unnamed temporary and with its named fallback.
class AtomicFile : public InTempDir, public ::testing::WithParamInterface<bool> {
  protected:
    int Write(const std::string& path,
              const std::function<void(FILE*)>& write = WriteDocument) const {
        return WriteFileAtomically(path.c_str(), write, Options());
    }
    AtomicWriteOptions Options() const {
        AtomicWriteOptions options;
        options.unnamed_temporary = GetParam();
        return options;
    }
};

INSTANTIATE_TEST_SUITE_P(Temporaries, AtomicFile, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Unnamed" : "Named";
                         });

TEST_P(AtomicFile, ANewFileGetsWhatAPlainOpenWouldGiveIt) {
    ASSERT_EQ(Write("box.dxf"), 0);
    EXPECT_EQ(ReadFile("box.dxf"), kDocument);
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(StatOf("box.dxf").st_mode & 07777, 0666 & ~mask);
    EXPECT_EQ(CountFilesIn(dir_), 1) << "a temporary was left";
}

TEST_P(AtomicFile, AReplacedFileKeepsItsMode) {
    for (const mode_t mode : {0600, 0640, 0604, 0664, 0700}) {
        MakeFile("box.dxf", kEarlier, mode);
        ASSERT_EQ(Write("box.dxf"), 0) << std::oct << mode;
        EXPECT_EQ(ReadFile("box.dxf"), kDocument);
        EXPECT_EQ(StatOf("box.dxf").st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(CountFilesIn(dir_), 1);
    }
}

TEST_P(AtomicFile, AReplacedFileKeepsItsOwnerAndGroupWhereThisUserMayGiveThem) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file away";
    MakeFile("box.dxf", kEarlier, 0640);
    ASSERT_EQ(chown("box.dxf", 4242, 4343), 0);
    ASSERT_EQ(Write("box.dxf"), 0);
    const struct stat info = StatOf("box.dxf");
    EXPECT_EQ(info.st_uid, 4242u);
    EXPECT_EQ(info.st_gid, 4343u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// 0444 is refused to anyone but root, so a user other than root tries it;
// root itself may write it, and it stays 0444.
TEST_P(AtomicFile, AFileAnOpenWouldRefuseIsRefusedAndKept) {
    MakeFile("box.dxf", kEarlier, 0444);
    if (geteuid() == 0) {
        ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
        ASSERT_EQ(chown("box.dxf", kNobody, kNobody), 0);
        EXPECT_EXIT(
            {
                if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(100);
                _exit(Write("box.dxf"));
            },
            ::testing::ExitedWithCode(EACCES), "");
        EXPECT_EQ(ReadFile("box.dxf"), kEarlier);
        EXPECT_EQ(CountFilesIn(dir_), 1);
        ASSERT_EQ(Write("box.dxf"), 0);
        EXPECT_EQ(ReadFile("box.dxf"), kDocument);
        EXPECT_EQ(StatOf("box.dxf").st_mode & 07777, 0444u);
    } else {
        EXPECT_EQ(Write("box.dxf"), EACCES);
        EXPECT_EQ(ReadFile("box.dxf"), kEarlier);
    }
    EXPECT_EQ(CountFilesIn(dir_), 1);
}

TEST_P(AtomicFile, AFifoIsWrittenIntoNotReplaced) {
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    EXPECT_EQ(WrittenToFifo("pipe", [&] { return Write("pipe"); }), kDocument);
    EXPECT_TRUE(S_ISFIFO(StatOf("pipe").st_mode));
    EXPECT_EQ(CountFilesIn(dir_), 1);
}

// The panel's export must never wait: a FIFO with no reader fails at once
// and takes nothing; with a reader it gets the whole document.
TEST_P(AtomicFile, WithoutWaitingAFifoWithoutAReaderFailsAndOneWithAReaderGetsItAll) {
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    AtomicWriteOptions options = Options();
    options.may_wait = false;
    // Each write runs in a child that an alarm ends should the write wait.
    const auto exits_with = [&](const std::function<void(FILE*)>& write, int status) {
        EXPECT_EXIT(
            {
                alarm(10);
                _exit(WriteFileAtomically("pipe", write, options));
            },
            ::testing::ExitedWithCode(status), "");
    };
    exits_with(WriteDocument, ENXIO);
    const int reader = open("pipe", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    exits_with(WriteDocument, 0);
    // Larger than a pipe holds at first: the writer makes room for it.
    const std::string large(200000, 'x');
    exits_with([&](FILE* out) { fputs(large.c_str(), out); }, 0);
    std::string received;
    char buffer[4096];
    for (ssize_t got; (got = read(reader, buffer, sizeof buffer)) > 0;)
        received.append(buffer, got);
    close(reader);
    EXPECT_TRUE(received == kDocument + large) << received.size() << " bytes came";
    EXPECT_TRUE(S_ISFIFO(StatOf("pipe").st_mode));
    EXPECT_EQ(CountFilesIn(dir_), 1);
}

// A reader that has not taken what is in the pipe, which is as large as a
// pipe may be made: the document is refused whole, not written in part.
TEST_P(AtomicFile, WithoutWaitingAFullFifoTakesNothing) {
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    const int reader = open("pipe", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const int writer = open("pipe", O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const int largest = std::stoi(ReadFile("/proc/sys/fs/pipe-max-size"));
    ASSERT_GE(fcntl(writer, F_SETPIPE_SZ, largest), largest);
    const std::string block(4096, 'h');
    size_t held = 0;
    for (ssize_t n; (n = write(writer, block.data(), block.size())) > 0;) held += n;
    AtomicWriteOptions options = Options();
    options.may_wait = false;
    EXPECT_EXIT(
        {
            alarm(10);  // should the write wait
            _exit(WriteFileAtomically("pipe", WriteDocument, options));
        },
        ::testing::ExitedWithCode(EAGAIN), "");
    char buffer[4096];
    size_t got = 0;
    for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) got += n;
    EXPECT_EQ(got, held) << "something was written";
    close(writer);
    close(reader);
}

// Nodes of the null and full devices, made in the test's directory.
TEST_P(AtomicFile, ADeviceNodeIsWrittenIntoAndItsErrorsReported) {
    if (mknod("null", S_IFCHR | 0666, makedev(1, 3)) != 0 ||
        mknod("full", S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "cannot make device nodes here: " << strerror(errno);
    ASSERT_EQ(chmod("null", 0620), 0);
    ASSERT_EQ(chmod("full", 0620), 0);
    EXPECT_EQ(Write("null"), 0);
    EXPECT_EQ(Write("full"), ENOSPC);
    for (const char* node : {"null", "full"}) {
        const struct stat info = StatOf(node);
        EXPECT_TRUE(S_ISCHR(info.st_mode)) << node;
        EXPECT_EQ(info.st_mode & 07777, 0620u) << node;
    }
    EXPECT_EQ(CountFilesIn(dir_), 2);
}

TEST_P(AtomicFile, ALinkIsFollowedAndItsFinalTargetReplacedInItsOwnDirectory) {
    ASSERT_EQ(mkdir("sub", 0755), 0);
    MakeFile("sub/real.dxf", kEarlier, 0600);
    ASSERT_EQ(symlink("sub/real.dxf", "middle"), 0);
    ASSERT_EQ(symlink("middle", "box.dxf"), 0);  // a link to a link
    ASSERT_EQ(Write("box.dxf"), 0);
    EXPECT_TRUE(S_ISLNK(StatOf("box.dxf").st_mode));
    EXPECT_TRUE(S_ISLNK(StatOf("middle").st_mode));
    EXPECT_EQ(ReadFile("sub/real.dxf"), kDocument);
    EXPECT_EQ(StatOf("sub/real.dxf").st_mode & 07777, 0600u);
    EXPECT_EQ(CountFilesIn(dir_), 3);
    EXPECT_EQ(CountFilesIn(dir_ + "/sub"), 1) << "a temporary was left beside the target";
}

TEST_P(AtomicFile, ALinkToAFifoIsWrittenThrough) {
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    ASSERT_EQ(symlink("pipe", "out"), 0);
    EXPECT_EQ(WrittenToFifo("pipe", [&] { return Write("out"); }), kDocument);
    EXPECT_TRUE(S_ISLNK(StatOf("out").st_mode));
    EXPECT_TRUE(S_ISFIFO(StatOf("pipe").st_mode));
}

TEST_P(AtomicFile, ALinkToNothingOrToADirectoryIsRefused) {
    ASSERT_EQ(mkdir("adir", 0755), 0);
    ASSERT_EQ(symlink("nowhere.dxf", "dangling"), 0);
    ASSERT_EQ(symlink("adir", "todir"), 0);
    EXPECT_EQ(Write("dangling"), ENOENT);
    EXPECT_EQ(Write("todir"), EISDIR);
    EXPECT_EQ(Write("adir"), EISDIR);
    EXPECT_TRUE(S_ISLNK(StatOf("dangling").st_mode));
    EXPECT_TRUE(S_ISLNK(StatOf("todir").st_mode));
    EXPECT_EQ(CountFilesIn(dir_), 3) << "nowhere.dxf or a temporary was made";
    EXPECT_EQ(CountFilesIn(dir_ + "/adir"), 0);
}

TEST_P(AtomicFile, NamesAsLongAsTheFileSystemTakesAreWritten) {
    const long longest = pathconf(dir_.c_str(), _PC_NAME_MAX);
    ASSERT_GT(longest, 200);
    for (const long length : {longest - 6, longest}) {
        const std::string name(length, 'n');
        ASSERT_EQ(Write(name), 0) << length;
        ASSERT_EQ(Write(name), 0) << length << ", replaced";
        EXPECT_EQ(ReadFile(name), kDocument);
    }
    EXPECT_EQ(CountFilesIn(dir_), 2);
}

// The temporary's name is made beside the target, relative to its opened
// directory, so it adds nothing to a path as long as a path may be.
TEST_P(AtomicFile, APathAsLongAsAPathMayBeIsWrittenAndReplaced) {
    const size_t longest = PATH_MAX - 1;  // less the terminating NUL
    for (const size_t dir_length : {longest - 16, longest - 12}) {
        std::string dir = dir_ + "/" + std::to_string(dir_length);
        ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
        while (dir.size() < dir_length) {
            const size_t room = dir_length - dir.size() - 1;
            dir += "/" + std::string(room < 200 ? room : 200, 'd');
            ASSERT_EQ(mkdir(dir.c_str(), 0755), 0) << dir.size();
        }
        ASSERT_EQ(dir.size(), dir_length);
        const std::string path = dir + "/" + std::string(longest - dir_length - 1, 'f');
        ASSERT_EQ(path.size(), longest);
        EXPECT_EQ(Write(path), 0) << "a new file in a directory of " << dir_length;
        MakeFile(path, kEarlier, 0640);
        EXPECT_EQ(Write(path), 0) << "an earlier file in a directory of " << dir_length;
        EXPECT_EQ(ReadFile(path), kDocument);
        EXPECT_EQ(StatOf(path).st_mode & 07777, 0640u);
        EXPECT_EQ(CountFilesIn(dir), 1) << "a temporary was left";
    }
}

// The data reaches the disk before it replaces the earlier file, and the
// directory that names it after: seen through the writer's sync.
TEST_P(AtomicFile, TheDataIsSyncedBeforeTheRenameAndTheDirectoryAfter) {
    for (const bool earlier : {false, true}) {
        if (earlier) MakeFile("box.dxf", kEarlier, 0644);
        std::vector<std::string> seen;
        AtomicWriteOptions options = Options();
        options.sync = [&](int fd) {
            struct stat info {};
            fstat(fd, &info);
            const std::string target = FileExists("box.dxf") ? ReadFile("box.dxf") : "no file";
            if (S_ISREG(info.st_mode)) {
                // Opened for writing only: read through its name in /proc.
                const std::string data = ReadFile("/proc/self/fd/" + std::to_string(fd));
                seen.push_back("data " + data + "with the target at " + target);
            } else {
                seen.push_back(std::string(S_ISDIR(info.st_mode) ? "directory" : "other") +
                               " with the target at " + target);
            }
            return fsync(fd);
        };
        ASSERT_EQ(WriteFileAtomically("box.dxf", WriteDocument, options), 0);
        const std::vector<std::string> expected = {
            std::string("data ") + kDocument + "with the target at " +
                (earlier ? kEarlier : "no file"),
            std::string("directory with the target at ") + kDocument,
        };
        EXPECT_EQ(seen, expected) << (earlier ? "replacing" : "new");
        ASSERT_EQ(unlink("box.dxf"), 0);
    }
}

// The writer asks whether the document may show once its data is synced
// and before the file is named: a no leaves the target as it was, with no
// temporary behind.
TEST_P(AtomicFile, ADocumentNotReadyNeitherReplacesNorMakesAFile) {
    for (const bool earlier : {false, true}) {
        if (earlier) MakeFile("box.dxf", kEarlier, 0644);
        const std::string before = earlier ? kEarlier : "no file";
        const auto target = [] { return FileExists("box.dxf") ? ReadFile("box.dxf") : "no file"; };
        std::vector<std::string> seen;
        AtomicWriteOptions options = Options();
        options.sync = [&](int fd) {
            seen.push_back("sync");
            return fsync(fd);
        };
        options.ready = [&] {
            seen.push_back("ready with the target at " + target());
            return false;
        };
        EXPECT_EQ(WriteFileAtomically("box.dxf", WriteDocument, options), ECANCELED);
        EXPECT_EQ(seen, (std::vector<std::string>{"sync", "ready with the target at " + before}));
        EXPECT_EQ(target(), before);
        EXPECT_EQ(CountFilesIn(dir_), earlier ? 1 : 0) << ListFilesIn(dir_);
    }
}

// What is written into as it is gets nothing before the document is ready.
TEST_P(AtomicFile, ADocumentNotReadyGoesIntoNoFifo) {
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    const int reader = open("pipe", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    for (const bool may_wait : {true, false}) {
        AtomicWriteOptions options = Options();
        options.may_wait = may_wait;
        options.ready = [] { return false; };
        EXPECT_EQ(WriteFileAtomically("pipe", WriteDocument, options), ECANCELED);
        char buffer[64];
        EXPECT_EQ(read(reader, buffer, sizeof buffer), 0) << may_wait;
    }
    close(reader);
}

TEST_P(AtomicFile, AFailedSyncOfTheDataKeepsTheEarlierFile) {
    MakeFile("box.dxf", kEarlier, 0644);
    AtomicWriteOptions options = Options();
    options.sync = [](int) {
        errno = EIO;
        return -1;
    };
    EXPECT_EQ(WriteFileAtomically("box.dxf", WriteDocument, options), EIO);
    EXPECT_EQ(ReadFile("box.dxf"), kEarlier);
    EXPECT_EQ(CountFilesIn(dir_), 1) << ListFilesIn(dir_);
}

// While the content is written, the directory shows either nothing new or
// one short temporary name that says whose it is.
TEST_P(AtomicFile, TheTemporaryHasNoNameOrAShortOneOfItsOwn) {
    const std::string target(200, 't');
    int entries = -1;
    std::string seen;
    ASSERT_EQ(Write(target,
                    [&](FILE* out) {
                        entries = CountFilesIn(dir_);
                        seen = ListFilesIn(dir_);
                        WriteDocument(out);
                    }),
              0);
    if (GetParam()) {
        EXPECT_EQ(entries, 0) << seen;
    } else {
        ASSERT_EQ(entries, 1);
        EXPECT_EQ(seen.size(), sizeof kTemporaryPrefix - 1 + kTemporaryRandomChars) << seen;
        EXPECT_EQ(seen.rfind(kTemporaryPrefix, 0), 0u) << seen;
    }
}

// A file size limit makes the write fail part-way, like a full disk would.
TEST_P(AtomicFile, AFailedWriteKeepsTheEarlierFileAndLeavesNoTemporary) {
    MakeFile("box.dxf", kEarlier, 0644);
    int result = -1;
    WithFileSizeLimit(100, [&] {
        result = Write("box.dxf", [](FILE* out) {
            for (int i = 0; i < 100; ++i) WriteDocument(out);
        });
    });
    EXPECT_EQ(result, EFBIG);
    EXPECT_EQ(ReadFile("box.dxf"), kEarlier);
    EXPECT_EQ(CountFilesIn(dir_), 1);
}

// The process is ended by a signal in the middle of writing.
TEST_P(AtomicFile, AnInterruptOrTerminationLeavesNoTemporaryBehind) {
    MakeFile("box.dxf", kEarlier, 0644);
    for (const int signal_number : {SIGINT, SIGTERM}) {
        EXPECT_EXIT(
            {
                RemoveTemporaryOnSignals();
                Write("box.dxf", [&](FILE* out) {
                    WriteDocument(out);
                    fflush(out);
                    raise(signal_number);
                });
                _exit(0);
            },
            ::testing::KilledBySignal(signal_number), "");
        EXPECT_EQ(ReadFile("box.dxf"), kEarlier);
        EXPECT_EQ(CountFilesIn(dir_), 1) << ListFilesIn(dir_);
    }
}

// SIGKILL cannot be caught: only a file without a name is safe from it.
TEST_P(AtomicFile, AKillMidWriteLeavesNothingWhenTheTemporaryHasNoName) {
    if (!GetParam()) GTEST_SKIP() << "a named temporary outlives SIGKILL";
    MakeFile("box.dxf", kEarlier, 0644);
    EXPECT_EXIT(
        {
            Write("box.dxf", [](FILE* out) {
                WriteDocument(out);
                fflush(out);
                raise(SIGKILL);
            });
            _exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(ReadFile("box.dxf"), kEarlier);
    EXPECT_EQ(CountFilesIn(dir_), 1) << ListFilesIn(dir_);
}

}  // namespace
