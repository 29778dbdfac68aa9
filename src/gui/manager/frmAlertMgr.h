#pragma once

#include "manager/AlertManagerModel.h"

#include <QDialog>
#include <QPixmap>
#include <array>
#include <functional>

class AlertListView;
class OptionButton;
class PictureButton;
class QGroupBox;
class QPlainTextEdit;
class WindowOpener;
struct SharedState;

// The alert manager: every one-time or every recurring alert in a list sorted by any of
// its columns, the text of the alert chosen, its Modify and Delete, and the Maintenance
// frame that clears expired alerts. AlertManagerModel does the work; the window shows it
// and hands it what the user does.
class frmAlertMgr : public QDialog
{
    Q_OBJECT
public:
    // The editor opens through the opener; populateTheCalendar refills the calendar
    // window's grid (when the window closes, and after a delete or a clean-up).
    // imagesDir: the folder of manager-back.png, delete.png, modify.png and
    // clear-expired.png.
    frmAlertMgr(SharedState &state, WindowOpener &opener, std::function<void()> populateTheCalendar,
                const QString &imagesDir, QWidget *parent = nullptr);

    AlertManagerModel &model() { return m_model; }
    AlertListView *ListView1() const { return m_ListView1; }
    OptionButton *OpAlertType(int index) const { return m_OpAlertType.at(size_t(index)); }
    OptionButton *OpCleanUpAlerts(int index) const { return m_OpCleanUpAlerts.at(size_t(index)); }
    PictureButton *imgDelete() const { return m_imgDelete; }
    PictureButton *imgModify() const { return m_imgModify; }
    PictureButton *cmdCleanup() const { return m_cmdCleanup; }
    QPlainTextEdit *txtContent() const { return m_txtContent; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QGroupBox *captionedFrame(const QString &caption, const QRect &placeTwips);
    OptionButton *option(const QString &caption, QGroupBox *frame, const QRect &placeTwips);
    void buildFrame1();
    void buildFrame3(const QString &imagesDir);
    void buildContent();
    void buildFrame2(const QString &imagesDir);
    void showAlertKind(int index);
    void showSortIndicator();
    void guarded(const std::function<void()> &step);

    SharedState &m_state;
    AlertManagerModel m_model;
    QPixmap m_background;
    AlertListView *m_ListView1;
    std::array<OptionButton *, 2> m_OpAlertType{};
    PictureButton *m_imgDelete = nullptr;
    PictureButton *m_imgModify = nullptr;
    QPlainTextEdit *m_txtContent = nullptr;
    PictureButton *m_cmdCleanup = nullptr;
    std::array<OptionButton *, 3> m_OpCleanUpAlerts{};
    bool m_activated = false;
    bool m_unloaded = false;
};
