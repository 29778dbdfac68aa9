#pragma once

#include <QString>

class QWidget;

// The system's file dialogs, behind one small interface so that window tests can answer
// them. Each returns the chosen path, or empty text when the user cancelled.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    virtual QString openFileName(QWidget *parent, const QString &caption,
                                 const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                                 const QString &filter) = 0;
};

// The dialogs of the desktop, through Qt (the platform's own where it offers them).
class QtFileDialogs final : public FileDialogs
{
public:
    QString openFileName(QWidget *parent, const QString &caption, const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                         const QString &filter) override;
};
