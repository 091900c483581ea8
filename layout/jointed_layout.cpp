#include "layout/jointed_layout.h"

#include "layout/kerf.h"

bool CutJointedPanels(const BoxDesign& box, double kerf, std::vector<PanelShape>* cut,
                      std::vector<BoxEdge>* edges, std::string* message) {
    std::vector<PanelShape> panels;
    if (!FingerJointedPanels(box, &panels, message) || !DivideBoxEdges(box, edges, message))
        return false;
    *cut = KerfCutPanels(panels, kerf);
    return true;
}
