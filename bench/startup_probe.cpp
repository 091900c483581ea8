// Measures start-up as a user sees it: starts a program and reports the wall
// time until each named top-level window is mapped and shows a drawn frame
// (a pixel that is not the window's first colour).
//
//   startup_probe TIMEOUT_SECONDS "Title one" ["Title two"...] -- program args...
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Window FindByName(Display* display, Window under, const std::string& name) {
    char* window_name = nullptr;
    if (XFetchName(display, under, &window_name) && window_name) {
        const bool match = name == window_name;
        XFree(window_name);
        if (match) return under;
    }
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i)
        found = FindByName(display, children[i], name);
    if (children) XFree(children);
    return found;
}

// Mapped, and drawn: not a single colour any more (the window starts as its
// background), or not black for the preview, whose frame may be all of one
// colour only when nothing is drawn.
bool ShowsAFrame(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return false;
    if (attributes.map_state != IsViewable) return false;
    // Only the part on the screen can be read; without a window manager a
    // window may sit at (-1, -1).
    int root_x = 0, root_y = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &root_x, &root_y,
                          &child);
    const int x0 = root_x < 0 ? -root_x : 0;
    const int y0 = root_y < 0 ? -root_y : 0;
    const int screen_w = DisplayWidth(display, DefaultScreen(display));
    const int screen_h = DisplayHeight(display, DefaultScreen(display));
    const int width = std::min(attributes.width, screen_w - root_x) - x0;
    const int height = std::min(attributes.height, screen_h - root_y) - y0;
    if (width <= 0 || height <= 0) return false;
    XImage* image = XGetImage(display, window, x0, y0, width, height, AllPlanes, ZPixmap);
    if (!image) return false;
    bool drawn = false;
    const unsigned long first = XGetPixel(image, 0, 0);
    for (int y = 0; y < height && !drawn; y += 2) {
        for (int x = 0; x < width && !drawn; x += 2) {
            const unsigned long p = XGetPixel(image, x, y);
            drawn = p != first || (p & 0xffffff) != 0;
        }
    }
    XDestroyImage(image);
    return drawn;
}

// A window may change or vanish between two requests; such errors only mean
// "not yet".
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int separator = 1;
    while (separator < argc && std::strcmp(argv[separator], "--") != 0) ++separator;
    if (argc < 4 || separator >= argc - 1) {
        fprintf(stderr, "usage: startup_probe TIMEOUT TITLE... -- PROGRAM ARGS...\n");
        return 2;
    }
    const double timeout = std::atof(argv[1]);
    std::vector<std::string> titles(argv + 2, argv + separator);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        fprintf(stderr, "startup_probe: no display\n");
        return 2;
    }

    XSetErrorHandler(IgnoreXError);

    const double start = Now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[separator + 1], argv + separator + 1);
        _exit(127);
    }
    std::vector<double> shown(titles.size(), -1.0);
    size_t remaining = titles.size();
    while (remaining > 0 && Now() - start < timeout) {
        for (size_t i = 0; i < titles.size(); ++i) {
            if (shown[i] >= 0) continue;
            const Window w = FindByName(display, DefaultRootWindow(display), titles[i]);
            if (w && ShowsAFrame(display, w)) {
                shown[i] = Now() - start;
                --remaining;
            }
        }
        usleep(1000);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    double last = 0;
    for (size_t i = 0; i < titles.size(); ++i) {
        printf("%s\t%.4f\n", titles[i].c_str(), shown[i]);
        if (shown[i] < 0) return 1;
        if (shown[i] > last) last = shown[i];
    }
    printf("all\t%.4f\n", last);
    return 0;
}
