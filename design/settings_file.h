// The settings a written file carries, so that --from can make its design
// again: the design's arguments on one line after a fixed mark, as a DXF 999
// comment at the top or as the SVG's <metadata>. They are read back by the
// same parser as the command line, so every option carries over.
#pragma once

#include <string>
#include <vector>

#include "design/design_options.h"

constexpr char kSettingsMark[] = "Jointara settings:";

// Between the designs of a job in a file's settings, each design's own
// arguments in turn. A reader that knows only one design refuses the word
// rather than make the first design alone.
constexpr char kNextDesignWord[] = "--and";

// The SVG, and each DXF layout beyond the panel's own, carry the settings;
// the panel's layout keeps its bytes.
bool CarriesSettings(const ExportOptions& options);

// "Jointara settings: --width 5 --height 10 ...", on one line.
std::string SettingsLine(const ExportOptions& options);

// The same for a job of several designs (one: SettingsLine), and whether
// its file carries them: always, beyond one design's single box.
std::string JobSettingsLine(const std::vector<ExportOptions>& designs);
bool JobCarriesSettings(const std::vector<ExportOptions>& designs);

// How many boxes the designs make, their copies counted.
int BoxCount(const std::vector<ExportOptions>& designs);

// The arguments in the first bytes of a file: of the DXF comment that opens
// it, or of its SVG metadata. Returns false with a message when the file
// cannot be read, is not a regular file (nothing else is opened, so nothing
// waits), carries no settings, or carries more than the bytes read hold.
bool ReadSettingsArguments(const std::string& path, std::vector<std::string>* args,
                           std::string* message);

// ParseProgramOptions for either program (kExporterProgram,
// kPreviewProgram), where --from FILE puts the file's settings first and
// the command line over them. A file without settings, or with settings
// that do not parse or name more than the design, is a kParseError. The
// file's settings are always read as the exporter's, the command line as
// the program's own.
// A file of several boxes (a job, or copies) is refused here: one design
// comes back.
int ParseProgramCommand(int program, int argc, char** argv, ExportOptions* options,
                        std::string* message);

// The same for a job: each --from file's designs in the order given, the
// command line over each of them, converted to one unit (the command
// line's, else the first design's). Designs that differ in a row that
// every design of a job shares (the sheet, the kerf, the layout) are
// refused, naming it; given on the command line, it is the same for all.
// Without --from, the one design of the command line. options gives the
// start values.
int ParseJobCommand(int program, int argc, char** argv, const ExportOptions& options,
                    std::vector<ExportOptions>* designs, std::string* message);
