// jointara-export: the cutting layout of a box, written without a window by
// the same code as the panel's export.
#include <cstdio>
#include <string>

#include "cli/export_options.h"
#include "cli/run_export.h"
#include "design/settings_file.h"
#include "fileio/atomic_file.h"
#include "version.h"

int main(int argc, char** argv) {
    RemoveTemporaryOnSignals();  // an interrupted export leaves no temporary file
    ExportOptions options = DefaultOptions(nullptr);
    std::string message;
    const int parsed = ParseExportCommand(argc, argv, &options, &message);
    if (parsed == kParseHelp) {
        WriteExportUsage(stdout, options.units);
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

    return RunExport(options, PlaceInRows);
}
