// Any bytes as a calendar file: either a reason it is not one, or every event numbered in
// order and kept to what the store can hold.
#include "EventChecks.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const CalendarReading reading =
        CalendarReader::read(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!reading.error.isEmpty()) {
        FUZZ_CHECK(reading.events.isEmpty());
        return 0;
    }
    for (qsizetype i = 0; i < reading.events.size(); ++i) {
        FUZZ_CHECK(reading.events.at(i).number == i + 1);
        checkEvent(reading.events.at(i));
    }
    return 0;
}
