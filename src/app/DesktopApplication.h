#pragma once

#include <QApplication>

class MessageBoxes;

// The desktop application object. A store that fails while the program runs (its file
// removed or made read-only under it) is reported in a box and the program goes on,
// instead of ending in the middle of whatever event met the failure.
class DesktopApplication : public QApplication
{
public:
    DesktopApplication(int &argc, char **argv);
    void setMessageBoxes(MessageBoxes *boxes) { m_boxes = boxes; }
    bool notify(QObject *receiver, QEvent *event) override;

private:
    MessageBoxes *m_boxes = nullptr;
};
