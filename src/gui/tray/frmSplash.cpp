/*
 * A frameless tool window in tooltip colours that shows an alert title and one line of message
 * near the bottom right of the primary screen, cut by a mask to a rounded face. A press on the
 * face, the title or the text emits openRequested. Any key that types a character closes the
 * window, and so does the close button. The window deletes itself on close. setAlert fills it, and
 * closeIfOpened closes it when told a cell was found.
 */
#include "frmSplash.h"

#include "ProgramIcon.h"
#include "gui/common/Tahoma.h"
#include "gui/common/Twips.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

namespace {

constexpr int titleCentreX = px(1560);

// The part of the window that is drawn and takes the mouse: a rounded rectangle from pixel
// (5, 50) up to, not including, pixel (200, 125), with corners cut by 20 by 20 ellipses.
QRegion roundedFace()
{
    // QRect's right and bottom are inclusive, so 199 and 124 are the last pixels, and the face is
    // 195 by 75.
    const QRect face(QPoint(5, 50), QPoint(199, 124));
    const int corner = 20;
    // Two crossing rectangles, one narrowed by 10 on each side and one shortened by 10 at top and
    // bottom, cover all but four 10 by 10 corner squares, which the ellipses then round.
    QRegion region = QRegion(face.adjusted(corner / 2, 0, -corner / 2, 0)) |
                     QRegion(face.adjusted(0, corner / 2, 0, -corner / 2));
    // The far corner ellipses start at 199 - 20 + 1 = 180 and 124 - 20 + 1 = 105, so they end
    // exactly on the last column and row.
    const int right = face.right() - corner + 1;
    const int bottom = face.bottom() - corner + 1;
    for (const QPoint topLeft : {face.topLeft(), QPoint(right, face.top()),
                                 QPoint(face.left(), bottom), QPoint(right, bottom)})
        region |= QRegion(QRect(topLeft, QSize(corner, corner)), QRegion::Ellipse);
    return region;
}

} // namespace

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_lblTitle(new QLabel(this)),
      m_txtContent(new QLineEdit(this)), m_image2(new QLabel(this)), m_image1(new QToolButton(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false); // the program lives on in the tray
    setFixedSize(px(3315), px(2010));

    // The window and the read-only line edit both take the tooltip colours, so the text box blends
    // into the face.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::Base, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    colours.setColor(QPalette::Text, colours.color(QPalette::ToolTipText));
    setPalette(colours);
    setAutoFillBackground(true);
    setFont(tahoma(8.25));

    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setFont(tahoma(8.25, true));
    QPalette titleColours = m_lblTitle->palette();
    titleColours.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xC0));
    m_lblTitle->setPalette(titleColours);
    m_lblTitle->setAlignment(Qt::AlignCenter);
    // Only the y set here lasts; setAlert recentres x on titleCentreX once the text is known.
    m_lblTitle->move(titleCentreX, px(900));

    m_txtContent->setObjectName(QStringLiteral("txtContent"));
    m_txtContent->setGeometry(px(315), px(1260), px(2715), px(510));
    m_txtContent->setReadOnly(true);
    m_txtContent->setFrame(false);

    m_image2->setObjectName(QStringLiteral("Image2"));
    m_image2->setGeometry(px(135), px(810), px(480), px(480));
    m_image2->setPixmap(ProgramIcon::pixmap(px(480)));

    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(px(2610), px(720), px(240), px(240));
    m_image1->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_image1->setIconSize(QSize(px(240) - 4, px(240) - 4));
    m_image1->setFocusPolicy(Qt::NoFocus);
    m_image1->setStyleSheet(QStringLiteral("QToolButton { border: none; }"
                                           "QToolButton:pressed { border: 1px solid black; }"));
    connect(m_image1, &QToolButton::clicked, this, &QWidget::close);

    // Outside the mask the window neither draws nor takes clicks, so everything above row 50 is
    // invisible.
    setMask(roundedFace());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The bottom edge sits on the screen's bottom edge, and the left edge is a fixed distance in
    // from the screen's right edge.
    move(screen.x() + screen.width() - px(3200), screen.y() + screen.height() - height());

    // Keys reach the window before the control that has the focus.
    installEventFilter(this);
    // Only children that exist now are filtered; all four controls were made above.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

void frmSplash::setAlert(const QString &sTitle, const QString &sMessage)
{
    m_lblTitle->setText(sTitle);
    m_lblTitle->adjustSize();
    // Example: a title 200 pixels wide is placed at titleCentreX - 100, centring it on that line.
    m_lblTitle->move(titleCentreX - m_lblTitle->width() / 2, m_lblTitle->y());
    m_txtContent->setText(sMessage);
    // Shows the start of a message longer than the box, not its end.
    m_txtContent->setCursorPosition(0);
}

void frmSplash::closeIfOpened(bool cellFound)
{
    if (cellFound)
        close();
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // Keys that type nothing, such as Shift or the arrows, pass on; any other key closes the
        // window and is consumed.
        if (static_cast<QKeyEvent *>(event)->text().isEmpty())
            return false;
        close();
        return true;
    case QEvent::MouseButtonPress:
        // Presses on the face, the title or the text open the calendar request and stop there; a
        // press on the close button falls through so that the button still works.
        if (watched == this || watched == m_lblTitle || watched == m_txtContent) {
            emit openRequested();
            return true;
        }
        // The icon is a picture on the face, not part of it: a press there opens nothing.
        return watched == m_image2;
    default: return false;
    }
}
