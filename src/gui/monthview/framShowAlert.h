#pragma once

#include "store/AlertRecord.h"

#include <QFrame>

class PictureButton;
class QLabel;
class QPlainTextEdit;
class QToolButton;

// The frame that shows one alert over the month grid, beside its day: a grey card with a
// bubble holding the alert's time, title and text, a close button, the buttons that
// delete and change the alert, and Snooze, which offers every choice of putting it off.
class framShowAlert : public QFrame
{
    Q_OBJECT
public:
    // imagesDir: the folder of frame-close.png, delete.png and modify.png.
    framShowAlert(const QString &imagesDir, QWidget *parent);

    // Shows the alert (its time, title and text), moves the frame to a place in twips and
    // gives it the focus, so that the keys and a screen reader go on in it. Its Delete and
    // Modify act on this alert until another one is shown.
    void showAlert(const AlertRecord &alert, QPoint placeTwips);
    const AlertRecord &alert() const { return m_alert; }
    // Parks the frame outside the window, hidden, out of the keyboard's way. Escape in the
    // frame parks it too.
    void park();
    bool isParked() const;

    QString alertType() const;
    QString content() const;
    PictureButton *Picture1() const { return m_picture1; }
    PictureButton *imgDelete() const { return m_imgDelete; }
    PictureButton *imgModify() const { return m_imgModify; }
    QToolButton *cmdSnooze() const { return m_snooze; }

signals:
    // Parked while the focus was in it: the focus goes back where the alert was chosen.
    void focusReturned();
    // The user put the alert shown off by snoozeChoices()[index].
    void snoozeChosen(const AlertRecord &alert, int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    AlertRecord m_alert;
    QLabel *m_lblAlertType;
    QPlainTextEdit *m_txtContent;
    PictureButton *m_picture1;
    PictureButton *m_imgDelete;
    PictureButton *m_imgModify;
    QToolButton *m_snooze;
};
