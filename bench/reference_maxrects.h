// A reference for the packer, written apart from it: plain MaxRects tried
// with every order of the parts and every choice of which to turn, with no
// shortcuts, so its fits are the yardstick the packer has to meet.
#pragma once

#include <vector>

struct ReferenceRect {
    double w, h;
};

// Jylänki's five MaxRects rules.
enum ReferenceRule {
    kRefBestShortSide,
    kRefBestLongSide,
    kRefBestArea,
    kRefBottomLeft,
    kRefContactPoint,
    kRefRuleCount
};

extern const char* const kReferenceRuleNames[kRefRuleCount];

// Whether some order and turn of the parts fits one sheet by the rule, with
// gap between the parts and from each part to the sheet's edge.
bool ReferenceFitsOneSheet(const std::vector<ReferenceRect>& parts, double sheet_w, double sheet_h,
                           double gap, ReferenceRule rule);
