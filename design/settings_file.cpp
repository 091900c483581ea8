#include "design/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>

#include "design/design_values.h"
#include "design/option_parser.h"
#include "design/option_table.h"
#include "text/number_text.h"

namespace {

// The settings sit at the top of both documents; a large file of another
// program is not read whole to learn that it has none.
constexpr size_t kSettingsReadLimit = 64 * 1024;
// What may come before the settings in those bytes: a DXF's group code, an
// SVG's declaration, its root's attributes and the metadata's tag.
constexpr size_t kBeforeSettings = 1024;

constexpr char kSvgMetadataOpen[] = "<metadata>";
constexpr char kSvgMetadataClose[] = "</metadata>";

std::string Unescaped(std::string text) {
    static const char* const kEntities[][2] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& entity : kEntities)
        for (size_t at = text.find(entity[0]); at != std::string::npos;
             at = text.find(entity[0], at + 1))
            text.replace(at, strlen(entity[0]), entity[1]);
    return text;
}

std::string WithoutLineEnd(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return line;
}

// What the first bytes of a file hold.
constexpr int kNoSettings = 0;
constexpr int kSettingsFound = 1;
constexpr int kSettingsCut = 2;  // they run on past the bytes read

// The text after the mark, from a DXF whose first group is a 999 comment, or
// from an SVG's metadata. cut: the file goes on past head, so a line or a
// metadata that head does not end was cut short.
int FindSettingsText(const std::string& head, bool cut, std::string* text) {
    std::istringstream lines(head);
    std::string code, comment;
    if (std::getline(lines, code) && std::getline(lines, comment)) {
        const bool whole = !cut || !lines.eof();  // its line ended within head
        code = WithoutLineEnd(code);
        comment = WithoutLineEnd(comment);
        if (code.find_first_not_of(' ') != std::string::npos &&
            code.substr(code.find_first_not_of(' ')) == "999" &&
            comment.compare(0, strlen(kSettingsMark), kSettingsMark) == 0) {
            *text = comment.substr(strlen(kSettingsMark));
            return whole ? kSettingsFound : kSettingsCut;
        }
    }
    const size_t open = head.find(kSvgMetadataOpen);
    if (open == std::string::npos) return kNoSettings;
    const size_t begin = open + strlen(kSvgMetadataOpen);
    const size_t close = head.find(kSvgMetadataClose, begin);
    // An open metadata that head does not close may hold the mark further on.
    if (close == std::string::npos) return cut ? kSettingsCut : kNoSettings;
    const std::string metadata = Unescaped(head.substr(begin, close - begin));
    const size_t mark = metadata.find_first_not_of(" \t\r\n");
    if (mark == std::string::npos || metadata.compare(mark, strlen(kSettingsMark), kSettingsMark))
        return kNoSettings;
    *text = metadata.substr(mark + strlen(kSettingsMark));
    return kSettingsFound;
}

// Every option word must be the whole name of one of the exporter's
// options of the design: the settings are written so, and an abbreviation
// or a short option might stand for where to write.
bool NamesOnlyTheDesign(const std::vector<std::string>& args, std::string* why) {
    std::set<std::string> names;
    for (const OptionRow& row : ProgramOptions())
        if (row.settings != kNotTheDesign) names.insert(std::string("--") + row.name);
    for (const std::string& arg : args) {
        double number;
        if (arg.empty() || arg[0] != '-' || ParseDecimalNumber(arg.c_str(), kDecimalPoint, &number))
            continue;
        if (!names.count(arg.substr(0, arg.find('=')))) {
            *why = "\"" + arg + "\" is not a setting of the design";
            return false;
        }
    }
    return true;
}

// Whether a word of the command line gives the long option: whole, or by
// an abbreviation that getopt_long takes as it.
bool Gives(const char* word, const std::string& option, const std::vector<std::string>& names) {
    const std::string name(word, strcspn(word, "="));
    if (name == option) return true;
    if (name.size() <= 2 || option.compare(0, name.size(), name) != 0) return false;
    for (const std::string& other : names)
        if (other != option && other.compare(0, name.size(), name) == 0) return false;
    return true;
}

// Settings that only mean something beside another one (--finger beside
// --joints finger) go with it: a command line that gives that one leaves
// the file's details behind when they no longer apply (--from a jointed box
// with --joints none, a packed one with --layout rows), and theirs with
// them (--lid-height with --lid).
std::set<std::string> DetailsOfGiven(int program, int argc, char** argv) {
    const std::vector<std::string> names = LongOptionNames(program);
    std::set<std::string> dropped;
    for (bool more = true; more;) {
        more = false;
        for (const OptionRow& row : ProgramOptions()) {
            const std::string name = std::string("--") + row.name;
            if (!row.carrier || dropped.count(name)) continue;
            const std::string carrier = std::string("--") + row.carrier;
            bool given = dropped.count(carrier) > 0;
            for (int i = 1; i < argc && !given; ++i) given = Gives(argv[i], carrier, names);
            if (!given) continue;
            dropped.insert(name);
            more = true;
        }
    }
    return dropped;
}

// The file's arguments without the details of the options the command line
// gives; a value is the word after its option unless joined by "=".
std::vector<std::string> WithoutDetailsOfGiven(const std::vector<std::string>& args, int program,
                                               int argc, char** argv) {
    const std::set<std::string> dropped = DetailsOfGiven(program, argc, argv);
    std::vector<std::string> kept;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!dropped.count(arg.substr(0, arg.find('=')))) {
            kept.push_back(arg);
        } else if (arg.find('=') == std::string::npos && i + 1 < args.size() &&
                   args[i + 1].compare(0, 2, "--") != 0) {
            ++i;  // its value goes with it
        }
    }
    return kept;
}

// What a file is when it is not a regular one, for the refusal.
const char* KindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

bool RefuseUnlessRegular(const struct stat& status, std::string* message) {
    if (S_ISREG(status.st_mode)) return true;
    *message = std::string("it is ") + KindOfFile(status.st_mode) + ", not a regular file";
    return false;
}

// Only a regular file is read: a FIFO would wait for a writer without end
// (before any window opens, in jointara), a device may never end. It is
// looked at before it is opened, so that nothing else is opened at all,
// opened without waiting, and looked at again in case it changed between.
FILE* OpenRegularFile(const std::string& path, std::string* message) {
    const auto cannot = [&]() {
        *message = "cannot read it: " + std::string(strerror(errno));
        return nullptr;
    };
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return cannot();
    if (!RefuseUnlessRegular(status, message)) return nullptr;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return cannot();
    FILE* in = nullptr;
    if (fstat(fd, &status) != 0) {
        cannot();
    } else if (RefuseUnlessRegular(status, message) && !(in = fdopen(fd, "rb"))) {
        cannot();
    }
    if (!in) close(fd);
    return in;
}

int ParseWords(std::vector<std::string> words, ExportOptions* options, std::string* message) {
    words.insert(words.begin(), "jointara-export");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(&w[0]);
    argv.push_back(nullptr);
    return ParseProgramOptions(kExporterProgram, static_cast<int>(words.size()), argv.data(),
                               options, message);
}

}  // namespace

bool CarriesSettings(const ExportOptions& options) {
    return options.format == kFormatSvg || options.joints.joints != kJointsNone ||
           options.layout == kLayoutPack || options.copies > 1;
}

std::string SettingsLine(const ExportOptions& options) {
    return JobSettingsLine({options});
}

std::string JobSettingsLine(const std::vector<ExportOptions>& designs) {
    std::string line = kSettingsMark;
    for (size_t i = 0; i < designs.size(); ++i) {
        if (i > 0) line += std::string(" ") + kNextDesignWord;
        for (const std::string& arg : DesignArguments(designs[i])) line += " " + arg;
    }
    return line;
}

bool JobCarriesSettings(const std::vector<ExportOptions>& designs) {
    return designs.size() > 1 || CarriesSettings(designs.at(0));
}

int BoxCount(const std::vector<ExportOptions>& designs) {
    int boxes = 0;
    for (const ExportOptions& design : designs) boxes += design.copies;
    return boxes;
}

bool ReadSettingsArguments(const std::string& path, std::vector<std::string>* args,
                           std::string* message) {
    FILE* in = OpenRegularFile(path, message);
    if (!in) return false;
    std::string head(kSettingsReadLimit + 1, '\0');  // one more: whether the file goes on
    head.resize(fread(&head[0], 1, head.size(), in));
    const bool cut = head.size() > kSettingsReadLimit;
    if (cut) head.resize(kSettingsReadLimit);
    const bool failed = ferror(in);
    const int error = errno;
    fclose(in);
    if (failed) {
        *message = "cannot read it: " + std::string(strerror(error));
        return false;
    }
    std::string text;
    const int found = FindSettingsText(head, cut, &text);
    if (found == kSettingsCut) {
        // Read in part, they might say anything: a design without what follows.
        *message = "its Jointara settings run past the first " +
                   std::to_string(kSettingsReadLimit / 1024) +
                   " KiB of the file, which is all that is read";
        return false;
    }
    if (found == kNoSettings) {
        *message =
            "it carries no Jointara settings (an SVG, or a jointed or packed DXF, that "
            "jointara-export wrote does)";
        return false;
    }
    std::istringstream words(text);
    args->clear();
    for (std::string word; words >> word;) args->push_back(word);
    return true;
}

namespace {

// The designs of a file's settings: its arguments between the words that
// part them.
std::vector<std::vector<std::string>> DesignsOfArguments(const std::vector<std::string>& args) {
    std::vector<std::vector<std::string>> designs(1);
    for (const std::string& arg : args) {
        if (arg == kNextDesignWord)
            designs.emplace_back();
        else
            designs.back().push_back(arg);
    }
    return designs;
}

// One design of a file: its arguments alone over the start, in the job's
// unit when one is set (the lengths converted, so the box stays the same
// box), and the command line over them. Where the file's details clash
// with what the command line gives, they are left out; any other refusal
// stands.
int MergedDesign(int program, int argc, char** argv, const ExportOptions& start,
                 const std::vector<std::string>& args, const LengthUnit* const* job_units,
                 ExportOptions* design, std::string* message, std::string* unparsed) {
    const auto from_words = [&](const std::vector<std::string>& words, ExportOptions* out,
                                std::string* why) {
        *out = start;
        if (NamesOnlyTheDesign(words, why)) ParseWords(words, out, why);
        if (!why->empty() || !job_units || out->units == *job_units) return;
        ConvertLengths(out, out->units, *job_units);
        out->units = *job_units;
    };
    from_words(args, design, unparsed);
    if (!unparsed->empty()) return kParseError;
    const int merged = ParseProgramOptions(program, argc, argv, design, message);
    if (merged != kParseError) return merged;
    const std::vector<std::string> kept = WithoutDetailsOfGiven(args, program, argc, argv);
    ExportOptions without;
    std::string why;
    if (kept.size() == args.size()) return merged;
    from_words(kept, &without, &why);
    if (!why.empty()) return merged;
    *design = without;
    return ParseProgramOptions(program, argc, argv, design, message);
}

// Ordinals for the designs of one file: "its 2nd design".
std::string Ordinal(size_t n) {
    const char* suffix = n % 100 / 10 == 1 ? "th"
                         : n % 10 == 1     ? "st"
                         : n % 10 == 2     ? "nd"
                         : n % 10 == 3     ? "rd"
                                           : "th";
    return std::to_string(n) + suffix;
}

// The rows every design of a job shares, alike in all of them; else the
// refusal names the first that differs, in which designs.
bool SharedRowsAgree(const std::vector<ExportOptions>& designs,
                     const std::vector<std::string>& origins, std::string* message) {
    for (const OptionRow& row : ProgramOptions()) {
        if (!row.shared) continue;
        size_t first = designs.size();
        std::string value;
        for (size_t i = 0; i < designs.size(); ++i) {
            std::string here = ValueWhereOn(row, designs[i]);
            if (here.empty()) continue;
            // The designs share the job's unit by now.
            if (IsLengthRow(row) && designs[i].units)
                here += std::string(" ") + designs[i].units->name;
            if (first == designs.size()) {
                first = i;
                value = here;
            } else if (here != value) {
                *message = origins[i] + ": its --" + row.name + " is " + here + ", " +
                           origins[first] + "'s " + value +
                           "; the boxes of one job are cut from the same sheets of one "
                           "material, with one kerf and one layout (give --" +
                           row.name + " for all of them, or lay them out apart)";
                return false;
            }
        }
    }
    return true;
}

}  // namespace

int ParseJobCommand(int program, int argc, char** argv, const ExportOptions& options,
                    std::vector<ExportOptions>* designs, std::string* message) {
    const ExportOptions start = options;
    ExportOptions command = start;
    designs->clear();
    const int parsed = ParseProgramOptions(program, argc, argv, &command, message);
    // Options that only clash with the defaults may suit the file's design,
    // so a refusal waits for the parse over the file's settings.
    if (parsed == kParseHelp || parsed == kParseVersion || command.from.empty()) {
        designs->push_back(command);
        return parsed;
    }
    const bool units_given = Given(command, "units");
    std::vector<std::string> origins;  // where each design came from, for refusals
    for (const std::string& from : command.from) {
        const std::string refused = "--from " + from + ": ";
        std::vector<std::string> args;
        if (!ReadSettingsArguments(from, &args, message)) {
            *message = refused + *message;
            return kParseError;
        }
        const std::vector<std::vector<std::string>> file_designs = DesignsOfArguments(args);
        for (size_t k = 0; k < file_designs.size(); ++k) {
            // The first design's unit is the job's, unless the command line gives one.
            const LengthUnit* const* job_units =
                designs->empty() || units_given ? nullptr : &designs->front().units;
            const std::string origin =
                file_designs.size() > 1 ? "--from " + from + ", its " + Ordinal(k + 1) + " design"
                                        : "--from " + from;
            ExportOptions design;
            std::string why;  // none at all is the start's design
            const int merged = MergedDesign(program, argc, argv, start, file_designs[k], job_units,
                                            &design, message, &why);
            if (!why.empty()) {
                const std::string whose =
                    file_designs.size() > 1 ? "its " + Ordinal(k + 1) + " design's" : "its";
                *message = refused + whose + " Jointara settings do not parse: " + why;
                return kParseError;
            }
            if (merged != kParseOk) {
                // Beside other designs, the refusal says which one it was.
                if (merged == kParseError && command.from.size() + file_designs.size() > 2)
                    *message = origin + ": " + *message;
                return merged;
            }
            designs->push_back(design);
            origins.push_back(origin);
        }
    }
    if (designs->size() > 1 && !SharedRowsAgree(*designs, origins, message)) return kParseError;
    // A file whose settings could not be read back could not be made again.
    const size_t settings = JobSettingsLine(*designs).size();
    if (settings + kBeforeSettings > kSettingsReadLimit) {
        *message = "--from: the settings of the job's " + std::to_string(designs->size()) +
                   " designs would take " + std::to_string(settings) + " bytes, more than the " +
                   std::to_string((kSettingsReadLimit - kBeforeSettings) / 1024) +
                   " KiB a file's settings may to be read again (lay them out in fewer jobs)";
        return kParseError;
    }
    return kParseOk;
}

int ParseProgramCommand(int program, int argc, char** argv, ExportOptions* options,
                        std::string* message) {
    std::vector<ExportOptions> designs;
    const int parsed = ParseJobCommand(program, argc, argv, *options, &designs, message);
    if (parsed != kParseOk) {
        if (!designs.empty()) *options = designs.front();
        return parsed;
    }
    if (BoxCount(designs) > 1) {
        std::string files;
        for (const std::string& from : designs.front().from)
            files += (files.empty() ? "" : " and ") + from;
        *message = "--from " + files + ": " + std::to_string(BoxCount(designs)) +
                   " boxes, and this opens one design (jointara-export lays out several in one "
                   "job)";
        return kParseError;
    }
    *options = designs.front();
    return parsed;
}
