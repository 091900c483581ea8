#include "glui/panel_style.h"

#include <imgui.h>

#include <cstdio>

namespace {

// A plain sans serif like GLUI's; ImGui's own font where it is missing.
constexpr char kPanelFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kPanelFontPixels = 13.0f;

bool Readable(const char* path) {
    FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

}  // namespace

ImVec4 PanelBackground() {
    return ImVec4(0.80f, 0.80f, 0.80f, 1.0f);
}

void SetUpPanelImGui() {
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.ConfigInputTextCursorBlink = false;
    if (!Readable(kPanelFontFile) ||
        !io.Fonts->AddFontFromFileTTF(kPanelFontFile, kPanelFontPixels)) {
        io.Fonts->AddFontDefault();
    }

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
