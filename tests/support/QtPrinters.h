/*
 * Gives Google Test readable failure output for Qt values: strings are quoted, lists are joined by
 * " | " inside brackets, and dates and date-times are printed in ISO form.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <ostream>

// Readable failure messages for the Qt values the tests compare.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']';
}
inline void PrintTo(const QDate &d, std::ostream *os)
{
    *os << d.toString(Qt::ISODate).toStdString();
}
inline void PrintTo(const QDateTime &d, std::ostream *os)
{
    *os << d.toString(Qt::ISODate).toStdString();
}
