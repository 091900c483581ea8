/*
 * Draws the axes as line strips and records them once into the display list AxesListId, which
 * takes a current GL context.
 */
#include <GL/gl.h>

#include "preview/preview.h"
#include "preview/view_math.h"
#include "state/state.h"

namespace {

const float kAxesColor[3] = {1.0f, 0.5f, 0.0f};
const float kAxesWidth = 3.0f;
const float kAxesLength = 1.5f;  // model units, whatever the box's size

}  // namespace

void DrawAxes(float length) {
    for (const AxesStrip& strip : AxesStrips(length)) {
        glBegin(GL_LINE_STRIP);
        for (const AxesPoint& p : strip) glVertex3f(p.x, p.y, p.z);
        glEnd();
    }
}

void InitLists() {
    AxesListId = glGenLists(1);
    glNewList(AxesListId, GL_COMPILE);
    glColor3fv(kAxesColor);
    glLineWidth(kAxesWidth);
    DrawAxes(kAxesLength);
    // A list's state changes outlast its call, so the width is put back; the colour stays set.
    glLineWidth(1.0f);
    glEndList();
}
