/*
 * Builds every control of the alert editor inside the dialog and keeps pointers to them in
 * SetAlertControls' members. Each control gets its object name and its place, given in twips and
 * turned into pixels by px, through named(); small helpers make the frames, shapes, value labels,
 * AM and PM pairs and calendar pictures. The spinner arrows come from the arrowPlaces table, each
 * stored at its Arrow index. The order of construction matters: the dialog's font is set before
 * any caption is measured, each container exists before its children, a later sibling is stacked
 * over an earlier one, and the tab order is chained once every control exists.
 */
#include "SetAlertControls.h"

#include "EditorFrame.h"
#include "EditorShape.h"
#include "HoverButton.h"
#include "PictureControl.h"
#include "PressLabel.h"
#include "ValueLabel.h"
#include "gui/common/CharacterLimit.h"
#include "gui/common/Contrast.h"
#include "gui/common/FitText.h"
#include "gui/common/Tahoma.h"
#include "gui/common/Twips.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyleOptionButton>

namespace {

using Arrow = AlertEditorModel::Arrow;

// darkRed colours the date labels, navy the "Times" caption, and textBoxBackdrop fills the area
// behind the text boxes.
const QColor darkRed(64, 0, 0);
const QColor navy(0, 0, 128);
const QColor textBoxBackdrop(224, 224, 224);

// The containers of the arrows.
enum class In { Starts, Frequency, RunsUntil, RunsFor, RunTimes };

// One row per spinner arrow: the Arrow slot it fills, its object and accessible names, the frame
// it sits in, its top left in twips inside that frame, and whether it shows the up or the down
// picture.
struct ArrowPlace {
    Arrow arrow;
    const char *objectName;
    const char *accessibleName;
    In container;
    int left;
    int top;
    bool up;
};

// Each row fills the slot of its Arrow value; picHrUp at (2025, 135), 285 by 240 twips, becomes
// (135, 9), 19 by 16 pixels.
constexpr ArrowPlace arrowPlaces[] = {
    {Arrow::picHrUp, "picHrUp", "Hour up", In::Starts, 2025, 135, true},
    {Arrow::PicHrDown, "PicHrDown", "Hour down", In::Starts, 2025, 765, false},
    {Arrow::picUP, "picUP", "Minute up", In::Starts, 2430, 135, true},
    {Arrow::picDown, "picDown", "Minute down", In::Starts, 2430, 765, false},
    {Arrow::picUpFreq, "picUpFreq", "Frequency up", In::Frequency, 1260, 225, true},
    {Arrow::picDownFreq, "picDownFreq", "Frequency down", In::Frequency, 1260, 495, false},
    {Arrow::picUpEvery, "picUpEvery", "Every up", In::Frequency, 2070, 225, true},
    {Arrow::picDownEvery, "picDownEvery", "Every down", In::Frequency, 2070, 495, false},
    {Arrow::picUpInterval, "picUpInterval", "Unit up", In::Frequency, 3690, 225, true},
    {Arrow::picDownInterval, "picDownInterval", "Unit down", In::Frequency, 3690, 495, false},
    {Arrow::picHrUntilUp, "picHrUntilUp", "End hour up", In::RunsUntil, 2070, 135, true},
    {Arrow::picHrUntilDown, "picHrUntilDown", "End hour down", In::RunsUntil, 2070, 720, false},
    {Arrow::picUntilUp, "picUntilUp", "End minute up", In::RunsUntil, 2430, 135, true},
    {Arrow::picUntilDown, "picUntilDown", "End minute down", In::RunsUntil, 2430, 720, false},
    {Arrow::picUpFor, "picUpFor", "For up", In::RunsFor, 540, 225, true},
    {Arrow::picDownFor, "picDownFor", "For down", In::RunsFor, 540, 495, false},
    {Arrow::picUpForInterval, "picUpForInterval", "For unit up", In::RunsFor, 2160, 225, true},
    {Arrow::picDownForInterval, "picDownForInterval", "For unit down", In::RunsFor, 2160, 495,
     false},
    {Arrow::picUpRunTimes, "picUpRunTimes", "Runs up", In::RunTimes, 540, 225, true},
    {Arrow::picDownRunTimes, "picDownRunTimes", "Runs down", In::RunTimes, 540, 495, false},
};
constexpr int arrowWidth = 285;
constexpr int arrowHeight = 240;

// Returns the control with its own type, so a caller can go on setting it up in the same
// expression.
template <typename Control> Control *named(Control *control, const char *name, QRect twips)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(px(twips));
    return control;
}

// The darkest colour of the editor's picture behind the frames' captions.
const QColor captionGround(0xF3, 0xF3, 0xF0);

// Every frame's caption is bold Tahoma 8.25 in a colour worked out from the parent's selection
// colour against captionGround.
EditorFrame *frame(const char *name, QRect twips, QWidget *parent,
                   const QString &caption = QString())
{
    // The selection's colour, as dark as the captions' small type needs on the picture.
    const QColor colour = nearestStandingOut(parent->palette().color(QPalette::Highlight),
                                             captionGround, textContrast);
    return named(new EditorFrame(parent, caption, tahoma(8.25, true), colour), name, twips);
}

EditorShape *shape(const char *name, qreal cornerRadius, QRect twips, QWidget *parent)
{
    return named(new EditorShape(cornerRadius, parent), name, twips);
}

// Disabled, the text greys as any control's does.
void setTextColour(QWidget *widget, const QColor &colour)
{
    // Only the Active and Inactive groups are set; the Disabled group keeps the style's grey.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// The room an option button of that width leaves its caption beside its round button.
int captionRoom(const QRadioButton *option, int width)
{
    // The style's contents rectangle for a radio button of that width: what is left after the
    // round indicator and its spacing.
    QStyleOptionButton look;
    look.initFrom(option);
    look.rect = QRect(0, 0, width, option->height());
    look.text = option->text();
    return option->style()->subElementRect(QStyle::SE_RadioButtonContents, &look, option).width();
}

// An option button whose caption needs more room than its place gives reaches as far as
// its frame's line, and takes a smaller font if that is not enough.
void fitCaption(QRadioButton *option)
{
    // The width grows to the size hint but stops 3 pixels short of the parent's right edge: in
    // Frame6 (229 wide) the AM button at x 189 is 37 wide, so a hint of 40 leaves it at 37 and the
    // font shrinks to fit.
    QRect place = option->geometry();
    place.setWidth(qMin(qMax(place.width(), option->sizeHint().width()),
                        option->parentWidget()->width() - 3 - place.left()));
    option->setGeometry(place);
    option->setFont(fontToFit(option->font(), option->text(), captionRoom(option, place.width())));
}

// The pair of option buttons AM and PM, AM selected.
std::array<QRadioButton *, 2> halfOfDay(QWidget *container, const char *name,
                                        const QString &accessiblePrefix, QRect amTwips,
                                        QRect pmTwips)
{
    // Object names follow "name(0)" and "name(1)", accessible names join the prefix to the
    // caption, as in "End AM"; sharing one parent, the two auto-exclusive buttons exclude each
    // other.
    std::array<QRadioButton *, 2> pair{};
    const QString captions[] = {QStringLiteral("AM"), QStringLiteral("PM")};
    const QRect places[] = {amTwips, pmTwips};
    for (size_t i = 0; i < pair.size(); ++i) {
        pair[i] = new QRadioButton(captions[i], container);
        pair[i]->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
        pair[i]->setAccessibleName(accessiblePrefix + captions[i]);
        pair[i]->setGeometry(px(places[i]));
        fitCaption(pair[i]);
    }
    pair[0]->setChecked(true);
    return pair;
}

// Makes the value labels, each over a stretched copy of one backdrop picture.
class ValueLabels
{
public:
    // The backdrop is read once and handed to every label made here; each label is bold Tahoma 12,
    // centred vertically, aligned horizontally as asked.
    explicit ValueLabels(const QDir &images)
        : m_backdrop(images.filePath(QStringLiteral("label-back.gif")))
    {
    }

    ValueLabel *make(QWidget *container, const char *name, const char *description, QRect twips,
                     Qt::Alignment alignment = Qt::AlignLeft) const
    {
        auto *label = named(new ValueLabel(m_backdrop, tahoma(12, true), container), name, twips);
        label->setAccessibleDescription(QLatin1String(description));
        label->setAlignment(alignment | Qt::AlignVCenter);
        return label;
    }

private:
    QPixmap m_backdrop;
};

// Both calendar pictures take the same place, 1620 by 360 twips in, within their own frames.
PictureControl *calendarPicture(const QDir &images, QWidget *container, const char *name,
                                const char *accessibleName)
{
    auto *picture = named(
        new PictureControl(QPixmap(images.filePath(QStringLiteral("calendar.gif"))), container),
        name, {1620, 360, 330, 330});
    picture->setAccessibleName(QLatin1String(accessibleName));
    return picture;
}

} // namespace

SetAlertControls::SetAlertControls(QDialog *window, const QString &imagesDir)
{
    const QDir images(imagesDir);
    const ValueLabels values(images);
    window->setFont(tahoma(8.25)); // before the controls measure their captions
    // Frame1 holds everything but the date picker and the two buttons, which belong to the window
    // itself.
    Frame1 = frame("Frame1", {270, 270, 7755, 3390}, window);

    // The text boxes on their grey backdrop, each with its drop shadow 45 twips off.
    shape("Shape3", 8, {4365, 180, 3255, 3120}, Frame1)->setFill(textBoxBackdrop);
    // The shadows are made before the text boxes, so the boxes made later lie above them.
    TitleShadow = shape("TitleShadow", 0, {4590, 405, 2850, 330}, Frame1);
    ContentShadow = shape("ContentShadow", 0, {4590, 990, 2850, 2175}, Frame1);
    for (EditorShape *shadow : {TitleShadow, ContentShadow})
        shadow->setFill(window->palette().color(QPalette::Dark));
    txtAlertTitle = named(new QLineEdit(Frame1), "txtAlertTitle", {4545, 360, 2850, 330});
    txtAlertTitle->setAccessibleName(QStringLiteral("Title"));
    // The title takes at most titleLimit characters, kept by the CharacterLimit validator.
    txtAlertTitle->setValidator(new CharacterLimit(AlertEditorModel::titleLimit, txtAlertTitle));
    txtAlertTitle->setAlignment(Qt::AlignCenter);
    txtDetail = named(new QPlainTextEdit(Frame1), "txtDetail", {4545, 945, 2850, 2175});
    txtDetail->setAccessibleName(QStringLiteral("Alert text"));
    // Tab leaves the detail box instead of typing a tab character into it.
    txtDetail->setTabChangesFocus(true);

    Frame6 = frame("Frame6", {540, 180, 3435, 1095}, Frame1, QStringLiteral("Starts "));
    lblSetDate = values.make(Frame6, "lblSetDate", "Start date", {45, 405, 1545, 330});
    setTextColour(lblSetDate, darkRed);
    Picture1 = calendarPicture(images, Frame6, "Picture1", "Pick start date");
    lblTime = values.make(Frame6, "lblTime", "Start time", {1980, 405, 780, 330});
    // The start pair has no prefix, so its accessible names are plain AM and PM.
    optAMPM = halfOfDay(Frame6, "optAMPM", QString(), {2835, 315, 555, 285}, {2835, 540, 510, 285});

    framFrequency =
        frame("framFrequency", {180, 1305, 4155, 870}, Frame1, QStringLiteral("Frequency "));
    lblOccurence = values.make(framFrequency, "lblOccurence", "Frequency", {135, 315, 1095, 330},
                               Qt::AlignHCenter);
    lblEvery = values.make(framFrequency, "lblEvery", "Every", {1665, 315, 330, 330});
    lblInterval =
        values.make(framFrequency, "lblInterval", "Unit", {2520, 315, 1095, 330}, Qt::AlignHCenter);

    // The run-mode switch: its caption on a face that a press moves onto its shadow.
    Shape2 = shape("Shape2", 6, {180, 2565, 735, 510}, Frame1);
    // Shape2, the shadow, is made first, 45 twips right and down of the face; Shape1, the face,
    // and then lblRunTil are made after it, so each lies above the one before.
    Shape2->setFill(window->palette().color(QPalette::Shadow));
    Shape1 = shape("Shape1", 6, {135, 2520, 735, 510}, Frame1);
    lblRunTil = named(new PressLabel(Frame1), "lblRunTil", {180, 2520, 645, 465});
    lblRunTil->setAccessibleDescription(QStringLiteral("Run mode"));
    lblRunTil->setFont(tahoma(9, true));

    framRunsUntil = frame("framRunsUntil", {945, 2295, 3390, 1005}, Frame1);
    lblEndDate = values.make(framRunsUntil, "lblEndDate", "End date", {45, 405, 1545, 330});
    setTextColour(lblEndDate, darkRed);
    Picture2 = calendarPicture(images, framRunsUntil, "Picture2", "Pick end date");
    lblTimeUntil = values.make(framRunsUntil, "lblTimeUntil", "End time", {1980, 405, 780, 330});
    optAMPMUntil = halfOfDay(framRunsUntil, "optAMPMUntil", QStringLiteral("End "),
                             {2790, 360, 555, 240}, {2790, 630, 510, 195});

    // framRunsFor and framRunTimes take the same rectangle in Frame1, and both overlap the area of
    // framRunsUntil.
    framRunsFor = frame("framRunsFor", {1710, 2295, 2535, 915}, Frame1);
    lblFor = values.make(framRunsFor, "lblFor", "For", {135, 315, 330, 330});
    lblForInterval = values.make(framRunsFor, "lblForInterval", "For unit", {990, 315, 1095, 330},
                                 Qt::AlignHCenter);

    framRunTimes = frame("framRunTimes", {1710, 2295, 2535, 915}, Frame1);
    lblRunTimes = values.make(framRunTimes, "lblRunTimes", "Runs", {135, 315, 330, 330});
    auto *times =
        named(new QLabel(QStringLiteral("Times"), framRunTimes), "Label2", {945, 270, 915, 330});
    times->setFont(tahoma(15.75));
    setTextColour(times, navy);
    // As large as its caption needs, as a label that sizes itself.
    times->resize(times->size().expandedTo(times->sizeHint()));

    // The two arrow pictures are read once and shared by all twenty arrows.
    const QPixmap up(images.filePath(QStringLiteral("arrow-up.gif")));
    const QPixmap down(images.filePath(QStringLiteral("arrow-down.gif")));
    // RunTimes falls out of the switch to framRunTimes, so every In value yields a frame without a
    // default case.
    const auto containerOf = [this](In in) -> QWidget * {
        switch (in) {
        case In::Starts: return Frame6;
        case In::Frequency: return framFrequency;
        case In::RunsUntil: return framRunsUntil;
        case In::RunsFor: return framRunsFor;
        case In::RunTimes: break;
        }
        return framRunTimes;
    };
    for (const ArrowPlace &place : arrowPlaces) {
        auto *arrow = named(new PictureControl(place.up ? up : down, containerOf(place.container)),
                            place.objectName, {place.left, place.top, arrowWidth, arrowHeight});
        arrow->setAccessibleName(QLatin1String(place.accessibleName));
        // The arrows array is indexed by the Arrow value's number.
        arrows[size_t(place.arrow)] = arrow;
    }

    // The picker's parent is the dialog, not Frame1, so it can lie over any of the frames.
    Calendar1 =
        named(new QCalendarWidget(window), "Calendar1", {parkedLeft, calendarTop, 4290, 2895});
    Calendar1->setAccessibleName(QStringLiteral("Date picker"));
    // A border sets the picker off from the form it lies over.
    Calendar1->setContentsMargins(1, 1, 1, 1);
    Calendar1->setAutoFillBackground(true);
    QPalette pickerColours = Calendar1->palette();
    // With its background filled and 1-pixel margins, the shadow colour given to its Window role
    // shows as a line round the picker.
    pickerColours.setColor(QPalette::Window, pickerColours.color(QPalette::Shadow));
    Calendar1->setPalette(pickerColours);
    Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar1->setFirstDayOfWeek(Qt::Sunday); // as the month grid
    // Its own month buttons show only arrows.
    const std::pair<const char *, const char *> monthButtons[] = {
        {"qt_calendar_prevmonth", "Previous month"}, {"qt_calendar_nextmonth", "Next month"}};
    // The month buttons are found by the object names Qt gives them inside QCalendarWidget; one
    // not found returns null and keeps whatever name it had.
    for (const auto &[child, name] : monthButtons)
        if (auto *button = Calendar1->findChild<QWidget *>(QLatin1String(child)))
            button->setAccessibleName(QLatin1String(name));
    // The picker stays hidden until shown.
    Calendar1->hide();

    cmdCancel =
        named(new HoverButton(QStringLiteral("Cancel"), imagesDir,
                              {QStringLiteral("cancel"), QStringLiteral("btncancel.gif")},
                              {QStringLiteral("cancelhover"), QStringLiteral("btnCancelHover.Gif")},
                              window),
              "cmdCancel", {5490, 3690, 735, 465});
    // Cancel never becomes the default on focus, so Enter in the dialog goes to cmdSave even while
    // Cancel has the focus.
    cmdCancel->setAutoDefault(false);
    cmdSave = named(new HoverButton(QStringLiteral("Set"), imagesDir,
                                    {QStringLiteral("set"), QStringLiteral("btnset.gif")},
                                    {QStringLiteral("sethover"), QStringLiteral("btnsetHover.Gif")},
                                    window),
                    "cmdSave", {6435, 3690, 735, 465});
    cmdSave->setDefault(true);

    // Tab goes through the controls as they read: the text boxes, the start, the frequency,
    // the run mode and its end, the buttons. Hidden and disabled ones are passed over.
    const auto arrow = [this](Arrow a) -> QWidget * { return arrows[size_t(a)]; };
    QWidget *const order[] = {
        txtAlertTitle,
        txtDetail,
        Picture1,
        arrow(Arrow::picHrUp),
        arrow(Arrow::PicHrDown),
        arrow(Arrow::picUP),
        arrow(Arrow::picDown),
        optAMPM[0],
        optAMPM[1],
        arrow(Arrow::picUpFreq),
        arrow(Arrow::picDownFreq),
        arrow(Arrow::picUpEvery),
        arrow(Arrow::picDownEvery),
        arrow(Arrow::picUpInterval),
        arrow(Arrow::picDownInterval),
        lblRunTil,
        Picture2,
        arrow(Arrow::picHrUntilUp),
        arrow(Arrow::picHrUntilDown),
        arrow(Arrow::picUntilUp),
        arrow(Arrow::picUntilDown),
        optAMPMUntil[0],
        optAMPMUntil[1],
        arrow(Arrow::picUpFor),
        arrow(Arrow::picDownFor),
        arrow(Arrow::picUpForInterval),
        arrow(Arrow::picDownForInterval),
        arrow(Arrow::picUpRunTimes),
        arrow(Arrow::picDownRunTimes),
        Calendar1,
        cmdCancel,
        cmdSave,
    };
    // Each neighbouring pair is linked in turn: the 32 entries give 31 calls, from txtAlertTitle
    // through to cmdSave.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}
