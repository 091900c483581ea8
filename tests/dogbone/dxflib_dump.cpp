// What dxflib reads of a DXF file's polylines, one line per polyline and
// per vertex, for the test of the readers: "polyline LAYER FLAGS" and
// "vertex X Y BULGE". Uses dxflib alone.
#include <cstdio>

#include "dl_creationadapter.h"
#include "dl_dxf.h"

namespace {

class Dump : public DL_CreationAdapter {
  public:
    void addPolyline(const DL_PolylineData& data) override {
        printf("polyline %s %d\n", attributes.getLayer().c_str(), data.flags);
    }
    void addVertex(const DL_VertexData& data) override {
        printf("vertex %.10g %.10g %.10g\n", data.x, data.y, data.bulge);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: dxflib_dump FILE.dxf\n");
        return 2;
    }
    Dump dump;
    DL_Dxf dxf;
    if (!dxf.in(argv[1], &dump)) {
        fprintf(stderr, "dxflib_dump: cannot read %s\n", argv[1]);
        return 1;
    }
    return 0;
}
