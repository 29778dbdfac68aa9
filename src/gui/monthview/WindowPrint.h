#pragma once

class QPrinter;
class QWidget;

// Printing the calendar window as it looks on the screen.
namespace WindowPrint {

// Prints the window on one page of the printer: its caption (the month and year) across
// the top, and below it the window drawn by the printer at its own resolution, its texts
// as text, as large as the page allows with its proportions kept and centred across.
// False when the printer cannot start (an output file that cannot be written, for
// instance).
bool printPage(QWidget &window, QPrinter &printer);

enum class Outcome { Printed, Cancelled, Failed };

// Opens the system's print dialog over the window (its "Print to file" makes a PDF),
// offering a landscape page for a window wider than high, and prints the window when the
// dialog is confirmed. A cancelled dialog prints nothing; Failed means the chosen printer
// could not start.
Outcome printWindow(QWidget &window, QPrinter &printer);

} // namespace WindowPrint
