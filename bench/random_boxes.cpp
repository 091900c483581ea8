#include "bench/random_boxes.h"

#include "app/state.h"

double RandomSide(std::mt19937& random, double from, double to) {
    const int steps = static_cast<int>((to - from) * 10) + 1;
    return from + static_cast<int>(random() % steps) / 10.0;
}

std::vector<PanelShape> BoxPanels(double width, double height, double depth, double thickness,
                                  double sheet) {
    BoxWidth = static_cast<float>(width);
    BoxHeight = static_cast<float>(height);
    BoxDepth = static_cast<float>(depth);
    Thickness = static_cast<float>(thickness);
    DimensionMode = kOutside;
    MaterialWidth = MaterialLength = static_cast<float>(sheet);
    ComputePanelSizes();
    const double sizes[kPartCount][2] = {{FrontWidth, FrontHeight}, {FrontWidth, FrontHeight},
                                         {SideWidth, SideHeight},   {SideWidth, SideHeight},
                                         {TopWidth, TopDepth},      {TopWidth, TopDepth}};
    std::vector<PanelShape> panels;
    for (int part = 0; part < kPartCount; ++part) {
        const double a = sizes[part][0], b = sizes[part][1];
        panels.push_back({part, a, b, {{0, 0}, {a, 0}, {a, b}, {0, b}}});
    }
    return panels;
}
