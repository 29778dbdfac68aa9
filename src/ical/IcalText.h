#pragma once

#include <libical/ical.h>

#include <QString>

// Texts between the store and iCalendar. iCalendar readers trim a value's leading and
// trailing blanks and drop carriage returns, so a title or text that holds them also
// travels exactly in an X- property of ours, as base64.
namespace IcalText {

// Whether a reader of the plain property gets the text back exactly.
bool travelsAsIs(const QString &text);

// Adds `name` (SUMMARY or DESCRIPTION) with the text, and X-CHIMEWELL-<name> with the
// exact text where the plain one would not bring it back.
void addText(icalcomponent *component, icalproperty_kind kind, const QString &text);
// The text of `kind`, exact where our X- property carries it (as base64 of UTF-8); empty
// when it is absent.
QString text(icalcomponent *component, icalproperty_kind kind);

// An X- property's value; empty when it is absent.
QString xValue(icalcomponent *component, const char *name);
void addX(icalcomponent *component, const char *name, const QString &value);

// The first `limit` characters as a person counts them (an accented letter made of two
// code points, a flag or an emoji is one), never cutting one in two.
QString cut(const QString &text, int limit, bool *wasCut);

} // namespace IcalText
