// Drawing of the main window: the box as six translucent lit panels and the
// lettered axes.
#pragma once

// Display callback of the main window; draws one whole frame.
void Display();

// Asks GLUT for a frame of the main window.
void PostMainRedisplay();

// Compiles the axes display list; needs the main window's context current.
void InitLists();

// Emits the axes and their letters; used inside the axes list.
void DrawAxes(float length);
