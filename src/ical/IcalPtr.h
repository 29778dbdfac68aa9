#pragma once

#include <libical/ical.h>

#include <QByteArray>
#include <memory>

// Owners of libical's objects, so that no path leaks them.
struct IcalComponentFree {
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using IcalComponentPtr = std::unique_ptr<icalcomponent, IcalComponentFree>;
struct IcalPropertyFree {
    void operator()(icalproperty *p) const { icalproperty_free(p); }
};
using IcalPropertyPtr = std::unique_ptr<icalproperty, IcalPropertyFree>;

// A component as iCalendar text (CRLF lines, folded), without libical's ring buffer.
inline QByteArray icalText(icalcomponent *component)
{
    char *text = icalcomponent_as_ical_string_r(component);
    QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}
