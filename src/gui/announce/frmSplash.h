#pragma once

#include <QWidget>

class QLabel;
class QTextEdit;
class QToolButton;

// The small pop-up that announces an alert where no tray can show a balloon: a rounded
// face near the bottom right corner of the screen, above the other windows, with the
// alert's title and text, shown as typed (never as markup).
//
// The face is laid out to its texts: the title wraps between the icon and the close
// button, the text wraps below; both grow the face, wider to a limit and then taller, so
// that nothing is cut, and the window stays within the screen's available area. A text
// taller than that area scrolls.
//
// A press on the face, the title or the text asks the owner to open the alert
// (openRequested); the owner answers with closeIfOpened. Any key that types a character
// and the close button close it; time never does. It deletes itself when closed.
class frmSplash : public QWidget
{
    Q_OBJECT

public:
    // The face at its smallest, and the widest it grows before its texts wrap.
    static constexpr QRect smallestFace{5, 50, 195, 75};
    static constexpr int widestFace = 360;

    explicit frmSplash(QWidget *parent = nullptr);

    // Showing the pop-up again while it is open only changes these (and the size they need).
    // A snoozable alert gets a Snooze button below its text, which offers every choice.
    void setAlert(const QString &sTitle, const QString &sMessage, bool snoozable = false);

    // The rounded rectangle that is drawn and takes the mouse, in the window's pixels.
    QRect face() const { return m_face; }

public slots:
    // The owner's answer to openRequested: the pop-up closes once the alert was found and
    // opened, and stays otherwise.
    void closeIfOpened(bool cellFound);

signals:
    void openRequested();
    // The user put the alert off by snoozeChoices()[index].
    void snoozeChosen(int index);
    void closed();
    // The user is at the pop-up (the pointer over it, or its Snooze menu open), or has
    // left it: what it shows must not change under them meanwhile.
    void heldChanged(bool held);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void layOut();
    void setHeld(bool pointerOver, bool menuOpen);

    QLabel *m_lblTitle;
    QTextEdit *m_txtContent;
    QLabel *m_image2;
    QToolButton *m_image1;
    QToolButton *m_snooze;
    QRect m_face = smallestFace;
    bool m_pointerOver = false;
    bool m_menuOpen = false;
};
