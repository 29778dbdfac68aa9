#pragma once

#include "SetAlertControls.h"
#include "editor/AlertEditorModel.h"
#include "editor/AlertSave.h"

#include <QDialog>
#include <QPixmap>
#include <optional>

class QTimer;
struct SharedState;

// The alert editor: a fixed dialog in which the user sets a new alert or changes the one
// CurrentAlert names when it is made, with spinners and cycling labels instead of typed
// times and counts. It keeps that alert and its first activation fills the controls from
// it; Set validates and stores the alert, moves the calendar to its month and closes it;
// Cancel closes it and stores nothing.
//
// The controls show an AlertEditorModel and pass their events to it: every value lives in
// the model, and the window shows it again after each event. Only the looks of the moment
// are the controls' own: the buttons' hover pictures and the text boxes' focus shadows.
class frmSetAlert : public QDialog
{
    Q_OBJECT
public:
    using Arrow = AlertEditorModel::Arrow;

    // imagesDir: the folder of the editor's pictures. showMonth: shows the month of a
    // stored alert's start in the calendar, its holidays and its alerts.
    frmSetAlert(SharedState &state, const QString &imagesDir, AlertSave::ShowMonth showMonth,
                QWidget *parent = nullptr);

    const AlertEditorModel &model() const { return m_model; }
    // The alert Set stored, once the editor has closed on it; nothing after Cancel.
    const std::optional<AlertRecord> &storedAlert() const { return m_stored; }

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectControls();
    void refresh();
    void showNormalLooks();
    void pressArrow(Arrow arrow);
    void releaseArrow(Arrow arrow);
    void openPicker(bool endDate);
    void pickDate(QDate date);
    void cmdSave_Click();
    void showSavedMonth(QDate anchor);

    SharedState &m_state;
    const AlertRecord m_opening; // CurrentAlert as the editor was made
    std::optional<AlertRecord> m_stored;
    const AlertSave::ShowMonth m_showMonth;
    AlertEditorModel m_model;
    AlertSave m_save;
    const QPixmap m_background;
    const SetAlertControls m_ui;
    QTimer *const m_timer1;
};
