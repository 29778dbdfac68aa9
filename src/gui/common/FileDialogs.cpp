/*
 * Hands each request to Qt's static file dialogs unchanged; an open dialog starts with no folder
 * or name of its own.
 */
#include "FileDialogs.h"

#include <QFileDialog>

QString QtFileDialogs::openFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString QtFileDialogs::saveFileName(QWidget *parent, const QString &caption,
                                    const QString &suggested, const QString &filter)
{
    // The suggested name or path is where the save dialog starts.
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}
