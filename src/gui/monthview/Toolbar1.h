#pragma once

#include <QHash>
#include <QToolBar>

class QAction;
class QToolButton;

// The calendar window's toolbar: New, Mgr., Now, Scroll (a drop-down of By Month and By
// Year), Prev, Next, Print and About, each known by its key. It reports clicks; the window
// acts on them.
class Toolbar1 : public QToolBar
{
    Q_OBJECT
public:
    // imagesDir: the folder of the tb-*.png pictures. A picture that cannot be read leaves
    // its button without one.
    explicit Toolbar1(const QString &imagesDir, QWidget *parent = nullptr);

    // The button of a key ("New", "Mgr.", "Now", "Scroll", "Prev", "Next", "Print",
    // "About"); null for any other.
    QToolButton *button(const QString &key) const { return m_buttons.value(key); }
    // The Scroll drop-down's entry of a text ("By Month", "By Year"); null for any other.
    QAction *scrollEntry(const QString &text) const;

signals:
    // A button pressed, by its key; also "Scroll" when its face is pressed.
    void buttonClicked(const QString &key);
    // A Scroll entry chosen, by its text.
    void dropDownChosen(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *addButton(const QString &key, const QString &picture, const QString &hover,
                           bool withText);
    void chooseScrollEntry(QAction *chosen);

    QString m_imagesDir;
    QHash<QString, QToolButton *> m_buttons;
    QList<QAction *> m_scrollEntries;
};
