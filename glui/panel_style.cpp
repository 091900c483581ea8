#include "glui/panel_style.h"

#include <fcntl.h>
#include <imgui.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "glui/font_check.h"

namespace {

constexpr float kPanelFontPixels = 13.0f;
constexpr size_t kLargestFontBytes = 64u << 20;  // far beyond any font of a panel
// The code points Dear ImGui's font builder draws by default.
constexpr unsigned kFirstCodePoint = 0x20;
constexpr unsigned kLastCodePoint = 0xFF;

// The file's bytes in memory of Dear ImGui's, which the font atlas takes
// over, or nullptr: *problem empty when there is no such file (the
// built-in font then serves without a word), else why it cannot be read.
// Opened without waiting, so a FIFO in its place cannot hold the panel up.
void* ReadFontFile(const char* path, size_t* size, std::string* problem) {
    problem->clear();
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) *problem = std::strerror(errno);
        return nullptr;
    }
    struct stat info;
    void* data = nullptr;
    if (fstat(fd, &info) != 0) {
        *problem = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        *problem = "not a regular file";
    } else if (static_cast<uint64_t>(info.st_size) > kLargestFontBytes) {
        *problem = "the file is too large";
    } else {
        *size = static_cast<size_t>(info.st_size);
        data = ImGui::MemAlloc(*size > 0 ? *size : 1);
        size_t got = 0;
        while (got < *size) {
            const ssize_t n = read(fd, static_cast<char*>(data) + got, *size - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        if (got != *size) {
            *problem = "the file could not be read whole";
            ImGui::MemFree(data);
            data = nullptr;
        }
    }
    close(fd);
    return data;
}

// The panel's font from the file, checked first: the font builder stops
// the program on a file it cannot read. Where it does not load, a warning
// and Dear ImGui's built-in font.
void AddPanelFont(ImGuiIO& io, const char* font_file) {
    size_t size = 0;
    std::string problem;
    void* data = ReadFontFile(font_file, &size, &problem);
    // Named as Dear ImGui names a font it reads from a file itself.
    ImFontConfig config;
    const char* slash = std::strrchr(font_file, '/');
    snprintf(config.Name, sizeof config.Name, "%s, %.0fpx", slash ? slash + 1 : font_file,
             static_cast<double>(kPanelFontPixels));
    if (data &&
        CheckTrueTypeFont(static_cast<const unsigned char*>(data), size, kFirstCodePoint,
                          kLastCodePoint, &problem) &&
        io.Fonts->AddFontFromMemoryTTF(data, static_cast<int>(size), kPanelFontPixels, &config)) {
        return;  // the atlas owns data now
    }
    if (data) ImGui::MemFree(data);
    if (!problem.empty())
        fprintf(stderr,
                "jointara: the panel's font %s does not load (%s); using the built-in font\n",
                font_file, problem.c_str());
    io.Fonts->AddFontDefault();
}

}  // namespace

ImVec4 PanelBackground() {
    return ImVec4(0.80f, 0.80f, 0.80f, 1.0f);
}

void SetUpPanelImGui(const char* font_file) {
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.ConfigInputTextCursorBlink = false;
    AddPanelFont(io, font_file);

    ImGui::StyleColorsLight();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 0;
    style.WindowBorderSize = 0;
    style.FrameRounding = 0;
    style.FrameBorderSize = 1;
    style.GrabRounding = 0;

    ImVec4* colors = style.Colors;
    const ImVec4 black(0, 0, 0, 1), white(1, 1, 1, 1), shade(0.45f, 0.45f, 0.45f, 1);
    colors[ImGuiCol_WindowBg] = PanelBackground();
    colors[ImGuiCol_Text] = black;
    colors[ImGuiCol_FrameBg] = white;
    colors[ImGuiCol_FrameBgHovered] = white;
    colors[ImGuiCol_FrameBgActive] = white;
    colors[ImGuiCol_CheckMark] = black;
    colors[ImGuiCol_Button] = ImVec4(0.75f, 0.75f, 0.75f, 1);
    colors[ImGuiCol_ButtonHovered] = ImVec4(0.85f, 0.85f, 0.85f, 1);
    colors[ImGuiCol_ButtonActive] = ImVec4(0.60f, 0.60f, 0.60f, 1);
    colors[ImGuiCol_Border] = shade;        // also the dark line of an etched frame
    colors[ImGuiCol_BorderShadow] = white;  // and its light line
    colors[ImGuiCol_Separator] = shade;
    colors[ImGuiCol_TextSelectedBg] = ImVec4(0.55f, 0.65f, 0.90f, 1);
}
