#pragma once

#include "AlertInput.h"

class AlertEditorModel;

// A frequency, its counts and units and a run mode, to be set on the editor.
struct EditorChoices {
    int frequencyCode = 1;            // 1 Once .. 7 Every
    int everyCount = 1;               // with Every only
    int everyUnit = 1;                // with Every only
    RunMode runMode = RunMode::Until; // with a recurring frequency only
    int forCount = 1;
    int forUnit = 0; // 0: the unit the editor keeps (at least the repeat unit)
    int runTimes = 1;
};

// Sets the choices by the editor's own steps, as a person would with its arrows and its
// run-mode switch, so every rule between the controls holds and no box is shown. Returns
// false when the editor refuses the for unit: it cannot lie below the repeat unit.
bool chooseOnEditor(AlertEditorModel &editor, const EditorChoices &choices);
