// The GLUT side of a panel: its top-level window, the window's callbacks
// feeding ImGui, drawing, and the idle handler.
#pragma once

class GLUI;

// Opens the window of glui, leaving the current GLUT window current.
void OpenPanelWindow(GLUI* glui, int x, int y);

// Asks for a frame of glui's window; nothing without a window.
void PostPanelRedisplay(GLUI* glui);

// The idle handler GLUI_Master installs.
void PanelIdle();
