#include "WindowPrint.h"

#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

namespace WindowPrint {

namespace {

constexpr double captionPoints = 16;

} // namespace

bool printPage(QWidget &window, QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();

    QFont captionFont = window.font();
    captionFont.setPointSizeF(captionPoints);
    captionFont.setBold(true);
    painter.setFont(captionFont);
    const QFontMetrics caption(captionFont, &printer);
    const QRect captionBox(page.left(), page.top(), page.width(), caption.height() * 3 / 2);
    painter.drawText(captionBox, Qt::AlignHCenter | Qt::AlignTop, window.windowTitle());

    // Drawn straight onto a printer, a window is drawn as one picture of its pixels: its
    // drawing is recorded instead and played onto the page, so that every line and letter
    // is drawn anew at the printer's resolution, the letters as text.
    QPicture drawing;
    QPainter recorder(&drawing);
    window.render(&recorder, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
    recorder.end();

    const QSize room(page.width(), page.height() - captionBox.height());
    const QSize drawn = window.size().scaled(room, Qt::KeepAspectRatio);
    const double scale = double(drawn.width()) / window.width();
    painter.translate(page.left() + (page.width() - drawn.width()) / 2, captionBox.bottom() + 1);
    // A picture played onto a device of another resolution is scaled to it by itself.
    painter.scale(scale * drawing.logicalDpiX() / printer.logicalDpiX(),
                  scale * drawing.logicalDpiY() / printer.logicalDpiY());
    painter.drawPicture(0, 0, drawing);
    return painter.end();
}

Outcome printWindow(QWidget &window, QPrinter &printer)
{
    printer.setPageOrientation(window.width() > window.height() ? QPageLayout::Landscape
                                                                : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, &window);
    if (dialog.exec() != QDialog::Accepted)
        return Outcome::Cancelled;
    return printPage(window, printer) ? Outcome::Printed : Outcome::Failed;
}

} // namespace WindowPrint
