#pragma once

#include "editor/AlertEditorModel.h"

#include <QString>
#include <array>

class EditorFrame;
class EditorShape;
class HoverButton;
class PictureControl;
class PressLabel;
class QCalendarWidget;
class QDialog;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class ValueLabel;

// The alert editor's controls, made in their design-time state and placed as the window
// was drawn: in twips, in their containers, Frame1 holding all but the picker and the two
// buttons. Each carries the program's name as its object name (cmdSave, picUP, lblTime...)
// and a name or description for screen readers. frmSetAlert wires them to its model.
struct SetAlertControls {
    // The window's size in twips.
    static constexpr int formWidth = 8295;
    static constexpr int formHeight = 4230;
    // The picker lies out of sight at this Left until a calendar picture is clicked, then
    // over the left half of the form.
    static constexpr int parkedLeft = -20000;
    static constexpr int calendarTop = 330;
    static constexpr int pickerLeft = 190;
    static constexpr int pickerTop = 360;

    // Makes them in `window`, with the pictures of the folder imagesDir, and gives the
    // window its font.
    SetAlertControls(QDialog *window, const QString &imagesDir);

    EditorFrame *Frame1 = nullptr;
    EditorShape *TitleShadow = nullptr;
    EditorShape *ContentShadow = nullptr;
    QLineEdit *txtAlertTitle = nullptr;
    QPlainTextEdit *txtDetail = nullptr;

    EditorFrame *Frame6 = nullptr;
    ValueLabel *lblSetDate = nullptr;
    PictureControl *Picture1 = nullptr;
    ValueLabel *lblTime = nullptr;
    std::array<QRadioButton *, 2> optAMPM{}; // AM, PM

    EditorFrame *framFrequency = nullptr;
    ValueLabel *lblOccurence = nullptr;
    ValueLabel *lblEvery = nullptr;
    ValueLabel *lblInterval = nullptr;

    EditorShape *Shape1 = nullptr; // the run-mode switch's face
    EditorShape *Shape2 = nullptr; // its shadow
    PressLabel *lblRunTil = nullptr;

    EditorFrame *framRunsUntil = nullptr;
    ValueLabel *lblEndDate = nullptr;
    PictureControl *Picture2 = nullptr;
    ValueLabel *lblTimeUntil = nullptr;
    std::array<QRadioButton *, 2> optAMPMUntil{};

    EditorFrame *framRunsFor = nullptr;
    ValueLabel *lblFor = nullptr;
    ValueLabel *lblForInterval = nullptr;

    EditorFrame *framRunTimes = nullptr;
    ValueLabel *lblRunTimes = nullptr;

    // By AlertEditorModel::Arrow.
    std::array<PictureControl *, AlertEditorModel::arrowCount> arrows{};
    QCalendarWidget *Calendar1 = nullptr;
    HoverButton *cmdCancel = nullptr;
    HoverButton *cmdSave = nullptr;
};
