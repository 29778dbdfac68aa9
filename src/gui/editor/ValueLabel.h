#pragma once

#include <QFont>
#include <QLabel>
#include <QPixmap>

// A label that shows one of the editor's values: bold text in a single-line border over a
// backdrop picture stretched to its size; the picture shows through around the text. A
// value too wide for the label is set smaller until it fits, so that a long date or unit
// stays whole where the typeface is wider than the one the window was drawn for.
class ValueLabel : public QLabel
{
    Q_OBJECT
public:
    ValueLabel(const QPixmap &backdrop, const QFont &font, QWidget *parent);

    void setValue(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_backdrop;
    QFont m_font;
};
