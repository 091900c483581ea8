#include "layout/jointed_layout.h"

#include "layout/assembly_check.h"
#include "layout/kerf.h"
#include "layout/rows_layout.h"

int LayOutJointedBox(const BoxDesign& box, double kerf, double sheet_length, double sheet_width,
                     Layout* layout, std::vector<BoxEdge>* edges, std::string* message) {
    std::vector<PanelShape> panels;
    if (!FingerJointedPanels(box, &panels, message) || !DivideBoxEdges(box, edges, message))
        return kJointedRefused;
    *layout = RowsOfParts(KerfCutPanels(panels, kerf), sheet_length, sheet_width);
    return CheckAssembly(box, kerf, *layout, kAssemblyTolerance, message) ? kJointedOk
                                                                          : kJointedFault;
}
