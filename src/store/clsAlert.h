#pragma once

#include "RepeatNumber.h"

#include <QDate>
#include <QString>

// One alert, or one occurrence of a recurring alert, in memory.
struct clsAlert {
    bool MultiAlert = false;
    int RecNo = 0;
    RepeatNumber AlertInterval = 0;
    RepeatNumber AlertFrequency = 0;
    QString AlertEndTime;
    QDate AlertEndDate;
    QString Key;
    bool Ignore = false;
    QString AlertTitle;
    QString AlertTime;
    QDate AlertDate;
    QString Content;
};
