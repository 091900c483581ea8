/*
 * Gives the tests a known start: the global box inputs, a scratch directory as the current one,
 * and helpers that read, count, limit or capture what the code under test writes. InTempDir
 * remembers the old directory in SetUp and returns to it in TearDown.
 */
#include "tests/test_support.h"

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "state/state.h"

void RestoreStartState() {
    BoxWidth = 5.0f;
    BoxHeight = 10.0f;
    BoxDepth = 4.0f;
    Thickness = 0.25f;
    Alpha = 0.7f;
    MaterialWidth = 12.0f;
    MaterialLength = 12.0f;
    AutoRotate = 1;
    ResetViewState();
    // Comes last, as it works from the inputs set above.
    ComputePanelSizes();
}

void InTempDir::SetUp() {
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    previous_ = cwd;
    // mkdtemp fills in the X's in place, so this must be a writable array.
    char pattern[] = "/tmp/jointara-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    RestoreStartState();
}

void InTempDir::TearDown() {
    ASSERT_EQ(chdir(previous_.c_str()), 0);
    std::system(("rm -rf '" + dir_ + "'").c_str());
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool FileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

int CountFilesIn(const std::string& dir) {
    DIR* d = opendir(dir.c_str());
    // Tells a directory that cannot be opened from an empty one, which gives 0.
    if (!d) return -1;
    int count = 0;
    while (dirent* entry = readdir(d)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") ++count;
    }
    closedir(d);
    return count;
}

void WithFileSizeLimit(long bytes, const std::function<void()>& run) {
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit drops; the hard one stays, so the old value can be restored.
    rlimit tiny = saved;
    tiny.rlim_cur = bytes;
    sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    run();
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
}

std::string Captured(const std::function<void(FILE*)>& write) {
    char* buffer = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&buffer, &size);
    write(out);
    // buffer and size are final only after closing.
    fclose(out);
    std::string text(buffer, size);
    free(buffer);
    return text;
}
