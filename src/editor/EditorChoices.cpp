#include "EditorChoices.h"

#include "AlertEditorModel.h"

namespace {

using Arrow = AlertEditorModel::Arrow;
using Value = int (AlertEditorModel::*)() const;

// Clicks `raise` or `lower` until the value reaches the target, a click changes nothing,
// or the value has come round to where it began: a count wraps from 1 to 99, and a target
// it cannot reach (0, 100) would go round for ever.
void stepTo(AlertEditorModel &editor, Value value, int target, Arrow raise, Arrow lower)
{
    const int start = (editor.*value)();
    for (int last = start; (editor.*value)() != target;) {
        const Arrow arrow = last < target ? raise : lower;
        editor.pressArrow(arrow);
        editor.releaseArrow(arrow);
        const int now = (editor.*value)();
        if (now == last || now == start)
            return;
        last = now;
    }
}

} // namespace

bool chooseOnEditor(AlertEditorModel &editor, const EditorChoices &choices)
{
    // Once goes straight up to Every; the way down passes Hourly to Yearly, which would
    // raise the for unit on the way.
    const Arrow frequency = choices.frequencyCode == 7 ? Arrow::picUpFreq : Arrow::picDownFreq;
    while (editor.frequencyCode() != choices.frequencyCode) {
        editor.pressArrow(frequency);
        editor.releaseArrow(frequency);
    }
    stepTo(editor, &AlertEditorModel::everyCount, choices.everyCount, Arrow::picUpEvery,
           Arrow::picDownEvery);
    stepTo(editor, &AlertEditorModel::everyUnitCode, choices.everyUnit, Arrow::picUpInterval,
           Arrow::picDownInterval);
    while (editor.recurringLook() && editor.runMode() != choices.runMode) {
        editor.pressRunSwitch();
        editor.releaseRunSwitch();
    }
    stepTo(editor, &AlertEditorModel::forCount, choices.forCount, Arrow::picUpFor,
           Arrow::picDownFor);
    stepTo(editor, &AlertEditorModel::runTimes, choices.runTimes, Arrow::picUpRunTimes,
           Arrow::picDownRunTimes);
    if (choices.forUnit == 0)
        return true;
    stepTo(editor, &AlertEditorModel::forUnitCode, choices.forUnit, Arrow::picUpForInterval,
           Arrow::picDownForInterval);
    return editor.forUnitCode() == choices.forUnit;
}
