#pragma once

class QPixmap;
class QPrinter;
class QWidget;

// Printing the calendar window as it looks on the screen.
namespace WindowPrint {

// Prints the image on one page of the printer, as large as the page allows with its
// proportions kept, centred across the top. False when the printer cannot start (an
// output file that cannot be written, for instance).
bool printImage(const QPixmap &image, QPrinter &printer);

enum class Outcome { Printed, Cancelled, Failed };

// Takes the window's image, opens the system's print dialog over the window (its
// "Print to file" makes a PDF) and prints the image when the dialog is confirmed.
// A cancelled dialog prints nothing; Failed means the chosen printer could not start.
Outcome printWindow(QWidget *window, QPrinter &printer);

} // namespace WindowPrint
