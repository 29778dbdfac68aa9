#pragma once

#include "Moment.h"
#include "RepeatNumber.h"

#include <QDate>
#include <QString>
#include <optional>
#include <variant>

// The one alert that windows hand to each other.
struct AlertRecord {
    int RecNo = 0;
    QString Key;
    int ModifyMode = 0;
    bool MultiAlert = false;
    qint16 AlertMonth = 0;
    qint16 AlertYear = 0;
    QDate AlertDate = zeroDate();
    QDate AlertEndDate = zeroDate();
    QString AlertTime = QStringLiteral("12:00:00 AM");
    QString AlertEndTime = QStringLiteral("12:00:00 AM");
    QString AlertTitle;
    RepeatNumber AlertFrequency = 0;
    RepeatNumber AlertInterval = 1;
    QString AlertContent;
};

// The optional values of SetCurrentAlert, in the order it handles them. A date may be
// given as a date or as a date text; a number as a number or a number text.
struct CurrentAlertValues {
    using DateValue = std::variant<QDate, QString>;
    using NumberValue = std::variant<qint64, QString>;

    std::optional<NumberValue> ModifyMode;
    std::optional<NumberValue> AlertMonth;
    std::optional<NumberValue> AlertYear;
    std::optional<DateValue> AlertDate;
    std::optional<DateValue> AlertEndDate;
    std::optional<QString> AlertTime;
    std::optional<QString> AlertEndTime;
    std::optional<QString> AlertTitle;
    std::optional<QString> AlertContent;
    std::optional<NumberValue> AlertInterval;
    std::optional<NumberValue> AlertFrequency;
    std::optional<NumberValue> RecNo;
    std::optional<bool> MultiAlert;
};

// Fills the record: a given value is taken; a value not given takes its default when
// reset is true and keeps its present value otherwise. Giving a title rebuilds Key.
void SetCurrentAlert(AlertRecord &record, bool reset, const CurrentAlertValues &values);
