/*
 * Tests that WindowPrint renders a window onto a PDF printer, both directly and through the print
 * dialog. The fixture prints a 788x585 label to a high-resolution printer that writes a PDF in a
 * temporary folder. answerDialog must be called before printWindow: its zero-delay timer fires
 * only once the dialog's own event loop runs, and then accepts or rejects that dialog. pageCount
 * then reads the written file to check how many pages came out.
 */
#include "gui/monthview/WindowPrint.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The number of page objects in a PDF file ("/Type /Page", not the "/Pages" tree).
int pageCount(const QString &path)
{
    QFile file(path);
    // Returns -1 for a file that cannot be read, so a missing PDF never passes as a count of 0.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(file.readAll());
    // The lookahead skips the page-tree node: "/Type /Pages" is not counted, while "/Type /Page"
    // and "/Type/Page" are each counted once.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(text.count(page));
}

class Printing : public ::testing::Test
{
protected:
    Printing()
    {
        window.resize(788, 585);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    }
    // Answers the print dialog as soon as it is on the screen.
    static void answerDialog(bool confirm)
    {
        // Delay 0 queues the lambda, so it runs inside the dialog's event loop, once the dialog is
        // the active modal widget.
        QTimer::singleShot(0, [confirm] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // A failed ASSERT here leaves only the lambda, so the dialog stays unanswered.
            ASSERT_NE(dialog, nullptr);
            if (confirm)
                dialog->accept();
            else
                dialog->reject();
        });
    }

    QTemporaryDir dir;
    // Members are initialised in declaration order, so dir must come first for this path to exist.
    QString pdf = dir.filePath(QStringLiteral("calendar.pdf"));
    QLabel window{QStringLiteral("December 2026")};
    QPrinter printer{QPrinter::HighResolution};
};

TEST_F(Printing, TheWindowFillsOnePageOfAPdf)
{
    ASSERT_TRUE(WindowPrint::printPage(window, printer));
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(pageCount(pdf), 1);
}

TEST_F(Printing, AnOutputThatCannotBeWrittenIsReported)
{
    // A folder under the temporary folder that was never created, so the PDF cannot be opened for
    // writing.
    printer.setOutputFileName(dir.filePath(QStringLiteral("missing/folder/calendar.pdf")));
    EXPECT_FALSE(WindowPrint::printPage(window, printer));
}

TEST_F(Printing, TheDialogPrintsOnlyWhenConfirmed)
{
    answerDialog(false);
    EXPECT_EQ(WindowPrint::printWindow(window, printer), WindowPrint::Outcome::Cancelled);
    // A cancelled dialog leaves no file at all.
    EXPECT_FALSE(QFile::exists(pdf));

    answerDialog(true);
    EXPECT_EQ(WindowPrint::printWindow(window, printer), WindowPrint::Outcome::Printed);
    EXPECT_EQ(pageCount(pdf), 1);
    // The 788x585 window is wider than it is high, so landscape is expected.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);

    // A window higher than wide is offered an upright page.
    window.resize(500, 700);
    answerDialog(true);
    EXPECT_EQ(WindowPrint::printWindow(window, printer), WindowPrint::Outcome::Printed);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

} // namespace
