#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

// The small pop-up that announces an alert where the tray has no balloon tips: a rounded
// face near the bottom right corner of the screen with the alert's title and text.
//
// A press on the face, the title or the text asks the owner to open the alert
// (openRequested); the owner answers with closeIfOpened. Any key that types a character
// and the close button close it; time never does. It deletes itself when closed.
class frmSplash : public QWidget
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget *parent = nullptr);

    // Showing the pop-up again while it is open only changes these.
    void setAlert(const QString &sTitle, const QString &sMessage);

public slots:
    // The owner's answer to openRequested: the pop-up closes once the alert was found and
    // opened, and stays otherwise.
    void closeIfOpened(bool cellFound);

signals:
    void openRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_lblTitle;
    QLineEdit *m_txtContent;
    QLabel *m_image2;
    QToolButton *m_image1;
};
