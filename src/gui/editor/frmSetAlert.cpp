/*
 * Runs the alert editor window. The constructor builds the controls, wires their signals to the
 * AlertEditorModel and calls refresh, which copies the model's values back into the controls. Most
 * handlers keep one order: tell the model, then refresh, so the model stays the single holder of
 * the values while the controls keep only hover and focus looks. Holding an arrow repeats its step
 * through Timer1; the calendar pictures open the date picker, and a pick or Escape closes it. Set
 * hands the model to AlertSave, which was given showSavedMonth as its callback, and only a
 * successful save accepts the window.
 */
#include "frmSetAlert.h"

#include "EditorFrame.h"
#include "EditorShape.h"
#include "HoverButton.h"
#include "PictureControl.h"
#include "PressLabel.h"
#include "ValueLabel.h"
#include "gui/common/CenterForm.h"
#include "gui/common/Twips.h"
#include "store/MessageBoxes.h"
#include "store/SharedState.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>

namespace {

using Arrow = AlertEditorModel::Arrow;

// The fill of a text box's shadow while that box has the focus.
const QColor focusBlue(0, 0, 255);
// Drawn around the run-mode switch's face when the model reports faceBorder; otherwise the face
// has no border.
const QPen pressedSwitchBorder(QColor(0, 0, 192), 4);

} // namespace

// CurrentAlert is copied here, but the model is filled from it only on the first activation (see
// changeEvent), so the first refresh shows the model's starting values.
frmSetAlert::frmSetAlert(SharedState &state, const QString &imagesDir,
                         AlertSave::ShowMonth showMonth, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state), m_opening(state.CurrentAlert), m_showMonth(std::move(showMonth)),
      m_model(state.messageBoxes), m_save(state, [this](QDate anchor) { showSavedMonth(anchor); }),
      m_background(QDir(imagesDir).filePath(QStringLiteral("editor-back.gif"))),
      m_ui(this, imagesDir), m_timer1(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Set New Alert"));
    setWindowIcon(QApplication::windowIcon());
    // The fixed size is given in twips and converted by px, like every position the model hands
    // out.
    setFixedSize(px(SetAlertControls::formWidth), px(SetAlertControls::formHeight));
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    connectControls();
    // This comes after connectControls, so the event filter installed there colours the title's
    // shadow when the focus arrives.
    m_ui.txtAlertTitle->setFocus();
    refresh();
    // Centred after the size is fixed, so the centring works from the final size.
    CenterForm(this);
}

void frmSetAlert::connectControls()
{
    // The buttons' pictures follow the pointer over the window and over Frame1.
    setMouseTracking(true);
    // Frame1 covers most of the window, so its mouse moves are watched as well to put the buttons'
    // hover pictures back.
    m_ui.Frame1->setMouseTracking(true);
    m_ui.Frame1->installEventFilter(this);
    // The two text boxes are filtered only for their focus shadows.
    m_ui.txtAlertTitle->installEventFilter(this);
    m_ui.txtDetail->installEventFilter(this);

    connect(m_ui.txtAlertTitle, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_model.setTitle(text); });
    connect(m_ui.txtDetail, &QPlainTextEdit::textChanged, this,
            [this] { m_model.setDetail(m_ui.txtDetail->toPlainText()); });
    // Only the PM button's toggle is passed on; its checked state alone tells the model AM or PM.
    connect(m_ui.optAMPM[1], &QRadioButton::toggled, this,
            [this](bool pm) { m_model.setStartPm(pm); });
    connect(m_ui.optAMPMUntil[1], &QRadioButton::toggled, this,
            [this](bool pm) { m_model.setEndPm(pm); });

    // Each arrow captures its own Arrow value, so one pair of handlers serves all the spinners.
    for (int i = 0; i < AlertEditorModel::arrowCount; ++i) {
        const auto arrow = Arrow(i);
        connect(m_ui.arrows[size_t(i)], &QAbstractButton::pressed, this,
                [this, arrow] { pressArrow(arrow); });
        connect(m_ui.arrows[size_t(i)], &QAbstractButton::released, this,
                [this, arrow] { releaseArrow(arrow); });
    }
    // While an arrow is held, each tick steps the model again and redraws.
    connect(m_timer1, &QTimer::timeout, this, [this] {
        m_model.timerTick();
        refresh();
    });

    // The run-mode switch refreshes on both press and release, because the model moves and borders
    // its face for the pressed look.
    connect(m_ui.lblRunTil, &QAbstractButton::pressed, this, [this] {
        m_model.pressRunSwitch();
        refresh();
    });
    connect(m_ui.lblRunTil, &QAbstractButton::released, this, [this] {
        m_model.releaseRunSwitch();
        refresh();
    });

    connect(m_ui.Picture1, &QAbstractButton::clicked, this, [this] { openPicker(false); });
    connect(m_ui.Picture2, &QAbstractButton::clicked, this, [this] { openPicker(true); });
    // A single click and Enter both pick; a double click sends clicked and then activated, and
    // pickDate drops the second.
    connect(m_ui.Calendar1, &QCalendarWidget::clicked, this, &frmSetAlert::pickDate);
    connect(m_ui.Calendar1, &QCalendarWidget::activated, this, &frmSetAlert::pickDate);

    connect(m_ui.cmdCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_ui.cmdSave, &QAbstractButton::clicked, this, &frmSetAlert::cmdSave_Click);
}

// Shows the model as it stands.
void frmSetAlert::refresh()
{
    const AlertEditorModel &m = m_model;
    // Text is set only when it differs, so typing is not disturbed: setting it would move the
    // cursor and, in the detail box, clear the undo history and fire textChanged back into the
    // model.
    if (m_ui.txtAlertTitle->text() != m.title())
        m_ui.txtAlertTitle->setText(m.title());
    if (m_ui.txtDetail->toPlainText() != m.detail())
        m_ui.txtDetail->setPlainText(m.detail());

    m_ui.lblSetDate->setValue(m.startDate());
    m_ui.lblTime->setValue(m.startTime());
    // Index 1 is PM and index 0 is AM, matching the array's order.
    m_ui.optAMPM[m.startPm() ? 1 : 0]->setChecked(true);

    m_ui.lblOccurence->setValue(m.frequencyCaption());
    m_ui.lblEvery->setValue(m.everyText());
    m_ui.lblInterval->setValue(m.everyUnitCaption());
    // The "every" value, its unit and their four arrows are enabled or disabled together.
    m_ui.lblEvery->setEnabled(m.everyEnabled());
    m_ui.lblInterval->setEnabled(m.everyEnabled());
    for (Arrow a :
         {Arrow::picUpEvery, Arrow::picDownEvery, Arrow::picUpInterval, Arrow::picDownInterval})
        m_ui.arrows[size_t(a)]->setEnabled(m.everyEnabled());

    const ShapeButton &runSwitch = m.runSwitch();
    // A recurring alert gets a plain white face; otherwise the face is hatched over the window
    // colour.
    if (m.recurringLook())
        m_ui.Shape1->setFill(Qt::white);
    else
        m_ui.Shape1->setFill(Qt::white, Qt::FDiagPattern, palette().color(QPalette::Window));
    m_ui.Shape1->setBorder(runSwitch.faceBorder ? pressedSwitchBorder : QPen(Qt::NoPen));
    // The model gives the switch's face, shadow and caption positions in twips, and px turns them
    // into pixels.
    m_ui.Shape1->move(px(runSwitch.face));
    m_ui.Shape2->move(px(runSwitch.shadow));
    m_ui.lblRunTil->move(px(runSwitch.label));
    m_ui.lblRunTil->setText(m.runModeCaption());

    // The open picker covers the run-mode switch and frame but for their bottom edges,
    // which would seem to belong to the picker: they wait until a date is picked.
    for (QWidget *runSwitchPart :
         {static_cast<QWidget *>(m_ui.Shape1), static_cast<QWidget *>(m_ui.Shape2),
          static_cast<QWidget *>(m_ui.lblRunTil)})
        runSwitchPart->setVisible(!m.pickerOpen());
    // While the picker is open no run frame shows; otherwise only the frame for the model's run
    // mode shows, and none if the model names no mode.
    const std::optional<RunMode> frame = m.pickerOpen() ? std::nullopt : m.shownRunFrame();
    m_ui.framRunsUntil->setVisible(frame == RunMode::Until);
    m_ui.framRunsFor->setVisible(frame == RunMode::For);
    m_ui.framRunTimes->setVisible(frame == RunMode::Times);
    m_ui.lblFor->setValue(m.forText());
    m_ui.lblForInterval->setValue(m.forUnitCaption());
    m_ui.lblRunTimes->setValue(m.runTimesText());
    m_ui.lblEndDate->setValue(m.endDate());
    m_ui.lblTimeUntil->setValue(m.endTime());
    m_ui.optAMPMUntil[m.endPm() ? 1 : 0]->setChecked(true);

    // Each arrow's border follows the model, one arrow at a time.
    for (int i = 0; i < AlertEditorModel::arrowCount; ++i)
        m_ui.arrows[size_t(i)]->setBorderShown(m.hasBorder(Arrow(i)));

    // Parked, the picker shows the model's date; open, it is the user's to move about in.
    QCalendarWidget *picker = m_ui.Calendar1;
    // An invalid model date leaves the picker on its last selection.
    if (!m.pickerOpen() && m.pickerDate().isValid() && picker->selectedDate() != m.pickerDate())
        picker->setSelectedDate(m.pickerDate());
    // Parked far off to the left and hidden, the picker is out of sight and out of the tab order
    // until it is opened.
    picker->move(m.pickerOpen()
                     ? px(QPoint(SetAlertControls::pickerLeft, SetAlertControls::pickerTop))
                     : px(QPoint(SetAlertControls::parkedLeft, SetAlertControls::calendarTop)));
    picker->setVisible(m.pickerOpen());
}

// The model returns the repeat interval in milliseconds; zero or less means the arrow steps once
// and does not repeat.
void frmSetAlert::pressArrow(Arrow arrow)
{
    const int interval = m_model.pressArrow(arrow);
    if (interval > 0)
        m_timer1->start(interval);
    refresh();
}

void frmSetAlert::releaseArrow(Arrow arrow)
{
    // The timer is stopped before the model hears the release, so no later tick steps an arrow
    // that is no longer held.
    m_timer1->stop();
    m_model.releaseArrow(arrow);
    refresh();
}

// The same picker serves both dates; the model records which date it is open for.
void frmSetAlert::openPicker(bool endDate)
{
    if (endDate)
        m_model.openPickerForEndDate();
    else
        m_model.openPickerForStartDate();
    refresh();
    m_ui.Calendar1->setFocus(); // the keys can pick too
}

void frmSetAlert::pickDate(QDate date)
{
    if (!m_model.pickerOpen())
        return; // the second signal of a double click
    // The model stores the date and closes the picker; refresh then parks the picker and brings
    // back the run-mode switch.
    m_model.pickDate(date);
    refresh();
    // The picker has gone with the focus; it goes back to the title rather than on to a
    // button.
    m_ui.txtAlertTitle->setFocus();
}

// A refused save or an exception both leave the window open for another try; only a true result
// stores the record and accepts.
void frmSetAlert::cmdSave_Click()
{
    try {
        if (m_save.save(m_model)) {
            // The record is copied before accept, so storedAlert has it once exec returns.
            m_stored = m_save.stored();
            accept();
            return;
        }
    } catch (const std::exception &e) {
        m_state.messageBoxes.show(
            QStringLiteral("The alert could not be saved. %1").arg(QString::fromUtf8(e.what())),
            QStringLiteral("Alert Not Saved"), MessageBoxes::Icon::Critical);
    }
    refresh(); // a refused save may have shown the worked-out end
}

// The alert is stored by now: a calendar that cannot show its month is told, and the
// editor still closes.
void frmSetAlert::showSavedMonth(QDate anchor)
{
    // An empty showMonth is allowed and simply skipped.
    try {
        if (m_showMonth)
            m_showMonth(anchor);
    } catch (const std::exception &e) {
        m_state.messageBoxes.show(
            QStringLiteral("The alert has been set, but the calendar could not show its "
                           "month. %1")
                .arg(QString::fromUtf8(e.what())),
            QStringLiteral("Calendar Not Refilled"), MessageBoxes::Icon::Warning);
    }
}

// The fill runs once, on the first activation; a later return of the focus keeps the
// user's input.
void frmSetAlert::changeEvent(QEvent *event)
{
    // The base handler runs first; refresh follows only when fill reports that it filled the
    // model.
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_model.fill(m_opening))
        refresh();
}

// Escape puts an open picker away, with nothing picked; only then does it cancel the editor.
void frmSetAlert::keyPressEvent(QKeyEvent *event)
{
    // Only a plain Escape with the picker open is handled here; any other key, Escape included,
    // goes to QDialog, where Escape rejects the editor.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        m_model.pickerOpen()) {
        m_model.closePicker();
        refresh();
        m_ui.txtAlertTitle->setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The pointer is over the window or Frame1 and not over a button, so both buttons return to their
// normal pictures.
void frmSetAlert::showNormalLooks()
{
    m_ui.cmdSave->showNormalLook();
    m_ui.cmdCancel->showNormalLook();
}

void frmSetAlert::mouseMoveEvent(QMouseEvent *event)
{
    showNormalLooks();
    QDialog::mouseMoveEvent(event);
}

// The background picture is drawn at its own size from the top-left corner; if it failed to load,
// nothing is drawn.
void frmSetAlert::paintEvent(QPaintEvent *)
{
    if (m_background.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

bool frmSetAlert::eventFilter(QObject *watched, QEvent *event)
{
    // Frame1's mouse moves reset the buttons' looks just as the window's own moves do.
    if (watched == m_ui.Frame1 && event->type() == QEvent::MouseMove) {
        showNormalLooks();
    } else if (watched == m_ui.txtAlertTitle || watched == m_ui.txtDetail) {
        // Each text box has its own shadow shape beside it.
        EditorShape *shadow = watched == m_ui.txtAlertTitle ? m_ui.TitleShadow : m_ui.ContentShadow;
        // The shadow stays blue while a message box or a menu has the focus for a moment.
        const auto leaves = [event] {
            // The cast is sound because leaves is called only after the event is checked to be
            // FocusOut.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        };
        if (event->type() == QEvent::FocusIn)
            shadow->setFill(focusBlue);
        else if (event->type() == QEvent::FocusOut && leaves())
            shadow->setFill(palette().color(QPalette::Dark));
    }
    // The filter never swallows an event; every event goes on to its control.
    return QDialog::eventFilter(watched, event);
}
