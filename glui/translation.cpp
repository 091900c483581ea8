/*
 * Adds one drag movement to the caller's floats; with a single value, a purely horizontal drag
 * returns false.
 */
#include "glui/translation.h"

bool ApplyTranslationDrag(int value_count, float speed, float dx, float dy, float values[]) {
    if (value_count == 2) {
        if (dx == 0 && dy == 0) return false;
        values[0] += dx * speed;
        values[1] -= dy * speed;
        return true;
    }
    if (dy == 0) return false;
    values[0] -= dy * speed;
    return true;
}
