/*
 * Moves titles and texts between the store and iCalendar components. addText always writes the
 * plain property, and also an X-CHIMEWELL-<kind> copy in base64 of UTF-8 when travelsAsIs finds a
 * carriage return, a NUL or a blank at either end. text reads that copy first and falls back to
 * the plain property when the copy is absent or does not decode. xValue and addX are the plain X-
 * property reader and writer both build on, and cut trims text for display.
 */
#include "IcalText.h"

#include "store/UserText.h"

namespace IcalText {

namespace {

QByteArray exactName(icalproperty_kind kind)
{
    // SUMMARY gives X-CHIMEWELL-SUMMARY, DESCRIPTION gives X-CHIMEWELL-DESCRIPTION.
    return QByteArray("X-CHIMEWELL-") + icalproperty_kind_to_string(kind);
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

bool travelsAsIs(const QString &text)
{
    if (text.isEmpty())
        return true;
    // Blanks are checked only at the two ends, since inner blanks come back unchanged; " Dentist"
    // or "Dentist\t" fails and so gets the exact copy.
    return !text.contains(QLatin1Char('\r')) && !text.contains(QChar(0)) &&
           !isBlank(text.front()) && !isBlank(text.back());
}

void addX(icalcomponent *component, const char *name, const QString &value)
{
    icalproperty *p = icalproperty_new_x(value.toUtf8().constData());
    icalproperty_set_x_name(p, name);
    icalcomponent_add_property(component, p);
}

QString xValue(icalcomponent *component, const char *name)
{
    for (icalproperty *p = icalcomponent_get_first_property(component, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_X_PROPERTY)) {
        // qstricmp ignores case, so the name matches however a writer cased it; the first match
        // wins.
        if (qstricmp(icalproperty_get_x_name(p), name) == 0)
            return QString::fromUtf8(icalproperty_get_x(p));
    }
    return {};
}

void addText(icalcomponent *component, icalproperty_kind kind, const QString &text)
{
    icalproperty *p = icalproperty_new(kind);
    icalproperty_set_value(p, icalvalue_new_text(text.toUtf8().constData()));
    icalcomponent_add_property(component, p);
    // The exact copy is added only when needed, so most components carry just the plain property.
    if (!travelsAsIs(text))
        addX(component, exactName(kind).constData(), QString::fromLatin1(text.toUtf8().toBase64()));
}

QString text(icalcomponent *component, icalproperty_kind kind)
{
    const QString exact = xValue(component, exactName(kind).constData());
    // An empty X- value counts as absent, so an empty exact text is read from the plain property
    // instead.
    if (!exact.isEmpty()) {
        // Bytes that are not base64, or not UTF-8 once decoded, are no exact text: the
        // plain property stands.
        const auto decoded = QByteArray::fromBase64Encoding(
            exact.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            if (const auto text = UserText::fromUtf8(*decoded))
                return *text;
    }
    icalproperty *p = icalcomponent_get_first_property(component, kind);
    if (!p)
        return {};
    const icalvalue *v = icalproperty_get_value(p);
    return v ? QString::fromUtf8(icalvalue_get_text(v)) : QString();
}

QString cut(const QString &text, int limit, bool *wasCut)
{
    QString kept = UserText::firstCharacters(text, limit);
    *wasCut = kept.size() < text.size();
    return kept;
}

} // namespace IcalText
