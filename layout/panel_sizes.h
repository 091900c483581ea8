// The six panel sizes of the plain box, as the box model derives them in
// single precision: what the preview's slabs and the plain cutting layout
// are made of.
#pragma once

struct PanelSizeSet {
    float front_width, front_height;  // front and back
    float side_width, side_height;    // the two sides, between front and back
    float top_width, top_depth;       // top and bottom, over the whole footprint
};
