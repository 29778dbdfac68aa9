#pragma once

#include <QAbstractButton>

// A caption that acts on the mouse's press and its release, as the run-mode switch does:
// its text, centred and wrapped between words, over whatever lies below. It keeps the
// mouse from the press to the release wherever the pointer goes.
class PressLabel : public QAbstractButton
{
    Q_OBJECT
public:
    explicit PressLabel(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &) const override { return true; }
};
