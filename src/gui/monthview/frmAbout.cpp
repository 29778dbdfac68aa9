/*
 * Builds the about dialog: a picture scaled over the whole fixed-size window, a version label over
 * it in dark blue, and an OK button showing only its picture, which accepts the dialog. CenterForm
 * is called last, once the size is fixed.
 */
#include "frmAbout.h"

#include "gui/common/CenterForm.h"
#include "gui/common/Twips.h"

#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

namespace {

const QColor darkBlue(0, 0, 128);
// The OK picture sits on the plain band at the foot of the window's picture.
const QRect okPlace(162, 358, 80, 28);

} // namespace

frmAbout::frmAbout(const QString &imagesDir, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    const QDir images(imagesDir);
    setWindowTitle(QStringLiteral("About Chimewell"));
    // The picture label takes rect() from this size, so the size must be fixed first.
    setFixedSize(px(6075), px(6210));

    auto *face = new QLabel(this);
    face->setGeometry(rect());
    face->setPixmap(QPixmap(images.filePath(QStringLiteral("about.png"))));
    face->setScaledContents(true);

    m_lblVersion = new QLabel(QStringLiteral("Version 1.0"), this);
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
    m_lblVersion->setGeometry(px(QRect(4500, 3240, 1230, 330)));
    QPalette text = m_lblVersion->palette();
    text.setColor(QPalette::WindowText, darkBlue);
    m_lblVersion->setPalette(text);
    // The label stays unfilled so the background picture shows around its text.
    m_lblVersion->setAutoFillBackground(false); // the picture shows through

    // Without its picture the button shows its text.
    m_cmdOK = new QToolButton(this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setAccessibleName(QStringLiteral("OK"));
    m_cmdOK->setText(QStringLiteral("OK"));
    m_cmdOK->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_cmdOK->setAutoRaise(true);
    // okPlace goes in without px, unlike the other places, so its numbers are taken as they stand.
    m_cmdOK->setGeometry(okPlace);
    // The icon is as large as the button, so the picture fills it.
    m_cmdOK->setIconSize(okPlace.size());
    m_cmdOK->setIcon(QPixmap(images.filePath(QStringLiteral("about-ok.png"))));
    connect(m_cmdOK, &QToolButton::clicked, this, &QDialog::accept);

    CenterForm(this);
}
