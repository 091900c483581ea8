// The look of a panel window, GLUI's flat grey with black text, and the
// ImGui settings every panel context starts with.
#pragma once

struct ImVec4;

// For the current ImGui context: no imgui.ini, no blinking cursor (which
// would need frames while nothing changes), and the panel's colours.
void SetUpPanelImGui();

// The window's background, which GL clears to.
ImVec4 PanelBackground();
