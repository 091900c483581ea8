/*
 * Holds how the model is looked at, with a reset and an idle rotation step that change it.
 * ViewScale and RotationMatrix are zero until ResetViewState runs, so it must come before the
 * first drawing. The reset also reads the box inputs, which must be set by then.
 */
#include <cmath>

#include "state/state.h"

float ViewAngleX = 0.0f;
float ViewAngleY = 0.0f;
float ViewScale = 0.0f;
int PressedButtons = 0;
int LastMouseX = 0;
int LastMouseY = 0;
int AxesOn = 0;
int FogDepthCue = 0;
int ProjectionMode = kOrthographic;
int AutoRotate = 1;
int DebugTrace = 0;
float RotationMatrix[16] = {};
float ScaleOffset = 0.0f;
float TranslateXY[2] = {0.0f, 0.0f};
float TranslateZ = 0.0f;
float TranslateOrigin[3] = {0.0f, 0.0f, 0.0f};

int MainWindowId = 0;
GLUI* ControlPanel = nullptr;
unsigned int AxesListId = 0;

void ResetViewState() {
    DebugTrace = 0;
    AxesOn = 1;
    FogDepthCue = 0;
    ProjectionMode = kOrthographic;
    DimensionMode = kOutside;

    PressedButtons = 0;
    ViewScale = 1.0f;
    ViewAngleX = 15.0f;
    ViewAngleY = -30.0f;

    // Every fifth entry, 0, 5, 10 and 15, is on the diagonal.
    for (int i = 0; i < 16; ++i) RotationMatrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    ScaleOffset = 0.0f;

    TranslateXY[0] = -0.5f * BoxWidth;
    TranslateXY[1] = -0.5f * BoxHeight;
    TranslateZ = 0.5f * BoxDepth;
    // With the origin equal to the translation, TranslationOffset gives zero until the next drag.
    TranslateOrigin[0] = TranslateXY[0];
    TranslateOrigin[1] = TranslateXY[1];
    TranslateOrigin[2] = TranslateZ;
}

float WrapAngle(float degrees) {
    // The sign is kept: 365 becomes 5 and -365 becomes -5.
    return std::fmod(degrees, 360.0f);
}

void AdvanceAutoRotation() {
    if (!AutoRotate) return;
    ViewAngleY = WrapAngle(ViewAngleY + 0.1f * kDegreesPerPixel);
    ViewAngleX = WrapAngle(ViewAngleX + 0.01f * kDegreesPerPixel);
}
