/*
 * Builds the alert manager dialog: the list view, the two kind options, the Delete and Modify
 * pictures, the read-only text panel and the Maintenance frame, each placed in twips converted by
 * px. What the user does goes to AlertManagerModel, mostly through guarded so that a failure is
 * shown in a message box. The model's signals come back to refill the list, select a row, set the
 * text and check a kind option. The model is activated on the first show and unloaded on the first
 * done, once each. The builders must run before the connects, which use m_txtContent and the
 * options they create.
 */
#include "frmAlertMgr.h"

#include "AlertListView.h"
#include "OptionButton.h"
#include "gui/common/CenterForm.h"
#include "gui/common/PictureButton.h"
#include "gui/common/Tahoma.h"
#include "gui/common/Twips.h"
#include "gui/common/WindowOpener.h"
#include "store/SharedState.h"
#include "store/UserActionFailure.h"

#include <QDir>
#include <QGroupBox>
#include <QPainter>
#include <QPlainTextEdit>

namespace {

const QColor darkBlue(0, 0, 128);
const QColor lightGrey(228, 228, 228);
const QColor lightBlue(214, 228, 250);
const QRect contentPlace(2835, 1980, 2760, 1185);
constexpr int panelMargin = 6; // the rounded panel around the text, in pixels

} // namespace

// The editor callback captures the opener by reference, so the opener must outlive the model it is
// handed to.
frmAlertMgr::frmAlertMgr(SharedState &state, WindowOpener &opener,
                         std::function<void()> populateTheCalendar, const QString &imagesDir,
                         QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state),
      m_model(
          state, [&opener](const AlertRecord &alert) { return opener.openEditor(alert); },
          std::move(populateTheCalendar)),
      m_background(QDir(imagesDir).filePath(QStringLiteral("manager-back.png"))),
      m_ListView1(new AlertListView(this))
{
    setWindowTitle(QStringLiteral("Alert Manager"));
    setFixedSize(px(8205), px(4215));
    setFont(tahoma(8.25));

    m_ListView1->setGeometry(px(QRect(540, 315, 7080, 1410)));
    m_ListView1->setAccessibleName(QStringLiteral("Alerts"));
    buildFrame1();
    buildFrame3(imagesDir);
    buildContent();
    buildFrame2(imagesDir);

    // The list is refilled first and then marked, since showList rebuilds the header the indicator
    // sits on.
    connect(&m_model, &AlertManagerModel::listFilled, this, [this] {
        m_ListView1->showList(m_model.columns(), m_model.rows());
        showSortIndicator();
    });
    // selectRow does not report the row it selects, so a selection made by the model never comes
    // back as a rowClick.
    connect(&m_model, &AlertManagerModel::selectionChanged, m_ListView1, &AlertListView::selectRow);
    connect(&m_model, &AlertManagerModel::txtContentChanged, m_txtContent,
            &QPlainTextEdit::setPlainText);
    connect(&m_model, &AlertManagerModel::opAlertTypeChanged, this, &frmAlertMgr::showAlertKind);
    connect(m_ListView1, &AlertListView::rowClicked, &m_model, &AlertManagerModel::rowClick);
    // A header click is guarded, and the indicator is redrawn afterwards whether the sort
    // succeeded or not.
    connect(m_ListView1, &AlertListView::columnClicked, this,
            [this](int column) {
                guarded([this, column] { m_model.columnClick(column); });
                // A column that sorts nothing, or a fill that failed, shows the order kept.
                showSortIndicator();
            });

    // Runs last, when the fixed size is already set, so the dialog is centred at its final size.
    CenterForm(this);
}

// A bold dark-blue caption on light grey; autoFillBackground makes the frame paint its grey over
// the background picture instead of letting it show through.
QGroupBox *frmAlertMgr::captionedFrame(const QString &caption, const QRect &placeTwips)
{
    auto *frame = new QGroupBox(caption, this);
    frame->setGeometry(px(placeTwips));
    frame->setFont(tahoma(8.25, true));
    QPalette colours = frame->palette();
    colours.setColor(QPalette::Window, lightGrey);
    colours.setColor(QPalette::WindowText, darkBlue);
    frame->setPalette(colours);
    frame->setAutoFillBackground(true);
    return frame;
}

// An option inside a captioned frame: black on the frame's grey, in the plain font.
OptionButton *frmAlertMgr::option(const QString &caption, QGroupBox *frame, const QRect &placeTwips)
{
    auto *option = new OptionButton(caption, frame);
    option->setFont(tahoma(8.25));
    QPalette colours = option->palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    option->setPalette(colours);
    option->setGeometry(px(placeTwips));
    return option;
}

// The kind of alert listed: a click on an option fills its list, and so does a choice with
// the keys (the arrow keys or Space), so that the list shown is always the one chosen.
void frmAlertMgr::buildFrame1()
{
    QGroupBox *frame =
        captionedFrame(QStringLiteral("Show Me All The "), QRect(315, 1890, 1680, 915));
    const char *const captions[] = {"One Time Alerts ", "Recurring Alerts "};
    // Option index stacks at 300 + 285 × index twips from the frame's top: One Time at 300,
    // Recurring at 585.
    for (int index = 0; index < 2; ++index) {
        OptionButton *option = this->option(QLatin1String(captions[index]), frame,
                                            QRect(120, 300 + 285 * index, 1500, 255));
        // toggled fires for a mouse or keyboard choice alike; only the button turned on acts, so
        // the one turned off does not ask for a second fill.
        connect(option, &QRadioButton::toggled, this, [this, index](bool on) {
            if (on)
                m_model.selectOpAlertType(index);
        });
        connect(option, &QAbstractButton::clicked, this,
                [this, index] { guarded([this, index] { m_model.opAlertTypeMouseUp(index); }); });
        // Stored by index so that showAlertKind and OpAlertType can find the option for a kind.
        m_OpAlertType[size_t(index)] = option;
    }
    // Checking an unchecked button emits toggled(true), so the model receives selectOpAlertType(0)
    // while the dialog is still being built.
    m_OpAlertType[0]->setChecked(true);
}

void frmAlertMgr::buildFrame3(const QString &imagesDir)
{
    auto *frame = new QFrame(this);
    frame->setGeometry(px(QRect(2025, 1890, 600, 1185)));
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    const QDir images(imagesDir);
    m_imgDelete =
        new PictureButton(images.filePath(QStringLiteral("delete.png")), QString(), frame);
    m_imgModify =
        new PictureButton(images.filePath(QStringLiteral("modify.png")), QString(), frame);
    // Two 480-twip square buttons at left 60, Delete at top 60 and Modify at top 630, inside a 600
    // × 1185 sunken frame.
    const struct {
        PictureButton *button;
        int topTwips;
        const char *name;
    } buttons[] = {{m_imgDelete, 60, "Delete"}, {m_imgModify, 630, "Modify"}};
    for (const auto &b : buttons) {
        b.button->setGeometry(px(QRect(60, b.topTwips, 480, 480)));
        b.button->setToolTip(QLatin1String(b.name));
        b.button->setAccessibleName(QLatin1String(b.name));
    }
    connect(m_imgModify, &PictureButton::clicked, this,
            [this] { guarded([this] { m_model.modifyAlert(); }); });
    connect(m_imgDelete, &PictureButton::clicked, this,
            [this] { guarded([this] { m_model.deleteAlert(); }); });
}

void frmAlertMgr::buildContent()
{
    m_txtContent = new QPlainTextEdit(this);
    m_txtContent->setGeometry(px(contentPlace));
    m_txtContent->setReadOnly(true);
    m_txtContent->setFrameShape(QFrame::NoFrame);
    m_txtContent->setFont(tahoma(8.25));
    m_txtContent->setAccessibleName(QStringLiteral("Alert text"));
    QPalette colours = m_txtContent->palette();
    colours.setColor(QPalette::Base, lightBlue);
    colours.setColor(QPalette::Text, Qt::black);
    m_txtContent->setPalette(colours);
}

// Maintenance: the kind to clear is set by a mouse release on its option only.
void frmAlertMgr::buildFrame2(const QString &imagesDir)
{
    // Only mouseReleased is connected for these options, so an option picked with the keyboard
    // shows as checked but leaves the model's clean-up kind as it was.
    QGroupBox *frame = captionedFrame(QStringLiteral("Maintenance"), QRect(5895, 1845, 1770, 1545));
    m_cmdCleanup = new PictureButton(QDir(imagesDir).filePath(QStringLiteral("clear-expired.png")),
                                     QStringLiteral("Clear Expired"), frame);
    m_cmdCleanup->setGeometry(px(QRect(225, 270, 1140, 285)));
    m_cmdCleanup->setFont(tahoma(8.25));
    m_cmdCleanup->setAccessibleName(QStringLiteral("Clear Expired"));
    connect(m_cmdCleanup, &PictureButton::clicked, this,
            [this] { guarded([this] { m_model.cleanUp().cmdCleanupClick(); }); });

    // index is the model's clean-up kind, not the display order: One Time Alerts is 2, Recurring
    // Alerts is 0, Both is 1, and m_OpCleanUpAlerts is filled by that index.
    const struct {
        int index;
        const char *caption;
        QRect place;
    } options[] = {{2, "One Time Alerts", QRect(135, 630, 1590, 240)},
                   {0, "Recurring Alerts", QRect(135, 855, 1590, 240)},
                   {1, "Both", QRect(135, 1080, 645, 240)}};
    for (const auto &o : options) {
        // The two long captions reach to the frame's edge, so that they show whole.
        OptionButton *option = this->option(QLatin1String(o.caption), frame, o.place);
        const int index = o.index;
        // Unlike the other actions, the release is passed to the model directly, outside guarded.
        connect(option, &OptionButton::mouseReleased, this,
                [this, index] { m_model.cleanUp().opCleanUpAlertsMouseUp(index); });
        m_OpCleanUpAlerts[size_t(index)] = option;
    }
    // Index 2 is One Time Alerts. No toggled handler is connected here, so this check sends
    // nothing to the model.
    m_OpCleanUpAlerts[2]->setChecked(true);
}

void frmAlertMgr::showSortIndicator()
{
    // Stays -1 when the model sorts by nothing, since an empty key is never compared, or by a key
    // no column has; if two columns shared the key, the last one would be marked.
    int column = -1;
    for (int i = 0; i < m_model.columns().size(); ++i)
        if (!m_model.SortColumn().isEmpty() && m_model.columns().at(i).key == m_model.SortColumn())
            column = i;
    m_ListView1->showSortIndicator(column, m_model.SortDescending());
}

void frmAlertMgr::showAlertKind(int index)
{
    // Both buttons are blocked: checking one unchecks the other, and without the blockers the
    // model's own change would come back as selectOpAlertType.
    const QSignalBlocker blockOne(m_OpAlertType[0]);
    const QSignalBlocker blockOther(m_OpAlertType[1]);
    m_OpAlertType[size_t(index)]->setChecked(true);
}

// Each action on the list is the user's own: one that fails is told at once, whatever the
// due-alert timer told before. The list stays as it was.
void frmAlertMgr::guarded(const std::function<void()> &step)
{
    // The step runs inside attemptUserAction, and a failure is reported with this text and title
    // through the shared message boxes.
    attemptUserAction(m_state.messageBoxes, QStringLiteral("The alert list was not filled"),
                      QStringLiteral("Alert List Not Filled"), step);
}

// The base class handles the show before the model fills the list, and m_activated keeps later
// shows, such as the one after the editor closes, from activating it again.
void frmAlertMgr::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The first showing fills the list; after the editor, Modify fills it itself.
    if (m_activated)
        return;
    m_activated = true;
    guarded([this] { m_model.Activate(); });
}

// m_unloaded makes Unload run on the first close only, even if done is called again, and it runs
// before the dialog actually closes.
void frmAlertMgr::done(int result)
{
    // The calendar gets its month's alerts back.
    if (!m_unloaded) {
        m_unloaded = true;
        guarded([this] { m_model.Unload(); });
    }
    QDialog::done(result);
}

// The background is drawn only if the picture loaded. The rounded light-blue panel extends 6 px
// beyond the text box on each side with a 10 px radius, and it matches the box's own base colour
// so the two look like one panel.
void frmAlertMgr::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_background.isNull())
        painter.drawPixmap(0, 0, m_background);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(lightBlue);
    painter.drawRoundedRect(
        px(contentPlace).adjusted(-panelMargin, -panelMargin, panelMargin, panelMargin), 10, 10);
}
