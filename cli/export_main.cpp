// jointara-export: the cutting layout of a box, written without a window by
// the same code as the panel's export.
#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/export_options.h"
#include "cli/run_export.h"
#include "design/settings_file.h"
#include "fileio/atomic_file.h"
#include "version.h"

int main(int argc, char** argv) {
    // A run lasts milliseconds and then gives everything back at once:
    // memory freed on the way is kept for the next allocation, not handed
    // back to the system and taken again a page fault at a time (a third
    // of the faults of a large jointed box), and the check's thread takes
    // from the same memory rather than a pool of its own.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_ARENA_MAX, 1);
    RemoveTemporaryOnSignals();  // an interrupted export leaves no temporary file
    std::vector<ExportOptions> designs;
    std::string message;
    const int parsed = ParseExportJob(argc, argv, &designs, &message);
    if (parsed == kParseHelp) {
        WriteExportUsage(stdout, designs.front().units);
        return 0;
    }
    if (parsed == kParseVersion) {
        printf("jointara-export %s\n", kJointaraVersion);
        return 0;
    }
    if (parsed == kParseError) {
        fprintf(stderr, "jointara-export: %s\n", message.c_str());
        return 2;
    }

    return RunJob(designs, PlaceInRows);
}
