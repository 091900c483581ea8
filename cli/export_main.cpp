// jointara-export: the cutting layout of a box, written without a window by
// the same code as the panel's export.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/state.h"
#include "cli/export_options.h"
#include "cli/export_output.h"
#include "cli/layout_report.h"
#include "dxf/cutting_layout.h"
#include "fileio/atomic_file.h"
#include "version.h"

int main(int argc, char** argv) {
    RemoveTemporaryOnSignals();  // an interrupted export leaves no temporary file
    ExportOptions options = StartExportOptions();
    std::string message;
    const int parsed = ParseExportOptions(argc, argv, &options, &message);
    if (parsed == kParseHelp) {
        WriteExportUsage(stdout);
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

    ApplyBoxInputs(options);
    ComputePanelSizes();
    LayoutOutline outlines[kLayoutOutlines];
    ComputeCuttingLayout(outlines);
    if (const int error = WriteExport(options, outlines)) {
        fprintf(stderr, "jointara-export: cannot write %s: %s\n",
                options.output == kStandardOutput ? "to standard output" : options.output.c_str(),
                strerror(error));
        return 1;
    }
    if (options.report) {
        // Kept apart from a document written to standard output.
        FILE* out = options.output == kStandardOutput ? stderr : stdout;
        WriteLayoutReport(out, ComputeLayoutReport(outlines),
                          options.units ? options.units->name : nullptr);
    }
    return 0;
}
