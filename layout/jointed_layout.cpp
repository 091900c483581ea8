#include "layout/jointed_layout.h"

#include "layout/assembly_check.h"
#include "layout/kerf.h"
#include "layout/rows_layout.h"

bool CutJointedPanels(const BoxDesign& box, double kerf, std::vector<PanelShape>* cut,
                      std::vector<BoxEdge>* edges, std::string* message) {
    std::vector<PanelShape> panels;
    if (!FingerJointedPanels(box, &panels, message) || !DivideBoxEdges(box, edges, message))
        return false;
    *cut = KerfCutPanels(panels, kerf);
    return true;
}

int LayOutJointedBox(const BoxDesign& box, double kerf, double sheet_length, double sheet_width,
                     Layout* layout, std::vector<BoxEdge>* edges, std::string* message) {
    std::vector<PanelShape> cut;
    if (!CutJointedPanels(box, kerf, &cut, edges, message)) return kJointedRefused;
    *layout = RowsOfParts(cut, sheet_length, sheet_width);
    return CheckAssembly(box, kerf, AsWritten(*layout), kWrittenTolerance, message) ? kJointedOk
                                                                                    : kJointedFault;
}
