#include "glui/panel_window.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <backends/imgui_impl_glut.h>
#include <backends/imgui_impl_opengl2.h>
#include <imgui.h>

#include <cmath>
#include <deque>
#include <vector>

#include "glui/glui.h"
#include "glui/input_queue.h"
#include "glui/panel_style.h"

namespace {

// What the layer keeps for each panel window beside its controls.
struct PanelWindow {
    GLUI* glui = nullptr;
    ImGuiContext* context = nullptr;
    std::deque<InputEvent> input;  // held until a frame can take it
    float last_width = 0, last_height = 0;
};

std::vector<PanelWindow*> Windows;  // never freed, like the panels

PanelWindow* CurrentPanel() {
    const int id = glutGetWindow();
    for (PanelWindow* w : Windows) {
        if (w->glui->window_id == id && id != 0) return w;
    }
    return nullptr;
}

void Enqueue(const InputEvent& event) {
    PanelWindow* w = CurrentPanel();
    if (!w) return;
    w->input.push_back(event);
    glutPostRedisplay();
}

// GLUT tells modifiers only inside key and button callbacks.
InputEvent WithModifiers(InputEvent event) {
    const int mods = glutGetModifiers();
    event.ctrl = (mods & GLUT_ACTIVE_CTRL) != 0;
    event.shift = (mods & GLUT_ACTIVE_SHIFT) != 0;
    event.alt = (mods & GLUT_ACTIVE_ALT) != 0;
    event.has_modifiers = true;
    return event;
}

void PanelMouse(int button, int state, int x, int y) {
    int code = -1;  // the wheel and further buttons do nothing here
    if (button == GLUT_LEFT_BUTTON) code = 0;
    if (button == GLUT_RIGHT_BUTTON) code = 1;
    if (button == GLUT_MIDDLE_BUTTON) code = 2;
    if (code < 0) return;
    InputEvent event{state == GLUT_DOWN ? InputKind::kButtonDown : InputKind::kButtonUp};
    event.code = code;
    event.x = x;
    event.y = y;
    Enqueue(WithModifiers(event));
}

void PanelMotion(int x, int y) {
    InputEvent event{InputKind::kMotion};
    event.x = x;
    event.y = y;
    Enqueue(event);
}

void PanelEntry(int state) {
    if (state == GLUT_LEFT) Enqueue(InputEvent{InputKind::kPointerLeft});
}

void PanelKey(InputKind kind, int code, unsigned int character, int x, int y) {
    InputEvent event{kind};
    event.code = code;
    event.character = character;
    event.x = x;
    event.y = y;
    Enqueue(WithModifiers(event));
}

void PanelKeyboard(unsigned char key, int x, int y) {
    PanelKey(InputKind::kKeyDown, key, key, x, y);
}

void PanelKeyboardUp(unsigned char key, int x, int y) {
    PanelKey(InputKind::kKeyUp, key, 0, x, y);
}

void PanelSpecial(int key, int x, int y) {
    PanelKey(InputKind::kKeyDown, kSpecialKeyBase + key, 0, x, y);
}

void PanelSpecialUp(int key, int x, int y) {
    PanelKey(InputKind::kKeyUp, kSpecialKeyBase + key, 0, x, y);
}

void PanelReshape(int, int) {
    glutPostRedisplay();  // the frame takes the window's size from GLUT
}

// The sphere of a rotation ball, lit and turned by its matrix, with two
// rings so that its turning shows.
void DrawBall(const GLUI_Rotation& ball, int window_height) {
    const int size = static_cast<int>(ball.ball_size);
    if (size <= 0) return;
    glViewport(static_cast<int>(ball.ball_x0),
               window_height - static_cast<int>(ball.ball_y0) - size, size, size);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -2, 2);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    const float light_at[] = {-1.0f, 1.0f, 1.0f, 0.0f};  // upper left, in front
    const float white[] = {1, 1, 1, 1};
    const float ball_colour[] = {0.55f, 0.60f, 0.75f, 1};
    const float ring_colour[] = {0.15f, 0.15f, 0.30f, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, light_at);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glMaterialfv(GL_FRONT, GL_SPECULAR, white);
    glMaterialf(GL_FRONT, GL_SHININESS, 40);

    glMultMatrixf(ball.matrix());
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, ball_colour);
    GLUquadric* quadric = gluNewQuadric();
    gluSphere(quadric, 0.9, 32, 24);
    gluDeleteQuadric(quadric);
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, ring_colour);
    glutSolidTorus(0.04, 0.9, 8, 48);
    glRotatef(90, 1, 0, 0);
    glutSolidTorus(0.04, 0.9, 8, 48);
    glRotatef(90, 0, 1, 0);
    glutSolidTorus(0.04, 0.9, 8, 48);

    glPopAttrib();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// Runs the callbacks a frame asked for with the main window current, then
// asks for a frame of it.
void RunCallbacks(GLUI* glui) {
    if (!glui->callbacks_due()) return;
    const int previous = glutGetWindow();
    if (glui->main_gfx_window() > 0) glutSetWindow(glui->main_gfx_window());
    glui->run_callbacks();
    glutSetWindow(previous);
    if (glui->main_gfx_window() > 0) glutPostWindowRedisplay(glui->main_gfx_window());
}

// Pointer motion shows in its own frame; a press or release also changes
// what ImGui draws in the frame after (the active and hovered looks).
bool PressesOrReleases(const std::vector<InputEvent>& events) {
    for (const InputEvent& event : events) {
        if (event.kind != InputKind::kMotion && event.kind != InputKind::kPointerLeft) return true;
    }
    return false;
}

void TakeDown(PanelWindow* w) {
    ImGui::SetCurrentContext(w->context);
    ImGui_ImplOpenGL2_Shutdown();
    ImGui_ImplGLUT_Shutdown();
    ImGui::DestroyContext(w->context);
    w->context = nullptr;
    glutDestroyWindow(w->glui->window_id);
    w->glui->window_id = 0;
}

// The ImGui frame of the controls, drawn and shown, the balls' spheres last.
void DrawFrame(GLUI* glui, int width, int height) {
    ImGui_ImplOpenGL2_NewFrame();
    ImGui_ImplGLUT_NewFrame();
    glui->draw_frame();
    ImGui::Render();

    const ImVec4 background = PanelBackground();
    glViewport(0, 0, width, height);
    glClearColor(background.x, background.y, background.z, background.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
    for (const GLUI_Rotation* ball : glui->rotations()) DrawBall(*ball, height);
    glutSwapBuffers();
}

// The controls' frame for its effects only: what the user did reaches the
// bound variables and the callbacks are queued, nothing is drawn.
void RunFrameUndrawn(GLUI* glui) {
    ImGui_ImplOpenGL2_NewFrame();
    ImGui_ImplGLUT_NewFrame();
    glui->draw_frame();
    ImGui::EndFrame();
}

// After each frame: the main window shows the changes, callbacks run.
void AfterFrame(GLUI* glui) {
    if (glui->take_main_redisplay() && glui->main_gfx_window() > 0) {
        glutPostWindowRedisplay(glui->main_gfx_window());
    }
    RunCallbacks(glui);
}

// Sizes the window to what its controls took; true while that still moves.
bool FitWindow(PanelWindow* w, int width, int height) {
    const GLUI* glui = w->glui;
    const int fit_width = static_cast<int>(std::ceil(glui->width));
    const int fit_height = static_cast<int>(std::ceil(glui->height));
    if (fit_width > 0 && fit_height > 0 && (fit_width != width || fit_height != height)) {
        glutReshapeWindow(fit_width, fit_height);
    }
    const bool settling = glui->width != w->last_width || glui->height != w->last_height;
    w->last_width = glui->width;
    w->last_height = glui->height;
    return settling;
}

// Draws one frame. More frames follow only while something is left to show:
// held-back input, a change, the frame after a press or release, or a size
// the window has yet to take.
void PanelDisplay() {
    PanelWindow* w = CurrentPanel();
    if (!w) return;
    GLUI* glui = w->glui;
    if (glui->closing) {
        TakeDown(w);
        return;
    }
    ImGui::SetCurrentContext(w->context);
    ImGuiIO& io = ImGui::GetIO();
    const int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // Held-back input takes one ImGui frame per slice. All slices but the
    // last run here without drawing, so a burst of input (a click and typed
    // text) takes effect in this one display instead of a frame period each.
    std::vector<InputEvent> events = TakeFrameEvents(&w->input);
    while (!w->input.empty()) {
        for (const InputEvent& event : events) ApplyInputEvent(event, io);
        RunFrameUndrawn(glui);
        AfterFrame(glui);
        events = TakeFrameEvents(&w->input);
    }
    for (const InputEvent& event : events) ApplyInputEvent(event, io);
    glui->take_redraw();

    DrawFrame(glui, width, height);
    AfterFrame(glui);

    const bool settling = FitWindow(w, width, height);
    if (glui->window_id != 0 &&
        (!w->input.empty() || PressesOrReleases(events) || glui->take_redraw() || settling)) {
        glutPostWindowRedisplay(glui->window_id);
    }
}

}  // namespace

void OpenPanelWindow(GLUI* glui, int x, int y) {
    const int previous = glutGetWindow();
    const int mode = glutGet(GLUT_INIT_DISPLAY_MODE);
    const int init_x = glutGet(GLUT_INIT_WINDOW_X), init_y = glutGet(GLUT_INIT_WINDOW_Y);
    const int init_width = glutGet(GLUT_INIT_WINDOW_WIDTH);
    const int init_height = glutGet(GLUT_INIT_WINDOW_HEIGHT);

    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowPosition(x, y);  // -1, -1: the window system chooses
    glutInitWindowSize(200, 200);  // until the first frame has measured the controls
    glui->window_id = glutCreateWindow(glui->name().c_str());

    // The main window keeps its own callbacks: these go to this window only.
    glutDisplayFunc(PanelDisplay);
    glutReshapeFunc(PanelReshape);
    glutMouseFunc(PanelMouse);
    glutMotionFunc(PanelMotion);
    glutPassiveMotionFunc(PanelMotion);
    glutEntryFunc(PanelEntry);
    glutKeyboardFunc(PanelKeyboard);
    glutKeyboardUpFunc(PanelKeyboardUp);
    glutSpecialFunc(PanelSpecial);
    glutSpecialUpFunc(PanelSpecialUp);

    PanelWindow* w = new PanelWindow();
    w->glui = glui;
    w->context = ImGui::CreateContext();
    ImGui::SetCurrentContext(w->context);
    SetUpPanelImGui();
    ImGui_ImplGLUT_Init();
    ImGui_ImplOpenGL2_Init();
    Windows.push_back(w);

    glutInitDisplayMode(mode);
    glutInitWindowPosition(init_x, init_y);
    glutInitWindowSize(init_width, init_height);
    if (previous > 0) glutSetWindow(previous);
}

void PostPanelRedisplay(GLUI* glui) {
    if (glui->window_id > 0) glutPostWindowRedisplay(glui->window_id);
}

void PanelIdle() {
    for (GLUI* glui : GLUI_Master.windows) {
        if (glui->window_id == 0 || !glui->idle_step()) continue;
        PostPanelRedisplay(glui);
        if (glui->take_main_redisplay() && glui->main_gfx_window() > 0) {
            glutPostWindowRedisplay(glui->main_gfx_window());
        }
    }
    if (GLUI_Master.user_idle) GLUI_Master.user_idle();
}
