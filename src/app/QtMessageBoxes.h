#pragma once

#include "store/MessageBoxes.h"

#include <QIcon>

// Message boxes on the desktop: modal, with the program's texts, titles and icons.
class QtMessageBoxes final : public MessageBoxes
{
public:
    // windowIcon: the picture of each box's window, for the task bar.
    explicit QtMessageBoxes(const QIcon &windowIcon) : m_windowIcon(windowIcon) {}

    Answer show(const QString &text, const QString &title, Icon icon, Buttons buttons) override;

private:
    QIcon m_windowIcon;
};
