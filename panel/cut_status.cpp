/*
 * Puts design and export results into one-line texts by building strings, with the layout and its
 * checks left to the design code. LayoutStatus is the path before an export: CheckPanelDesign
 * first, then LayOutDesign, then the report that FitText words, and a refusal at either of the
 * first two steps ends it with the reason. WroteText and NotWrittenText word the outcome
 * afterwards. No state is kept between calls.
 */
#include "panel/cut_status.h"

#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "design/option_parser.h"
#include "design/option_table.h"

namespace {

std::string Counted(size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

bool EndsWith(const std::string& name, const char* ending) {
    const size_t n = std::char_traits<char>::length(ending);
    // The name must be longer than the ending, so a file called just ".svg" does not count as
    // having one.
    return name.size() > n && strcasecmp(name.c_str() + name.size() - n, ending) == 0;
}

}  // namespace

std::string FitText(const LayoutReport& report) {
    // Parts that stick out come before any figure of use: one such part of six gives "1 of 6 parts
    // sticks out of the sheet".
    if (!report.protrusions.empty()) {
        const size_t out = report.protrusions.size();
        return std::to_string(out) + " of " + std::to_string(report.part_count) +
               (out == 1 ? " parts sticks" : " parts stick") + " out of the sheet" +
               (report.sheets.size() == 1 ? "" : "s");
    }
    double parts = 0, sheets = 0;
    for (size_t i = 0; i < report.sheets.size(); ++i) {
        const Extent& e = report.sheets[i];
        sheets += (e.x1 - e.x0) * (e.y1 - e.y0);
        parts += report.sheet_use[i].part_area;
    }
    char used[32];
    // Without sheet area the share is given as 0.0 rather than divided by zero.
    snprintf(used, sizeof used, "%.1f %%", sheets > 0 ? 100 * parts / sheets : 0.0);
    return "Fits " + Counted(report.sheets.size(), "sheet", "sheets") + ", " + used + " used";
}

std::string WroteText(const std::string& path, const ExportResult& result) {
    return "Wrote " + path + ": " + Counted(result.layout.parts.size(), "part", "parts") + " on " +
           Counted(result.layout.sheets.size(), "sheet", "sheets") +
           (result.jointed ? ", assembly checked" : "");
}

std::string NotWrittenText(const std::string& why) {
    return "Not written: " + why;
}

bool CheckPanelDesign(const ExportOptions& options, std::string* why) {
    if (options.output.empty()) {
        *why = ProgramOptions().Find("output")->empty_refusal;
        return false;
    }
    return CheckRoomInside(options, why) && CheckJointOptions(options, why);
}

std::string LayoutStatus(const ExportOptions& options) {
    std::string why;
    Layout layout;
    // The order matters: the layout is only tried once the checks have passed, and why holds the
    // reason of whichever step refused.
    if (!CheckPanelDesign(options, &why) || LayOutDesign(options, &layout, &why) != 0)
        return "Cannot export: " + why;
    return FitText(ComputeLayoutReport(layout));
}

std::string FullPath(const std::string& name) {
    if (name == kStandardOutput) return "standard output";
    if (!name.empty() && name[0] == '/') return name;
    std::vector<char> directory(4096);
    // When the directory cannot be read, or its path does not fit the buffer, the name is given as
    // it was, still relative.
    if (!getcwd(directory.data(), directory.size())) return name;
    const std::string here = directory.data();
    return here + (here == "/" ? "" : "/") + name;
}

int FormatOfFileName(const std::string& name, int otherwise) {
    if (EndsWith(name, ".svg")) return kFormatSvg;
    if (EndsWith(name, ".dxf")) return kFormatDxf;
    return otherwise;
}
