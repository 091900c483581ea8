#include "cli/run_export.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/report_json.h"
#include "cli/report_text.h"
#include "design/export_output.h"
#include "dxf/box_dxf.h"
#include "state/state.h"

int RunExport(const ExportOptions& options, const PlaceParts& place) {
    ApplyBoxInputs(options);
    ComputePanelSizes();
    Layout layout;
    JointReport joints;
    const bool jointed = options.joints.joints != kJointsNone;
    std::string message;
    // A jointed box is laid out from its design alone.
    const Layout plain = jointed ? Layout{} : CurrentPlainLayout();
    if (const int status = MakeExportLayout(options, place, plain, &layout, &joints, &message)) {
        fprintf(stderr, "jointara-export: %s\n", message.c_str());
        return status;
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
        const LayoutReport report = ComputeLayoutReport(layout);
        const char* unit = options.units ? options.units->name : nullptr;
        if (options.report_format == kReportJson) {
            WriteJsonReport(out, options, layout, report, jointed ? &joints : nullptr);
        } else {
            WriteLayoutReport(out, report, ReportedSizes(options), jointed ? &joints : nullptr,
                              unit);
            if (options.layout == kLayoutPack) WritePartPlacements(out, layout, unit);
        }
        // A full disk or a closed stream loses the report without a word.
        if (ferror(out) || fflush(out) != 0) {
            fprintf(stderr, "jointara-export: cannot write the report: %s\n",
                    strerror(errno ? errno : EIO));
            return 1;
        }
    }
    return 0;
}
