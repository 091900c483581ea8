// Window-free arithmetic of the translation controls.
#pragma once

// Moves the bound floats by a drag of dx, dy window pixels (y growing
// downwards) at speed per pixel. With two values the first follows the
// horizontal movement, right positive, and the second the vertical one, up
// positive; a single value follows the vertical movement, up positive.
// True when a value changed.
bool ApplyTranslationDrag(int value_count, float speed, float dx, float dy, float values[]);
