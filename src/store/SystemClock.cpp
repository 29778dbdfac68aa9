/*
 * Reads the local date and time and rebuilds them through moment().
 */
#include "Clock.h"

#include "Moment.h"

QDateTime SystemClock::now() const
{
    const QDateTime local = QDateTime::currentDateTime();
    return moment(local.date(), local.time());
}
