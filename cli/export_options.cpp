/*
 * Binds the shared option parsers to this one program. Each parse function hands its arguments on
 * with kExporterProgram and returns the parser's result unchanged, so the caller tests the same
 * codes and reads the same message. The usage text goes to one stream in three pieces, whose order
 * is the order on screen.
 */
#include "cli/export_options.h"

#include "design/option_usage.h"
#include "design/settings_file.h"

int ParseExportOptions(int argc, char** argv, ExportOptions* options, std::string* message) {
    return ParseProgramOptions(kExporterProgram, argc, argv, options, message);
}

int ParseExportCommand(int argc, char** argv, ExportOptions* options, std::string* message) {
    return ParseProgramCommand(kExporterProgram, argc, argv, options, message);
}

int ParseExportJob(int argc, char** argv, std::vector<ExportOptions>* designs,
                   std::string* message) {
    // Unlike the two calls above, this one also passes the options a design starts from, built
    // with no unit.
    return ParseJobCommand(kExporterProgram, argc, argv, DefaultOptions(nullptr), designs, message);
}

void WriteExportUsage(FILE* out, const LengthUnit* units) {
    fprintf(out,
            "Usage: jointara-export [options]\n"
            "Writes the cutting layout of a box: its parts (five for an open box), flat on\n"
            "one sheet or, packed, on as many as they need, each sheet's outline with them.\n\n");
    // The option lines come from the shared table, so an option's wording is changed there and not
    // in the text around this call.
    WriteOptionsUsage(kExporterProgram, out, units);
    fprintf(out,
            "\n"
            "A jointed layout is checked before it is written: stood where their placements\n"
            "put them, the kerf taken off, the parts must fill its walls and dividers exactly\n"
            "once, every contour a clean path; a lid's fill its own, its play clear of the\n"
            "box. With --clearance they must hold them at most once, nothing outside, the\n"
            "joints' play empty, and fill them exactly once cut without it.\n"
            "In the DXF the sheet outlines are on layer SHEET and the parts on layer CUT.\n\n"
            "Exit status: 0 written, 1 could not write, 2 refused options, 3 the assembly\n"
            "check failed (a fault of this program; nothing is written). With --layout pack,\n"
            "a part larger than the sheet is refused with 2.\n");
}
