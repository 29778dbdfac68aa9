/*
 * Warning and Critical boxes print as a warning and the others as a note; a YesNo question gets No
 * and an Ok box gets Ok.
 */
#include "TerminalMessageBoxes.h"

MessageBoxes::Answer TerminalMessageBoxes::show(const QString &text, const QString &title,
                                                Icon icon, Buttons buttons)
{
    const char *kind = icon == Icon::Warning || icon == Icon::Critical ? "warning" : "note";
    m_err << "chimewell: " << kind << ": " << title << ": " << text << Qt::endl;
    return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
}
