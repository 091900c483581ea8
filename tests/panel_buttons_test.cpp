// OnButton for the ids that return, on a panel without a window: the export
// and unknown ids (Reset needs the main window; the GUI tests press it).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/start_options.h"
#include "cli/run_export.h"
#include "design/option_table.h"
#include "glui/control_tree.h"
#include "glui/glui.h"
#include "panel/control_panel.h"
#include "panel/layout_export.h"
#include "preview/solid_view.h"
#include "state/state.h"
#include "tests/test_support.h"

namespace {

class PanelButtons : public InTempDir {
  protected:
    void SetUp() override {
        InTempDir::SetUp();
        auto tree = std::make_unique<glui::ControlTree>("User Interface Window");
        tree_ = tree.get();
        glui::Panel* box = tree_->add_panel(tree_->root(), "Box dimensions", GLUI_PANEL_EMBOSSED);
        width_ = tree_->add_spinner(box, "Width:", &BoxWidth, -1, nullptr);
        tree_->take_redraw();
        ControlPanel = new GLUI(std::move(tree), nullptr);
    }
    void TearDown() override {
        delete ControlPanel;
        ControlPanel = nullptr;
        InTempDir::TearDown();
    }
    glui::ControlTree* tree_ = nullptr;
    glui::Spinner* width_ = nullptr;
};

TEST_F(PanelButtons, AnyOtherIdOnlyBringsThePanelInLine) {
    for (const int id : {2, 4, -1, 1000}) {
        BoxWidth = 8.0f;
        ViewAngleX = 99.0f;
        OnButton(id);
        EXPECT_STREQ(width_->text(), "8.000") << id;
        EXPECT_TRUE(tree_->take_redraw()) << id;
        EXPECT_EQ(ViewAngleX, 99.0f) << id;  // no reset
        EXPECT_FALSE(FileExists(kBoxDxfFileName)) << id;
        BoxWidth = 5.0f;
        OnButton(id);
    }
}

TEST_F(PanelButtons, TheExportButtonWritesTheFileAndChangesNoControl) {
    OnButton(kButtonDxf);
    EXPECT_EQ(ReadFile(kBoxDxfFileName), ReadFile(JOINTARA_TEST_DATA "/default_boxfile.dxf"));
    EXPECT_STREQ(width_->text(), "5.000");
    EXPECT_FALSE(tree_->take_redraw());  // the export changed no variable
}

// A value the spinner has written, with no frame of the preview since: the
// export holds it, and the panel still shows what it showed.
TEST_F(PanelButtons, TheExportButtonWritesAValueNoFrameHasSeenYet) {
    BoxWidth = 22.0f;
    OnButton(kButtonDxf);
    EXPECT_NE(ReadFile(kBoxDxfFileName).find("\n44.00000\n"), std::string::npos);
    EXPECT_EQ(FrontWidth, 5.0f);
}

// Started with --joints finger, the button writes the jointed layout of the
// inputs as they are at the click; the plain file is never mixed in.
class JointedExportButton : public PanelButtons {
  protected:
    void SetUp() override {
        PanelButtons::SetUp();
        StartOptions = StartExportOptions();
        StartOptions.joints.joints = kJointsFinger;
    }
    void TearDown() override {
        StartOptions = StartExportOptions();
        PanelButtons::TearDown();
    }
};

TEST_F(JointedExportButton, WritesTheJointedLayoutOfTheInputsAtTheClick) {
    BoxWidth = 7.0f;  // no frame since
    OnButton(kButtonDxf);
    const std::string written = ReadFile(kBoxDxfFileName);
    EXPECT_NE(written.find("\nCUT\n"), std::string::npos);
    EXPECT_NE(written, ReadFile(JOINTARA_TEST_DATA "/default_boxfile.dxf"));
    EXPECT_EQ(OptionsAtTheClick(StartOptions).width, 7.0f);
    EXPECT_EQ(OptionsAtTheClick(StartOptions).output, kBoxDxfFileName);
    EXPECT_EQ(FrontWidth, 5.0f) << "no frame has run, none is needed";
}

TEST_F(JointedExportButton, WritesNothingForABoxItCannotCutAndSaysWhy) {
    OnButton(kButtonDxf);
    const std::string good = ReadFile(kBoxDxfFileName);
    struct {
        float height, thickness, kerf;
    } cases[] = {
        {0.25f, 0.05f, 0.0f},  // an edge too short for three fingers
        {10.0f, 0.1f, 0.15f},  // a kerf no longer smaller than the thickness
    };
    for (const auto& c : cases) {
        BoxHeight = c.height;
        Thickness = c.thickness;
        StartOptions.joints.kerf = c.kerf;
        testing::internal::CaptureStderr();
        OnButton(kButtonDxf);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("Boxfile.dxf was not written\n"), std::string::npos) << said;
        EXPECT_EQ(ReadFile(kBoxDxfFileName), good) << "the earlier file is kept";
    }
}

// The file names the settings it was made from: the inputs at the click and
// the layout options of the start, so --from makes it again.
TEST_F(JointedExportButton, PacksWhenAskedAndRecordsTheInputsAtTheClick) {
    StartOptions.layout = kLayoutPack;
    BoxWidth = 7.0f;
    OnButton(kButtonDxf);
    const std::string written = ReadFile(kBoxDxfFileName);
    const std::string settings = written.substr(0, written.find('\n', 4));
    EXPECT_EQ(settings.rfind("999\nJointara settings: ", 0), 0u) << settings;
    for (const char* option : {"--width 7", "--layout pack", "--joints finger"})
        EXPECT_NE(settings.find(option), std::string::npos) << option << " in " << settings;
}

// Started with -o and --format, the button writes there and so: the plain
// layout keeps its bytes under another name, an SVG is the exporter's SVG.
TEST_F(PanelButtons, WritesWhereAndAsTheStartSays) {
    const struct {
        std::vector<std::string> args;
        const char* file;
    } cases[] = {
        {{"-o", "other.dxf"}, "other.dxf"},
        {{"--format", "svg"}, "Boxfile.svg"},
        {{"--format", "svg", "-o", "box.svg", "--joints", "finger", "--kerf", "0.01"}, "box.svg"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words = {"jointara"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(&w[0]);
        argv.push_back(nullptr);
        ASSERT_EQ(ReadStartOptions(static_cast<int>(words.size()), argv.data()), kStartGoOn);
        BoxWidth = 7.0f;  // the panel's inputs at the click
        OnButton(kButtonDxf);
        EXPECT_FALSE(FileExists(kBoxDxfFileName)) << c.file;
        const std::string written = ReadFile(c.file);
        ExportOptions direct = OptionsAtTheClick(StartOptions);
        direct.output = "direct";
        ASSERT_EQ(RunExport(direct, PlaceInRows), 0);
        EXPECT_EQ(written, ReadFile("direct")) << c.file << ": the exporter's bytes";
        remove(c.file);
        remove("direct");
        RestoreStartState();
    }
    StartOptions = StartExportOptions();
    SolidView = DefaultOptions(nullptr);
    OnButton(kButtonDxf);
    EXPECT_EQ(ReadFile(kBoxDxfFileName), ReadFile(JOINTARA_TEST_DATA "/default_boxfile.dxf"));
}

TEST(AsksForLayout, OnlyWithOptionsBeyondThePlainFile) {
    ExportOptions start = StartExportOptions();
    EXPECT_FALSE(AsksForLayout(start));
    start.explode = 2.0f;  // the preview's own
    EXPECT_FALSE(AsksForLayout(start));
    start.layout = kLayoutPack;
    EXPECT_TRUE(AsksForLayout(start));
    start.layout = kLayoutRows;
    start.joints.joints = kJointsFinger;
    EXPECT_TRUE(AsksForLayout(start));
    start = StartExportOptions();
    start.layout = kLayoutPack;
    EXPECT_TRUE(AsksForLayout(start));
    start = StartExportOptions();
    start.output = "other.dxf";  // the plain file, elsewhere
    EXPECT_TRUE(AsksForLayout(start));
    start = StartExportOptions();
    start.format = kFormatSvg;
    EXPECT_TRUE(AsksForLayout(start));
}

// Started with --layout pack, the button packs the parts as the exporter
// does: the start box takes two 12 x 12 sheets; one too small refuses.
TEST_F(PanelButtons, PackedExportWritesEverySheetOrNothing) {
    StartOptions = StartExportOptions();
    StartOptions.layout = kLayoutPack;
    OnButton(kButtonDxf);
    const std::string written = ReadFile(kBoxDxfFileName);
    size_t sheets = 0;
    const std::string sheet = "POLYLINE\n  8\nSHEET\n";
    for (size_t at = written.find(sheet); at != std::string::npos; at = written.find(sheet, at + 1))
        ++sheets;
    EXPECT_EQ(sheets, 2u);
    MaterialWidth = MaterialLength = 4.0f;
    testing::internal::CaptureStderr();
    OnButton(kButtonDxf);
    const std::string said = testing::internal::GetCapturedStderr();
    StartOptions = StartExportOptions();
    EXPECT_NE(said.find("the front, 5 x 9.5, does not fit"), std::string::npos) << said;
    EXPECT_EQ(ReadFile(kBoxDxfFileName), written) << "the earlier file is kept";
}

// The interface stands still while the button runs: a Boxfile.dxf that is a
// FIFO nobody reads fails the export at once, traced as a failed export
// is, plain or jointed. The child's alarm ends it should the export wait.
TEST_F(PanelButtons, AFifoWithoutAReaderFailsTheExportAtOnce) {
    ASSERT_EQ(mkfifo(kBoxDxfFileName, 0600), 0);
    for (const int joints : {kJointsNone, kJointsFinger}) {
        StartOptions = StartExportOptions();
        StartOptions.joints.joints = joints;
        for (const int trace : {1, 0}) {
            EXPECT_EXIT(
                {
                    alarm(10);
                    DebugTrace = trace;
                    OnButton(kButtonDxf);
                    _exit(0);
                },
                ::testing::ExitedWithCode(0),
                trace ? "^Problem with DXF output file boxfile.dxf\n$" : "^$")
                << "joints " << joints << ", trace " << trace;
        }
    }
    StartOptions = StartExportOptions();
    struct stat info;
    ASSERT_EQ(lstat(kBoxDxfFileName, &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

}  // namespace
