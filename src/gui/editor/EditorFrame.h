#pragma once

#include <QGroupBox>

// A frame that holds a group of the editor's controls: an etched line round it and, when
// it has a caption, the caption set into its top line in its own font and colour, which
// the controls inside do not take over. It paints no background: the window's picture
// shows through.
class EditorFrame : public QGroupBox
{
    Q_OBJECT
public:
    explicit EditorFrame(QWidget *parent, const QString &caption = QString(),
                         const QFont &captionFont = QFont(),
                         const QColor &captionColour = QColor());

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont m_captionFont;
    QColor m_captionColour;
};
