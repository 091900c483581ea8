// The preview's parts as solids, kept in display lists that are compiled
// when the parts change and replayed on every frame.
#pragma once

#include "preview/solid_panels.h"

// Replaces the lists with these solids, in the order given, and their lines.
// Needs the main window's context current.
void CompileSolidPanels(const PreviewSolids& solids);

// Drops the lists; the preview draws its plain slabs again.
void ClearSolidPanels();

bool SolidPanelsCompiled();

// Replays the solids under the frame's material, lights, blending and depth
// mask, then any lines, unlit, in a lighter shade of the material.
void DrawSolidPanels();

// Brings the lists in line with the current inputs (see solid_view.h):
// rebuilt only when they changed since the last frame.
void RefreshSolidPanels();
