#include "glui/panel_window.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <backends/imgui_impl_glut.h>
#include <backends/imgui_impl_opengl2.h>
#include <imgui.h>

#include <cmath>
#include <deque>
#include <vector>

#include "glui/control_tree.h"
#include "glui/input_queue.h"
#include "glui/panel_frames.h"
#include "glui/panel_style.h"

namespace glui {

// What the layer keeps for each panel window beside its controls.
struct PanelWindow {
    ControlTree* tree = nullptr;
    int id = 0;  // GLUT id; 0 once taken down
    int main_window = 0;
    bool closing = false;
    ImGuiContext* context = nullptr;
    std::deque<InputEvent> input;  // held until a frame can take it
    float last_width = 0, last_height = 0;
};

namespace {

std::vector<PanelWindow*> Windows;  // never freed: they last until the process ends
void (*UserIdle)() = nullptr;

PanelWindow* CurrentPanel() {
    const int id = glutGetWindow();
    for (PanelWindow* w : Windows) {
        if (w->id == id && id != 0) return w;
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
void DrawBall(const Rotation& ball, int window_height) {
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

void PostMainRedisplay(const PanelWindow* w) {
    if (w->main_window > 0) glutPostWindowRedisplay(w->main_window);
}

// Runs the callbacks a frame asked for with the main window current, then
// asks for a frame of it.
void RunCallbacks(const PanelWindow* w) {
    const int previous = glutGetWindow();
    if (w->main_window > 0) glutSetWindow(w->main_window);
    w->tree->run_callbacks();
    glutSetWindow(previous);
    PostMainRedisplay(w);
}

void TakeDown(PanelWindow* w) {
    ImGui::SetCurrentContext(w->context);
    ImGui_ImplOpenGL2_Shutdown();
    ImGui_ImplGLUT_Shutdown();
    ImGui::DestroyContext(w->context);
    w->context = nullptr;
    glutDestroyWindow(w->id);
    w->id = 0;
}

// Draws what ImGui rendered, the balls' spheres last, and shows it.
void ShowFrame(const PanelWindow* w, int width, int height) {
    const ImVec4 background = PanelBackground();
    glViewport(0, 0, width, height);
    glClearColor(background.x, background.y, background.z, background.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
    for (const Rotation* ball : w->tree->rotations()) DrawBall(*ball, height);
    glutSwapBuffers();
}

// Sizes the window to what its controls took; true while that still moves.
bool FitWindow(PanelWindow* w, int width, int height) {
    const float took_width = w->tree->width(), took_height = w->tree->height();
    const int fit_width = static_cast<int>(std::ceil(took_width));
    const int fit_height = static_cast<int>(std::ceil(took_height));
    if (fit_width > 0 && fit_height > 0 && (fit_width != width || fit_height != height)) {
        glutReshapeWindow(fit_width, fit_height);
    }
    const bool settling = took_width != w->last_width || took_height != w->last_height;
    w->last_width = took_width;
    w->last_height = took_height;
    return settling;
}

// One display of the held-back input (RunPanelDisplay). More follow only
// while something is left to show, or while the window has yet to take
// the size of its controls.
void PanelDisplay() {
    PanelWindow* w = CurrentPanel();
    if (!w) return;
    if (w->closing) {
        TakeDown(w);
        return;
    }
    ImGui::SetCurrentContext(w->context);
    const int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
    ImGui::GetIO().DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    const PanelFrameSteps steps{
        [] {
            ImGui_ImplOpenGL2_NewFrame();
            ImGui_ImplGLUT_NewFrame();
        },
        [w, width, height] { ShowFrame(w, width, height); },
        [w] { PostMainRedisplay(w); },
        [w] { RunCallbacks(w); },
    };
    const bool more = RunPanelDisplay(w->tree, &w->input, steps);
    const bool settling = FitWindow(w, width, height);
    if (w->id != 0 && (more || settling)) glutPostWindowRedisplay(w->id);
}

void PanelIdle() {
    for (PanelWindow* w : Windows) {
        if (w->id == 0 || !w->tree->idle_step()) continue;
        glutPostWindowRedisplay(w->id);
        if (w->tree->take_main_redisplay()) PostMainRedisplay(w);
    }
    if (UserIdle) UserIdle();
}

}  // namespace

PanelWindow* OpenPanelWindow(ControlTree* tree, int x, int y) {
    const int previous = glutGetWindow();
    const int mode = glutGet(GLUT_INIT_DISPLAY_MODE);
    const int init_x = glutGet(GLUT_INIT_WINDOW_X), init_y = glutGet(GLUT_INIT_WINDOW_Y);
    const int init_width = glutGet(GLUT_INIT_WINDOW_WIDTH);
    const int init_height = glutGet(GLUT_INIT_WINDOW_HEIGHT);

    PanelWindow* w = new PanelWindow();
    w->tree = tree;
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowPosition(x, y);  // -1, -1: the window system chooses
    glutInitWindowSize(200, 200);  // until the first frame has measured the controls
    w->id = glutCreateWindow(tree->name().c_str());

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

    w->context = ImGui::CreateContext();
    ImGui::SetCurrentContext(w->context);
    SetUpPanelImGui();
    ImGui_ImplGLUT_Init();
    ImGui_ImplOpenGL2_Init();
    tree->set_redisplay_hook([w] {
        if (w->id > 0) glutPostWindowRedisplay(w->id);
    });
    Windows.push_back(w);

    glutInitDisplayMode(mode);
    glutInitWindowPosition(init_x, init_y);
    glutInitWindowSize(init_width, init_height);
    if (previous > 0) glutSetWindow(previous);
    return w;
}

int PanelWindowId(const PanelWindow* window) {
    return window->id;
}

void SetPanelMainWindow(PanelWindow* window, int main_window_id) {
    window->main_window = main_window_id;
}

void ClosePanelWindow(PanelWindow* window) {
    window->closing = true;
    if (window->id > 0) glutPostWindowRedisplay(window->id);
}

void SetPanelIdle(void (*idle)()) {
    UserIdle = idle;
    glutIdleFunc(PanelIdle);
}

}  // namespace glui
