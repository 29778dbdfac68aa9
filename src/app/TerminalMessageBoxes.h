#pragma once

#include "store/MessageBoxes.h"

#include <QTextStream>

// Message boxes for the terminal commands: each box becomes one line on the error
// stream; a question is answered No, since nobody is there to answer it.
class TerminalMessageBoxes final : public MessageBoxes
{
public:
    explicit TerminalMessageBoxes(QTextStream &err) : m_err(err) {}
    Answer show(const QString &text, const QString &title, Icon icon, Buttons buttons) override;

private:
    QTextStream &m_err;
};
