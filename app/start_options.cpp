/*
 * Separates GLUT's options from the program's own, then parses those, prints what they ask for or
 * refuses them. One table of GLUT's options feeds both the filter and the usage text, so an entry
 * added there changes both. ReadStartOptions filters a copy and leaves argv whole for glutInit. It
 * sets StartOptions, the box inputs and SolidView only after the parse has succeeded.
 */
#include "app/start_options.h"

#include <cstring>
#include <string>

#include "design/option_parser.h"
#include "design/option_usage.h"
#include "design/settings_file.h"
#include "state/state.h"
#include "version.h"

namespace {

// The options glutInit takes from the command line, as freeglut reads them.
struct GlutOption {
    const char* name;
    const char* value;  // what follows it, or nullptr
    const char* meaning;
};

const GlutOption kGlutOptions[] = {
    {"-display", "DISPLAY", "the X display to open"},
    {"-geometry", "WxH+X+Y", "the main window's size and place"},
    {"-iconic", nullptr, "start with the main window iconified"},
    {"-direct", nullptr, "insist on direct rendering"},
    {"-indirect", nullptr, "render through the X server"},
    {"-gldebug", nullptr, "check for GL errors after each frame"},
    {"-sync", nullptr, "synchronous X calls"},
};

// Only the exact spelling matches; an abbreviated option stays with ours and goes to the parser.
const GlutOption* GlutOptionNamed(const char* arg) {
    for (const GlutOption& o : kGlutOptions)
        if (std::strcmp(arg, o.name) == 0) return &o;
    return nullptr;
}

}  // namespace

// Drops each GLUT option along with its value: "jointara -geometry 400x400 --joints finger" leaves
// "jointara --joints finger". The result points at argv's own strings, so argv must outlive it.
std::vector<char*> WithoutGlutOptions(int argc, char** argv) {
    std::vector<char*> ours;
    for (int i = 0; i < argc; ++i) {
        // The program name stays whatever it is. An option that lacks its value at the end of the
        // line is dropped alone.
        const GlutOption* glut = i > 0 ? GlutOptionNamed(argv[i]) : nullptr;
        if (!glut) {
            ours.push_back(argv[i]);
        } else if (glut->value && i + 1 < argc) {
            ++i;  // its value goes with it
        }
    }
    ours.push_back(nullptr);
    return ours;
}

int ReadStartOptions(int argc, char** argv) {
    std::vector<char*> ours = WithoutGlutOptions(argc, argv);
    ExportOptions options = StartExportOptions();
    std::string message;
    switch (ParseProgramCommand(kPreviewProgram, static_cast<int>(ours.size()) - 1, ours.data(),
                                &options, &message)) {
        case kParseHelp:
            WriteJointaraUsage(stdout, options.units);
            return 0;
        case kParseVersion:
            printf("jointara %s\n", kJointaraVersion);
            return 0;
        case kParseError:
            fprintf(stderr, "jointara: %s\n", message.c_str());
            return 2;
        // Whatever is not help, version or an error counts as a successful parse.
        default:
            break;
    }
    StartOptions = options;
    ApplyBoxInputs(options);
    SolidView = options;
    return kStartGoOn;
}

void WriteJointaraUsage(FILE* out, const LengthUnit* units) {
    fprintf(out,
            "Usage: jointara [options] [GLUT options]\n"
            "Shows the box in 3D beside its control panel, whose \"Create a DXF output file\"\n"
            "writes the layout of the panel's inputs at the click: with --joints finger the\n"
            "jointed layout, checked as jointara-export checks it.\n\n"
            "The options give the panel's start values, and -o and --format the file it\n"
            "writes (Boxfile.dxf in the current directory, as DXF, unless given). With any\n"
            "of them the panel ends in a \"Cut\" rollout: the unit, the joints, the layout\n"
            "and the file, and a status line that says whether the layout fits and what\n"
            "the export wrote, or why it wrote nothing.\n\n");
    WriteOptionsUsage(kPreviewProgram, out, units);
    fprintf(out, "\nGLUT's options:\n");
    for (const GlutOption& o : kGlutOptions) {
        // Name and value are joined first so that they pad as one column: "-geometry WxH+X+Y"
        // takes 17 of the 19 places. A longer pair would push its meaning out of line.
        const std::string name = std::string(o.name) + (o.value ? std::string(" ") + o.value : "");
        fprintf(out, "  %-19s %s\n", name.c_str(), o.meaning);
    }
    fprintf(out, "\nExit status: 0 on quitting, 1 no display to open, 2 refused options.\n");
}
