#pragma once

#include "ical/ImportPlan.h"

#include <QByteArray>
#include <QString>

// A file of the folder as the sync sees it: its item's UID and LAST-MODIFIED, and the one
// alert it becomes, or why Chimewell leaves it alone. The UID is never empty: a file
// without one is known by its name. Either whyNot says why, or the event came in as
// exactly one alert.
struct VdirItem {
    QString uid;
    qint64 lastModified = 0; // seconds since 1970, UTC; 0 when the file has none
    EventPlan event;
    QString whyNot;

    static VdirItem read(const QByteArray &bytes, const QString &fileName);
};
