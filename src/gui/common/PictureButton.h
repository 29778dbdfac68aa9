#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A picture that works as a button: while pressed it shows a single-line border (its
// pressed look), and it acts when released over it, or from the keyboard or a screen
// reader as any button does. A caption, when it has one, is drawn over the picture.
class PictureButton : public QAbstractButton
{
    Q_OBJECT
public:
    // A picture that cannot be read leaves the button plain, with its caption if any.
    PictureButton(const QString &picturePath, const QString &caption, QWidget *parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};
