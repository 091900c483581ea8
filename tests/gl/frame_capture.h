// Renders the preview in this process's own main window and reads the frame
// back from the back buffer, which no other window on the display can touch.
#pragma once

#include <string>
#include <vector>

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // rows from the top

    const unsigned char* At(int x, int y) const { return &rgb[3 * (y * width + x)]; }
    bool Lit(int x, int y) const {
        const unsigned char* p = At(x, y);
        return p[0] > 8 || p[1] > 8 || p[2] > 8;
    }
};

// Creates the main window and the axes list once per process.
void OpenPreviewWindow();

// One frame of Display at the current state.
Frame RenderFrame();

// Keeps a frame as a PNG (PPM where ImageMagick is missing) under the build
// directory, for a person to look at.
void SaveFrame(const Frame& frame, const std::string& name);

// Resizes the main window and waits until GLUT has seen the new size.
void ResizePreviewWindow(int width, int height);
