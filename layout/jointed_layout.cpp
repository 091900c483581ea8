#include "layout/jointed_layout.h"

#include "layout/assembly_check.h"
#include "layout/dividers.h"
#include "layout/intended_solid.h"
#include "layout/kerf.h"
#include "layout/rows_layout.h"

bool CutJointedParts(const BoxDesign& box, double kerf, std::vector<Part>* cut,
                     std::vector<BoxEdge>* edges, std::string* message) {
    if (!DivideBoxEdges(box, edges, message)) {
        *message += " (give a smaller --finger)";
        return false;
    }
    std::vector<Part> parts = FingerJointParts(BoxParts(box), *edges, box.thickness);
    if (!AddDividers(box, &parts, message)) return false;
    *cut = KerfCutParts(parts, kerf);
    return true;
}

int LayOutJointedBox(const BoxDesign& box, double kerf, double sheet_length, double sheet_width,
                     Layout* layout, std::vector<BoxEdge>* edges, std::string* message) {
    std::vector<Part> cut;
    if (!CutJointedParts(box, kerf, &cut, edges, message)) return kJointedRefused;
    *layout = RowsOfParts(cut, sheet_length, sheet_width);
    return CheckPartsFillSolid(AsWritten(LaidOutParts(*layout)), box.thickness, kerf,
                               IntendedSolid(box), kWrittenTolerance, message)
               ? kJointedOk
               : kJointedFault;
}
