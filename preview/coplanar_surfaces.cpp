#include "preview/coplanar_surfaces.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

// The axis a unit normal lies along, or -1 when it lies along none.
int NormalAxis(const Vec3& n) {
    for (int k = 0; k < 3; ++k)
        if (std::fabs(n.x[k]) == 1.0 && n.x[(k + 1) % 3] == 0 && n.x[(k + 2) % 3] == 0) return k;
    return -1;
}

int Facing(const Surface& s, int axis) {
    return s.normal.x[axis] > 0 ? 1 : 0;
}

// One plane square to `axis`, with its surfaces, on the grid of their
// coordinates along the plane's other two axes a and b.
class PlaneGrid {
  public:
    PlaneGrid(const std::vector<const Surface*>& surfaces, int axis, const std::vector<int>& rank,
              bool hide_contacts)
        : surfaces_(surfaces),
          axis_(axis),
          a_((axis + 1) % 3),
          b_((axis + 2) % 3),
          rank_(rank),
          hide_contacts_(hide_contacts) {}

    bool Rectilinear() const {
        for (const Surface* s : surfaces_)
            for (const std::vector<Vec3>& c : s->contours)
                for (size_t i = 0; i < c.size(); ++i) {
                    const Vec3 &p = c[i], &q = c[(i + 1) % c.size()];
                    if (p.x[a_] != q.x[a_] && p.x[b_] != q.x[b_]) return false;
                }
        return true;
    }

    void Resolve(std::vector<Surface>* out) {
        plane_ = surfaces_[0]->contours[0][0].x[axis_];
        for (const Surface* s : surfaces_)
            for (const std::vector<Vec3>& c : s->contours)
                for (const Vec3& p : c) {
                    xs_.push_back(p.x[a_]);
                    ys_.push_back(p.x[b_]);
                }
        for (std::vector<double>* v : {&xs_, &ys_}) {
            std::sort(v->begin(), v->end());
            v->erase(std::unique(v->begin(), v->end()), v->end());
        }
        nx_ = static_cast<int>(xs_.size()) - 1;
        ny_ = static_cast<int>(ys_.size()) - 1;
        if (nx_ < 1 || ny_ < 1) return;

        // Earlier-drawn surfaces first, so that of two overlapping surfaces
        // facing alike the one drawn first holds the cell.
        std::vector<int> order(surfaces_.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        std::stable_sort(order.begin(), order.end(), [&](int p, int q) {
            const Surface &s = *surfaces_[p], &t = *surfaces_[q];
            return rank_[s.part] != rank_[t.part] ? rank_[s.part] < rank_[t.part] : s.kind < t.kind;
        });
        std::vector<int> cover[2] = {std::vector<int>(nx_ * ny_, -1),
                                     std::vector<int>(nx_ * ny_, -1)};
        for (int i : order) Cover(i, &cover[Facing(*surfaces_[i], axis_)]);

        std::vector<int> labels(nx_ * ny_, -1);
        Label(cover, &labels);
        Decompose(&labels, out);
    }

  private:
    struct Owner {
        int part;
        SurfaceKind kind;
        int facing;
    };
    struct Span {
        int box[4];  // first and end column, first and end row
        int cells;
    };

    int Column(double v) const {
        return static_cast<int>(std::lower_bound(xs_.begin(), xs_.end(), v) - xs_.begin());
    }
    int Row(double v) const {
        return static_cast<int>(std::lower_bound(ys_.begin(), ys_.end(), v) - ys_.begin());
    }

    // Marks the cells inside the surface (odd rule over its contours) that
    // no earlier surface facing the same way holds.
    void Cover(int index, std::vector<int>* cover) const {
        std::vector<std::pair<int, double>> crossings;  // row, position along a
        for (const std::vector<Vec3>& c : surfaces_[index]->contours)
            for (size_t i = 0; i < c.size(); ++i) {
                const Vec3 &p = c[i], &q = c[(i + 1) % c.size()];
                if (p.x[b_] == q.x[b_]) continue;
                const int from = Row(std::min(p.x[b_], q.x[b_]));
                const int to = Row(std::max(p.x[b_], q.x[b_]));
                for (int j = from; j < to; ++j) crossings.push_back({j, p.x[a_]});
            }
        // Closed contours cross each row an even number of times.
        std::sort(crossings.begin(), crossings.end());
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const int j = crossings[k].first;
            const int from = Column(crossings[k].second), to = Column(crossings[k + 1].second);
            for (int i = from; i < to; ++i)
                if ((*cover)[j * nx_ + i] < 0) (*cover)[j * nx_ + i] = index;
        }
    }

    // Who draws each cell, as an index into owners_.
    void Label(const std::vector<int> cover[2], std::vector<int>* labels) {
        // A wall that lies in another part's face, facing alike, is drawn
        // with that face; not when several parts' faces share the plane.
        for (size_t i = 0; i < surfaces_.size(); ++i) {
            const Surface& s = *surfaces_[i];
            if (s.kind == kWall) continue;
            const int f = Facing(s, axis_);
            if (face_[f] < 0) face_[f] = static_cast<int>(i);
            if (surfaces_[face_[f]]->part != s.part) shared_face_[f] = true;
        }
        int plus = -1, minus = -1, label = -1;  // of the last cell: neighbours mostly agree
        for (int j = 0; j < ny_; ++j) {
            int run = 0;  // where the current label's run in this row began
            for (int i = 0; i < nx_; ++i) {
                const int cell = j * nx_ + i;
                if (cover[1][cell] != plus || cover[0][cell] != minus) {
                    plus = cover[1][cell];
                    minus = cover[0][cell];
                    const int next = Decide(plus, minus);
                    if (next != label) {
                        Count(label, run, i, j);
                        label = next;
                        run = i;
                    }
                }
                (*labels)[cell] = label;
            }
            Count(label, run, nx_, j);
        }
    }

    // Who draws a cell that these surfaces cover (-1 for none). Of two that
    // lie against each other the face is drawn, whole with the rest of it,
    // or of two faces the one drawn first; two walls, neither.
    int Decide(int plus, int minus) {
        int pick = plus >= 0 ? plus : minus;
        if (plus >= 0 && minus >= 0) {
            const Surface &p = *surfaces_[plus], &m = *surfaces_[minus];
            if (hide_contacts_ || (p.kind == kWall && m.kind == kWall)) return -1;
            if ((p.kind == kWall) != (m.kind == kWall))
                pick = p.kind == kWall ? minus : plus;
            else
                pick = rank_[p.part] <= rank_[m.part] ? plus : minus;
        }
        if (pick < 0) return -1;
        const int f = Facing(*surfaces_[pick], axis_);
        const bool joins_face = surfaces_[pick]->kind == kWall && face_[f] >= 0 && !shared_face_[f];
        const Surface& drawn = *surfaces_[joins_face ? face_[f] : pick];
        return OwnerId({drawn.part, drawn.kind, f});
    }

    // Counts a run of cells of one label, from column `from` to `to` in row
    // j, into the label's cells and the rows and columns they span.
    void Count(int label, int from, int to, int j) {
        if (label < 0 || from == to) return;
        Span& s = spans_[label];
        s.box[0] = std::min(s.box[0], from);
        s.box[1] = std::max(s.box[1], to);
        s.box[2] = std::min(s.box[2], j);
        s.box[3] = std::max(s.box[3], j + 1);
        s.cells += to - from;
    }

    // A plane has a few owners at most.
    int OwnerId(const Owner& owner) {
        for (size_t i = 0; i < owners_.size(); ++i)
            if (owners_[i].part == owner.part && owners_[i].kind == owner.kind &&
                owners_[i].facing == owner.facing)
                return static_cast<int>(i);
        owners_.push_back(owner);
        spans_.push_back({{nx_, 0, ny_, 0}, 0});
        return static_cast<int>(owners_.size()) - 1;
    }

    // The largest rectangle, by area, of cells labelled `label`.
    void LargestRectangle(const std::vector<int>& labels, int label, int box[4]) const {
        const Span& span = spans_[label];
        const int i0 = span.box[0], i1 = span.box[1];
        if (span.cells == (i1 - i0) * (span.box[3] - span.box[2])) {
            std::copy(span.box, span.box + 4, box);
            return;
        }
        std::vector<int> rows(nx_, 0);  // cells of the label ending at this row, per column
        std::vector<std::pair<int, int>> stack;  // first column, rows
        double best = 0;
        for (int j = span.box[2]; j < span.box[3]; ++j) {
            for (int i = i0; i < i1; ++i) rows[i] = labels[j * nx_ + i] == label ? rows[i] + 1 : 0;
            stack.clear();
            for (int i = i0; i <= i1; ++i) {
                const int h = i < i1 ? rows[i] : 0;
                int start = i;
                while (!stack.empty() && stack.back().second > h) {
                    const auto [first, height] = stack.back();
                    stack.pop_back();
                    const double area = (xs_[i] - xs_[first]) * (ys_[j + 1] - ys_[j + 1 - height]);
                    if (area > best) {
                        best = area;
                        box[0] = first, box[1] = i, box[2] = j + 1 - height, box[3] = j + 1;
                    }
                    start = first;
                }
                if (h > 0 && (stack.empty() || stack.back().second < h))
                    stack.push_back({start, h});
            }
        }
    }

    // Each owner's largest rectangle first, then the rest as runs along a,
    // joined across rows where they match.
    void Decompose(std::vector<int>* labels, std::vector<Surface>* out) const {
        for (int label = 0; label < static_cast<int>(owners_.size()); ++label) {
            int box[4] = {0, 0, 0, 0};
            LargestRectangle(*labels, label, box);
            if (box[1] == box[0]) continue;
            Emit(label, box, out);
            for (int j = box[2]; j < box[3]; ++j)
                for (int i = box[0]; i < box[1]; ++i) (*labels)[j * nx_ + i] = -1;
        }
        struct Run {
            int box[4];
            int label;
        };
        std::vector<Run> open, next;
        for (int j = 0; j <= ny_; ++j) {
            next.clear();
            size_t k = 0;
            for (int i = 0; j < ny_ && i < nx_;) {
                const int label = (*labels)[j * nx_ + i];
                int end = i + 1;
                while (end < nx_ && (*labels)[j * nx_ + end] == label) ++end;
                if (label >= 0) {
                    while (k < open.size() && open[k].box[0] < i)
                        Emit(open[k].label, open[k].box, out), ++k;
                    if (k < open.size() && open[k].box[0] == i && open[k].box[1] == end &&
                        open[k].label == label) {
                        next.push_back(open[k++]);
                        next.back().box[3] = j + 1;
                    } else {
                        next.push_back({{i, end, j, j + 1}, label});
                    }
                }
                i = end;
            }
            for (; k < open.size(); ++k) Emit(open[k].label, open[k].box, out);
            std::swap(open, next);
        }
    }

    void Emit(int label, const int box[4], std::vector<Surface>* out) const {
        const Owner& o = owners_[label];
        Surface s = {o.part, o.kind, {{0, 0, 0}}, {{}}};
        s.normal.x[axis_] = o.facing ? 1.0 : -1.0;
        const double corners[4][2] = {{xs_[box[0]], ys_[box[2]]},
                                      {xs_[box[1]], ys_[box[2]]},
                                      {xs_[box[1]], ys_[box[3]]},
                                      {xs_[box[0]], ys_[box[3]]}};
        for (const auto& c : corners) {
            Vec3 p;
            p.x[axis_] = plane_;
            p.x[a_] = c[0];
            p.x[b_] = c[1];
            s.contours[0].push_back(p);
        }
        out->push_back(s);
    }

    const std::vector<const Surface*>& surfaces_;
    int axis_, a_, b_;
    const std::vector<int>& rank_;
    bool hide_contacts_;
    int face_[2] = {-1, -1};                // a face in the plane facing -axis, +axis
    bool shared_face_[2] = {false, false};  // parts' faces facing alike
    double plane_ = 0;
    std::vector<double> xs_, ys_;
    int nx_ = 0, ny_ = 0;
    std::vector<Owner> owners_;
    std::vector<Span> spans_;  // of each owner's cells
};

bool IsRectangle(const Surface& s) {
    return s.contours.size() == 1 && s.contours[0].size() == 4;
}

}  // namespace

std::vector<Surface> ResolveCoplanarSurfaces(const std::vector<Surface>& surfaces,
                                             const std::vector<int>& rank, bool hide_contacts) {
    std::vector<Surface> out;
    std::map<std::pair<int, double>, std::vector<const Surface*>> planes;
    for (const Surface& s : surfaces) {
        const int axis = NormalAxis(s.normal);
        if (axis < 0 || s.contours.empty() || s.contours[0].empty()) {
            out.push_back(s);
            continue;
        }
        planes[{axis, s.contours[0][0].x[axis]}].push_back(&s);
    }
    for (const auto& [plane, group] : planes) {
        PlaneGrid grid(group, plane.first, rank, hide_contacts);
        if ((group.size() == 1 && IsRectangle(*group[0])) || !grid.Rectilinear()) {
            for (const Surface* s : group) out.push_back(*s);
            continue;
        }
        grid.Resolve(&out);
    }
    return out;
}
