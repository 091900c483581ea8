// Window-free arithmetic of the rotation ball: pointer positions on the
// ball, the turn between two of them, rotation matrices (column-major, as
// OpenGL takes them) and the spin that carries on after a let-go.
#pragma once

struct BallVector {
    float x, y, z;
};

// A turn by degrees about a unit axis.
struct BallTurn {
    BallVector axis;
    float degrees;
};

// A let-go within this time of the last turn counts as a let-go while moving.
constexpr double kSpinAfterSeconds = 0.1;
// A spin dies away once its turns are smaller than this.
constexpr float kSpinStopDegrees = 0.01f;

// The point of the unit ball under window position (x, y), window y
// growing downwards, for a ball of the given radius centred at (cx, cy).
// Beyond the rim the nearest point of the rim.
BallVector BallPointAt(float x, float y, float cx, float cy, float radius);

// The shortest turn carrying unit vector from onto to; 0 degrees when they
// are (nearly) the same.
BallTurn TurnBetween(BallVector from, BallVector to);

void SetIdentity(float matrix[16]);

// matrix = turn * matrix, with the result made orthonormal again so that
// many small turns do not let it drift away from a rotation.
void ApplyTurn(const BallTurn& turn, float matrix[16]);

// A drag on the ball, from press to release.
struct BallDrag {
    BallVector last_point;
    BallTurn last_turn;  // the latest turn of more than 0 degrees
    double last_turn_time;
};

void BeginBallDrag(BallDrag* drag, BallVector point, double now);

// Turns matrix by the movement from the last point to this one; true when
// it turned.
bool DragBallTo(BallDrag* drag, BallVector point, double now, float matrix[16]);

struct BallSpin {
    bool active;
    BallTurn turn;  // the turn of the next idle step
    float damping;
};

// The spin a let-go starts: the last turn, damped, when the ball was still
// moving and damping is above 0; else none.
BallSpin ReleaseBall(const BallDrag& drag, double now, float damping);

// One idle step of a spin: turns matrix and damps the next turn; stops the
// spin, without turning, once the turn has died away. True when it turned.
bool SpinStep(BallSpin* spin, float matrix[16]);
