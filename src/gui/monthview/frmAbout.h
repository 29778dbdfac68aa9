#pragma once

#include <QDialog>

class QLabel;
class QToolButton;

// The about window: the program's picture with its version, and one button that closes
// it. A fixed dialog without window buttons; Escape also closes it. Give it the calendar
// window as parent, so that it stays out of the task bar.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    // imagesDir: the folder of about.png and about-ok.png.
    explicit frmAbout(const QString &imagesDir, QWidget *parent = nullptr);

    QLabel *lblVersion() const { return m_lblVersion; }
    QToolButton *cmdOK() const { return m_cmdOK; }

private:
    QLabel *m_lblVersion = nullptr;
    QToolButton *m_cmdOK = nullptr;
};
