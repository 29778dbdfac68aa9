/*
 * Builds the alert card: a grey frame with a rounded bubble painted behind a read-only text box, a
 * type label at the top, close, delete and modify picture buttons, and a Snooze menu. showAlert
 * keeps the alert in m_alert, fills the label and text, moves the frame and focuses the text; each
 * Snooze entry emits snoozeChosen with that kept alert and the entry's position. park moves the
 * frame to alertFrameParkedLeft and hides it, and isParked reads that x back, so both rest on the
 * same value. The constructor ends by parking, so a new frame stays hidden until showAlert.
 */
#include "framShowAlert.h"

#include "AlertFramePlacement.h"
#include "gui/common/PictureButton.h"
#include "gui/common/Tahoma.h"
#include "gui/common/Twips.h"
#include "notify/SnoozeChoices.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

const QColor frameGrey(0xC0, 0xC0, 0xC0);
const QColor bubble(0xC0, 0xC0, 0xFF);
const QColor typeColour(0x40, 0x00, 0x00);
// The bubble painted in paintEvent; it encloses the text box's rectangle with a margin and shares
// its base colour, so the text seems to sit in the bubble.
const QRect shape1(135, 225, 2895, 1950);
// The type label's centre across, in the same units as the other places passed to px.
constexpr int typeCentreX = 1500;

} // namespace

framShowAlert::framShowAlert(const QString &imagesDir, QWidget *parent)
    : QFrame(parent), m_lblAlertType(new QLabel(this)), m_txtContent(new QPlainTextEdit(this)),
      m_picture1(new PictureButton(QDir(imagesDir).filePath(QStringLiteral("frame-close.png")),
                                   QString(), this)),
      m_imgDelete(new PictureButton(QDir(imagesDir).filePath(QStringLiteral("delete.png")),
                                    QString(), this)),
      m_imgModify(new PictureButton(QDir(imagesDir).filePath(QStringLiteral("modify.png")),
                                    QString(), this)),
      m_snooze(new QToolButton(this))
{
    setAccessibleName(QStringLiteral("Alert"));
    setFrameShape(QFrame::NoFrame);
    setFont(tahoma(8.25));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, frameGrey);
    setPalette(colours);
    // Without filling, the grey window colour set above would not be painted behind the children.
    setAutoFillBackground(true);
    resize(px(alertFrameWidth), px(alertFrameHeight));

    QPalette typePalette = m_lblAlertType->palette();
    typePalette.setColor(QPalette::WindowText, typeColour);
    m_lblAlertType->setPalette(typePalette);
    m_lblAlertType->setAlignment(Qt::AlignCenter);

    m_txtContent->setGeometry(px(QRect(360, 315, 2535, 1680)));
    m_txtContent->setReadOnly(true);
    m_txtContent->setAccessibleName(QStringLiteral("Alert text"));
    m_txtContent->setFrameShape(QFrame::NoFrame);
    QPalette textPalette = m_txtContent->palette();
    textPalette.setColor(QPalette::Base, bubble);
    textPalette.setColor(QPalette::Text, Qt::black);
    m_txtContent->setPalette(textPalette);

    // Delete and Modify sit on the frame's bottom edge, whole pictures inside it.
    const int buttonTop = alertFrameHeight - 480;
    const struct {
        PictureButton *button;
        QRect place;
        const char *hover;
    } buttons[] = {{m_picture1, QRect(2880, 0, 285, 240), "Close"},
                   {m_imgDelete, QRect(1125, buttonTop, 480, 480), "Delete This Alert"},
                   {m_imgModify, QRect(1665, buttonTop, 480, 480), "Modify This Alert"}};
    for (const auto &b : buttons) {
        b.button->setGeometry(px(b.place));
        b.button->setToolTip(QLatin1String(b.hover));
        b.button->setAccessibleName(QLatin1String(b.hover));
        b.button->setFocusPolicy(Qt::TabFocus); // Tab reaches them; a click keeps the focus
    }
    // Close only parks the frame; the alert itself is untouched.
    connect(m_picture1, &PictureButton::clicked, this, &framShowAlert::park);

    m_snooze->setText(QStringLiteral("Snooze"));
    m_snooze->setAccessibleName(QStringLiteral("Snooze"));
    m_snooze->setToolTip(QStringLiteral("Snooze This Alert"));
    m_snooze->setPopupMode(QToolButton::InstantPopup);
    m_snooze->setFocusPolicy(Qt::TabFocus);
    auto *choices = new QMenu(m_snooze);
    // Each entry keeps its own index; m_alert is read when the entry is chosen, so it is the alert
    // shown at that moment.
    for (qsizetype i = 0; i < snoozeChoices().size(); ++i)
        connect(choices->addAction(snoozeChoices().at(i).caption), &QAction::triggered, this,
                [this, i] { emit snoozeChosen(m_alert, int(i)); });
    m_snooze->setMenu(choices);
    m_snooze->setGeometry(px(QRect(2235, buttonTop + 90, 840, 330)));

    park();
}

void framShowAlert::showAlert(const AlertRecord &alert, QPoint placeTwips)
{
    m_alert = alert;
    m_lblAlertType->setText(alert.MultiAlert ? QStringLiteral("Recurring Alert")
                                             : QStringLiteral("One Time Alert"));
    m_lblAlertType->adjustSize();
    // adjustSize first gives the label the width of its new text, so half of it centres it on
    // typeCentreX.
    m_lblAlertType->move(px(typeCentreX) - m_lblAlertType->width() / 2, px(45));
    m_txtContent->setPlainText(alert.AlertTime + QStringLiteral(": ") + alert.AlertTitle +
                               QLatin1Char('\n') + alert.AlertContent);
    move(px(placeTwips.x()), px(placeTwips.y()));
    show();
    raise();
    m_txtContent->setFocus(Qt::OtherFocusReason);
}

void framShowAlert::park()
{
    // Checked before hiding, since hiding takes the focus out of the frame and the check would
    // then fail.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    // Only the x changes; the frame keeps its height on the window.
    move(px(alertFrameParkedLeft), y());
    hide();
    if (hadFocus)
        emit focusReturned();
}

void framShowAlert::keyPressEvent(QKeyEvent *event)
{
    // Only a plain Escape parks; every other key goes to the frame's usual handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        park();
    else
        QFrame::keyPressEvent(event);
}

bool framShowAlert::isParked() const
{
    // Parked is judged by position alone, not by whether the frame is visible.
    return x() == px(alertFrameParkedLeft);
}

QString framShowAlert::alertType() const
{
    return m_lblAlertType->text();
}

QString framShowAlert::content() const
{
    return m_txtContent->toPlainText();
}

void framShowAlert::paintEvent(QPaintEvent *event)
{
    // The frame's background goes first and the bubble over it; the children are drawn afterwards,
    // over the bubble.
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(bubble);
    painter.drawRoundedRect(px(shape1), 12, 12);
}
