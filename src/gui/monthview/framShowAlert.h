#pragma once

#include <QFrame>

class PictureButton;
class QLabel;
class QPlainTextEdit;

// The frame that shows one alert over the month grid, beside its day: a grey card with a
// bubble holding the alert's time, title and text, a close button, and the buttons that
// delete and change the alert.
class framShowAlert : public QFrame
{
    Q_OBJECT
public:
    // imagesDir: the folder of frame-close.png, delete.png and modify.png.
    framShowAlert(const QString &imagesDir, QWidget *parent);

    // Fills the frame and moves it to a place in twips.
    void showAlert(bool multiAlert, const QString &content, QPoint placeTwips);
    // Parks the frame outside the window.
    void park();
    bool isParked() const;

    QString alertType() const;
    QString content() const;
    PictureButton *Picture1() const { return m_picture1; }
    PictureButton *imgDelete() const { return m_imgDelete; }
    PictureButton *imgModify() const { return m_imgModify; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_lblAlertType;
    QPlainTextEdit *m_txtContent;
    PictureButton *m_picture1;
    PictureButton *m_imgDelete;
    PictureButton *m_imgModify;
};
