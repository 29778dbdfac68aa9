#pragma once

#include <QFrame>

class QLabel;
class QPlainTextEdit;
class QToolButton;

// The frame that shows one alert over the month grid, beside its day: a grey card with a
// bubble holding the alert's time, title and text, and a close button.
class framShowAlert : public QFrame
{
    Q_OBJECT
public:
    explicit framShowAlert(QWidget *parent);

    // Fills the frame and moves it to a place in twips.
    void showAlert(bool multiAlert, const QString &content, QPoint placeTwips);
    // Parks the frame outside the window.
    void park();
    bool isParked() const;

    QString alertType() const;
    QString content() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_lblAlertType;
    QPlainTextEdit *m_txtContent;
    QToolButton *m_picture1;
};
