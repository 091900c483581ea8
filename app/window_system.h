// The little the program asks of the window system beyond GLUT.
#pragma once

// Asks the driver to sync buffer swaps of the current window to the
// display's refresh, where it offers GLX swap control.
void RequestVerticalSync();

// Sleeps until input arrives on the display connection or the time is up,
// so that waiting for the next frame never delays an event.
void WaitForInputOrTimeout(double seconds);

// With no GPU, Mesa's software renderer wakes and joins one thread per core
// for every frame, which costs a window of the maker's view more than its
// drawing does; this asks it for kRendererThreads, which draw that view in
// less time and under half the CPU. Call it before the first window opens.
// A count the user set in LP_NUM_THREADS stays; other drivers ignore it.
constexpr const char* kRendererThreads = "2";
void LimitSoftwareRendererThreads();
