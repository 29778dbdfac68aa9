#include "Toolbar1.h"

#include "gui/common/Twips.h"

#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>

namespace {

constexpr int heightTwips = 465;
constexpr int pictureSize = 24;

} // namespace

Toolbar1::Toolbar1(const QString &imagesDir, QWidget *parent)
    : QToolBar(parent), m_imagesDir(imagesDir)
{
    setObjectName(QStringLiteral("Toolbar1"));
    setAccessibleName(QStringLiteral("Toolbar"));
    setMovable(false);
    setFloatable(false);
    setFixedHeight(px(heightTwips));
    setIconSize(QSize(pictureSize, pictureSize));
    setContentsMargins(0, 0, 0, 0);

    // The buttons without a text say what they do when the pointer rests on them; the
    // others show their text beside the picture, on the one line the bar's height allows.
    addButton(QStringLiteral("New"), QStringLiteral("tb-new.png"), QStringLiteral("New Alert"),
              false);
    addButton(QStringLiteral("Mgr."), QStringLiteral("tb-mgr.png"), QStringLiteral("Alert Manager"),
              false);
    addButton(QStringLiteral("Now"), QStringLiteral("tb-home.png"), QStringLiteral("Current Month"),
              false);
    QToolButton *scroll =
        addButton(QStringLiteral("Scroll"), QStringLiteral("tb-scroll.png"), QString(), true);
    addButton(QStringLiteral("Prev"), QStringLiteral("tb-prev.png"), QString(), true);
    addButton(QStringLiteral("Next"), QStringLiteral("tb-next.png"), QString(), true);
    addButton(QStringLiteral("Print"), QStringLiteral("tb-print.png"), QString(), true);
    addButton(QStringLiteral("About"), QStringLiteral("tb-logo.png"), QString(), true);

    // The face of Scroll is a button of its own; only its arrow opens the entries.
    auto *entries = new QMenu(scroll);
    entries->setAccessibleName(QStringLiteral("Scroll"));
    for (const QString &text : {QStringLiteral("By Month"), QStringLiteral("By Year")}) {
        QAction *entry = entries->addAction(text);
        connect(entry, &QAction::triggered, this, [this, entry] { chooseScrollEntry(entry); });
        m_scrollEntries.append(entry);
    }
    scroll->setMenu(entries);
    scroll->setPopupMode(QToolButton::MenuButtonPopup);
    scroll->installEventFilter(this);
}

// From the keyboard the entries open as a drop-down list's do: Down, Alt+Down or F4.
bool Toolbar1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Down &&
             (modifiers == Qt::NoModifier || modifiers == Qt::AltModifier)) ||
            (key->key() == Qt::Key_F4 && modifiers == Qt::NoModifier)) {
            static_cast<QToolButton *>(watched)->showMenu();
            return true;
        }
    }
    return QToolBar::eventFilter(watched, event);
}

QToolButton *Toolbar1::addButton(const QString &key, const QString &picture, const QString &hover,
                                 bool withText)
{
    auto *button = new QToolButton(this);
    button->setObjectName(key);
    button->setAccessibleName(key);
    button->setAutoRaise(true);
    // A missing or unreadable file gives a null picture: the button stays, without one.
    button->setIcon(QPixmap(QDir(m_imagesDir).filePath(picture)));
    if (withText) {
        button->setText(key);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    } else {
        button->setToolTip(hover);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    connect(button, &QToolButton::clicked, this, [this, key] { emit buttonClicked(key); });
    addWidget(button);
    m_buttons.insert(key, button);
    return button;
}

QAction *Toolbar1::scrollEntry(const QString &text) const
{
    for (QAction *entry : m_scrollEntries)
        if (entry->text() == text)
            return entry;
    return nullptr;
}

// The drop-down offers the mode not in force: the entry just chosen goes grey.
void Toolbar1::chooseScrollEntry(QAction *chosen)
{
    for (QAction *entry : m_scrollEntries)
        entry->setEnabled(entry != chosen);
    emit dropDownChosen(chosen->text());
}
