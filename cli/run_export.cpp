#include "cli/run_export.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/report_json.h"
#include "cli/report_text.h"

int RunExport(const ExportOptions& options, const PlaceParts& place) {
    const ExportResult result = ExportDesign(options, AtomicWriteOptions(), place);
    if (result.status) {
        fprintf(stderr, "jointara-export: %s\n", result.message.c_str());
        return result.status;
    }
    if (options.report) {
        // Kept apart from a document written to standard output.
        FILE* out = options.output == kStandardOutput ? stderr : stdout;
        errno = 0;
        const char* unit = options.units ? options.units->name : nullptr;
        const JointReport* joints = result.jointed ? &result.joints : nullptr;
        if (options.report_format == kReportJson) {
            WriteJsonReport(out, options, result.layout, result.report, joints);
        } else {
            WriteLayoutReport(out, result.report, ReportedSizes(options), joints, unit);
            if (options.layout == kLayoutPack) WritePartPlacements(out, result.layout, unit);
        }
        // A full disk or a closed stream loses the report without a word.
        if (ferror(out) || fflush(out) != 0) {
            fprintf(stderr, "jointara-export: cannot write the report: %s\n",
                    strerror(errno ? errno : EIO));
            return kExitCannotWrite;
        }
    }
    return 0;
}
