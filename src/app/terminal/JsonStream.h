#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

// Compact JSON written straight to a terminal stream, a value at a time, so that a listing
// of any length costs the memory of one row. It writes what QJsonDocument's compact form
// writes for the same values (its escapes and UTF-8): the caller gives an object's members
// in the order of their names, as QJsonObject keeps them.
class JsonStream
{
public:
    explicit JsonStream(QTextStream &out) : m_out(out) {}

    JsonStream &beginObject() { return open('{'); }
    JsonStream &endObject() { return close('}'); }
    JsonStream &beginArray() { return open('['); }
    JsonStream &endArray() { return close(']'); }
    // The name of the next member of the open object.
    JsonStream &name(const QString &name);

    JsonStream &value(const QString &text);
    JsonStream &value(bool flag);
    JsonStream &value(int number);
    JsonStream &null();
    JsonStream &value(const QStringList &texts);

    // text as a JSON string, quotes included.
    static QString quoted(const QString &text);

private:
    JsonStream &open(char bracket);
    JsonStream &close(char bracket);
    void separate();

    QTextStream &m_out;
    bool m_first = true;  // nothing yet in the open object or array
    bool m_named = false; // a member's name was just written
};
