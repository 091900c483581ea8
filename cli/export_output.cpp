#include "cli/export_output.h"

#include <cerrno>
#include <string>

#include "cli/svg_writer.h"
#include "fileio/atomic_file.h"
#include "dxf/dxf_writer.h"

void WriteExportDocument(FILE* out, const ExportOptions& options,
                         const LayoutOutline outlines[kLayoutOutlines]) {
    if (options.format == kFormatSvg) {
        WriteLayoutSvg(out, outlines, options.units ? options.units->name : nullptr);
        return;
    }
    // Without a unit the file is the panel's export to the byte.
    if (options.units) DxfHeaderUnits(out, options.units->dxf_code);
    WriteLayoutDxf(out, outlines);
}

int WriteExport(const ExportOptions& options, const LayoutOutline outlines[kLayoutOutlines]) {
    const auto write = [&](FILE* out) { WriteExportDocument(out, options, outlines); };
    if (options.output != kStandardOutput)
        return WriteFileAtomically(options.output.c_str(), write);
    // A pipe or terminal cannot be replaced whole; the writes are still checked.
    errno = 0;
    write(stdout);
    if (ferror(stdout) || fflush(stdout) != 0) return errno ? errno : EIO;
    return 0;
}
