#pragma once

#include "store/MessageBoxes.h"

// Message boxes on the desktop: modal, with the program's texts, titles and icons.
class QtMessageBoxes final : public MessageBoxes
{
public:
    Answer show(const QString &text, const QString &title, Icon icon, Buttons buttons) override;
};
