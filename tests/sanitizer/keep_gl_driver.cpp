// Linked into the programs that draw, in the sanitizer build only. Mesa's GL
// driver is unloaded before LeakSanitizer looks at the end of the process;
// its allocations then show as frames of no library, which nothing can
// excuse, and its globals no longer hold them. Loaded here once more and
// never unloaded, the driver keeps its name, and tools/lsan.supp can pass
// over what it keeps.
#include <dlfcn.h>
#include <link.h>

#include <string>

namespace {

void KeepLoaded(const char* library) {
    // The handle is dropped on purpose: the library is to stay.
    (void)dlopen(library, RTLD_NOW | RTLD_NODELETE);
}

struct KeepGlDriver {
    KeepGlDriver() {
        void* glx = dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
        link_map* map = nullptr;
        if (!glx || dlinfo(glx, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return;
        std::string dir = map->l_name;  // the drivers sit in dri/ beside it
        dir.erase(dir.rfind('/') + 1);
        KeepLoaded((dir + "dri/swrast_dri.so").c_str());
    }
} keep_gl_driver;

}  // namespace
