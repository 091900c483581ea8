// OnButton for the ids that return, on a panel without a window: the export
// and unknown ids (Reset needs the main window; the GUI tests press it).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "glui/control_tree.h"
#include "glui/glui.h"
#include "panel/control_panel.h"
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

// The interface stands still while the button runs: a Boxfile.dxf that is a
// FIFO nobody reads fails the export at once, traced as a failed export
// is. The child's alarm ends it should the export wait.
TEST_F(PanelButtons, AFifoWithoutAReaderFailsTheExportAtOnce) {
    ASSERT_EQ(mkfifo(kBoxDxfFileName, 0600), 0);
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
            << "trace " << trace;
    }
    struct stat info;
    ASSERT_EQ(lstat(kBoxDxfFileName, &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

}  // namespace
