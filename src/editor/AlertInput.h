#pragma once

#include <QString>

// How a recurring alert's end is given: an end date and time, a count of units from the
// start, or a number of runs.
enum class RunMode { Until, For, Times };

// Which stored alert the editor was opened for (none for a new one): the save changes or
// replaces that row.
struct OpenedAlert {
    int ModifyMode = 0; // 1: an existing row, which the save changes
    bool MultiAlert = false;
    int RecNo = 0;
    QString Key;
};

// Everything the save reads from the editor at the moment Set is pressed.
struct AlertInput {
    QString title;         // T, as typed (not trimmed)
    QString detail;        // the alert's text
    QString startDate;     // D, a date text (1/5/2005)
    QString startTime;     // H, the start time with its half of the day: "08:00 AM"
    int frequencyCode = 1; // 1 Once, 2 Hourly, 3 Daily, 4 Weekly, 5 Monthly, 6 Yearly, 7 Every
    int everyCount = 1;    // 1..99
    int everyUnit = 1;     // unit code 1 minutes .. 6 years
    RunMode runMode = RunMode::Until;
    int forCount = 1;
    int forUnit = 1;
    int runTimes = 1;
    QString endDate; // the end date text, possibly empty
    QString endTime; // HE, "08:00 PM"
    OpenedAlert opened;
};
