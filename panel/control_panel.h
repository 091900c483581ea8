// The control panel window "User Interface Window" and its buttons.
#pragma once

// Ids the buttons pass to OnButton. No control has the id 2.
constexpr int kButtonReset = 0;
constexpr int kButtonQuit = 1;
constexpr int kButtonDxf = 3;

// What the buttons and the panel's idle handler run, handed over by the
// program (app/), so that the panel needs nothing of its lifecycle.
struct PanelCallbacks {
    void (*reset)();                  // "Reset": the view state back and a new frame
    void (*quit)();                   // "Quit" and the quit keys; does not return
    void (*idle)();                   // every idle pass, after the controls' own step
    void (*request_vertical_sync)();  // for the current window
};

// Builds the panel, binds its controls to the shared variables, hooks the
// main window and the idle callback into it and moves the main window to
// (400, 50). The callbacks are kept for the buttons.
void InitGlui(const PanelCallbacks& callbacks);

// Callback of the three buttons; the quit keys of the main window call it too.
void OnButton(int id);
