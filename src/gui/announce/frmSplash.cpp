#include "frmSplash.h"

#include "gui/common/ProgramIcon.h"
#include "gui/common/Tahoma.h"
#include "gui/common/Twips.h"
#include "notify/SnoozeChoices.h"

#include <QCloseEvent>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int corner = 20;
// Beyond the face the window reaches this far right and down; placed flush with the
// available area's corner, the face then sits where it always has.
constexpr int rightMargin = 13;
constexpr int bottomMargin = 9;
// Places on the face: the icon at its top left, the close button at its top right, the
// title between them, the text below them.
constexpr QPoint iconOffset(4, 4);
constexpr int iconSide = px(480);
constexpr int closeFromRight = 26; // the close button's left edge, from the face's right
constexpr int closeTop = -2;       // it reaches a little above the face
constexpr int closeSide = px(240);
constexpr int titleLeft = 40;  // clear of the icon
constexpr int titleRight = 37; // clear of the close button
constexpr int titleTop = 10;
constexpr int textLeft = 16;
constexpr int textRight = 8;
constexpr int textTop = iconOffset.y() + iconSide + 2; // below the icon, which it overlaps
constexpr int textGap = 4;                             // between the title and the text
constexpr int textBottom = 8;
constexpr int snoozeRow = 24; // below the text, for the Snooze button

// The face's rounded rectangle, corners cut by 20 by 20 ellipses.
QRegion roundedFace(const QRect &face)
{
    QRegion region = QRegion(face.adjusted(corner / 2, 0, -corner / 2, 0)) |
                     QRegion(face.adjusted(0, corner / 2, 0, -corner / 2));
    const int right = face.right() - corner + 1;
    const int bottom = face.bottom() - corner + 1;
    for (const QPoint topLeft : {face.topLeft(), QPoint(right, face.top()),
                                 QPoint(face.left(), bottom), QPoint(right, bottom)})
        region |= QRegion(QRect(topLeft, QSize(corner, corner)), QRegion::Ellipse);
    return region;
}

// The width of the widest line, or of the widest word.
int widest(const QFontMetrics &metrics, const QString &text, const QString &separators)
{
    int width = 0;
    for (const QString &piece : text.split(QRegularExpression(separators)))
        width = std::max(width, metrics.horizontalAdvance(piece));
    return width;
}

// The text box's document, to measure: the box lays its own out at the width it had, and
// a face made to that would hold the lines of another width, too many or too few.
std::unique_ptr<QTextDocument> copyToMeasure(const QTextEdit &box)
{
    std::unique_ptr<QTextDocument> copy(box.document()->clone());
    copy->setDefaultFont(box.font());
    copy->setDocumentMargin(box.document()->documentMargin());
    return copy;
}

// The width of its widest line, each on one line.
int unwrappedWidth(QTextDocument &document)
{
    const QTextOption wrapping = document.defaultTextOption();
    QTextOption unwrapped = wrapping;
    unwrapped.setWrapMode(QTextOption::NoWrap);
    document.setDefaultTextOption(unwrapped);
    document.setTextWidth(-1);
    const int width = int(std::ceil(document.idealWidth()));
    document.setDefaultTextOption(wrapping);
    return width;
}

} // namespace

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_lblTitle(new QLabel(this)), m_txtContent(new QTextEdit(this)), m_image2(new QLabel(this)),
      m_image1(new QToolButton(this)), m_snooze(new QToolButton(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false); // the program lives on in the tray
    setWindowTitle(QStringLiteral("Chimewell Alert"));

    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::Base, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    colours.setColor(QPalette::Text, colours.color(QPalette::ToolTipText));
    setPalette(colours);
    setAutoFillBackground(true);
    setFont(tahoma(8.25));

    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setTextFormat(Qt::PlainText);
    m_lblTitle->setWordWrap(true);
    m_lblTitle->setFont(tahoma(8.25, true));
    QPalette titleColours = m_lblTitle->palette();
    titleColours.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xC0));
    m_lblTitle->setPalette(titleColours);
    m_lblTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    m_txtContent->setObjectName(QStringLiteral("txtContent"));
    m_txtContent->setAccessibleName(QStringLiteral("Text"));
    m_txtContent->setReadOnly(true);
    m_txtContent->setFrameShape(QFrame::NoFrame);
    m_txtContent->setAcceptRichText(false);
    m_txtContent->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_txtContent->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtContent->document()->setDocumentMargin(0);

    m_image2->setObjectName(QStringLiteral("Image2"));
    m_image2->setPixmap(ProgramIcon::pixmap(iconSide));

    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setAccessibleName(QStringLiteral("Close"));
    m_image1->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_image1->setIconSize(QSize(closeSide - 4, closeSide - 4));
    m_image1->setFocusPolicy(Qt::NoFocus);
    m_image1->setStyleSheet(QStringLiteral("QToolButton { border: none; }"
                                           "QToolButton:pressed { border: 1px solid black; }"));
    connect(m_image1, &QToolButton::clicked, this, &QWidget::close);

    m_snooze->setObjectName(QStringLiteral("cmdSnooze"));
    m_snooze->setText(QStringLiteral("Snooze"));
    m_snooze->setAccessibleName(QStringLiteral("Snooze"));
    m_snooze->setPopupMode(QToolButton::InstantPopup);
    auto *choices = new QMenu(m_snooze);
    for (qsizetype i = 0; i < snoozeChoices().size(); ++i)
        connect(choices->addAction(snoozeChoices().at(i).caption), &QAction::triggered, this,
                [this, i] { emit snoozeChosen(int(i)); });
    m_snooze->setMenu(choices);
    connect(choices, &QMenu::aboutToShow, this, [this] { setHeld(m_pointerOver, true); });
    // The menu closes before the chosen entry acts: the hold ends after it, so that the
    // choice is that of the alert the menu was opened on.
    connect(choices, &QMenu::aboutToHide, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { setHeld(m_pointerOver, false); }, Qt::QueuedConnection);
    });
    m_snooze->hide();

    layOut();

    // Keys reach the window before the control that has the focus.
    installEventFilter(this);
    // The snooze menu takes its own keys: Return there chooses, it does not close.
    for (QWidget *child : findChildren<QWidget *>())
        if (!qobject_cast<QMenu *>(child))
            child->installEventFilter(this);
}

void frmSplash::setAlert(const QString &sTitle, const QString &sMessage, bool snoozable)
{
    m_snooze->setVisible(snoozable);
    m_lblTitle->setText(sTitle);
    m_txtContent->setPlainText(sMessage);
    layOut();
}

void frmSplash::layOut()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int roomAcross = area.width() - smallestFace.left() - rightMargin;
    const int roomDown = area.height() - smallestFace.top() - bottomMargin;

    // As wide as the texts on one line, up to the widest face; wider still only for a
    // word of the title that would not fit otherwise.
    const QFontMetrics titleMetrics(m_lblTitle->font());
    const QFontMetrics textMetrics(m_txtContent->font());
    const std::unique_ptr<QTextDocument> measure = copyToMeasure(*m_txtContent);
    const int textNatural = unwrappedWidth(*measure);
    int width =
        std::max({smallestFace.width(),
                  titleMetrics.horizontalAdvance(m_lblTitle->text()) + titleLeft + titleRight + 1,
                  textNatural + textLeft + textRight});
    width = std::min(width, widestFace);
    width = std::max(width, widest(titleMetrics, m_lblTitle->text(), QStringLiteral("\\s+")) +
                                titleLeft + titleRight + 1);
    width = std::min(width, roomAcross);

    const QPoint origin = smallestFace.topLeft();
    const int titleWidth = width - titleLeft - titleRight;
    const int titleHeight = m_lblTitle->heightForWidth(titleWidth);
    m_lblTitle->setGeometry(origin.x() + titleLeft, origin.y() + titleTop, titleWidth, titleHeight);

    const int textWidth = width - textLeft - textRight;
    const int textY = std::max(textTop, titleTop + titleHeight + textGap);
    measure->setTextWidth(textWidth);
    const int wanted = std::max(int(std::ceil(measure->size().height())), textMetrics.height());
    const int below = textBottom + (m_snooze->isVisibleTo(this) ? snoozeRow : 0);
    const int height = std::min(std::max(smallestFace.height(), textY + wanted + below), roomDown);
    m_txtContent->setGeometry(origin.x() + textLeft, origin.y() + textY, textWidth,
                              std::max(textMetrics.height(), height - textY - below));
    const QSize snoozeSize = m_snooze->sizeHint();
    m_snooze->setGeometry(origin.x() + width - textRight - snoozeSize.width(),
                          origin.y() + height - textBottom / 2 - snoozeSize.height(),
                          snoozeSize.width(), snoozeSize.height());

    m_face = QRect(origin, QSize(width, height));
    m_image2->setGeometry(QRect(origin + iconOffset, QSize(iconSide, iconSide)));
    m_image1->setGeometry(m_face.right() + 1 - closeFromRight, m_face.top() + closeTop, closeSide,
                          closeSide);

    setFixedSize(m_face.right() + 1 + rightMargin, m_face.bottom() + 1 + bottomMargin);
    setMask(roundedFace(m_face));
    // Flush with the available area's bottom right corner, clear of panels.
    move(area.x() + area.width() - this->width(), area.y() + area.height() - this->height());
}

void frmSplash::closeIfOpened(bool cellFound)
{
    if (cellFound)
        close();
}

void frmSplash::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    setHeld(true, m_menuOpen);
}

void frmSplash::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setHeld(false, m_menuOpen);
}

void frmSplash::setHeld(bool pointerOver, bool menuOpen)
{
    const bool wasHeld = m_pointerOver || m_menuOpen;
    m_pointerOver = pointerOver;
    m_menuOpen = menuOpen;
    if (wasHeld != (pointerOver || menuOpen))
        emit heldChanged(!wasHeld);
}

void frmSplash::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    emit closed();
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->text().isEmpty())
            return false;
        close();
        return true;
    case QEvent::MouseButtonPress:
        if (watched == this || watched == m_lblTitle || watched == m_txtContent->viewport()) {
            emit openRequested();
            return true;
        }
        // The icon is a picture on the face, not part of it: a press there opens nothing.
        return watched == m_image2;
    default: return false;
    }
}
