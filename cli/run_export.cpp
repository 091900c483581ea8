/*
 * Runs an export and then writes its report. RunExport passes a single design on to RunJob, which
 * calls ExportJob, stops on a non-zero status, names left-over sheets on stderr, and prints the
 * report as JSON or text if asked to. The first design supplies the settings that hold for the
 * whole job, so the list must not be empty.
 */
#include "cli/run_export.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "cli/report_job.h"
#include "cli/report_json.h"
#include "cli/report_text.h"

namespace {

void WriteJson(FILE* out, const std::vector<ExportOptions>& designs, const ExportResult& result) {
    const ExportOptions& options = designs.front();
    const JointReport* joints = result.jointed ? &result.joints : nullptr;
    std::vector<std::pair<std::string, std::string>> more;
    if (designs.size() > 1) {
        std::vector<std::string> each;
        for (size_t d = 0; d < designs.size(); ++d) {
            // Asked for each design on its own, as a job may mix jointed and plain ones; a null
            // pointer leaves the assembly out of that design's object.
            const bool jointed = designs[d].joints.joints != kJointsNone;
            each.push_back(JsonDesign(BoxesOfDesign(result, static_cast<int>(d)), designs[d],
                                      jointed ? &result.design_joints[d] : nullptr));
        }
        // Laid out by hand to match a top-level list: designs four spaces in, the closing bracket
        // two.
        std::string list;
        for (const std::string& e : each) list += (list.empty() ? "[\n    " : ",\n    ") + e;
        more.push_back({"designs", list + "\n  ]"});
    }
    if (options.split_sheets) more.push_back({"files", JsonNames(result.files)});
    WriteJsonReport(out, options, result.layout, result.report, joints, more);
}

void WriteText(FILE* out, const std::vector<ExportOptions>& designs, const ExportResult& result) {
    const ExportOptions& options = designs.front();
    const char* unit = options.units ? options.units->name : nullptr;
    const JointReport* joints = result.jointed ? &result.joints : nullptr;
    if (designs.size() > 1) {
        // A job of several designs has its own report; the plain one below describes a single
        // design and mentions copies only when there is more than one.
        WriteJobReport(out, designs, result, unit);
    } else {
        WriteLayoutReport(out, result.report, ReportedSizes(options), joints, unit);
        if (options.copies > 1)
            fprintf(out, "Copies: %d of the design, %s\n", options.copies,
                    BoxesText(BoxesOfDesign(result, 0)).c_str());
    }
    if (options.layout == kLayoutPack) WritePartPlacements(out, result.layout, unit);
    if (options.split_sheets) WriteSheetFiles(out, result.files);
}

}  // namespace

int RunExport(const ExportOptions& options, const PlaceParts& place) {
    return RunJob({options}, place);
}

int RunJob(const std::vector<ExportOptions>& designs, const PlaceParts& place) {
    const ExportOptions& options = designs.front();
    const ExportResult result = ExportJob(designs, AtomicWriteOptions(), place);
    // After a failed export there is nothing to report, so its status is returned unchanged.
    if (result.status) {
        fprintf(stderr, "jointara-export: %s\n", result.message.c_str());
        return result.status;
    }
    // An earlier export's sheets beyond this one's are not this job's.
    for (const std::string& stale : result.stale)
        fprintf(stderr,
                "jointara-export: %s is left from an earlier export: this job has %zu sheets\n",
                stale.c_str(), result.files.size());
    if (options.report) {
        // Kept apart from a document written to standard output.
        FILE* out = options.output == kStandardOutput ? stderr : stdout;
        // Cleared so that an error left by an earlier call is not given as the reason for a failed
        // report.
        errno = 0;
        if (options.report_format == kReportJson)
            WriteJson(out, designs, result);
        else
            WriteText(out, designs, result);
        // A full disk or a closed stream loses the report without a word.
        if (ferror(out) || fflush(out) != 0) {
            // If errno is still 0 the cause is unknown, and a general input/output error is named
            // instead.
            fprintf(stderr, "jointara-export: cannot write the report: %s\n",
                    strerror(errno ? errno : EIO));
            // The export itself has succeeded by now; the status tells only of the lost report.
            return kExitCannotWrite;
        }
    }
    return 0;
}
