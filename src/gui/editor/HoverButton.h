#pragma once

#include <QDir>
#include <QPixmap>
#include <QPushButton>

// A button that shows a picture, and another one while the pointer moves over it. Each
// look has a tag: a move reads a picture file only when the look changes, and a press
// always reads the normal picture again. A file that cannot be read keeps the picture
// shown; without any picture the button shows its caption.
class HoverButton : public QPushButton
{
    Q_OBJECT
public:
    struct Look {
        QString tag;
        QString file; // in the pictures' folder
    };

    // Shows the normal picture, its tag still empty.
    HoverButton(const QString &caption, const QString &imagesDir, Look normal, Look hover,
                QWidget *parent);

    // The window's own moves: back to the normal look, unless it is shown already.
    void showNormalLook() { setLook(m_normal, false); }

    const QString &tag() const { return m_tag; }
    const QPixmap &picture() const { return m_picture; }

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setLook(const Look &look, bool always);

    QDir m_images;
    Look m_normal;
    Look m_hover;
    QString m_tag;
    QPixmap m_picture;
};
