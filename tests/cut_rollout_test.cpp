// The "Cut" rollout without a window: its design's conversion between
// units, the design the export takes of it, and what its status line says
// before and after an export.
#include "panel/cut_rollout.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/start_options.h"
#include "cli/run_export.h"
#include "design/input_limits.h"
#include "design/option_table.h"
#include "glui/control_tree.h"
#include "glui/glui.h"
#include "panel/control_panel.h"
#include "panel/cut_design.h"
#include "panel/cut_status.h"
#include "state/state.h"
#include "tests/test_support.h"

namespace {

ExportOptions StartBox() {
    RestoreStartState();
    return StartExportOptions();
}

// Inches to millimetres and back: every length of the box and of its
// joints, the lid's play from one unit's own default to the other's.
TEST(CutDesign, SwitchingUnitsKeepsTheSameBox) {
    ExportOptions inches = StartBox();
    inches.joints.joints = kJointsFinger;
    inches.joints.finger = 0.5;
    inches.joints.kerf = 0.01;
    inches.joints.clearance = 0.004;
    inches.joints.dogbone = 0.125;
    inches.joints.lid = kLidCap;
    inches.joints.lid_play = 0.008;
    inches.dividers.compartments_x = {2, 2.25};
    ExportOptions mm = inches;
    ConvertDesignUnits(&mm, &kMillimetres);
    EXPECT_EQ(mm.units, &kMillimetres);
    EXPECT_EQ(mm.width, 127.0f);
    EXPECT_EQ(mm.height, 254.0f);
    EXPECT_EQ(mm.depth, 101.6f);
    EXPECT_EQ(mm.thickness, 6.35f);
    EXPECT_EQ(mm.sheet_width, 304.8f);
    EXPECT_EQ(mm.gap, 2.54f);
    EXPECT_EQ(mm.joints.finger, 12.7);
    EXPECT_EQ(mm.joints.kerf, 0.254);
    EXPECT_EQ(mm.joints.clearance, 0.1016);
    EXPECT_EQ(mm.joints.dogbone, 3.175);
    EXPECT_EQ(mm.joints.lid_play, 0.2);
    EXPECT_EQ(mm.dividers.compartments_x, (std::vector<double>{50.8, 57.15}));
    ExportOptions back = mm;
    ConvertDesignUnits(&back, &kInches);
    EXPECT_EQ(back.width, inches.width);
    EXPECT_EQ(back.thickness, inches.thickness);
    EXPECT_EQ(back.joints.kerf, inches.joints.kerf);
    EXPECT_EQ(back.joints.finger, inches.joints.finger);
    EXPECT_EQ(back.joints.lid_play, inches.joints.lid_play);
    EXPECT_EQ(back.dividers.compartments_x, inches.dividers.compartments_x);
}

TEST(CutDesign, AFieldsFloatIsTheDecimalItShows) {
    EXPECT_EQ(FineOfField(0.01f), 0.01);
    EXPECT_EQ(FineOfField(0.254f), 0.254);
    EXPECT_EQ(FineOfField(12.7f), 12.7);
    EXPECT_EQ(FineOfField(0.0f), 0.0);
}

// Details of an option that is off are what the exporter would take
// without them: the box the preview shows and the export writes.
TEST(CutDesign, DetailsOfAnOptionThatIsOffAreLeftOut) {
    const OptionTable& table = ProgramOptions();
    ExportOptions design = StartBox();
    design.joints.kerf = 0.01;
    design.joints.open_top = true;
    design.joints.lid = kLidFlat;
    design.joints.lid_play = 0.05;
    design.gap = 0.5f;
    design.given |= 1ull << table.IndexOf(*table.Find("kerf"));
    const ExportOptions plain = EffectiveDesign(design);
    EXPECT_EQ(plain.joints.kerf, 0.0);
    EXPECT_FALSE(plain.joints.open_top);
    EXPECT_EQ(plain.joints.lid, kLidNone);
    EXPECT_EQ(plain.joints.lid_play, kStartLidPlay);
    EXPECT_EQ(plain.gap, kStartPackGap);
    EXPECT_FALSE(Given(plain, "kerf"));

    design.joints.joints = kJointsFinger;
    design.layout = kLayoutPack;
    const ExportOptions jointed = EffectiveDesign(design);
    EXPECT_EQ(jointed.joints.kerf, 0.01);
    EXPECT_TRUE(jointed.joints.open_top);
    EXPECT_EQ(jointed.joints.lid_play, 0.05);
    EXPECT_EQ(jointed.gap, 0.5f);
    EXPECT_TRUE(Given(jointed, "kerf"));
    design.joints.lid = kLidNone;  // the lid's play goes with the lid
    EXPECT_EQ(EffectiveDesign(design).joints.lid_play, kStartLidPlay);
}

TEST(CutStatus, SaysBeforeAnExportWhetherTheLayoutFits) {
    const struct {
        int joints, layout;
        float sheet_width, sheet_length, height, thickness;
        const char* output;
        const char* said;
    } cases[] = {
        {kJointsNone, kLayoutRows, 12, 12, 10, 0.25f, "b.dxf",
         "4 of 6 parts stick out of the sheet"},
        {kJointsNone, kLayoutRows, 24, 15, 10, 0.25f, "b.dxf",
         "1 of 6 parts sticks out of the sheet"},
        {kJointsNone, kLayoutRows, 24, 48, 10, 0.25f, "b.dxf", "Fits 1 sheet, 17.5 % used"},
        {kJointsNone, kLayoutPack, 12, 12, 10, 0.25f, "b.dxf", "Fits 2 sheets, 70.0 % used"},
        {kJointsNone, kLayoutRows, 12, 12, 0.25f, 2, "b.dxf",
         "Cannot export: --height 0.25 is not larger than twice --thickness 2"},
        {kJointsNone, kLayoutPack, 4, 4, 10, 0.25f, "b.dxf",
         "Cannot export: --layout pack: the front, 5 x 9.5, does not fit the 4 x 4 sheet"},
        {kJointsFinger, kLayoutRows, 12, 12, 0.25f, 0.05f, "b.dxf", "Cannot export: "},
        {kJointsNone, kLayoutRows, 12, 12, 10, 0.25f, "",
         "Cannot export: give a file name, or - for standard output"},
    };
    for (const auto& c : cases) {
        ExportOptions options = StartBox();
        options.joints.joints = c.joints;
        options.layout = c.layout;
        options.sheet_width = c.sheet_width;
        options.sheet_length = c.sheet_length;
        options.height = c.height;
        options.thickness = c.thickness;
        options.output = c.output;
        const std::string said = LayoutStatus(options);
        EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
    }
}

TEST(CutStatus, NamesTheFileWrittenInFull) {
    char here[4096];
    ASSERT_TRUE(getcwd(here, sizeof here));
    EXPECT_EQ(FullPath("Boxfile.dxf"), std::string(here) + "/Boxfile.dxf");
    EXPECT_EQ(FullPath("/tmp/box.svg"), "/tmp/box.svg");
    EXPECT_EQ(FullPath("-"), "standard output");
}

TEST(CutStatus, TheFileNameChoosesTheFormat) {
    EXPECT_EQ(FormatOfFileName("box.svg", kFormatDxf), kFormatSvg);
    EXPECT_EQ(FormatOfFileName("BOX.SVG", kFormatDxf), kFormatSvg);
    EXPECT_EQ(FormatOfFileName("box.dxf", kFormatSvg), kFormatDxf);
    EXPECT_EQ(FormatOfFileName("box", kFormatSvg), kFormatSvg);
    EXPECT_EQ(FormatOfFileName(".svg", kFormatDxf), kFormatDxf);  // a hidden file, no ending
}

// Any option of ours brings the rollout, even one that changes nothing;
// GLUT's own options and none at all leave the plain program.
TEST(CutRolloutWanted, ByAnyOptionOfOursAndNoOther) {
    const struct {
        std::vector<std::string> args;
        bool wanted;
    } cases[] = {
        {{}, false},
        {{"-geometry", "300x300+0+0"}, false},
        {{"-iconic"}, false},
        {{"--outside"}, true},
        {{"--explode", "0"}, true},
        {{"--width", "5"}, true},
        {{"-o", "Boxfile.dxf"}, true},
        {{"--units", "auto"}, true},
        {{"--joints", "finger", "--units", "auto"}, true},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words = {"jointara"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(&w[0]);
        argv.push_back(nullptr);
        ASSERT_EQ(ReadStartOptions(static_cast<int>(words.size()), argv.data()), kStartGoOn);
        EXPECT_EQ(WantsCutRollout(StartOptions), c.wanted) << words.back();
        RestoreStartState();
        StartOptions = StartExportOptions();
    }
}

// The rollout on a panel without a window, started as jointara --joints
// finger would be.
class CutRollout : public InTempDir {
  protected:
    void SetUp() override {
        InTempDir::SetUp();
        RestoreStartState();
        StartOptions = StartExportOptions();
        StartOptions.joints.joints = kJointsFinger;
        StartOptions.given = 1ull << ProgramOptions().IndexOf(*ProgramOptions().Find("joints"));
        StartOptions.output = file_;
        StartOptions.dividers.compartments_x = compartments_;
        SolidView = StartOptions;
        auto tree = std::make_unique<glui::ControlTree>("User Interface Window");
        tree_ = tree.get();
        ControlPanel = new GLUI(std::move(tree), nullptr);
        AddCutRollout(ControlPanel, {});
    }
    void TearDown() override {
        delete ControlPanel;
        ControlPanel = nullptr;
        InTempDir::TearDown();
    }
    std::string file_ = kBoxDxfFileName;
    std::vector<double> compartments_;
    glui::ControlTree* tree_ = nullptr;
};

TEST_F(CutRollout, TheExportSaysWhatItWroteAndWhere) {
    EXPECT_TRUE(MakerView);
    EXPECT_EQ(CutStatus(), "4 of 6 parts stick out of the sheet");
    MaterialWidth = 24, MaterialLength = 48;
    FollowTheCut();
    EXPECT_EQ(CutStatus().rfind("Fits 1 sheet, ", 0), 0u) << CutStatus();
    OnButton(kButtonDxf);
    EXPECT_EQ(CutStatus(), "Wrote " + dir_ + "/Boxfile.dxf: 6 parts on 1 sheet, assembly checked");
    FollowTheCut();  // nothing changed: the line stays
    EXPECT_EQ(CutStatus().rfind("Wrote ", 0), 0u);
    // The exporter's bytes for the same values.
    ExportOptions direct = CutOptionsNow();
    direct.output = "direct.dxf";
    ASSERT_EQ(RunExport(direct, PlaceInRows), 0);
    EXPECT_EQ(ReadFile("Boxfile.dxf"), ReadFile("direct.dxf"));
    BoxWidth = 6;
    FollowTheCut();
    EXPECT_EQ(CutStatus().rfind("Fits 1 sheet, ", 0), 0u) << CutStatus();
}

// A refused box, and a file that cannot be written: the status line and
// standard error say why, and the earlier file is kept.
TEST_F(CutRollout, NothingWrittenSaysWhyAndKeepsTheEarlierFile) {
    OnButton(kButtonDxf);
    const std::string good = ReadFile("Boxfile.dxf");
    Thickness = 2;
    BoxHeight = 0.25f;
    testing::internal::CaptureStderr();
    OnButton(kButtonDxf);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(
        CutStatus().rfind("Not written: --height 0.25 is not larger than twice --thickness 2", 0),
        0u)
        << CutStatus();
    EXPECT_NE(said.find("; Boxfile.dxf was not written\n"), std::string::npos) << said;
    EXPECT_EQ(ReadFile("Boxfile.dxf"), good);
}

// The controls of the tree by their labels, as a person finds them.
template <typename T>
T* Named(glui::Panel* panel, const std::string& name) {
    for (glui::Control* c : panel->children()) {
        if (auto* found = dynamic_cast<T*>(c); found && c->name() == name) return found;
        if (auto* inner = dynamic_cast<glui::Panel*>(c))
            if (T* found = Named<T>(inner, name)) return found;
    }
    return nullptr;
}

// The radio group framed by the panel of that title.
glui::RadioGroup* GroupOf(glui::Panel* root, const std::string& title) {
    glui::Panel* frame = Named<glui::Panel>(root, title);
    return frame ? dynamic_cast<glui::RadioGroup*>(frame->children().at(0)) : nullptr;
}

// The rollout with the box's fields above it, worked through its controls.
class CutRolloutControls : public InTempDir {
  protected:
    void SetUp() override {
        InTempDir::SetUp();
        RestoreStartState();
        StartOptions = StartExportOptions();
        StartOptions.given = 1ull << ProgramOptions().IndexOf(*ProgramOptions().Find("units"));
        StartOptions.units = &kInches;
        SolidView = StartOptions;
        auto tree = std::make_unique<glui::ControlTree>("User Interface Window");
        tree_ = tree.get();
        glui::Panel* box = tree_->add_panel(tree_->root(), "Box dimensions", GLUI_PANEL_EMBOSSED);
        glui::Spinner* width = tree_->add_spinner(box, "Width:", &BoxWidth, -1, nullptr);
        glui::Spinner* thickness = tree_->add_spinner(box, "Thickness:", &Thickness, -1, nullptr);
        ControlPanel = new GLUI(std::move(tree), nullptr);
        AddCutRollout(ControlPanel, {width, nullptr, nullptr, thickness, nullptr, nullptr});
    }
    void TearDown() override {
        delete ControlPanel;
        ControlPanel = nullptr;
        InTempDir::TearDown();
    }
    // What a click on the radio button does: the group's variable, then
    // its callback.
    void Choose(const char* title, int index) {
        GroupOf(tree_->root(), title)->select(index);
        tree_->run_callbacks();
    }
    glui::ControlTree* tree_ = nullptr;
};

// Millimetres: every field shows the same box in the new unit and keeps
// within the new limits, and the export is the exporter's with --units mm.
TEST_F(CutRolloutControls, MillimetresConvertTheBoxAndItsFields) {
    Choose("Units", 1);
    EXPECT_EQ(BoxWidth, 127.0f) << "the new limits clamped the old value";
    EXPECT_EQ(Thickness, 6.35f);
    EXPECT_STREQ(Named<glui::Spinner>(tree_->root(), "Width:")->text(), "127.000");
    EXPECT_STREQ(Named<glui::Spinner>(tree_->root(), "Finger width:")->text(), "12.700");
    EXPECT_STREQ(Named<glui::Spinner>(tree_->root(), "Gap:")->text(), "2.540");
    EXPECT_STREQ(Named<glui::Spinner>(tree_->root(), "Lid play:")->text(), "0.200");
    Choose("Joints", 1);
    OnButton(kButtonDxf);
    ExportOptions mm = DefaultOptions(&kMillimetres);
    mm.joints.joints = kJointsFinger;
    mm.output = "direct.dxf";
    ASSERT_EQ(RunExport(mm, PlaceInRows), 0);
    EXPECT_EQ(ReadFile("Boxfile.dxf"), ReadFile("direct.dxf"));
    Choose("Units", 0);
    EXPECT_EQ(BoxWidth, 5.0f);
    EXPECT_STREQ(Named<glui::Spinner>(tree_->root(), "Finger width:")->text(), "0.500");
}

// Without joints their details stand greyed, without a lid its play, and
// without packing the gap and turning; the others stay.
TEST_F(CutRolloutControls, ControlsOfOptionsThatAreOffStandGreyed) {
    glui::Panel* root = tree_->root();
    const auto enabled = [&](const char* name) {
        if (auto* s = Named<glui::Spinner>(root, name)) return s->enabled();
        if (auto* c = Named<glui::Checkbox>(root, name)) return c->enabled();
        return Named<glui::Panel>(root, name)->enabled();
    };
    const char* joints[] = {
        "Finger width:", "Kerf:", "Open top", "Dividers X:", "Lid", "Clearance:", "Dogbone:"};
    for (const char* name : joints) EXPECT_FALSE(enabled(name)) << name;
    for (const char* name : {"Gap:", "Turn parts", "Lid play:"})
        EXPECT_FALSE(enabled(name)) << name;
    for (const char* name : {"Units", "Joints", "Layout", "Explode:"})
        EXPECT_TRUE(enabled(name)) << name;
    Choose("Joints", 1);
    for (const char* name : joints) EXPECT_TRUE(enabled(name)) << name;
    EXPECT_FALSE(enabled("Lid play:"));
    Choose("Lid", 2);
    EXPECT_TRUE(enabled("Lid play:"));
    Choose("Layout", 1);
    EXPECT_TRUE(enabled("Gap:"));
    EXPECT_TRUE(enabled("Turn parts"));
    Choose("Joints", 0);
    EXPECT_FALSE(enabled("Lid play:")) << "the lid goes with the joints";
    EXPECT_EQ(SolidView.joints.lid, kLidNone) << "and the preview shows none";
}

// Started from a design with a list of compartments: the count of dividers
// between them shows, and setting a count replaces the list.
class CutRolloutOfCompartments : public CutRollout {
  protected:
    void SetUp() override {
        compartments_ = {1.5, 2.25};
        CutRollout::SetUp();
    }
};

TEST_F(CutRolloutOfCompartments, ShowsTheDividersBetweenThemAndACountReplacesThem) {
    glui::Spinner* dividers = Named<glui::Spinner>(tree_->root(), "Dividers X:");
    EXPECT_STREQ(dividers->text(), "1");
    EXPECT_EQ(SolidView.dividers.compartments_x, (std::vector<double>{1.5, 2.25}));
    dividers->set_int_limits(2, 2,
                             GLUI_LIMIT_CLAMP);  // as a person sets 2: the value, then the callback
    tree_->run_callbacks();
    EXPECT_EQ(SolidView.dividers.count_x, 2);
    EXPECT_TRUE(SolidView.dividers.compartments_x.empty());
    EXPECT_TRUE(Given(SolidView, "dividers-x"));
    EXPECT_FALSE(Given(SolidView, "compartments-x"));
}

// The rollout as `jointara ARGS` starts it, on a panel without a window.
class StartedWith : public InTempDir {
  protected:
    void Start(std::vector<std::string> args) {
        RestoreStartState();
        std::vector<std::string> words = {"jointara"};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(&w[0]);
        argv.push_back(nullptr);
        ASSERT_EQ(ReadStartOptions(static_cast<int>(words.size()), argv.data()), kStartGoOn);
        ComputePanelSizes();
        ControlPanel =
            new GLUI(std::make_unique<glui::ControlTree>("User Interface Window"), nullptr);
        AddCutRollout(ControlPanel, {});
    }
    void TearDown() override {
        TearDownPanel();
        InTempDir::TearDown();
    }
    // The panel gone and the program as it starts, for the next Start.
    void TearDownPanel() {
        delete ControlPanel;
        ControlPanel = nullptr;
        RestoreStartState();
        StartOptions = StartExportOptions();
        SolidView = DefaultOptions(nullptr);
    }
    // What the export wrote to standard error.
    std::string Export() {
        testing::internal::CaptureStderr();
        OnButton(kButtonDxf);
        return testing::internal::GetCapturedStderr();
    }
};

// The jointed layout of the inputs as they are at the click, whether or
// not a frame has drawn them, never the plain file.
TEST_F(StartedWith, JointsWritesTheJointedLayoutOfTheInputsAtTheClick) {
    Start({"--joints", "finger"});
    BoxWidth = 7.0f;  // no frame since
    EXPECT_EQ(Export(), "");
    const std::string written = ReadFile(kBoxDxfFileName);
    EXPECT_NE(written.find("\nCUT\n"), std::string::npos);
    EXPECT_NE(written.find("--width 7 "), std::string::npos);
    EXPECT_EQ(FrontWidth, 5.0f) << "no frame has run, none is needed";
}

TEST_F(StartedWith, JointsWritesNothingForABoxItCannotCutAndSaysWhy) {
    Start({"--joints", "finger", "--kerf", "0.15"});
    OnButton(kButtonDxf);
    const std::string good = ReadFile(kBoxDxfFileName);
    struct {
        float height, thickness;
    } cases[] = {
        {0.25f, 0.05f},  // an edge too short for three fingers
        {10.0f, 0.1f},   // the kerf no longer smaller than the thickness
    };
    for (const auto& c : cases) {
        BoxHeight = c.height;
        Thickness = c.thickness;
        const std::string said = Export();
        EXPECT_NE(said.find("Boxfile.dxf was not written\n"), std::string::npos) << said;
        EXPECT_EQ(CutStatus().rfind("Not written: ", 0), 0u) << CutStatus();
        EXPECT_EQ(ReadFile(kBoxDxfFileName), good) << "the earlier file is kept";
    }
}

// The file names the settings it was made from: the inputs at the click and
// the options of the start, so --from makes it again.
TEST_F(StartedWith, PackingRecordsTheInputsAtTheClick) {
    Start({"--joints", "finger", "--layout", "pack"});
    BoxWidth = 7.0f;
    Export();
    const std::string written = ReadFile(kBoxDxfFileName);
    const std::string settings = written.substr(0, written.find('\n', 4));
    EXPECT_EQ(settings.rfind("999\nJointara settings: ", 0), 0u) << settings;
    for (const char* option : {"--width 7", "--layout pack", "--joints finger"})
        EXPECT_NE(settings.find(option), std::string::npos) << option << " in " << settings;
}

// Started with -o and --format, the button writes there and so: the plain
// layout keeps its bytes under another name, an SVG is the exporter's SVG.
TEST_F(StartedWith, OutputAndFormatWriteWhereAndAsTheStartSays) {
    const struct {
        std::vector<std::string> args;
        const char* file;
    } cases[] = {
        {{"-o", "other.dxf"}, "other.dxf"},
        {{"--format", "svg"}, "Boxfile.svg"},
        {{"--format", "svg", "-o", "box.svg", "--joints", "finger", "--kerf", "0.01"}, "box.svg"},
        {{"--format", "svg", "-o", "box.out"}, "box.out"},  // no ending of a format: --format's
    };
    for (const auto& c : cases) {
        Start(c.args);
        BoxWidth = 7.0f;  // the panel's inputs at the click
        Export();
        EXPECT_FALSE(FileExists(kBoxDxfFileName)) << c.file;
        const std::string written = ReadFile(c.file);
        ExportOptions direct = CutOptionsNow();
        direct.output = "direct";
        ASSERT_EQ(RunExport(direct, PlaceInRows), 0);
        EXPECT_EQ(written, ReadFile("direct")) << c.file << ": the exporter's bytes";
        EXPECT_EQ(direct.format == kFormatSvg, written.rfind("<?xml", 0) == 0) << c.file;
        remove(c.file);
        remove("direct");
        TearDownPanel();
    }
}

// Packed, the start box takes two 12 x 12 sheets; one too small refuses.
TEST_F(StartedWith, PackingWritesEverySheetOrNothing) {
    Start({"--layout", "pack"});
    Export();
    const std::string written = ReadFile(kBoxDxfFileName);
    size_t sheets = 0;
    const std::string sheet = "POLYLINE\n  8\nSHEET\n";
    for (size_t at = written.find(sheet); at != std::string::npos; at = written.find(sheet, at + 1))
        ++sheets;
    EXPECT_EQ(sheets, 2u);
    MaterialWidth = MaterialLength = 4.0f;
    const std::string said = Export();
    EXPECT_NE(said.find("the front, 5 x 9.5, does not fit"), std::string::npos) << said;
    EXPECT_EQ(ReadFile(kBoxDxfFileName), written) << "the earlier file is kept";
}

// The interface stands still while the button runs: a Boxfile.dxf that is a
// FIFO nobody reads fails the export at once, and says so, plain or
// jointed. The child's alarm ends it should the export wait.
TEST_F(StartedWith, AFifoWithoutAReaderFailsTheExportAtOnce) {
    ASSERT_EQ(mkfifo(kBoxDxfFileName, 0600), 0);
    for (const char* joints : {"none", "finger"}) {
        Start({"--joints", joints});
        EXPECT_EXIT(
            {
                alarm(10);
                OnButton(kButtonDxf);
                _exit(0);
            },
            ::testing::ExitedWithCode(0),
            "^jointara: cannot write Boxfile.dxf: No such device or address; Boxfile.dxf was "
            "not written\n$")
            << joints;
        TearDownPanel();
    }
    struct stat info;
    ASSERT_EQ(lstat(kBoxDxfFileName, &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

class CutRolloutIntoNoFolder : public CutRollout {
  protected:
    CutRolloutIntoNoFolder() { file_ = "missing/Boxfile.dxf"; }
};

TEST_F(CutRolloutIntoNoFolder, AFileThatCannotBeWrittenSaysWhy) {
    testing::internal::CaptureStderr();
    OnButton(kButtonDxf);
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string why = "cannot write missing/Boxfile.dxf: No such file or directory";
    EXPECT_EQ(CutStatus(), "Not written: " + why);
    EXPECT_EQ(said, "jointara: " + why + "; missing/Boxfile.dxf was not written\n");
}

}  // namespace
