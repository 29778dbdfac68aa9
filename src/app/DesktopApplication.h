#pragma once

#include <QApplication>

class MessageBoxes;

// The desktop application object, with the last backstop against an exception that a
// handler let escape.
class DesktopApplication : public QApplication
{
public:
    DesktopApplication(int &argc, char **argv);
    void setMessageBoxes(MessageBoxes *boxes) { m_boxes = boxes; }
    bool notify(QObject *receiver, QEvent *event) override;

private:
    MessageBoxes *m_boxes = nullptr;
};
