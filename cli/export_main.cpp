// jointara-export: the cutting layout of a box, written without a window by
// the same code as the panel's export.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/state.h"
#include "cli/export_options.h"
#include "cli/export_output.h"
#include "cli/layout_report.h"
#include "cli/settings_file.h"
#include "dxf/box_dxf.h"
#include "fileio/atomic_file.h"
#include "layout/jointed_layout.h"
#include "version.h"

int main(int argc, char** argv) {
    RemoveTemporaryOnSignals();  // an interrupted export leaves no temporary file
    ExportOptions options = StartExportOptions();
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

    ApplyBoxInputs(options);
    ComputePanelSizes();
    Layout layout;
    JointReport joints;
    const bool jointed = options.joints.joints != kJointsNone;
    if (jointed) {
        joints.box = JointedBoxDesign(options);
        joints.kerf = options.joints.kerf;
        const int made = LayOutJointedBox(joints.box, joints.kerf, options.sheet_length,
                                          options.sheet_width, &layout, &joints.edges, &message);
        if (made == kJointedRefused) {
            fprintf(stderr, "jointara-export: %s (give a smaller --finger)\n", message.c_str());
            return 2;
        }
        if (made == kJointedFault) {
            fprintf(stderr,
                    "jointara-export: the assembly check failed, a fault of this program: %s; "
                    "nothing was written\n",
                    message.c_str());
            return 3;
        }
    } else {
        layout = CurrentPlainLayout();
    }
    if (const int error = WriteExport(options, layout)) {
        fprintf(stderr, "jointara-export: cannot write %s: %s\n",
                options.output == kStandardOutput ? "to standard output" : options.output.c_str(),
                strerror(error));
        return 1;
    }
    if (options.report) {
        // Kept apart from a document written to standard output.
        FILE* out = options.output == kStandardOutput ? stderr : stdout;
        errno = 0;
        WriteLayoutReport(out, ComputeLayoutReport(layout), ReportedSizes(options),
                          jointed ? &joints : nullptr,
                          options.units ? options.units->name : nullptr);
        // A full disk or a closed stream loses the report without a word.
        if (ferror(out) || fflush(out) != 0) {
            fprintf(stderr, "jointara-export: cannot write the report: %s\n",
                    strerror(errno ? errno : EIO));
            return 1;
        }
    }
    return 0;
}
