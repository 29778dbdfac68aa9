#pragma once

#include "store/AlertRecord.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

struct AlertInput;
struct OpenedAlert;
struct SharedState;
class AlertEditorModel;

// The editor's Set: validates its input against the store and the clock, works out the end
// of a recurring alert, fills its record of the alert (starting from the alert the editor
// was opened on), stores it and moves the calendar to its month. Every refusal, question and
// confirmation goes through the state's message boxes.
class AlertSave
{
public:
    // Gets the stored alert's start date. It is to set DisplayedMonth from it, load and
    // resolve that month's holidays and refill the calendar.
    using ShowMonth = std::function<void(QDate anchor)>;

    AlertSave(SharedState &state, ShowMonth showMonth);

    // The click on cmdSave. True when the alert is stored and the editor may close. False
    // leaves the store as it was and the editor open, its end date label possibly showing
    // the worked-out end. The title is taken trimmed of its blanks. Every refusal comes
    // before the first question; the rules against other alerts are checked again with the
    // write, in one transaction. A store that fails is reported in a box, not thrown.
    bool save(AlertEditorModel &editor);
    // The alert as the last successful save stored it (RecNo 0 when it was inserted), its
    // Key in the form the calendar files it under.
    const AlertRecord &stored() const { return m_record; }

    // True when the one-time alert may be saved.
    bool ValidateOneTimeAlert(const AlertInput &input);
    // True when the recurring alert may be saved; sets E, its end moment.
    bool ValidateRecurringAlert(const AlertInput &input, QDateTime &E);

private:
    enum class Field { Start, End };

    // Each gives the date to show the month of, when the alert was stored.
    std::optional<QDate> saveOneTimeAlert(const AlertInput &input);
    std::optional<QDate> saveRecurringAlert(const AlertInput &input, AlertEditorModel &editor);
    bool store(const AlertInput &input, bool multiAlert);
    bool refusedAsClash(const AlertInput &input, bool multiAlert);

    // The start moment, when the title is given and the start can be read; else the box
    // that says which is missing.
    std::optional<QDateTime> titledStart(const AlertInput &input);
    std::optional<QDateTime> readMoment(const QString &date, const QString &time, Field field);
    std::optional<QDateTime> endMoment(const AlertInput &input, const QDateTime &start);
    bool isPast(const QDateTime &moment) const;
    void inform(const QString &text, const QString &title);
    bool ask(const QString &text, const QString &title);

    SharedState &m_state;
    ShowMonth m_showMonth;
    AlertRecord m_record; // the alert the save is filling
};
