// Lengths as the exporter prints them: the DXF's five decimals, without
// trailing zeros, so 9.6 reads "9.6" and 12 reads "12".
#pragma once

#include <string>

std::string LengthText(double value);
