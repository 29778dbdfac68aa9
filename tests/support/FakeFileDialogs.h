#pragma once

#include "gui/common/FileDialogs.h"

#include <QStringList>

// Answers the file dialogs with the path a test set (empty: cancelled) and notes each
// dialog's caption.
class FakeFileDialogs final : public FileDialogs
{
public:
    QString openFileName(QWidget *, const QString &caption, const QString &) override
    {
        captions << caption;
        return answer;
    }
    QString saveFileName(QWidget *, const QString &caption, const QString &suggested,
                         const QString &) override
    {
        captions << caption;
        suggestions << suggested;
        return answer;
    }

    QString answer;
    QStringList captions;
    QStringList suggestions;
};
