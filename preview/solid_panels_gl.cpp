#include "preview/solid_panels_gl.h"

#include <GL/gl.h>

#include <cstdio>
#include <string>

#include "preview/solid_view.h"

namespace {

unsigned int SolidPanelsList = 0;  // GL display list of the solids; 0 when there is none
SolidsKey ShownKey = {};           // what the list was made from; not wanted at start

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

void RefreshSolidPanels() {
    const SolidsKey key = CurrentSolidsKey();
    if (key == ShownKey) return;
    ShownKey = key;
    std::vector<PanelShape> shapes;
    SolidBox box;
    std::string message;
    if (!key.wanted) {
        ClearSolidPanels();
    } else if (SolidShapes(key, &shapes, &box, &message)) {
        CompileSolidPanels(ExtrudePanels(shapes, box));
    } else {
        ClearSolidPanels();
        fprintf(stderr, "jointara: %s; the preview shows plain panels\n", message.c_str());
    }
}
