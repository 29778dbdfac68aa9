#include "frmMonthView.h"

#include "AlertFramePlacement.h"
#include "DayList.h"
#include "MonthGridLayout.h"
#include "calendar/DayCellItem.h"
#include "framShowAlert.h"
#include "gui/common/CenterForm.h"
#include "gui/common/Tahoma.h"
#include "gui/common/Twips.h"
#include "gui/tray/frmSplash.h"
#include "notify/DueAlertTimer.h"
#include "notify/frmSysTray.h"
#include "store/Clock.h"
#include "store/DateText.h"
#include "store/MessageBoxes.h"
#include "store/SharedState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcAnnounce, "chimewell.announce", QtWarningMsg)

namespace {

// The window is sized to hold the whole grid, its sixth row included.
constexpr int clientWidthTwips = 11820;
constexpr int clientHeightTwips = 8775;
constexpr qint32 informationIcon = 1;
constexpr qint32 balloonTimeoutMs = 300000;

} // namespace

frmMonthView::frmMonthView(SharedState &state, TrayService &trayService, quint32 programIcon,
                           std::function<bool()> trayAvailable, QWidget *parent)
    : QWidget(parent), m_state(state), m_trayService(trayService), m_programIcon(programIcon),
      m_trayAvailable(std::move(trayAvailable)), m_calendar(state)
{
    setWindowTitle(QStringLiteral("Calendar"));
    setFixedSize(px(clientWidthTwips), px(clientHeightTwips));
    buildHeader();
    buildGrid();
    m_framShowAlert = new framShowAlert(this);
    m_framShowAlert->move(px(alertFrameParkedLeft), px(3870));

    m_timer = std::make_unique<DueAlertTimer>(m_state);
    connect(m_timer.get(), &DueAlertTimer::dayChanged, &m_calendar, &MonthCalendar::GoToNow);
    connect(m_timer.get(), &DueAlertTimer::announce, this, &frmMonthView::announce);
    connect(&m_calendar, &MonthCalendar::populated, this, &frmMonthView::paintMonth);
}

frmMonthView::~frmMonthView() = default;

void frmMonthView::buildHeader()
{
    static const char *const names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    static const QColor backgrounds[] = {{128, 128, 255}, {255, 128, 255}, {0, 192, 0},
                                         {192, 192, 255}, {0, 0, 255},     {0, 192, 192},
                                         {255, 192, 192}};
    for (int column = 0; column < 7; ++column) {
        auto *label = new QLabel(QString::fromLatin1(names[column]), this);
        label->setGeometry(px(MonthGridLayout::dayName(column)));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(tahoma(11.25, true));
        QPalette colours = label->palette();
        colours.setColor(QPalette::Window, backgrounds[column]);
        colours.setColor(QPalette::WindowText, palette().color(QPalette::Light));
        label->setPalette(colours);
        label->setAutoFillBackground(true);
    }
}

void frmMonthView::buildGrid()
{
    for (int i = 0; i < MonthModel::cellCount; ++i) {
        auto *label = new QLabel(this);
        label->setGeometry(px(MonthGridLayout::dateLabel(i)));
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        m_lblDate[size_t(i)] = label;
    }
    // The lists lie over the labels, whose bottoms reach into the row above.
    for (int i = 0; i < MonthModel::cellCount; ++i) {
        auto *list = new DayList(this);
        list->setGeometry(px(MonthGridLayout::listBox(i)));
        list->setEnabled(false);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setAutoFillBackground(true);
        connect(list, &DayList::pressed, this,
                [this, i](Qt::MouseButton b) { onDayPressed(i, b); });
        connect(list, &DayList::released, this,
                [this, i](Qt::MouseButton b) { onDayReleased(i, b); });
        m_lstDay[size_t(i)] = list;
    }
}

void frmMonthView::load()
{
    const QDate today = m_state.clock.today();
    CenterForm(this);
    m_state.CurrentAlert.AlertDate = today;
    setWindowTitle(MonthCalendar::caption(today.month(), today.year()));
    ScrollMode = 5;
    m_state.DisplayedMonth.setFrom(today);
    m_calendar.holidays().LoadHolidays(qint16(m_state.DisplayedMonth.Year));
    m_calendar.holidays().ResolveHolidays(qint16(m_state.DisplayedMonth.Month));

    m_frmSysTray = std::make_unique<frmSysTray>(m_trayService, m_programIcon);
    m_frmSysTray->setPopupFallback(
        [this](const QString &title, const QString &message) { showPopup(title, message); });
    m_frmSysTray->AddMenuItem(QStringLiteral("&Show Calendar"), QStringLiteral("ShowCalendar"),
                              true);
    m_frmSysTray->AddMenuItem(QStringLiteral("-"), QString());
    m_frmSysTray->AddMenuItem(QStringLiteral("&Exit"), QStringLiteral("Exit"));
    connect(m_frmSysTray.get(), &frmSysTray::SysTrayMouseDown, this,
            &frmMonthView::SysTrayMouseDown);
    connect(m_frmSysTray.get(), &frmSysTray::SysTrayDoubleClick, this,
            &frmMonthView::SysTrayDoubleClick);
    connect(m_frmSysTray.get(), &frmSysTray::MenuClick, this, &frmMonthView::MenuClick);
    connect(m_frmSysTray.get(), &frmSysTray::BalloonClicked, this, &frmMonthView::BalloonClicked);

    m_frmSysTray->setToolTip(QStringLiteral("You Have 0 Alerts Today"));
    m_frmSysTray->setIconHandle(m_programIcon);
    announce(QStringLiteral("Click Here to See This Month's Calendar"),
             QStringLiteral("Chimewell is Now Activated"));
    m_calendar.PopulateTheCalendar();
}

void frmMonthView::paintMonth()
{
    const MonthModel &model = m_calendar.model();
    setWindowTitle(model.caption);
    const auto colour = [this](const CellColour &c) {
        switch (c.role) {
        case CellColour::WindowBackground: return palette().color(QPalette::Window);
        case CellColour::ButtonFace: return palette().color(QPalette::Button);
        case CellColour::WindowText: return palette().color(QPalette::WindowText);
        case CellColour::Rgb: break;
        }
        return QColor(c.red, c.green, c.blue);
    };
    for (int i = 0; i < MonthModel::cellCount; ++i) {
        const DayCellModel &cell = model.cells[size_t(i)];
        QLabel *label = m_lblDate[size_t(i)];
        label->setText(cell.caption);
        label->setToolTip(cell.hover);
        label->setFont(tahoma(cell.fontPointSize, true));
        QPalette labelColours = label->palette();
        labelColours.setColor(QPalette::Window, colour(cell.labelBackground));
        labelColours.setColor(QPalette::WindowText, colour(cell.labelText));
        label->setPalette(labelColours);

        DayList *list = m_lstDay[size_t(i)];
        list->clear();
        list->addItems(cell.lines);
        list->setEnabled(cell.enabled);
        QPalette listColours = list->palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            listColours.setColor(group, QPalette::Base, colour(cell.listBackground));
        list->setPalette(listColours);
    }
    if (m_frmSysTray)
        m_frmSysTray->setToolTip(model.tooltip);
}

void frmMonthView::announce(const QString &content, const QString &title)
{
    qCInfo(lcAnnounce).noquote() << "balloon:" << title << "|" << content;
    // Without a notification area a balloon has nowhere to appear: the pop-up stands in.
    if (m_trayAvailable())
        m_frmSysTray->ShowBalloonTip(content, title, informationIcon, balloonTimeoutMs);
    else
        showPopup(title, content);
}

void frmMonthView::showPopup(const QString &title, const QString &message)
{
    qCInfo(lcAnnounce).noquote() << "popup:" << title << "|" << message;
    if (!m_splash) {
        m_splash = new frmSplash;
        connect(m_splash, &frmSplash::openRequested, this,
                [this] { m_splash->closeIfOpened(openAnnouncedAlert()); });
    }
    m_splash->setAlert(title, message);
    m_splash->show();
}

void frmMonthView::ShowAlert()
{
    const AlertRecord &alert = m_state.CurrentAlert;
    m_framShowAlert->showAlert(
        alert.MultiAlert,
        alert.AlertTime + QStringLiteral(": ") + alert.AlertTitle + QLatin1Char('\n') +
            alert.AlertContent,
        alertFramePlace(ClickedDay, MonthGridLayout::alertFrameBounds(ClickedDay)));
}

bool frmMonthView::openAnnouncedAlert()
{
    const MonthModel &model = m_calendar.model();
    for (int i = 0; i < MonthModel::cellCount; ++i) {
        const DayCellModel &cell = model.cells[size_t(i)];
        if (!cell.enabled || DateText::readDate(cell.tag) != m_state.CurrentAlert.AlertDate)
            continue;
        ClickedDay = i;
        showNormal();
        raise();
        activateWindow();
        if (!m_state.CurrentAlert.AlertTitle.isEmpty())
            ShowAlert();
        qCInfo(lcAnnounce).noquote() << "opened:" << m_state.CurrentAlert.AlertTitle;
        return true;
    }
    return false;
}

void frmMonthView::onDayPressed(int index, Qt::MouseButton)
{
    if (ClickedDay != 0 && ClickedDay != index && !lstDay(ClickedDay)->selectedText().isEmpty())
        lstDay(ClickedDay)->clearSelection();
    ClickedDay = index;
    const QString text = lstDay(index)->selectedText();
    if (!text.isEmpty())
        loadDayCellItem(m_state, m_calendar.model().cells[size_t(index)].tag, text);
}

void frmMonthView::onDayReleased(int, Qt::MouseButton button)
{
    if (button == Qt::LeftButton && !lstDay(ClickedDay)->selectedText().isEmpty())
        ShowAlert();
}

void frmMonthView::showCalendar()
{
    m_calendar.GoToNow();
    showNormal();
    raise();
    activateWindow();
}

void frmMonthView::SysTrayMouseDown(int eButton)
{
    if (eButton == frmSysTray::RightButton)
        m_frmSysTray->ShowMenu();
}

void frmMonthView::SysTrayDoubleClick(int)
{
    // Not while the window or one of its dialogs is on the screen.
    if (isVisible() || QApplication::activeModalWidget())
        return;
    showCalendar();
}

void frmMonthView::MenuClick(int, const QString &sKey)
{
    if (sKey == QLatin1String("ShowCalendar"))
        showCalendar();
    else if (sKey == QLatin1String("Exit") && askToExit())
        exitProgram();
}

void frmMonthView::BalloonClicked()
{
    openAnnouncedAlert();
}

bool frmMonthView::askToExit()
{
    return m_state.messageBoxes.show(QStringLiteral("Your Alerts Will Not Display, Are you sure?"),
                                     QStringLiteral("Exit Chimewell?"),
                                     MessageBoxes::Icon::Question,
                                     MessageBoxes::Buttons::YesNo) == MessageBoxes::Answer::Yes;
}

void frmMonthView::exitProgram()
{
    m_frmSysTray->RemoveSystraIcon();
    QCoreApplication::exit(0);
}

void frmMonthView::allowSessionEnd()
{
    m_sessionEnding = true;
}

void frmMonthView::closeEvent(QCloseEvent *event)
{
    if (m_sessionEnding || !m_timer->isActive()) {
        event->accept();
        return;
    }
    event->ignore();
    if (m_trayAvailable())
        hide();
    else if (askToExit())
        exitProgram();
}

void frmMonthView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_timer->start();
    // Minimized, the window leaves the task bar; the tray brings it back. Without a tray
    // it stays in the task bar, the only way back to it.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_trayAvailable())
        QTimer::singleShot(0, this, &QWidget::hide);
}
