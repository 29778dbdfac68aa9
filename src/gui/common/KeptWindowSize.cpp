#include "KeptWindowSize.h"

#include "store/AlertDb.h"
#include "store/SharedState.h"
#include "store/UserActionFailure.h"

#include <QEvent>
#include <QRegularExpression>
#include <QWidget>
#include <utility>

namespace {

// How long a size must rest before it is written.
constexpr int restMs = 1000;
// Larger than any screen: a size past it is not a window's.
constexpr int largestSide = 100000;

} // namespace

KeptWindowSize::KeptWindowSize(QWidget &window, SharedState &state, const QString &settingName)
    : QObject(&window), m_window(window), m_state(state), m_name(settingName)
{
    m_rest.setSingleShot(true);
    m_rest.setInterval(restMs);
    connect(&m_rest, &QTimer::timeout, this, &KeptWindowSize::keepNow);
    window.installEventFilter(this);
}

QString KeptWindowSize::text(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QSize KeptWindowSize::read(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,6})x([0-9]{1,6})$"));
    const QRegularExpressionMatch m = form.match(text);
    const QSize size = m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
    return size.isValid() && !size.isEmpty() && size.width() <= largestSide &&
                   size.height() <= largestSide
               ? size
               : QSize();
}

QSize KeptWindowSize::size(QSize fallback) const
{
    try {
        const QSize kept = read(m_state.db.setting(m_name));
        return kept.isValid() ? kept : fallback;
    } catch (const StoreError &) {
        // A store that cannot be read is told by the month's fill, which follows; the
        // window opens at its first size meanwhile.
        return fallback;
    }
}

bool KeptWindowSize::eventFilter(QObject *watched, QEvent *event)
{
    // Only a size the window has on the screen in its normal state is the user's.
    if (watched == &m_window && event->type() == QEvent::Resize && m_window.isVisible() &&
        !(m_window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized |
                                    Qt::WindowFullScreen))) {
        m_waiting = true;
        m_rest.start();
    }
    return QObject::eventFilter(watched, event);
}

void KeptWindowSize::keepNow()
{
    if (!std::exchange(m_waiting, false))
        return;
    m_rest.stop();
    const QString size = text(m_window.size());
    attemptUserAction(m_state.messageBoxes, QStringLiteral("The window's size was not kept"),
                      QStringLiteral("Size Not Kept"),
                      [&] { m_state.db.setSetting(m_name, size); });
}
