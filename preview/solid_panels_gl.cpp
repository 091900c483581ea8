#include "preview/solid_panels_gl.h"

#include <GL/gl.h>

namespace {

unsigned int SolidPanelsList = 0;  // GL display list of the solids; 0 when there is none

}  // namespace

void CompileSolidPanels(const std::vector<PanelSolid>& solids) {
    if (!SolidPanelsList) SolidPanelsList = glGenLists(1);
    glNewList(SolidPanelsList, GL_COMPILE);
    for (const PanelSolid& solid : solids) {
        glBegin(GL_TRIANGLES);
        for (const SolidVertex& v : solid.triangles) {
            glNormal3fv(v.normal);
            glVertex3fv(v.position);
        }
        glEnd();
    }
    glEndList();
}

void ClearSolidPanels() {
    if (SolidPanelsList) glDeleteLists(SolidPanelsList, 1);
    SolidPanelsList = 0;
}

bool SolidPanelsCompiled() {
    return SolidPanelsList != 0;
}

void DrawSolidPanels() {
    glCallList(SolidPanelsList);
}
