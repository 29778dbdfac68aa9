// Any bytes as a file of a synced folder: an item always has a UID, and is either left
// alone with a reason or comes in as exactly one alert.
#include "EventChecks.h"
#include "sync/VdirItem.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const VdirItem item =
        VdirItem::read(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)),
                       QStringLiteral("item.ics"));
    FUZZ_CHECK(!item.uid.isEmpty());
    if (!item.whyNot.isEmpty())
        return 0;
    FUZZ_CHECK(item.event.outcome == EventPlan::Outcome::Imported);
    FUZZ_CHECK(item.event.alerts.size() == 1);
    checkEvent(item.event);
    return 0;
}
