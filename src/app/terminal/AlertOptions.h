#pragma once

#include "editor/AlertInput.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class AlertEditorModel;
class ArgumentReader;

// A time of day as the editor's dial holds it: "HH:NN" and its half of the day.
struct DialTime {
    QString hourMinute;
    bool pm = false;
};

// The options of `add` and `modify` that set the editor's controls, all read by the same
// rules. Each one not given leaves its control as the editor was opened: on a new alert's
// day for `add`, on the stored alert for `modify`.
struct AlertOptions {
    std::optional<QString> title;
    std::optional<QString> date; // the program's date text ("2/3/2027")
    std::optional<DialTime> time;
    std::optional<QString> text;
    std::optional<int> frequencyCode; // 1 Once .. 7 Every
    std::optional<int> everyCount;
    std::optional<int> everyUnit;
    std::optional<QString> untilDate;
    std::optional<DialTime> untilTime;
    std::optional<int> forCount;
    std::optional<int> forUnit;
    std::optional<int> runTimes;
    bool yes = false;

    // Reads the options, of which `required` must be given; `other`, when given, takes
    // each argument that is not one of them (the command's own), else it is refused.
    // Returns why they cannot be used, or empty text.
    QString read(const QStringList &args, const QStringList &required,
                 const std::function<void(ArgumentReader &)> &other = {});
    // Sets the options given on the editor by its own steps, as a person would. Returns
    // why the editor cannot take them (an end without a repeat, a for unit below the
    // repeat unit), or empty text.
    QString applyTo(AlertEditorModel &editor) const;
};
