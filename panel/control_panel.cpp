// The control panel window, built once at start-up; its controls are bound
// to the shared variables, so only the buttons have a callback.
#include "panel/control_panel.h"

#include <GL/freeglut.h>

#include <cassert>

#include "glui/glui.h"
#include "panel/box_dxf.h"
#include "panel/cut_rollout.h"
#include "panel/field_ranges.h"
#include "panel/layout_export.h"
#include "state/state.h"

namespace {

// OnButton and IdleWithTheCut call through these pointers without testing them, so neither may run
// before InitGlui has filled them.
PanelCallbacks Callbacks = {};  // what the buttons run; set by InitGlui

// The idle pass with the "Cut" rollout: its status line follows the design.
void IdleWithTheCut() {
    Callbacks.idle();
    // Runs after the program's own pass, so a box input which that pass changes reaches the status
    // line at once, not one pass later.
    FollowTheCut();
}

}  // namespace

void InitGlui(const PanelCallbacks& callbacks) {
    // The one test of the four pointers; a build with NDEBUG drops it, and a null one would then
    // show only when called.
    assert(callbacks.reset && callbacks.quit && callbacks.idle && callbacks.request_vertical_sync &&
           "the program hands the panel every callback");
    Callbacks = callbacks;
    ControlPanel = GLUI_Master.create_glui("User Interface Window", 0, -1, -1);

    ControlPanel->add_statictext("User Interface Window");
    ControlPanel->add_separator();
    // The address binds the variable both ways: a click writes it directly, while a change made by
    // code shows once sync_live has run. Id -1 and the null callback leave nothing to call.
    ControlPanel->add_checkbox("Axes", &AxesOn, -1, nullptr);
    ControlPanel->add_checkbox("Fog depth cue:", &FogDepthCue, -1, nullptr);
    ControlPanel->add_checkbox("Perspective", &ProjectionMode, -1, nullptr);

    GLUI_Panel* box = ControlPanel->add_panel("Box dimensions", GLUI_PANEL_EMBOSSED);
    GLUI_RadioGroup* dimensioning =
        ControlPanel->add_radiogroup_to_panel(box, &DimensionMode, -1, nullptr);
    // The group stores the index of the chosen button, so the order of these two lines fixes the
    // meaning of DimensionMode: 0 is outside, 1 is inside.
    ControlPanel->add_radiobutton_to_group(dimensioning, "Dimension from outside box");
    ControlPanel->add_radiobutton_to_group(dimensioning, "Dimension from inside box");
    GLUI_Spinner* alpha =
        ControlPanel->add_spinner_to_panel(box, "Alpha:", GLUI_SPINNER_FLOAT, &Alpha, -1, nullptr);
    GLUI_Spinner* box_width = ControlPanel->add_spinner_to_panel(box, "Width:", GLUI_SPINNER_FLOAT,
                                                                 &BoxWidth, -1, nullptr);
    GLUI_Spinner* box_height = ControlPanel->add_spinner_to_panel(
        box, "Height:", GLUI_SPINNER_FLOAT, &BoxHeight, -1, nullptr);
    GLUI_Spinner* box_depth = ControlPanel->add_spinner_to_panel(box, "Depth:", GLUI_SPINNER_FLOAT,
                                                                 &BoxDepth, -1, nullptr);
    GLUI_Spinner* thickness = ControlPanel->add_spinner_to_panel(
        box, "Thickness:", GLUI_SPINNER_FLOAT, &Thickness, -1, nullptr);

    ControlPanel->add_checkbox("AutoRotate", &AutoRotate, -1, nullptr);
    ControlPanel->add_separator();

    GLUI_Panel* material = ControlPanel->add_panel("Material Dimensions", GLUI_PANEL_EMBOSSED);
    GLUI_Spinner* material_width = ControlPanel->add_spinner_to_panel(
        material, "Width:", GLUI_SPINNER_FLOAT, &MaterialWidth, -1, nullptr);
    GLUI_Spinner* material_length = ControlPanel->add_spinner_to_panel(
        material, "Length:", GLUI_SPINNER_FLOAT, &MaterialLength, -1, nullptr);

    // Alpha gets its limits here alone. The other six spinners are limited again by the rollout,
    // if there is one, when it is built and whenever its unit switches.
    const FieldRanges ranges = PanelFieldRanges(StartOptions.units);
    const auto limit = [](GLUI_Spinner* spinner, const FieldRange& range) {
        spinner->set_float_limits(range.low, range.high, GLUI_LIMIT_CLAMP);
    };
    limit(material_width, ranges.material_width);
    limit(material_length, ranges.material_length);
    limit(alpha, ranges.alpha);
    limit(box_width, ranges.box_dimension);
    limit(box_height, ranges.box_dimension);
    limit(box_depth, ranges.box_dimension);
    limit(thickness, ranges.thickness);

    ControlPanel->add_separator();
    ControlPanel->add_button("Create a DXF output file", kButtonDxf, OnButton);

    GLUI_Panel* transformation =
        ControlPanel->add_panel("Object Transformation", GLUI_PANEL_EMBOSSED);
    GLUI_Rotation* rotation = ControlPanel->add_rotation_to_panel(transformation, "Rotation",
                                                                  RotationMatrix, -1, nullptr);
    rotation->set_spin(0.9f);
    ControlPanel->add_column_to_panel(transformation, 0);
    GLUI_Translation* scale = ControlPanel->add_translation_to_panel(
        transformation, "Scale", GLUI_TRANSLATION_Y, &ScaleOffset, -1, nullptr);
    // A tenth of the speed of the two translations below, so the same drag that moves them by 1
    // changes ScaleOffset by 0.1.
    scale->set_speed(0.01f);
    ControlPanel->add_column_to_panel(transformation, 0);
    // An XY control writes two floats in a row, so TranslateXY is passed as an array, where the Y
    // and Z controls take the address of one float.
    GLUI_Translation* translate_xy = ControlPanel->add_translation_to_panel(
        transformation, "Trans XY", GLUI_TRANSLATION_XY, TranslateXY, -1, nullptr);
    translate_xy->set_speed(0.1f);
    ControlPanel->add_column_to_panel(transformation, 0);
    GLUI_Translation* translate_z = ControlPanel->add_translation_to_panel(
        transformation, "Trans Z", GLUI_TRANSLATION_Z, &TranslateZ, -1, nullptr);
    translate_z->set_speed(0.1f);

    ControlPanel->add_checkbox("Debug", &DebugTrace, -1, nullptr);
    GLUI_Panel* buttons = ControlPanel->add_panel("", GLUI_PANEL_NONE);
    ControlPanel->add_button_to_panel(buttons, "Reset", kButtonReset, OnButton);
    ControlPanel->add_column_to_panel(buttons, 0);
    ControlPanel->add_button_to_panel(buttons, "Quit", kButtonQuit, OnButton);

    // Must come before the idle function is chosen below, since AddCutRollout sets what
    // CutRolloutShown returns. The rollout keeps the six spinners to change their limits with the
    // unit.
    if (WantsCutRollout(StartOptions))
        AddCutRollout(ControlPanel, {box_width, box_height, box_depth, thickness, material_width,
                                     material_length});

    ControlPanel->set_main_gfx_window(MainWindowId);
    // Goes through GLUI_Master because GLUI needs GLUT's idle callback for its own controls; a
    // direct glutIdleFunc would displace it.
    GLUI_Master.set_glutIdleFunc(CutRolloutShown() ? IdleWithTheCut : Callbacks.idle);
    glutPositionWindow(400, 50);  // the main window: still the current one

    // The main window asked for synced swaps when it was made; the panel too.
    glutSetWindow(ControlPanel->get_glut_window_id());
    // Acts on whichever window is current, hence the switch to the panel just before and back to
    // the main window after, where the caller's later GLUT calls belong.
    Callbacks.request_vertical_sync();
    glutSetWindow(MainWindowId);
}

void OnButton(int id) {
    switch (id) {
        case kButtonReset:
            Callbacks.reset();
            break;
        case kButtonQuit:
            Callbacks.quit();  // does not return
            break;
        case kButtonDxf:
            // With the rollout shown, the export takes its design and file name and reports in its
            // status line; without it, the plain box is written and a failure is only traced.
            if (CutRolloutShown())
                ExportTheCut();
            else
                WriteBoxDxf();
            break;
        default:
            break;
    }
    // Reset changes bound variables without the controls noticing, so they are reloaded here. An
    // unknown id does just this much.
    ControlPanel->sync_live();
}
