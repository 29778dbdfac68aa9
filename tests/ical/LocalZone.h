#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>
#include <gtest/gtest.h>

// The tests read zoned times as a machine in Berlin would: a zone with daylight-saving
// changes on other days than America's.
class BerlinTime : public ::testing::Environment
{
public:
    void SetUp() override
    {
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
};
