#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A picture the mouse presses: an arrow of the editor's spinners, or a calendar picture.
// From its press to its release it keeps the mouse, wherever the pointer goes, so that
// every press has its release. It shows a single-line border while its window says so.
class PictureControl : public QAbstractButton
{
    Q_OBJECT
public:
    PictureControl(const QPixmap &picture, QWidget *parent);

    void setBorderShown(bool shown);
    bool borderShown() const { return m_border; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &) const override { return true; }

private:
    QPixmap m_picture;
    bool m_border = false;
};
