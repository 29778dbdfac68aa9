#pragma once

#include <QRadioButton>

// An option button that tells a mouse release on it from a choice made with the keyboard:
// some of the manager's options act on the mouse only.
class OptionButton : public QRadioButton
{
    Q_OBJECT
public:
    OptionButton(const QString &caption, QWidget *parent);

signals:
    // The left button was released over the option (it is then selected).
    void mouseReleased();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
