// The GLUT side of a panel: its top-level window, the window's callbacks
// feeding the held-back input, the displays, and the idle handler. The
// process's one list of panel windows lives here.
#pragma once

namespace glui {

class ControlTree;
struct PanelWindow;

// Opens a window for tree, titled with its name, and hands the tree its
// redisplay hook; the current GLUT window stays current.
PanelWindow* OpenPanelWindow(ControlTree* tree, int x, int y);

// GLUT id of the window; 0 once it is taken down.
int PanelWindowId(const PanelWindow* window);

// The window that control changes ask for frames of, and that is current
// while a callback runs.
void SetPanelMainWindow(PanelWindow* window, int main_window_id);

// Takes the window down at its next display.
void ClosePanelWindow(PanelWindow* window);

// Installs the idle handler: every window's controls take their idle step,
// then idle runs.
void SetPanelIdle(void (*idle)());

}  // namespace glui
