// Process-wide state of Jointara: the box as the user designs it, the panel
// sizes derived from it, and how the model is looked at. The control panel
// binds its controls to these variables by address, so each has a fixed
// address and exactly the type its control expects.
#pragma once

#include "design/design_options.h"  // kOutside and kInside, the values of DimensionMode
#include "design/panel_sizing.h"
#include "layout/part.h"

class GLUI;

// ---- Box inputs --------------------------------------------------------

extern float BoxWidth;        // start 5.0
extern float BoxHeight;       // start 10.0
extern float BoxDepth;        // start 4.0
extern float Thickness;       // material thickness; start 0.25
extern float Alpha;           // opacity of the preview's panels; start 0.7
extern int DimensionMode;     // kOutside or kInside; a reset sets kOutside
extern float MaterialWidth;   // sheet size along y of the layout; start 12.0
extern float MaterialLength;  // sheet size along x of the layout; start 12.0

// ---- Panel sizes, derived by ComputePanelSizes (all 0 before the first) --

extern float FrontWidth;   // front and back panels: the box's outside width
extern float FrontHeight;  // front and back: between top and bottom
extern float SideWidth;    // the two side panels; spans the inner depth
extern float SideHeight;   // the sides: as high as front and back
extern float TopWidth;     // top and bottom panels: the outside width
extern float TopDepth;     // top and bottom: the outside depth

// Derives the panel sizes from the box inputs; an unknown DimensionMode
// leaves them as they were.
void ComputePanelSizes();

// The box inputs, panel sizes and sheet as the program holds them now.
BoxInputs CurrentBoxInputs();
PanelSizeSet CurrentPanelSizes();
MaterialSheet CurrentMaterialSheet();

// The rows layout of the latest panel sizes on the material sheet.
Layout CurrentPlainLayout();

// The options a fresh process starts from, with the box and material inputs
// as the program holds them now, writing the DXF to Boxfile.dxf.
ExportOptions StartExportOptions();

// Sets the program's box and material inputs to the options.
void ApplyBoxInputs(const ExportOptions& options);

// ---- The options jointara started with -----------------------------------

// The box and material inputs in it are only those it started from, the
// panel holds the current ones.
extern ExportOptions StartOptions;

// The design the preview shows, set once at start-up from the command line;
// its box inputs give way to the panel's, which the user changes.
extern ExportOptions SolidView;

// The maker's view: every cut contour drawn as a line and the view fitted
// to the box. Off, every picture is the one without it; the control panel's
// to turn on.
extern bool MakerView;

// ---- View state ----------------------------------------------------------

constexpr int kOrthographic = 0;
constexpr int kPerspective = 1;

// Bits of PressedButtons; they run the other way from GLUT's button numbers.
constexpr int kLeftMask = 4;
constexpr int kMiddleMask = 2;
constexpr int kRightMask = 1;

// Degrees per pixel of a left drag, and the scale of the idle rotation steps.
constexpr float kDegreesPerPixel = 1.0f;
// Lowest ViewScale a drag leaves, and lowest second scale of the preview.
constexpr float kMinimumScale = 0.05f;

extern float ViewAngleX;          // degrees about x; reset to 15
extern float ViewAngleY;          // degrees about y; reset to -30
extern float ViewScale;           // uniform scale from middle drags; reset to 1
extern int PressedButtons;        // mouse buttons held, as the masks above
extern int LastMouseX;            // pointer at the last press or drag, pixels, x right
extern int LastMouseY;            // pointer at the last press or drag, pixels, y down
extern int AxesOn;                // "Axes"; reset to 1
extern int FogDepthCue;           // "Fog depth cue:"; reset to 0
extern int ProjectionMode;        // "Perspective"; kOrthographic or kPerspective
extern int AutoRotate;            // "AutoRotate"; 1 at start, never reset
extern int DebugTrace;            // "Debug": trace lines on stderr; reset to 0
extern float RotationMatrix[16];  // "Rotation" ball, column-major; reset to identity
extern float ScaleOffset;         // "Scale"; second uniform scale is 1 + this
extern float TranslateXY[2];      // "Trans XY"; reset to -half width, -half height
extern float TranslateZ;          // "Trans Z"; reset to half depth
extern float TranslateOrigin[3];  // TranslateXY and TranslateZ as the last reset left them

extern int MainWindowId;         // GLUT id of the preview window
extern GLUI* ControlPanel;       // the control panel window
extern unsigned int AxesListId;  // GL display list of the axes

// Restores the view state to its reset values and sets DimensionMode back
// to kOutside; the other box inputs (Alpha among them), AutoRotate and the
// last pointer position keep their values.
void ResetViewState();

// One idle step of the auto-rotation, when AutoRotate is on.
void AdvanceAutoRotation();

// Brings an angle back into (-360, 360). Float steps of a tenth of a degree
// vanish against a large angle, so the view angles are kept small.
float WrapAngle(float degrees);
