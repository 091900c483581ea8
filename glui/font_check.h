// Whether a TrueType file may be handed to Dear ImGui's font builder.
// Its rasteriser, stb_truetype, trusts every offset, count and length in
// the file and stops the program on some of what it does not support, so a
// file that is empty, junk or cut short must never reach it.
#pragma once

#include <cstddef>
#include <string>

// Checks everything the rasteriser reads to draw the code points first to
// last: the table directory and the tables it needs, the character map
// those code points go through, the horizontal metrics and every glyph's
// outline and components. Returns true, or false with what is wrong in
// *problem (a few words, for a warning).
bool CheckTrueTypeFont(const unsigned char* data, size_t size, unsigned first, unsigned last,
                       std::string* problem);
