// jointara's command line: GLUT's own options, and the exporter's layout
// options that the preview and the panel's export follow.
#pragma once

#include <cstdio>
#include <vector>

#include "design/design_options.h"

// The arguments that are not GLUT's, the program name first, ending in a
// null pointer that argc does not count.
std::vector<char*> WithoutGlutOptions(int argc, char** argv);

constexpr int kStartGoOn = -1;

// Reads our options before GLUT opens a display, so that --help, --version
// and a refused option need none. Returns kStartGoOn with StartOptions and
// the box inputs set, or the exit status once the usage, the version or the
// refusal has been printed. The preview's solids (SolidView) follow the
// options too.
int ReadStartOptions(int argc, char** argv);

// The usage, with the ranges in the unit (nullptr: the panel's).
void WriteJointaraUsage(FILE* out, const LengthUnit* units);
