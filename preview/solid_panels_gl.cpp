/*
 * Keeps the solids as two display lists, one of triangles and one of cut lines, and decides when
 * to remake them. RefreshSolidPanels compares the current key with ShownKey and on a change either
 * compiles new lists or clears them; DrawSolidPanels then replays what is there. The list ids
 * double as flags, 0 meaning no list, so deleting a list also resets its id.
 */
#include "preview/solid_panels_gl.h"

#include <GL/gl.h>

#include <cstdio>
#include <string>

#include "preview/solid_view.h"
#include "state/state.h"

namespace {

unsigned int SolidPanelsList = 0;  // GL display list of the solids; 0 when there is none
unsigned int CutLinesList = 0;     // GL display list of their lines; 0 when there are none
SolidsKey ShownKey = {};           // what the lists were made from; not wanted at start

// The material's diffuse colour (0.2, 0.1, 0.5), lightened towards white.
constexpr float kCutLineColour[3] = {0.6f, 0.5f, 0.95f};

void DeleteList(unsigned int* list) {
    if (*list) glDeleteLists(*list, 1);
    *list = 0;
}

}  // namespace

void CompileSolidPanels(const PreviewSolids& solids) {
    if (!SolidPanelsList) SolidPanelsList = glGenLists(1);
    glNewList(SolidPanelsList, GL_COMPILE);
    for (const PartSolid& solid : solids.solids) {
        glBegin(GL_TRIANGLES);
        for (const SolidVertex& v : solid.triangles) {
            glNormal3fv(v.normal);
            glVertex3fv(v.position);
        }
        glEnd();
    }
    glEndList();

    if (solids.lines.empty()) {
        // Without this, lines of an earlier design would still be drawn over solids that have
        // none.
        DeleteList(&CutLinesList);
        return;
    }
    if (!CutLinesList) CutLinesList = glGenLists(1);
    glNewList(CutLinesList, GL_COMPILE);
    glBegin(GL_LINES);
    for (size_t i = 0; i + 2 < solids.lines.size(); i += 3) glVertex3fv(&solids.lines[i]);
    glEnd();
    glEndList();
}

void ClearSolidPanels() {
    DeleteList(&SolidPanelsList);
    DeleteList(&CutLinesList);
}

bool SolidPanelsCompiled() {
    return SolidPanelsList != 0;
}

void DrawSolidPanels() {
    glCallList(SolidPanelsList);
    if (!CutLinesList) return;
    glDisable(GL_LIGHTING);
    glColor4f(kCutLineColour[0], kCutLineColour[1], kCutLineColour[2], Alpha);
    glCallList(CutLinesList);
    // Lighting is switched on here, not restored, so callers must expect it on afterwards.
    glEnable(GL_LIGHTING);
}

void RefreshSolidPanels() {
    const SolidsKey key = CurrentSolidsKey();
    if (key == ShownKey) return;
    // Stored before the build, so that a design that cannot be made is tried and reported once,
    // not on every frame.
    ShownKey = key;
    std::vector<Part> parts;
    SolidBox box;
    std::string message;
    if (!key.wanted) {
        ClearSolidPanels();
    } else if (SolidParts(key, &parts, &box, &message)) {
        CompileSolidPanels(BuildPreviewSolids(parts, box, key.cut_lines));
    } else {
        ClearSolidPanels();
        fprintf(stderr, "jointara: %s; the preview shows plain panels\n", message.c_str());
    }
}
