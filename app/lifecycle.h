// The program's life in the event loop: the main window, reset, the idle
// step and the way out. All run on GLUT's one thread.
#pragma once

#include "panel/control_panel.h"

// Creates the main window "Jointara" and registers its callbacks.
void InitGraphics();

// Start-up up to the control panel: GLUT (with its own command-line
// options), the main window, the axes list and the reset view.
void OpenPreview(int* argc, char** argv);

// Restores the view state and asks for a new frame; the caller brings the
// control panel in line (sync_live).
void ResetState();

// Idle callback, called through the control panel's idle handler: turns the
// model when AutoRotate is on and always asks for a new frame.
void IdleStep();

// Closes the control panel, finishes GL, destroys the main window and exits
// with status 0.
[[noreturn]] void QuitProgram();

// What the control panel's buttons and idle handler run: ResetState,
// QuitProgram, IdleStep, and RequestVerticalSync for its window.
PanelCallbacks LifecycleCallbacks();
