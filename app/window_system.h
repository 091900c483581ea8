// The little the program asks of the window system beyond GLUT.
#pragma once

// Asks the driver to sync buffer swaps of the current window to the
// display's refresh, where it offers GLX swap control.
void RequestVerticalSync();

// Sleeps until input arrives on the display connection or the time is up,
// so that waiting for the next frame never delays an event.
void WaitForInputOrTimeout(double seconds);
