// The control panel window "User Interface Window" and its buttons.
#pragma once

// Ids the buttons pass to OnButton. No control has the id 2.
constexpr int kButtonReset = 0;
constexpr int kButtonQuit = 1;
constexpr int kButtonDxf = 3;

// Builds the panel, binds its controls to the shared variables, hooks the
// main window and IdleStep into it and moves the main window to (400, 50).
void InitGlui();

// Callback of the three buttons; the quit keys of the main window call it too.
void OnButton(int id);
