#pragma once

#include "DayLines.h"
#include "store/AlertRecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// A colour of a day cell: a fixed red, green, blue, or one of the system's colours that
// the window resolves from its palette.
struct CellColour {
    enum Role { Rgb, WindowBackground, ButtonFace, WindowText };
    Role role = Rgb;
    int red = 0;
    int green = 0;
    int blue = 0;

    static CellColour rgb(int r, int g, int b) { return {Rgb, r, g, b}; }
    static CellColour system(Role role) { return {role, 0, 0, 0}; }
    bool operator==(const CellColour &) const = default;
};

// A line of a day cell that shows a snoozed alert at the minute it was put off to.
struct SnoozedLine {
    int row = 0;       // its place among the cell's lines
    QString note;      // "Snoozed until 10:40 AM"
    AlertRecord alert; // the alert the line opens, as at its own minute
};

// Everything a day cell shows: its date label above its list of alerts.
struct DayCellModel {
    // The list
    QString tag;    // the date text of the cell's day; kept when the cell leaves the month
    DayLines lines; // "HH:NN Title", in alphabetical order
    QList<SnoozedLine> snoozed; // the lines that are snoozed alerts, in the order of rows
    bool enabled = false;
    CellColour listBackground = CellColour::system(CellColour::WindowBackground);
    // The label
    QString caption;
    QString hover;
    CellColour labelText = CellColour::system(CellColour::WindowText);
    CellColour labelBackground = CellColour::system(CellColour::ButtonFace);
    double fontPointSize = 12;
    bool today = false;
    bool holiday = false;
};

// The month grid as the calendar window paints it: 6 rows of 7 cells, Sunday first.
struct MonthModel {
    static constexpr int cellCount = 42;
    QString caption; // the window caption: "December 2026"
    QString tooltip; // the tray tooltip: "You Have 2 Alerts Today"
    std::array<DayCellModel, cellCount> cells;
};
