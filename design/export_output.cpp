#include "design/export_output.h"

#include <cerrno>
#include <string>

#include "design/settings_file.h"
#include "dxf/dxf_writer.h"
#include "dxf/layout_dxf.h"
#include "svg/layout_svg.h"

int DxfUnitsOf(const LengthUnit* units) {
    return units == &kMillimetres ? kDxfUnitsMillimetres : units ? kDxfUnitsInches : 0;
}

void WriteExportDocument(FILE* out, const ExportOptions& options, const Layout& layout) {
    const std::string settings = CarriesSettings(options) ? SettingsLine(options) : "";
    if (options.format == kFormatSvg) {
        WriteLayoutSvg(out, layout, options.units ? options.units->name : nullptr,
                       settings.empty() ? nullptr : settings.c_str());
        return;
    }
    if (!settings.empty()) DxfComment(out, settings.c_str());
    // Several sheets, or parts of any outline, need the layers.
    if (options.joints.joints != kJointsNone || options.layout == kLayoutPack) {
        WriteLayeredLayoutDxf(out, layout, DxfUnitsOf(options.units));
        return;
    }
    // Without a unit the file is the panel's export to the byte.
    if (options.units) DxfHeaderUnits(out, DxfUnitsOf(options.units));
    WritePlainLayoutDxf(out, layout);
}

int WriteExport(const ExportOptions& options, const Layout& layout,
                const AtomicWriteOptions& writing) {
    const auto write = [&](FILE* out) { WriteExportDocument(out, options, layout); };
    if (options.output != kStandardOutput)
        return WriteFileAtomically(options.output.c_str(), write, writing);
    // A pipe or terminal cannot be replaced whole; the writes are still checked.
    if (writing.ready && !writing.ready()) return ECANCELED;
    errno = 0;
    write(stdout);
    if (ferror(stdout) || fflush(stdout) != 0) return errno ? errno : EIO;
    return 0;
}
