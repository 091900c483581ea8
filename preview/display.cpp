#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>

#include "preview/preview.h"
#include "preview/solid_panels_gl.h"
#include "preview/solid_view.h"
#include "preview/view_math.h"
#include "state/state.h"

namespace {

// The plain preview draws into the largest centred square of the window;
// the maker's view uses the whole window, and the view reaches as far as
// the square's would across its shorter side. Returns width over height.
double SetViewport() {
    const int w = glutGet(GLUT_WINDOW_WIDTH), h = glutGet(GLUT_WINDOW_HEIGHT);
    if (MakerView && w > 0 && h > 0) {
        glViewport(0, 0, w, h);
        return static_cast<double>(w) / h;
    }
    const Viewport v = SquareViewport(w, h);
    glViewport(v.x, v.y, v.side, v.side);
    return 1.0;
}

void SetProjection(double aspect) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double wide = aspect > 1 ? aspect : 1.0, tall = aspect < 1 ? 1 / aspect : 1.0;
    if (ProjectionMode == kOrthographic) {
        glOrtho(-12.0 * wide, 12.0 * wide, -12.0 * tall, 12.0 * tall, 0.1, 1000.0);
    } else {
        // 90 degrees across the shorter side.
        const double fovy = tall > 1 ? 2 * std::atan(tall) * 180.0 / M_PI : 90.0;
        gluPerspective(fovy, aspect, 0.1, 1000.0);
    }
}

void SetMaterial() {
    const float specular[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const float diffuse[] = {0.2f, 0.1f, 0.5f, Alpha};  // Alpha is the panels' opacity
    const float emission[] = {0.0f, 0.0f, 0.0f, 0.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 70.0f);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
}

// Placed while the modelview holds only the camera, so the lights stay fixed
// to the viewer while the model turns.
void SetLights() {
    const float position0[] = {-10.0f, 10.0f, 10.0f, 0.0f};
    const float position1[] = {10.0f, 10.0f, -10.0f, 0.0f};
    const float grey[] = {0.8f, 0.8f, 0.8f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position0);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, grey);
    glLightfv(GL_LIGHT0, GL_SPECULAR, grey);
    glLightfv(GL_LIGHT1, GL_POSITION, position1);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, grey);
    glLightfv(GL_LIGHT1, GL_SPECULAR, grey);

    const float ambient[] = {0.5f, 0.5f, 0.5f, 0.1f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
}

void ApplyModelTransform() {
    float offset[3];
    TranslationOffset(offset);
    glTranslatef(offset[0], offset[1], offset[2]);

    glRotatef(ViewAngleY, 0.0f, 1.0f, 0.0f);
    glRotatef(ViewAngleX, 1.0f, 0.0f, 0.0f);
    glMultMatrixf(RotationMatrix);
    glScalef(ViewScale, ViewScale, ViewScale);
    const float s = SecondScale(ScaleOffset);
    glScalef(s, s, s);
}

void EnableFog() {
    const float black[] = {0.0f, 0.0f, 0.0f, 1.0f};
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogfv(GL_FOG_COLOR, black);
    glFogf(GL_FOG_DENSITY, 0.35f);
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    glFogf(GL_FOG_START, 12.0f);
    glFogf(GL_FOG_END, 22.0f);
}

// Drawn in a fixed order without depth writes, so each translucent panel
// blends over those drawn before it. Solids, where there are any, are drawn
// in the same order. The maker's view scales them, not the axes, to fill
// the view whatever the box's size.
void DrawPanels() {
    if (MakerView) {
        const float fit = FittedScale(CurrentSolidsKey());
        glScalef(fit, fit, fit);
    }
    if (SolidPanelsCompiled()) {
        DrawSolidPanels();
        return;
    }
    PanelTransform panels[kPanelCount];
    ComputePanelTransforms(panels);
    for (const PanelTransform& p : panels) {
        glPushMatrix();
        glTranslatef(p.translate[0], p.translate[1], p.translate[2]);
        if (!p.rotate_after_scale && p.angle != 0.0f) {
            glRotatef(p.angle, p.axis[0], p.axis[1], p.axis[2]);
        }
        glScalef(p.scale[0], p.scale[1], p.scale[2]);
        if (p.rotate_after_scale) glRotatef(p.angle, p.axis[0], p.axis[1], p.axis[2]);
        glutSolidCube(1.0);
        glPopMatrix();
    }
}

}  // namespace

void PostMainRedisplay() {
    glutSetWindow(MainWindowId);
    glutPostRedisplay();
}

void Display() {
    if (DebugTrace) fprintf(stderr, "Display\n");
    glutSetWindow(MainWindowId);

    glDrawBuffer(GL_BACK);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);

    SetProjection(SetViewport());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0.0, 0.0, 20.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    SetMaterial();
    SetLights();
    ApplyModelTransform();

    // Drawn before fog is enabled, so fog never touches the axes.
    if (AxesOn) glCallList(AxesListId);

    ComputePanelSizes();
    RefreshSolidPanels();
    const bool fog = FogDepthCue == 1;
    if (fog) EnableFog();

    glEnable(GL_BLEND);
    glEnable(GL_NORMALIZE);
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawPanels();
    glDepthMask(GL_TRUE);
    glDisable(GL_NORMALIZE);
    glDisable(GL_BLEND);
    if (fog) glDisable(GL_FOG);

    if (DebugTrace) {
        fprintf(stderr, "width = %f height = %f thicknes = %f depth = %f",
                static_cast<double>(BoxWidth), static_cast<double>(BoxHeight),
                static_cast<double>(Thickness), static_cast<double>(BoxDepth));
    }
    glutSwapBuffers();
    glFlush();
}
