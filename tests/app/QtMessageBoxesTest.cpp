#include "app/QtMessageBoxes.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// What a box shows, read as a screen reader reads it, and then answered with its default.
struct Shown {
    QString title;
    QString text;
};

Shown showAndRead(const QString &text, const QString &title)
{
    Shown shown;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown.title = box->windowTitle();
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            shown.text = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
        box->done(QMessageBox::Ok);
    });
    QtMessageBoxes(QIcon()).show(text, title, MessageBoxes::Icon::Information,
                                 MessageBoxes::Buttons::Ok);
    return shown;
}

// A title is the user's own text: markup in it is shown as typed, never obeyed.
TEST(QtMessageBoxes, ShowTitlesAndTextsAsTyped)
{
    const QString texts[] = {
        QStringLiteral("Alert Tea <b>Bob's</b> has been set"),
        QStringLiteral("Alert <i>x</i> & <a href=\"y\">z</a> has been set"),
        QStringLiteral("Delete the 08:05 PM Dentist Alert?"),
    };
    for (const QString &text : texts) {
        const Shown shown = showAndRead(text, QStringLiteral("Alert Saved"));
        EXPECT_EQ(shown.title, QStringLiteral("Alert Saved"));
        EXPECT_EQ(shown.text, text);
    }
}

} // namespace
