/*
 * Drives the toolbar of the real month window that NovemberWindow sets up around 10 November 2026.
 * New opens the alert editor on the day of the last pressed cell, and Prev and Next move by month,
 * or by year after a Scroll choice. Now returns to today's month, and Mgr. and About open their
 * windows through the fake opener. Print writes a one-page PDF only when its dialog is accepted,
 * and shows a warning when the file cannot be written.
 */
#include "NovemberWindow.h"

#include "gui/monthview/Toolbar1.h"
#include "gui/monthview/ToolbarActions.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QSet>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {

using Window = WindowOpener::Window;

class Toolbar : public NovemberWindow
{
protected:
    void press(const QString &key)
    {
        QToolButton *button = window.toolbar()->button(key);
        // At x 8, left of the middle, the click lands on a button's face, so Scroll's arrow is
        // never hit.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    // The day the editor is opened on by New.
    QDate newAlertDay()
    {
        // Cleared so that only this press's opening is seen. No opening, or more than one, returns
        // an invalid date, which matches no real day.
        opener.editorOpenedOn.clear();
        press(QStringLiteral("New"));
        if (opener.editorOpenedOn.size() != 1)
            return {};
        // Every New is expected to open the editor with ModifyMode 0.
        EXPECT_EQ(opener.editorOpenedOn.first().ModifyMode, 0);
        return opener.editorOpenedOn.first().AlertDate;
    }
};

TEST_F(Toolbar, NewOffersTheDayTheLastPressedCellHoldsAfterPrevAndNext)
{
    EXPECT_EQ(newAlertDay(), QDate(2026, 11, 1)); // no cell pressed: the first day shown
    click(12, -1);
    EXPECT_EQ(newAlertDay(), QDate(2026, 11, 13));
    press(QStringLiteral("Next")); // December begins on a Tuesday, cell 2
    EXPECT_EQ(window.windowTitle(), QLatin1String("December 2026"));
    // The same cell 12 now holds 12 - 2 + 1 = 11 December, because December's first day sits in
    // cell 2.
    EXPECT_EQ(newAlertDay(), QDate(2026, 12, 11));
    click(30, -1);
    // Cell 30 in December holds 30 - 2 + 1 = 29.
    EXPECT_EQ(newAlertDay(), QDate(2026, 12, 29));
    // Cell 30 lies outside November: it keeps the day December gave it.
    press(QStringLiteral("Prev"));
    EXPECT_EQ(window.windowTitle(), QLatin1String("November 2026"));
    EXPECT_EQ(newAlertDay(), QDate(2026, 12, 29));
    // One opening for each of the five New presses, so cell presses, Prev and Next opened nothing.
    EXPECT_EQ(opener.opened.size(), 5);
}

TEST_F(Toolbar, ScrollByYearThenNowReturnsToToday)
{
    window.toolbar()->scrollEntry(QStringLiteral("By Year"))->trigger();
    // The chosen entry is mirrored in the window's selection state.
    EXPECT_EQ(window.selection().ScrollMode, 6);
    press(QStringLiteral("Next"));
    EXPECT_EQ(window.windowTitle(), QLatin1String("November 2027"));
    press(QStringLiteral("Scroll")); // the face alone does nothing
    window.toolbar()->scrollEntry(QStringLiteral("By Month"))->trigger();
    EXPECT_EQ(window.selection().ScrollMode, 5);
    press(QStringLiteral("Prev"));
    EXPECT_EQ(window.windowTitle(), QLatin1String("October 2027"));
    press(QStringLiteral("Now"));
    EXPECT_EQ(window.windowTitle(), QLatin1String("November 2026"));
    // Now also moves the shared anchor back to the clock's day, not just the title.
    EXPECT_EQ(state.DisplayedMonth.AnchorDate, QDate(2026, 11, 10));
}

TEST_F(Toolbar, MgrAndAboutOpenTheirWindows)
{
    press(QStringLiteral("Mgr."));
    press(QStringLiteral("About"));
    // Opened in press order, and no other window.
    EXPECT_EQ(opener.opened, (QList<Window>{Window::Manager, Window::About}));
}

// The page objects of a PDF file ("/Type /Page", not the "/Pages" tree).
int pageCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The lookahead skips /Pages, so only leaf page objects count. The result -1 means the file
    // could not be opened, unlike any real count. Latin-1 keeps every byte as one character.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(file.readAll()).count(page));
}

// The text of a PDF file as pdftotext reads it, in the order of the page's lines.
QString pdfText(const QString &path)
{
    QProcess reader;
    // -layout keeps each printed row on one text line, and "-" sends the text to standard output.
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // On failure the returned sentence holds none of the expected words, so the later checks fail
    // and print it.
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + reader.errorString();
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// Answers the print dialog once it is on the screen.
void answerPrintDialog(bool confirm)
{
    // The zero-delay timer runs once the following press has the modal dialog open. ASSERT_NE
    // inside the lambda returns only from the lambda.
    QTimer::singleShot(0, [confirm] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        confirm ? dialog->accept() : dialog->reject();
    });
}

TEST_F(Toolbar, PrintPutsTheWindowOnOnePageOnlyWhenTheDialogIsConfirmed)
{
    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("calendar.pdf"));
    // The path is captured by reference, so reassigning pdf later redirects the next print.
    window.toolbarActions().setPrinterSetup([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    });
    answerPrintDialog(false);
    press(QStringLiteral("Print"));
    // The dialog was rejected, so nothing was written.
    EXPECT_FALSE(QFile::exists(pdf));

    answerPrintDialog(true);
    press(QStringLiteral("Print"));
    EXPECT_EQ(pageCount(pdf), 1);
    // The page is read as text: the month and year, the days and their lines.
    const QString text = pdfText(pdf);
    for (const char *shown : {"November 2026", "Sunday", "Saturday", "09:30 Dentist",
                              "12:30 Lunch", "07:00 Weekly"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    // Day numbers are matched as whole words, so "1" is not found inside "10" or "12:30".
    static const QRegularExpression word(QStringLiteral("\\S+"));
    QSet<QString> words;
    for (const QRegularExpressionMatch &m : word.globalMatch(text))
        words.insert(m.captured());
    // Days from both ends of the month and from its middle, today among them.
    for (int day : {1, 2, 9, 10, 29, 30})
        EXPECT_TRUE(words.contains(QString::number(day))) << day;

    // A folder that was never created cannot hold the file, so the write fails.
    pdf = dir.filePath(QStringLiteral("missing/calendar.pdf"));
    boxes.fake.expect(QStringLiteral("Print Failed"));
    answerPrintDialog(true);
    press(QStringLiteral("Print"));
    ASSERT_EQ(boxes.fake.shown.size(), 1);
    EXPECT_EQ(
        boxes.fake.shown[0].text,
        QStringLiteral("The calendar was not printed: the file %1 could not be written.").arg(pdf));
    EXPECT_EQ(boxes.fake.shown[0].icon, MessageBoxes::Icon::Warning);
}

} // namespace
