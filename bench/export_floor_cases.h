/* The exporter's files that the floor writes: each case's bytes, from the
 * table bench/CMakeLists.txt generates. */
#pragma once

struct FloorCase {
    const char* name;
    const char* bytes; /* the file, up to end */
    const char* end;
};

extern const struct FloorCase kFloorCases[];
extern const int kFloorCaseCount;
