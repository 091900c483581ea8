/*
 * Turns pointer movement into changes of a rotation matrix. A drag remembers its last ball point:
 * each DragBallTo applies the turn from there to the new point and moves on, so BeginBallDrag has
 * to come first. ReleaseBall makes a spin out of the last turn, and SpinStep then applies and
 * shrinks it step by step. Nothing is kept between calls except in the structs and the matrix the
 * caller passes in.
 */
#include "glui/arcball.h"

#include <cmath>

namespace {

constexpr double kDegreesPerRadian = 180.0 / M_PI;

double Dot(const double a[3], const double b[3]) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void Normalize(double v[3]) {
    const double length = std::sqrt(Dot(v, v));
    // A zero vector stays zero instead of being divided by zero.
    if (length > 0) {
        for (int i = 0; i < 3; ++i) v[i] /= length;
    }
}

// Gram-Schmidt on the three columns of the upper left 3x3.
void Orthonormalize(double m[3][3]) {
    Normalize(m[0]);
    const double d01 = Dot(m[0], m[1]);
    for (int i = 0; i < 3; ++i) m[1][i] -= d01 * m[0][i];
    Normalize(m[1]);
    // The third column is rebuilt as the cross product of the first two, so its incoming value is
    // ignored and the result is a rotation, not a mirror image.
    m[2][0] = m[0][1] * m[1][2] - m[0][2] * m[1][1];
    m[2][1] = m[0][2] * m[1][0] - m[0][0] * m[1][2];
    m[2][2] = m[0][0] * m[1][1] - m[0][1] * m[1][0];
}

}  // namespace

BallVector BallPointAt(float x, float y, float cx, float cy, float radius) {
    double px = (x - cx) / radius;
    double py = (cy - y) / radius;
    const double rim = px * px + py * py;
    double pz = 0;
    // With radius 50, a pointer 100 to the right of the centre gives px 2 and rim 4, and is pulled
    // back to (1, 0, 0).
    if (rim > 1.0) {
        const double length = std::sqrt(rim);
        px /= length;
        py /= length;
    } else {
        pz = std::sqrt(1.0 - rim);
    }
    return {static_cast<float>(px), static_cast<float>(py), static_cast<float>(pz)};
}

BallTurn TurnBetween(BallVector from, BallVector to) {
    double axis[3] = {
        static_cast<double>(from.y) * to.z - static_cast<double>(from.z) * to.y,
        static_cast<double>(from.z) * to.x - static_cast<double>(from.x) * to.z,
        static_cast<double>(from.x) * to.y - static_cast<double>(from.y) * to.x,
    };
    const double sine = std::sqrt(Dot(axis, axis));
    const double cosine = static_cast<double>(from.x) * to.x + static_cast<double>(from.y) * to.y +
                          static_cast<double>(from.z) * to.z;
    // So short a cross product gives no reliable axis; 0 degrees tells DragBallTo that nothing
    // turned.
    if (sine < 1e-7) return {{0, 0, 1}, 0};
    Normalize(axis);
    // Sine and cosine together stay accurate for tiny angles, where acos would not. From (1, 0, 0)
    // to (0, 1, 0) they are 1 and 0: 90 degrees about z.
    const double degrees = std::atan2(sine, cosine) * kDegreesPerRadian;
    return {{static_cast<float>(axis[0]), static_cast<float>(axis[1]), static_cast<float>(axis[2])},
            static_cast<float>(degrees)};
}

void SetIdentity(float matrix[16]) {
    for (int i = 0; i < 16; ++i) matrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void ApplyTurn(const BallTurn& turn, float matrix[16]) {
    const double a = turn.degrees / kDegreesPerRadian;
    const double c = std::cos(a), s = std::sin(a), t = 1.0 - c;
    const double x = turn.axis.x, y = turn.axis.y, z = turn.axis.z;
    // r[row][col] of the rotation about the axis.
    const double r[3][3] = {
        {t * x * x + c, t * x * y - s * z, t * x * z + s * y},
        {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
        {t * x * z - s * y, t * y * z + s * x, t * z * z + c},
    };
    double turned[3][3];  // [column][row]
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) {
            double sum = 0;
            for (int k = 0; k < 3; ++k) sum += r[row][k] * matrix[4 * col + k];
            turned[col][row] = sum;
        }
    }
    Orthonormalize(turned);
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row)
            matrix[4 * col + row] = static_cast<float>(turned[col][row]);
    }
}

void BeginBallDrag(BallDrag* drag, BallVector point, double now) {
    drag->last_point = point;
    drag->last_turn = {{0, 0, 1}, 0};
    drag->last_turn_time = now;
}

bool DragBallTo(BallDrag* drag, BallVector point, double now, float matrix[16]) {
    const BallTurn turn = TurnBetween(drag->last_point, point);
    // The last point stays too, so movements too small to turn add up until they do.
    if (turn.degrees <= 0) return false;
    ApplyTurn(turn, matrix);
    drag->last_point = point;
    drag->last_turn = turn;
    drag->last_turn_time = now;
    return true;
}

BallSpin ReleaseBall(const BallDrag& drag, double now, float damping) {
    BallSpin spin{false, drag.last_turn, damping};
    spin.turn.degrees *= damping;
    spin.active = damping > 0 && drag.last_turn.degrees > 0 &&
                  now - drag.last_turn_time <= kSpinAfterSeconds &&
                  spin.turn.degrees >= kSpinStopDegrees;
    return spin;
}

bool SpinStep(BallSpin* spin, float matrix[16]) {
    if (!spin->active) return false;
    if (spin->turn.degrees < kSpinStopDegrees) {
        spin->active = false;
        return false;
    }
    ApplyTurn(spin->turn, matrix);
    // From 1 degree with damping 0.5 the spin turns seven times, the last by about 0.016 degrees;
    // with damping 1 it does not die away.
    spin->turn.degrees *= spin->damping;
    return true;
}
