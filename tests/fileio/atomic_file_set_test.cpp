// A set of files written whole or not at all: none is named before every
// one is written and synced, and a failure at any of them leaves every
// earlier file as it was.
#include "fileio/atomic_file_set.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace {

using AtomicFileSet = InTempDir;

constexpr char kEarlier[] = "an earlier export\n";

const std::vector<std::string> kPaths = {"box-1.dxf", "box-2.dxf", "box-3.dxf", "box-4.dxf"};

std::string Content(size_t index) {
    return "sheet " + std::to_string(index + 1) + "\n";
}

void WriteContent(FILE* out, size_t index) {
    fputs(Content(index).c_str(), out);
}

bool IsDirectory(int fd) {
    struct stat status;
    return fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
}

TEST_F(AtomicFileSet, NamesNoFileBeforeEveryOneIsWrittenAndSynced) {
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed temporaries" : "named temporaries");
        for (const std::string& path : kPaths) unlink(path.c_str());
        int data_syncs = 0;
        AtomicWriteOptions options;
        options.unnamed_temporary = unnamed;
        options.sync = [&](int fd) {
            if (IsDirectory(fd)) return 0;  // after a rename: some are named by then
            ++data_syncs;
            for (const std::string& path : kPaths) EXPECT_FALSE(FileExists(path)) << path;
            return 0;
        };
        FileSetOutcome outcome;
        ASSERT_EQ(WriteFileSetAtomically(kPaths, WriteContent, options, &outcome), 0);
        EXPECT_EQ(data_syncs, static_cast<int>(kPaths.size()));
        EXPECT_EQ(outcome.failed, -1);
        for (size_t i = 0; i < kPaths.size(); ++i) {
            EXPECT_TRUE(outcome.written[i]);
            EXPECT_EQ(ReadFile(kPaths[i]), Content(i));
        }
        EXPECT_EQ(CountFilesIn("."), static_cast<int>(kPaths.size()));  // no temporary left
    }
}

TEST_F(AtomicFileSet, AFailureAtAnyFileWritesNoneOfThem) {
    for (size_t failing = 0; failing < kPaths.size(); ++failing) {
        SCOPED_TRACE("failing at " + kPaths[failing]);
        for (const std::string& path : kPaths) {
            FILE* out = fopen(path.c_str(), "w");
            fputs(kEarlier, out);
            fclose(out);
        }
        size_t data_syncs = 0;
        AtomicWriteOptions options;
        options.sync = [&](int fd) {
            if (IsDirectory(fd)) return 0;
            if (data_syncs++ != failing) return 0;
            errno = EIO;
            return -1;
        };
        FileSetOutcome outcome;
        EXPECT_EQ(WriteFileSetAtomically(kPaths, WriteContent, options, &outcome), EIO);
        EXPECT_EQ(outcome.failed, static_cast<int>(failing));
        for (size_t i = 0; i < kPaths.size(); ++i) {
            EXPECT_FALSE(outcome.written[i]) << kPaths[i];
            EXPECT_EQ(ReadFile(kPaths[i]), kEarlier) << kPaths[i];
        }
        EXPECT_EQ(CountFilesIn("."), static_cast<int>(kPaths.size()));
    }
}

TEST_F(AtomicFileSet, NotReadyWritesNothing) {
    AtomicWriteOptions options;
    int asked = 0;
    options.ready = [&] {
        ++asked;
        return false;
    };
    FileSetOutcome outcome;
    EXPECT_EQ(WriteFileSetAtomically(kPaths, WriteContent, options, &outcome), ECANCELED);
    EXPECT_EQ(asked, 1);  // once, with every file complete
    EXPECT_EQ(outcome.failed, static_cast<int>(kPaths.size()) - 1);
    EXPECT_EQ(CountFilesIn("."), 0);
}

// Each file of a set stays open until all are written: a set larger than
// the soft limit of open files still is, where the hard limit allows.
TEST_F(AtomicFileSet, MoreFilesThanTheSoftLimitOfOpenFilesAreWritten) {
    rlimit was;
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &was), 0);
    if (was.rlim_max != RLIM_INFINITY && was.rlim_max < 512) GTEST_SKIP() << "a low hard limit";
    rlimit low = was;
    low.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<std::string> paths;
    for (int n = 1; n <= 100; ++n) paths.push_back("box-" + std::to_string(n) + ".dxf");
    FileSetOutcome outcome;
    const int error = WriteFileSetAtomically(paths, WriteContent, AtomicWriteOptions(), &outcome);
    rlimit after;
    getrlimit(RLIMIT_NOFILE, &after);
    setrlimit(RLIMIT_NOFILE, &was);
    EXPECT_EQ(error, 0) << strerror(error);
    EXPECT_EQ(CountFilesIn("."), 100);
    EXPECT_EQ(after.rlim_cur, 64u);  // as it was once the set is written
}

// Ended by a signal while the last file is written, every temporary of
// the set goes, named or not, and the earlier files stay.
TEST_F(AtomicFileSet, AnInterruptLeavesNoTemporaryOfAnyFileBehind) {
    for (const std::string& path : kPaths) {
        FILE* out = fopen(path.c_str(), "w");
        fputs(kEarlier, out);
        fclose(out);
    }
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed temporaries" : "named temporaries");
        EXPECT_EXIT(
            {
                RemoveTemporaryOnSignals();
                AtomicWriteOptions options;
                options.unnamed_temporary = unnamed;
                FileSetOutcome outcome;
                WriteFileSetAtomically(
                    kPaths,
                    [](FILE* out, size_t index) {
                        WriteContent(out, index);
                        if (index + 1 == kPaths.size()) {
                            fflush(out);
                            raise(SIGINT);
                        }
                    },
                    options, &outcome);
                _exit(0);
            },
            ::testing::KilledBySignal(SIGINT), "");
        EXPECT_EQ(CountFilesIn("."), static_cast<int>(kPaths.size()));
        for (const std::string& path : kPaths) EXPECT_EQ(ReadFile(path), kEarlier) << path;
    }
}

}  // namespace
