/*
 * Chooses the writer for a layout and the place its output goes. WriteExport passes a single
 * design to WriteJobExport, which writes one document through WriteToTarget or one for each sheet
 * as a file set; either way WriteJobDocument fills the stream. Format, unit, target and splitting
 * are read from the first design, so the list of designs must not be empty.
 */
#include "design/export_output.h"

#include <cerrno>
#include <string>

#include "design/settings_file.h"
#include "design/split_sheets.h"
#include "dxf/dxf_writer.h"
#include "dxf/layout_dxf.h"
#include "svg/layout_svg.h"

int DxfUnitsOf(const LengthUnit* units) {
    // Units are told apart by address, so callers must pass the globals themselves: a copy of
    // kMillimetres would count as inches.
    return units == &kMillimetres ? kDxfUnitsMillimetres : units ? kDxfUnitsInches : 0;
}

void WriteExportDocument(FILE* out, const ExportOptions& options, const Layout& layout) {
    WriteJobDocument(out, {options}, layout);
}

void WriteJobDocument(FILE* out, const std::vector<ExportOptions>& designs, const Layout& layout) {
    const ExportOptions& options = designs.front();
    const std::string settings = JobCarriesSettings(designs) ? JobSettingsLine(designs) : "";
    if (options.format == kFormatSvg) {
        WriteLayoutSvg(out, layout, options.units ? options.units->name : nullptr,
                       settings.empty() ? nullptr : settings.c_str());
        return;
    }
    // Written before either DXF form is chosen, so the settings come ahead of the drawing in both.
    if (!settings.empty()) DxfComment(out, settings.c_str());
    // Several sheets, or parts of any outline, need the layers.
    if (options.joints.joints != kJointsNone || options.layout == kLayoutPack ||
        BoxCount(designs) > 1) {
        WriteLayeredLayoutDxf(out, layout, DxfUnitsOf(options.units));
        return;
    }
    // Without a unit the file is the panel's export to the byte.
    if (options.units) DxfHeaderUnits(out, DxfUnitsOf(options.units));
    WritePlainLayoutDxf(out, layout);
}

namespace {

int WriteToTarget(const ExportOptions& options, const std::function<void(FILE*)>& write,
                  const AtomicWriteOptions& writing) {
    // The atomic writer receives ready within writing; the standard output path has to ask it here
    // itself, before the first byte, since nothing sent can be taken back.
    if (options.output != kStandardOutput)
        return WriteFileAtomically(options.output.c_str(), write, writing);
    // A pipe or terminal cannot be replaced whole; the writes are still checked.
    if (writing.ready && !writing.ready()) return ECANCELED;
    // Successful calls do not clear errno, so an old value could pass for this failure's cause. If
    // it is still 0 after a failure, EIO stands in, so that a failure never returns 0.
    errno = 0;
    write(stdout);
    // The flush brings out errors that buffering would hide until exit, such as a full disk.
    if (ferror(stdout) || fflush(stdout) != 0) return errno ? errno : EIO;
    return 0;
}

}  // namespace

int WriteExport(const ExportOptions& options, const Layout& layout,
                const AtomicWriteOptions& writing) {
    FileSetOutcome files;
    return WriteJobExport({options}, layout, writing, &files);
}

int WriteJobExport(const std::vector<ExportOptions>& designs, const Layout& layout,
                   const AtomicWriteOptions& writing, FileSetOutcome* files) {
    const ExportOptions& options = designs.front();
    if (!options.split_sheets) {
        const auto write = [&](FILE* out) { WriteJobDocument(out, designs, layout); };
        return WriteToTarget(options, write, writing);
    }
    std::vector<std::string> paths;
    // Names count from 1 and sheets from 0, so sheet 0 goes to NAME-1. The paths keep the sheets'
    // order, so one index serves for both.
    for (size_t s = 0; s < layout.sheets.size(); ++s)
        paths.push_back(SheetFileName(options.output, static_cast<int>(s) + 1));
    const auto write = [&](FILE* out, size_t sheet) {
        WriteJobDocument(out, designs, SheetLayout(layout, static_cast<int>(sheet)));
    };
    return WriteFileSetAtomically(paths, write, writing, files);
}
