#include "design/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "cli/export_options.h"
#include "dxf/dxf_writer.h"
#include "state/state.h"
#include "svg/layout_svg.h"
#include "tests/cli/parse_command.h"
#include "tests/test_support.h"

namespace {

using SettingsFile = InTempDir;

std::string Joined(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& w : words) line += (line.empty() ? "" : " ") + w;
    return line;
}

void WriteText(const char* path, const std::string& text) {
    FILE* out = fopen(path, "wb");
    ASSERT_TRUE(out);
    fputs(text.c_str(), out);
    fclose(out);
}

int ParseWithFrom(const std::vector<std::string>& args, ExportOptions* options,
                  std::string* message) {
    return ParseCommandWith(ParseExportCommand, args, options, message);
}

struct Design {
    std::vector<std::string> args;
    const char* settings;  // what the file records: what differs from the start, shortest numbers
};

const Design kDesigns[] = {
    {{}, ""},
    {{"--width", "5", "--outside", "--joints", "none"}, ""},  // the start, given
    // In millimetres the ranges are the inch ranges in mm: 6.35 is the least height. The
    // thickness is the start's in mm, 6.35, and so goes without saying.
    {{"--inside", "--width", "7.3", "--height", "6.35", "--depth", "47.99", "--units", "mm"},
     "--width 7.3 --height 6.35 --depth 47.99 --inside --units mm"},
    // The limits, written the other ways the parser takes numbers.
    {{"--sheet-width=0.1", "--sheet-length", "4.8e1", "--thickness", "+.05", "--units", "in"},
     "--thickness 0.05 --sheet-width 0.1 --sheet-length 48 --units in"},
    // A float with no short decimal gets the fewest digits that read back as it.
    {{"--height", "3.3333333333", "--inside", "--outside"}, "--height 3.3333333"},
    // The packed layout is part of the design.
    {{"--layout", "pack", "--gap", "0.5", "--no-rotate", "--report-format", "json"},
     "--gap 0.5 --layout pack --no-rotate"},
    {{"--layout", "pack", "--layout", "rows", "--layout", "pack"}, "--layout pack"},
    // A jointed box, and a finger width that is a double.
    {{"--joints", "finger", "--finger", "0.6", "--kerf", "0.01", "--open-top"},
     "--joints finger --finger 0.6 --kerf 0.01 --open-top"},
    {{"--joints", "finger", "--finger", "0.33333333333333", "--thickness", "0.5"},
     "--thickness 0.5 --joints finger --finger 0.33333333333333"},
    // A lid and play; the lid's play at its unit's own default goes without
    // saying, 0.008 in inches and a round 0.2 in millimetres.
    {{"--joints", "finger", "--clearance", "0.01", "--lid", "cap", "--lid-height", "1",
      "--lid-play", "0.01"},
     "--joints finger --clearance 0.01 --lid cap --lid-height 1 --lid-play 0.01"},
    {{"--joints", "finger", "--lid", "flat", "--lid-play", "0.008"}, "--joints finger --lid flat"},
    {{"--units", "mm", "--joints", "finger", "--lid", "flat", "--lid-play", "0.2"},
     "--units mm --joints finger --lid flat"},
    {{"--units", "mm", "--joints", "finger", "--lid", "flat", "--lid-play", "0.2032"},
     "--units mm --joints finger --lid flat --lid-play 0.2032"},
    // Dividers by count, lowered, and by their compartments' list.
    {{"--joints", "finger", "--width", "8", "--dividers-x", "2", "--dividers-z", "3",
      "--divider-height", "4.5"},
     "--width 8 --joints finger --dividers-x 2 --dividers-z 3 --divider-height 4.5"},
    {{"--joints", "finger", "--width", "8", "--compartments-x", "2.5,4.75", "--compartments-z",
      "1.5,0.75,0.75"},
     "--width 8 --joints finger --compartments-x 2.5,4.75 --compartments-z 1.5,0.75,0.75"},
    // Far from a handful of decimals: the shortest text that reads back.
    {{"--joints", "finger", "--kerf", "1e-320"}, "--joints finger --kerf 1e-320"},
    // A router's tool, which the reliefs are cut for.
    {{"--dogbone", "0.125", "--joints", "finger", "--kerf", "0.01"},
     "--joints finger --kerf 0.01 --dogbone 0.125"},
    {{"--width", "4.0000005", "--sheet-width", "23.999999"},
     "--width 4.0000005 --sheet-width 23.999998"},
    // What equals the start of the design's own unit goes without saying.
    {{"--units", "mm", "--width", "127", "--thickness", "6.35", "--sheet-width", "304.8",
      "--layout", "pack", "--gap", "2.54"},
     "--layout pack --units mm"},
    {{"--units", "mm", "--width", "50", "--inside"}, "--width 50 --inside --units mm"},
    // Where, how and whether to report are not the design.
    {{"--format", "svg", "-o", "box.svg", "--report", "--width", "6"}, "--width 6"},
    {{"--split-sheets", "--layout", "pack"}, "--layout pack"},
    // Copies are: one goes without saying.
    {{"--copies", "3", "--joints", "finger"}, "--joints finger --copies 3"},
    {{"--copies", "1", "--layout", "pack"}, "--layout pack"},
};

// Options of --help that a design never names besides those the table
// says are not the design: the start's side of a pair, and the short forms
// of options not of the design.
const std::set<std::string> kNeverRecorded = {"--outside", "-o", "-h"};

TEST_F(SettingsFile, DesignArgumentsAreShortAndParseBackToThemselves) {
    for (const Design& d : kDesigns) {
        ExportOptions o, again;
        std::string message;
        ASSERT_EQ(ParseCommand(d.args, &o, &message), kParseOk) << message;
        const std::vector<std::string> args = DesignArguments(o);
        EXPECT_EQ(Joined(args), d.settings);
        EXPECT_EQ(SettingsLine(o),
                  std::string("Jointara settings:") + (*d.settings ? " " : "") + d.settings);
        ASSERT_EQ(ParseCommand(args, &again, &message), kParseOk) << message;
        EXPECT_EQ(Joined(DesignArguments(again)), d.settings);
    }
}

// Every "-x" or "--name" that starts a word of the text (after a blank or a
// comma), in order.
std::vector<std::string> OptionsNamedIn(const std::string& text) {
    std::vector<std::string> names;
    const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '-' ||
            (i > 0 && !std::isspace(static_cast<unsigned char>(text[i - 1])) && text[i - 1] != ','))
            continue;
        size_t end = i + 1;
        if (end < text.size() && text[end] == '-') ++end;
        if (end >= text.size() || !lower(text[end])) continue;
        while (end < text.size() && (lower(text[end]) || text[end] == '-')) ++end;
        names.push_back(text.substr(i, end - i));
        i = end - 1;
    }
    return names;
}

TEST_F(SettingsFile, EveryOptionOfTheHelpIsRecordedOrIsNotTheDesign) {
    std::set<std::string> recorded;
    for (const Design& d : kDesigns) {
        ExportOptions o;
        std::string message;
        ASSERT_EQ(ParseCommand(d.args, &o, &message), kParseOk) << message;
        for (const std::string& arg : DesignArguments(o)) recorded.insert(arg);
    }
    const std::string usage = Captured([](FILE* out) { WriteExportUsage(out, nullptr); });
    int seen = 0;
    for (const std::string& name : OptionsNamedIn(usage)) {
        ++seen;
        const OptionRow* row =
            name.size() > 2 ? ProgramOptions().Find(name.substr(2).c_str()) : nullptr;
        const bool not_the_design = row && row->settings == kNotTheDesign;
        EXPECT_TRUE(recorded.count(name) || not_the_design || kNeverRecorded.count(name))
            << name << " is neither written by DesignArguments for a design of kDesigns nor "
            << "kNotTheDesign in the table: a file made with it could not be made again";
    }
    EXPECT_GT(seen, 10) << usage;
}

TEST_F(SettingsFile, TheSvgAndTheJointedDxfCarryThemThePanelsLayoutNot) {
    ExportOptions o;
    std::string message;
    for (const auto& [args, carries] : std::vector<std::pair<std::vector<std::string>, bool>>{
             {{}, false},
             {{"--units", "mm", "--width", "60"}, false},
             {{"--format", "svg"}, true},
             {{"--joints", "finger"}, true},
             {{"--joints", "finger", "--format", "svg"}, true}}) {
        ASSERT_EQ(ParseCommand(args, &o, &message), kParseOk) << message;
        EXPECT_EQ(CarriesSettings(o), carries) << Joined(args);
    }
}

TEST_F(SettingsFile, DxfCommentIsOneGroupAndSvgMetadataIsEscaped) {
    EXPECT_EQ(Captured([](FILE* out) { DxfComment(out, "Jointara settings: --width 6"); }),
              "999\nJointara settings: --width 6\n");
    RestoreStartState();
    ComputePanelSizes();
    const Layout layout = CurrentPlainLayout();
    const std::string svg = Captured(
        [&](FILE* out) { WriteLayoutSvg(out, layout, nullptr, "Jointara settings: a<b & c>d"); });
    EXPECT_NE(svg.find("\n  <metadata>Jointara settings: a&lt;b &amp; c&gt;d</metadata>\n"),
              std::string::npos)
        << svg;
}

struct Carried {
    const char* text;  // the file
    std::vector<std::string> args;
};

const Carried kCarried[] = {
    {"999\nJointara settings: --width 6 --inside\n  0\nSECTION\n", {"--width", "6", "--inside"}},
    // Line ends and the group code's field as other writers give them.
    {"  999\r\nJointara settings:  --depth   3\t--units mm\r\n  0\r\n",
     {"--depth", "3", "--units", "mm"}},
    {"<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\">\n"
     "  <metadata>Jointara settings: --width 6 --height=&lt;7&amp;&gt;</metadata>\n</svg>\n",
     {"--width", "6", "--height=<7&>"}},
    {"<svg><metadata>\n  Jointara settings: --outside\n</metadata></svg>", {"--outside"}},
    {"999\nJointara settings:\n", {}},
};

TEST_F(SettingsFile, ReadFromTheTopOfADxfOrTheMetadataOfAnSvg) {
    for (const Carried& c : kCarried) {
        WriteText("made.dxf", c.text);
        std::vector<std::string> args = {"left over"};
        std::string message;
        EXPECT_TRUE(ReadSettingsArguments("made.dxf", &args, &message)) << c.text << message;
        EXPECT_EQ(args, c.args) << c.text;
    }
}

const char* const kWithout[] = {
    "",
    // Another program's DXF, and its own comment.
    "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 11\n1.0\n 21\n1.0\n"
    "  0\nENDSEC\n  0\nEOF\n",
    "999\nmade by another program\n  0\nSECTION\n",
    // The mark anywhere but in the first group is a text of the drawing.
    "  0\nSECTION\n999\nJointara settings: --width 6\n",
    "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  1\nJointara settings: --width 6\n",
    "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M0,0 L1,1\"/></svg>\n",
    "<svg><metadata><rdf:RDF/></metadata><desc>Jointara settings: --width 6</desc></svg>",
    "<svg><metadata>Jointara settings: --width 6",  // never closed
    "\x7f"
    "ELF\x02\x01\x01",
};

TEST_F(SettingsFile, FilesWithoutThemAreRefused) {
    for (const char* text : kWithout) {
        WriteText("other.dxf", text);
        std::vector<std::string> args;
        std::string message;
        EXPECT_FALSE(ReadSettingsArguments("other.dxf", &args, &message)) << text;
        EXPECT_EQ(message,
                  "it carries no Jointara settings (an SVG, or a jointed or packed DXF, that "
                  "jointara-export wrote does)");
    }
}

// Only a regular file is read (a FIFO would wait for a writer); the FIFO
// itself is tried with the real program, under a time limit.
TEST_F(SettingsFile, OnlyARegularFileIsRead) {
    ASSERT_EQ(mkdir("folder", 0700), 0);
    for (const auto& [path, kind] : std::vector<std::pair<std::string, std::string>>{
             {"folder", "a directory"}, {"/dev/null", "a character device"}}) {
        std::vector<std::string> args;
        std::string message;
        EXPECT_FALSE(ReadSettingsArguments(path, &args, &message)) << path;
        EXPECT_EQ(message, "it is " + kind + ", not a regular file");
    }
}

// The reader takes the first 64 KiB: settings that run on past them are
// refused, not read in part, while a long file whose settings end early is
// read.
TEST_F(SettingsFile, SettingsLongerThanWhatIsReadAreRefused) {
    const std::string blanks(70000, ' ');
    for (const std::string& text :
         {"999\nJointara settings: --width 6" + blanks + "-o X\n  0\nSECTION\n",
          "<svg><metadata>Jointara settings: --width 6" + blanks + "-o X</metadata></svg>"}) {
        WriteText("long.svg", text);
        std::vector<std::string> args;
        std::string message;
        EXPECT_FALSE(ReadSettingsArguments("long.svg", &args, &message)) << text.substr(0, 40);
        EXPECT_EQ(message,
                  "its Jointara settings run past the first 64 KiB of the file, which is all "
                  "that is read");
    }
    WriteText("long.dxf", "999\nJointara settings: --width 6" + std::string(65000, ' ') +
                              "--depth 3\n  0\nSECTION\n" + std::string(100000, 'x'));
    std::vector<std::string> args;
    std::string message;
    EXPECT_TRUE(ReadSettingsArguments("long.dxf", &args, &message)) << message;
    EXPECT_EQ(Joined(args), "--width 6 --depth 3");
}

TEST_F(SettingsFile, OptionsGivenWithFromOverrideTheFiles) {
    WriteText("box.svg",
              "<svg><metadata>Jointara settings: --width 60 --height 30 --inside --units mm "
              "--thickness 1.5</metadata></svg>");
    ExportOptions o;
    std::string message;
    ASSERT_EQ(ParseWithFrom({"--width", "70", "--from", "box.svg", "--outside", "--format", "svg",
                             "--report"},
                            &o, &message),
              kParseOk)
        << message;
    EXPECT_EQ(Joined(DesignArguments(o)), "--width 70 --height 30 --thickness 1.5 --units mm");
    // What to write comes from the command line alone.
    EXPECT_EQ(o.format, kFormatSvg);
    EXPECT_EQ(o.output, "Boxfile.svg");
    EXPECT_TRUE(o.report);
    EXPECT_EQ(o.from, std::vector<std::string>{"box.svg"});

    ASSERT_EQ(ParseWithFrom({"--from", "box.svg"}, &o, &message), kParseOk) << message;
    EXPECT_EQ(o.output, "Boxfile.dxf");
    EXPECT_FALSE(o.report);
    EXPECT_EQ(o.width, 60);
}

struct Override {
    const char* settings;  // the file's
    std::vector<std::string> args;
    const char* design;  // DesignArguments of the result
};

const Override kOverrides[] = {
    {"--width 6 --inside", {"--width", "7", "--outside"}, "--width 7"},
    // Details of what the command line gives again stay while they apply...
    {"--joints finger --kerf 0.02 --open-top",
     {"--joints", "finger", "--finger", "0.6"},
     "--joints finger --finger 0.6 --kerf 0.02 --open-top"},
    {"--layout pack --gap 0.3",
     {"--layout=pack", "--no-rotate"},
     "--gap 0.3 --layout pack --no-rotate"},
    // ...and go with it where they do not.
    {"--width 6 --joints finger --finger 0.6 --kerf 0.02 --open-top",
     {"--joints", "none"},
     "--width 6"},
    {"--gap 0.3 --layout pack --no-rotate --joints finger --kerf 0.02",
     {"--layout", "rows"},
     "--joints finger --kerf 0.02"},
    {"--gap 0.3 --layout pack --no-rotate --joints finger --kerf=0.02",
     {"--joi=none", "--lay", "rows"},
     ""},
    // A gap alone goes with the packing too: kept, the file would name a gap
    // without packing, which --from then refuses.
    {"--gap 0.3 --layout pack", {"--layout", "rows"}, ""},
};

TEST_F(SettingsFile, OptionsGivenWithFromOverrideTheFilesAndTheirDetails) {
    for (const Override& c : kOverrides) {
        WriteText("box.svg", std::string("<svg><metadata>Jointara settings: ") + c.settings +
                                 "</metadata></svg>");
        std::vector<std::string> args = {"--from", "box.svg"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ExportOptions o;
        std::string message;
        ASSERT_EQ(ParseWithFrom(args, &o, &message), kParseOk) << c.settings << ": " << message;
        EXPECT_EQ(Joined(DesignArguments(o)), c.design) << c.settings;
    }
}

// A file's lengths are of its unit: another unit on the command line
// converts them all, so the box stays the same box, while lengths given
// with it are taken as given.
TEST_F(SettingsFile, AnotherUnitConvertsTheFilesLengths) {
    const struct {
        const char* settings;
        std::vector<std::string> args;
        const char* design;
    } cases[] = {
        {"--width 100 --height 60 --depth 80 --thickness 3 --sheet-width 300 --sheet-length 600 "
         "--units mm --joints finger --finger 10 --kerf 0.2",
         {"--units", "in"},
         "--width 3.937008 --height 2.3622048 --depth 3.1496062 --thickness 0.11811024 "
         "--sheet-width 11.811024 --sheet-length 23.622047 --units in --joints finger --finger "
         "0.3937007874015748 --kerf 0.007874015748031498"},
        {"--width 100 --thickness 3 --units mm --layout pack --gap 2",
         {"--units", "in", "--width", "5", "--kerf", "0.01", "--joints", "finger"},
         "--thickness 0.11811024 --gap 0.07874016 --layout pack --units in --joints finger --kerf "
         "0.01"},
        // The inch start is the mm start: nothing left to say but the unit.
        {"--width 5 --height 10 --sheet-width 12 --units in", {"--units", "mm"}, "--units mm"},
        {"--width 6 --inside", {"--units", "mm"}, "--width 152.4 --inside --units mm"},
        {"--width 60 --units mm", {"--units=mm"}, "--width 60 --units mm"},
    };
    for (const auto& c : cases) {
        WriteText("box.svg", std::string("<svg><metadata>Jointara settings: ") + c.settings +
                                 "</metadata></svg>");
        std::vector<std::string> args = {"--from", "box.svg"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ExportOptions o, again;
        std::string message;
        ASSERT_EQ(ParseWithFrom(args, &o, &message), kParseOk) << c.settings << ": " << message;
        EXPECT_EQ(Joined(DesignArguments(o)), c.design) << c.settings;
        ASSERT_EQ(ParseCommand(DesignArguments(o), &again, &message), kParseOk) << message;
    }
}

// Every start converts to the start in the other unit and back, exactly.
TEST_F(SettingsFile, TheStartOfEachUnitIsTheInchStartConverted) {
    ExportOptions in, mm;
    std::string message;
    ASSERT_EQ(ParseCommand({"--units", "in"}, &in, &message), kParseOk);
    ASSERT_EQ(ParseCommand({"--units", "mm"}, &mm, &message), kParseOk);
    const float ExportOptions::*lengths[] = {
        &ExportOptions::width,     &ExportOptions::height,      &ExportOptions::depth,
        &ExportOptions::thickness, &ExportOptions::sheet_width, &ExportOptions::sheet_length,
        &ExportOptions::gap};
    const float expected[] = {127, 254, 101.6f, 6.35f, 304.8f, 304.8f, 2.54f};
    for (size_t i = 0; i < std::size(lengths); ++i) {
        EXPECT_EQ(mm.*lengths[i], expected[i]) << i;
        EXPECT_EQ(DefaultOptions(mm.units).*lengths[i], expected[i]) << i;
        ExportOptions back = mm;
        ConvertLengths(&back, mm.units, in.units);
        EXPECT_EQ(back.*lengths[i], in.*lengths[i]) << i;
    }
}

TEST_F(SettingsFile, NoneAtAllIsTheStartBox) {
    WriteText("box.svg", "<svg><metadata>Jointara settings:</metadata></svg>");
    ExportOptions o;
    std::string message;
    ASSERT_EQ(ParseWithFrom({"--from", "box.svg", "--depth", "3"}, &o, &message), kParseOk)
        << message;
    EXPECT_EQ(Joined(DesignArguments(o)), "--depth 3");
}

TEST_F(SettingsFile, WithoutFromTheCommandLineIsAllThereIs) {
    ExportOptions o;
    std::string message;
    ASSERT_EQ(ParseWithFrom({"--width", "7", "--inside"}, &o, &message), kParseOk);
    EXPECT_EQ(o.width, 7);
    EXPECT_TRUE(o.from.empty());
    EXPECT_EQ(ParseWithFrom({"--version", "--from", "missing.dxf"}, &o, &message), kParseVersion);
    EXPECT_EQ(ParseWithFrom({"--from", "missing.dxf", "--help"}, &o, &message), kParseHelp);
}

struct Refusal {
    const char* settings;  // after the mark, in an SVG's metadata; nullptr: no such file
    std::vector<std::string> args;
    const char* message;
};

const Refusal kRefusals[] = {
    {nullptr, {"--from", "box.svg"}, "--from box.svg: cannot read it: No such file or directory"},
    {"--width 60",
     {"--from", "box.svg"},
     "--from box.svg: its Jointara settings do not parse: --width: \"60\" is out of range; give a "
     "number from 0.25 to 48"},
    {"--width 5 --colour red",
     {"--from", "box.svg"},
     "--from box.svg: its Jointara settings do not parse: \"--colour\" is not a setting of the "
     "design"},
    {"--width 0.5 --thickness 0.25",
     {"--from", "box.svg"},
     "--from box.svg: its Jointara settings do not parse: --width 0.5 is not larger than twice "
     "--thickness 0.25: measured from the outside, the box has no room inside (give a larger "
     "--width, a smaller --thickness, or --inside)"},
    // A file names the design only: never where to write, nor another file.
    {"--width 6 -o ../elsewhere.dxf",
     {"--from", "box.svg"},
     "--from box.svg: its Jointara settings do not parse: \"-o\" is not a setting of the design"},
    {"--output=x.dxf",
     {"--from", "box.svg"},
     "--from box.svg: its Jointara settings do not parse: \"--output=x.dxf\" is not a setting of "
     "the design"},
    {"--format svg",
     {"--from", "box.svg"},
     "--from box.svg: its Jointara settings do not parse: \"--format\" is not a setting of the "
     "design"},
    {"--report",
     {"--from", "box.svg"},
     "--from box.svg: its Jointara settings do not parse: \"--report\" is not a setting of the "
     "design"},
    {"--from box.svg",
     {"--from", "box.svg"},
     "--from box.svg: its Jointara settings do not parse: \"--from\" is not a setting of the "
     "design"},
    {"--help",
     {"--from", "box.svg"},
     "--from box.svg: its Jointara settings do not parse: \"--help\" is not a setting of the "
     "design"},
    {"--wid 6",
     {"--from", "box.svg"},  // getopt would take the abbreviation; a file may not
     "--from box.svg: its Jointara settings do not parse: \"--wid\" is not a setting of the "
     "design"},
    {"--out x.dxf",
     {"--from", "box.svg"},
     "--from box.svg: its Jointara settings do not parse: \"--out\" is not a setting of the "
     "design"},
    // The file's settings are good; the command line's are not, with them.
    {"--width 3",
     {"--from", "box.svg", "--thickness", "2"},
     "--width 3 is not larger than twice --thickness 2: measured from the outside, the box has no "
     "room inside (give a larger --width, a smaller --thickness, or --inside)"},
    {"--width 3", {"--from", ""}, "--from: give the name of a file that Jointara wrote"},
};

TEST_F(SettingsFile, FilesWhoseSettingsDoNotMakeADesignAreRefused) {
    for (const Refusal& r : kRefusals) {
        remove("box.svg");
        if (r.settings)
            WriteText("box.svg", std::string("<svg><metadata>Jointara settings: ") + r.settings +
                                     "</metadata></svg>\n");
        ExportOptions o;
        std::string message;
        EXPECT_EQ(ParseWithFrom(r.args, &o, &message), kParseError) << r.message;
        EXPECT_EQ(message, r.message);
    }
}

int ParseJob(std::vector<std::string> args, std::vector<ExportOptions>* designs,
             std::string* message, int program = kExporterProgram) {
    args.insert(args.begin(), "jointara-export");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    return ParseJobCommand(program, static_cast<int>(args.size()), argv.data(),
                           DefaultOptions(nullptr), designs, message);
}

std::vector<std::string> DesignsOf(const std::vector<ExportOptions>& designs) {
    std::vector<std::string> lines;
    for (const ExportOptions& d : designs) lines.push_back(Joined(DesignArguments(d)));
    return lines;
}

// Each design of a job's file comes back as it went in, in its order and
// with its copies; the command line goes over every one of them.
TEST_F(SettingsFile, AJobsFileRecordsEveryDesignAndMakesThemAgain) {
    WriteText("a.svg",
              "<svg><metadata>Jointara settings: --width 6 --joints finger --copies 2 --and "
              "--height 7 --and</metadata></svg>");
    WriteText("b.svg", "<svg><metadata>Jointara settings: --depth 3</metadata></svg>");
    std::vector<ExportOptions> designs;
    std::string message;
    ASSERT_EQ(ParseJob({"--from", "a.svg", "--from", "b.svg"}, &designs, &message), kParseOk)
        << message;
    EXPECT_EQ(DesignsOf(designs), (std::vector<std::string>{"--width 6 --joints finger --copies 2",
                                                            "--height 7", "", "--depth 3"}));
    EXPECT_EQ(BoxCount(designs), 5);
    EXPECT_EQ(JobSettingsLine(designs),
              "Jointara settings: --width 6 --joints finger --copies 2 --and --height 7 --and "
              "--and --depth 3");
    EXPECT_EQ(JobSettingsLine({designs[1]}), SettingsLine(designs[1]));

    ASSERT_EQ(ParseJob({"--from", "a.svg", "--from", "b.svg", "--copies", "1", "--width", "9"},
                       &designs, &message),
              kParseOk)
        << message;
    EXPECT_EQ(DesignsOf(designs),
              (std::vector<std::string>{"--width 9 --joints finger", "--width 9 --height 7",
                                        "--width 9", "--width 9 --depth 3"}));
}

// The first design's unit is the job's: a later one in another is the same
// box in it, and the command line's lengths are in it too.
TEST_F(SettingsFile, ALaterDesignInAnotherUnitIsConvertedToTheFirstOnes) {
    WriteText("mm.svg",
              "<svg><metadata>Jointara settings: --width 100 --units mm</metadata></svg>");
    WriteText("in.svg", "<svg><metadata>Jointara settings: --width 4 --units in</metadata></svg>");
    std::vector<ExportOptions> designs;
    std::string message;
    ASSERT_EQ(ParseJob({"--from", "mm.svg", "--from", "in.svg", "--sheet-width", "300",
                        "--sheet-length", "300"},
                       &designs, &message),
              kParseOk)
        << message;
    ASSERT_EQ(designs.size(), 2u);
    EXPECT_EQ(designs[1].units, &kMillimetres);
    EXPECT_EQ(designs[1].width, 101.6f);
    EXPECT_EQ(designs[1].sheet_width, 300);
    // Given, the unit is every design's.
    ASSERT_EQ(
        ParseJob({"--from", "mm.svg", "--from", "in.svg", "--units", "in"}, &designs, &message),
        kParseOk)
        << message;
    EXPECT_NEAR(designs[0].width, 100 / 25.4, 1e-6);
    EXPECT_EQ(designs[1].width, 4);
}

TEST_F(SettingsFile, AJobsRefusalsNameTheDesign) {
    WriteText("a.svg", "<svg><metadata>Jointara settings: --width 6</metadata></svg>");
    WriteText("two.svg",
              "<svg><metadata>Jointara settings: --width 6 --and --width 70</metadata></svg>");
    WriteText("three.svg",
              "<svg><metadata>Jointara settings: --width 6 --and --width 3</metadata></svg>");
    WriteText("pack.svg", "<svg><metadata>Jointara settings: --layout pack</metadata></svg>");
    WriteText("thick.svg", "<svg><metadata>Jointara settings: --thickness 0.5</metadata></svg>");
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--from", "a.svg", "--from", "two.svg"},
         "--from two.svg: its 2nd design's Jointara settings do not parse: --width: \"70\" is "
         "out of range; give a number from 0.25 to 48"},
        // Beside others, a design the command line spoils is named.
        {{"--from", "three.svg", "--thickness", "1.6"},
         "--from three.svg, its 2nd design: --width 3 is not larger than twice --thickness 1.6: "
         "measured from the outside, the box has no room inside (give a larger --width, a "
         "smaller --thickness, or --inside)"},
        {{"--from", "a.svg", "--from", "pack.svg"},
         "--from pack.svg: its --layout is pack, --from a.svg's rows; the boxes of one job are "
         "cut from the same sheets of one material, with one kerf and one layout (give --layout "
         "for all of them, or lay them out apart)"},
        // One sheet is of one thickness.
        {{"--from", "a.svg", "--from", "thick.svg"},
         "--from thick.svg: its --thickness is 0.5, --from a.svg's 0.25; the boxes of one job "
         "are cut from the same sheets of one material, with one kerf and one layout (give "
         "--thickness for all of them, or lay them out apart)"},
        {{"--from", "a.svg", "--from", "missing.svg"},
         "--from missing.svg: cannot read it: No such file or directory"},
    };
    for (const auto& c : cases) {
        std::vector<ExportOptions> designs;
        std::string message;
        EXPECT_EQ(ParseJob(c.args, &designs, &message), kParseError) << c.message;
        EXPECT_EQ(message, c.message);
    }
}

// A job's file must be read again to be made again: a job whose settings
// would run past what is read is refused.
TEST_F(SettingsFile, AJobWhoseSettingsCouldNotBeReadAgainIsRefused) {
    WriteText("long.svg",
              "<svg><metadata>Jointara settings: --width 40 --joints finger --compartments-x "
              "1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,"
              "4.5</metadata></svg>");
    const auto job = [](int files) {
        std::vector<std::string> args;
        for (int i = 0; i < files; ++i) args.insert(args.end(), {"--from", "long.svg"});
        return args;
    };
    std::vector<ExportOptions> designs;
    std::string message;
    ASSERT_EQ(ParseJob(job(200), &designs, &message), kParseOk) << message;
    EXPECT_LT(JobSettingsLine(designs).size(), 63u * 1024);
    EXPECT_EQ(ParseJob(job(600), &designs, &message), kParseError);
    EXPECT_EQ(message.rfind("--from: the settings of the job's 600 designs would take ", 0), 0u)
        << message;
}

// A program that opens one design refuses a file of several boxes, rather
// than take one of them.
TEST_F(SettingsFile, AFileOfSeveralBoxesIsRefusedWhereOneDesignIsOpened) {
    WriteText("copies.svg", "<svg><metadata>Jointara settings: --copies 2</metadata></svg>");
    WriteText("two.svg", "<svg><metadata>Jointara settings: --and</metadata></svg>");
    for (const char* file : {"copies.svg", "two.svg"}) {
        ExportOptions o;
        std::string message;
        EXPECT_EQ(ParseWithFrom({"--from", file}, &o, &message), kParseError) << file;
        EXPECT_EQ(message, std::string("--from ") + file +
                               ": 2 boxes, and this opens one design (jointara-export lays out "
                               "several in one job)");
    }
}

}  // namespace
