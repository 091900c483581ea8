/*
 * Rounds the parts' coordinates and bulges to the steps the written files hold, leaving the
 * placements' direction vectors as they are.
 */
#include "layout/assembly_check.h"

#include <cmath>
#include <vector>

#include "layout/corner_relief.h"

std::vector<Part> AsWritten(std::vector<Part> written) {
    const auto round = [](double v) {
        // Dividing first makes the step the unit: 1.234567 becomes 123456.7, then 123457, and
        // comes back as 1.23457.
        return std::nearbyint(v / kWrittenPrecision) * kWrittenPrecision;
    };
    const double bulge_precision = std::pow(10.0, -kWrittenBulgeDecimals);
    for (Part& part : written) {
        for (Outline& contour : part.contours)
            for (Point& p : contour) p = {round(p.x), round(p.y)};
        for (ArcPath& path : part.relieved) {
            for (Point& p : path.corners) p = {round(p.x), round(p.y)};
            for (double& b : path.bulges) b = std::nearbyint(b / bulge_precision) * bulge_precision;
        }
        for (double& v : part.placement.origin) v = round(v);
    }
    return written;
}
