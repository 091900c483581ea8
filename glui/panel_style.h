// The look of a panel window, GLUI's flat grey with black text, and the
// ImGui settings every panel context starts with.
#pragma once

struct ImVec4;

// A plain sans serif like GLUI's, where it is installed.
constexpr char kPanelFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// For the current ImGui context: no imgui.ini, no blinking cursor (which
// would need frames while nothing changes), the panel's colours, and the
// font of font_file. Without that file the panel has Dear ImGui's built-in
// font; with one that does not load, the built-in font and a warning.
void SetUpPanelImGui(const char* font_file = kPanelFontFile);

// The window's background, which GL clears to.
ImVec4 PanelBackground();
