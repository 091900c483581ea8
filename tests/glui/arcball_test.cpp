// The rotation ball's arithmetic: points on the ball, turns, matrices, spin.
#include "glui/arcball.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Column-major: element (row, col) is m[4 * col + row].
float At(const float m[16], int row, int col) {
    return m[4 * col + row];
}

void ExpectRotation(const float m[16]) {
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            double dot = 0;
            for (int k = 0; k < 3; ++k) dot += At(m, k, a) * At(m, k, b);
            EXPECT_NEAR(dot, a == b ? 1.0 : 0.0, 1e-5) << a << "," << b;
        }
    }
    EXPECT_EQ(m[3], 0.0f);
    EXPECT_EQ(m[15], 1.0f);
}

TEST(BallPointAt, MapsTheBallsFaceWithYUp) {
    const struct {
        float x, y;
        BallVector point;
    } cases[] = {
        {50, 50, {0, 0, 1}},   // centre: straight at the viewer
        {90, 50, {1, 0, 0}},   // right rim
        {50, 10, {0, 1, 0}},   // top rim: window y grows downwards
        {50, 90, {0, -1, 0}},  //
        {150, 50, {1, 0, 0}},  // beyond the rim: the nearest rim point
        {50 + 20, 50, {0.5f, 0, std::sqrt(0.75f)}},
    };
    for (const auto& c : cases) {
        const BallVector p = BallPointAt(c.x, c.y, 50, 50, 40);
        EXPECT_NEAR(p.x, c.point.x, 1e-6) << c.x << "," << c.y;
        EXPECT_NEAR(p.y, c.point.y, 1e-6) << c.x << "," << c.y;
        EXPECT_NEAR(p.z, c.point.z, 1e-6) << c.x << "," << c.y;
    }
}

TEST(TurnBetween, IsTheShortestTurn) {
    const BallTurn quarter = TurnBetween({1, 0, 0}, {0, 1, 0});
    EXPECT_NEAR(quarter.degrees, 90.0f, 1e-4);
    EXPECT_NEAR(quarter.axis.z, 1.0f, 1e-6);
    EXPECT_EQ(TurnBetween({0, 0, 1}, {0, 0, 1}).degrees, 0.0f);
    const BallTurn back = TurnBetween({0, 1, 0}, {1, 0, 0});
    EXPECT_NEAR(back.axis.z, -1.0f, 1e-6);
}

TEST(ApplyTurn, TurnsTheMatrixBeforeWhatItHeld) {
    float m[16];
    SetIdentity(m);
    ApplyTurn({{0, 0, 1}, 90}, m);  // x onto y
    EXPECT_NEAR(At(m, 0, 0), 0, 1e-6);
    EXPECT_NEAR(At(m, 1, 0), 1, 1e-6);
    EXPECT_NEAR(At(m, 0, 1), -1, 1e-6);
    ApplyTurn({{1, 0, 0}, 90}, m);  // then y onto z: x has gone to z
    EXPECT_NEAR(At(m, 2, 0), 1, 1e-6);
    ExpectRotation(m);
}

TEST(ApplyTurn, StaysARotationOverManySmallTurns) {
    float m[16];
    SetIdentity(m);
    for (int i = 0; i < 20000; ++i) ApplyTurn({{0.6f, 0.0f, 0.8f}, 0.37f}, m);
    ExpectRotation(m);
}

TEST(BallDrag, EachStepTurnsByTheMovementSinceTheLast) {
    float m[16];
    SetIdentity(m);
    BallDrag drag;
    BeginBallDrag(&drag, BallPointAt(50, 50, 50, 50, 40), 0.0);
    EXPECT_FALSE(DragBallTo(&drag, BallPointAt(50, 50, 50, 50, 40), 0.1, m));
    EXPECT_TRUE(DragBallTo(&drag, BallPointAt(70, 50, 50, 50, 40), 0.2, m));
    // Dragged right at the centre: the ball turned 30 degrees about y.
    EXPECT_NEAR(drag.last_turn.degrees, 30.0f, 1e-3);
    EXPECT_NEAR(drag.last_turn.axis.y, 1.0f, 1e-5);
    EXPECT_NEAR(At(m, 0, 2), std::sin(M_PI / 6), 1e-5);
    ExpectRotation(m);
}

TEST(ReleaseBall, SpinsOnlyWhenLetGoWhileMoving) {
    BallDrag drag;
    BeginBallDrag(&drag, {0, 0, 1}, 0.0);
    float m[16];
    SetIdentity(m);
    DragBallTo(&drag, BallPointAt(60, 50, 50, 50, 40), 1.0, m);
    const float last = drag.last_turn.degrees;

    const BallSpin moving = ReleaseBall(drag, 1.0 + kSpinAfterSeconds / 2, 0.9f);
    EXPECT_TRUE(moving.active);
    EXPECT_FLOAT_EQ(moving.turn.degrees, 0.9f * last);
    EXPECT_FALSE(ReleaseBall(drag, 1.0 + 2 * kSpinAfterSeconds, 0.9f).active);  // held still
    EXPECT_FALSE(ReleaseBall(drag, 1.0, 0.0f).active);                          // no spin set

    BallDrag still;
    BeginBallDrag(&still, {0, 0, 1}, 1.0);
    EXPECT_FALSE(ReleaseBall(still, 1.0, 0.9f).active);  // never turned
}

TEST(SpinStep, EachTurnIsTheDampingOfTheOneBeforeUntilItDiesAway) {
    float m[16];
    SetIdentity(m);
    BallSpin spin{true, {{0, 1, 0}, 9.0f}, 0.9f};
    double total = 0;
    float previous = 0;
    int steps = 0;
    while (true) {
        const float turn = spin.turn.degrees;
        if (!SpinStep(&spin, m)) break;
        if (steps > 0) {
            EXPECT_FLOAT_EQ(turn, 0.9f * previous);
        }
        previous = turn;
        total += turn;
        ASSERT_LT(++steps, 1000);
    }
    EXPECT_FALSE(spin.active);
    EXPECT_LT(previous, kSpinStopDegrees / 0.9f + 1e-6);
    // All turns about y add up: 9 / (1 - 0.9) less the tail that died away.
    EXPECT_NEAR(total, 90.0, 0.1);
    EXPECT_NEAR(std::atan2(At(m, 0, 2), At(m, 0, 0)) * 180 / M_PI, total, 1e-2);
    EXPECT_FALSE(SpinStep(&spin, m));
}

}  // namespace
