#include "WindowPrint.h"

#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

namespace WindowPrint {

bool printImage(const QPixmap &image, QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    QRect target(QPoint(), image.size().scaled(page.size(), Qt::KeepAspectRatio));
    target.moveLeft(page.left() + (page.width() - target.width()) / 2);
    target.moveTop(page.top());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, image);
    return painter.end();
}

Outcome printWindow(QWidget *window, QPrinter &printer)
{
    // The image is taken first, so that it shows the window as it was when Print was
    // pressed, and a wide window is offered across a landscape page.
    const QPixmap image = window->grab();
    printer.setPageOrientation(image.width() > image.height() ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, window);
    if (dialog.exec() != QDialog::Accepted)
        return Outcome::Cancelled;
    return printImage(image, printer) ? Outcome::Printed : Outcome::Failed;
}

} // namespace WindowPrint
