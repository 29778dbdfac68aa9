/*
 * Fills an AlertRecord from a CurrentAlertValues one field at a time. Each value that is given is
 * converted from its number, date or text form into the field's type. A value that is missing
 * takes the value of a default-constructed AlertRecord on a reset, and otherwise leaves the field
 * as it was. Key is rebuilt last, from the date, time and title, so it sees the fields just set.
 */
#include "AlertRecord.h"

#include "DateText.h"

namespace {

// A number given as text is trimmed and then read as a 64-bit integer. " 12 " gives 12, while text
// that is not a whole number, such as "12a", gives 0 through QString::toLongLong.
qint64 toNumber(const CurrentAlertValues::NumberValue &value)
{
    if (const auto *number = std::get_if<qint64>(&value))
        return *number;
    return std::get<QString>(value).trimmed().toLongLong();
}

QDate toDate(const CurrentAlertValues::DateValue &value)
{
    if (const auto *date = std::get_if<QDate>(&value))
        return *date;
    // DateText::read also accepts a time alone, which lies on the zero date. So "8:00 PM" gives
    // zeroDate(), the same result as unreadable text.
    const auto read = DateText::read(std::get<QString>(value));
    return read ? read->date() : zeroDate();
}

QString toDateText(const CurrentAlertValues::DateValue &value)
{
    if (const auto *date = std::get_if<QDate>(&value))
        return DateText::dateText(*date);
    // Date text is returned exactly as given, so Key keeps the caller's spelling. "1/5/05" stays
    // "1/5/05" in Key while AlertDate holds 2005-01-05.
    return std::get<QString>(value);
}

// Takes the given value, else the default on a reset, else keeps the present one.
template <typename Field, typename Given, typename Convert>
void take(Field &field, const std::optional<Given> &given, bool reset, const Field &fallback,
          Convert convert)
{
    if (given)
        field = convert(*given);
    else if (reset)
        field = fallback;
}

} // namespace

void SetCurrentAlert(AlertRecord &record, bool reset, const CurrentAlertValues &values)
{
    // A default-constructed record supplies every reset value, so the defaults live only in the
    // struct's member initializers.
    const AlertRecord defaults;
    const auto number = [](const auto &v) { return toNumber(v); };
    const auto text = [](const QString &v) { return v; };

    // ModifyMode and RecNo are narrowed from qint64 to int with plain casts, and the month and
    // year to qint16.
    take(record.ModifyMode, values.ModifyMode, reset, defaults.ModifyMode,
         [&](const auto &v) { return int(number(v)); });
    take(record.AlertMonth, values.AlertMonth, reset, defaults.AlertMonth,
         [&](const auto &v) { return qint16(number(v)); });
    take(record.AlertYear, values.AlertYear, reset, defaults.AlertYear,
         [&](const auto &v) { return qint16(number(v)); });
    take(record.AlertDate, values.AlertDate, reset, defaults.AlertDate, toDate);
    take(record.AlertEndDate, values.AlertEndDate, reset, defaults.AlertEndDate, toDate);
    take(record.AlertTime, values.AlertTime, reset, defaults.AlertTime, text);
    take(record.AlertEndTime, values.AlertEndTime, reset, defaults.AlertEndTime, text);
    take(record.AlertTitle, values.AlertTitle, reset, defaults.AlertTitle, text);
    take(record.AlertContent, values.AlertContent, reset, defaults.AlertContent, text);
    take(record.AlertInterval, values.AlertInterval, reset, defaults.AlertInterval, number);
    take(record.AlertFrequency, values.AlertFrequency, reset, defaults.AlertFrequency, number);
    take(record.RecNo, values.RecNo, reset, defaults.RecNo,
         [&](const auto &v) { return int(number(v)); });
    take(record.MultiAlert, values.MultiAlert, reset, defaults.MultiAlert,
         [](bool v) { return v; });

    // Key is built only when a title is given. Its date and time come from this call's values
    // where given, and from the record otherwise.
    if (values.AlertTitle) {
        const QString date =
            values.AlertDate ? toDateText(*values.AlertDate) : DateText::dateText(record.AlertDate);
        // When no time is given, the record's time is used; after a reset this is already the
        // default "12:00:00 AM".
        const QString time = values.AlertTime.value_or(record.AlertTime);
        record.Key = date + QLatin1Char(' ') + time + QLatin1Char(' ') + *values.AlertTitle;
    } else if (reset) {
        record.Key.clear();
    }
}
