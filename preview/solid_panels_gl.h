// The preview's panels as solids, kept in one display list that is compiled
// when the panels change and replayed on every frame.
#pragma once

#include <vector>

#include "preview/solid_panels.h"

// Replaces the list with these solids, in the order given. Needs the main
// window's context current.
void CompileSolidPanels(const std::vector<PanelSolid>& solids);

// Drops the list; the preview draws its plain slabs again.
void ClearSolidPanels();

bool SolidPanelsCompiled();

// Replays the list under the frame's material, lights, blending and depth
// mask.
void DrawSolidPanels();

// Brings the list in line with the current inputs (see solid_view.h):
// rebuilt only when they changed since the last frame.
void RefreshSolidPanels();
