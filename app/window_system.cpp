/*
 * Goes past GLUT to GLX, the X connection and the environment. RequestVerticalSync and
 * WaitForInputOrTimeout both work on the display of the current GLX context, so a window must be
 * current for them to take full effect. Without one the first does nothing and the second sleeps
 * through the whole time, deaf to input.
 */
#include "app/window_system.h"

#include <GL/glx.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

using SwapIntervalExt = void (*)(Display*, GLXDrawable, int);
using SwapIntervalMesa = int (*)(unsigned int);
using SwapIntervalSgi = int (*)(int);

// An address alone does not prove support, since GLX may return one for a function the driver
// lacks; callers check the extension list first.
void* GlxFunction(const char* name) {
    return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

bool HasGlxExtension(Display* display, const char* name) {
    const char* list = glXQueryExtensionsString(display, DefaultScreen(display));
    if (!list) return false;
    // Spaces around both list and name make only whole names match, not the start of a longer one.
    const std::string extensions = std::string(" ") + list + " ";
    return extensions.find(std::string(" ") + name + " ") != std::string::npos;
}

}  // namespace

void RequestVerticalSync() {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable) return;
    if (HasGlxExtension(display, "GLX_EXT_swap_control")) {
        if (auto set = reinterpret_cast<SwapIntervalExt>(GlxFunction("glXSwapIntervalEXT"))) {
            set(display, drawable, 1);
            return;
        }
    }
    if (HasGlxExtension(display, "GLX_MESA_swap_control")) {
        if (auto set = reinterpret_cast<SwapIntervalMesa>(GlxFunction("glXSwapIntervalMESA"))) {
            set(1);
            return;
        }
    }
    if (HasGlxExtension(display, "GLX_SGI_swap_control")) {
        if (auto set = reinterpret_cast<SwapIntervalSgi>(GlxFunction("glXSwapIntervalSGI"))) {
            set(1);
        }
    }
}

void WaitForInputOrTimeout(double seconds) {
    if (seconds <= 0.0) return;
    // Rounded to the nearest millisecond: 0.0167 s waits 17 ms, and under half a millisecond poll
    // returns at once.
    const int timeout_ms = static_cast<int>(seconds * 1000.0 + 0.5);
    Display* display = glXGetCurrentDisplay();
    if (!display) {
        usleep(static_cast<useconds_t>(seconds * 1e6));
        return;
    }
    // Events Xlib has already read would not wake poll.
    if (XPending(display) > 0) return;
    pollfd connection = {ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, timeout_ms);
}

void LimitSoftwareRendererThreads() {
    setenv("LP_NUM_THREADS", kRendererThreads, 0);
}
