#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

// Compact JSON written straight to a terminal stream, a value at a time, so that a listing
// of any length costs the memory of one row. It writes what QJsonDocument's compact form
// writes for the same values (its escapes and UTF-8): the caller gives an object's members
// in the order of their names, as QJsonObject keeps them. Its text reaches the stream in
// blocks, and all of it once the outermost value is complete.
class JsonStream
{
public:
    explicit JsonStream(QTextStream &out) : m_out(out) {}
    ~JsonStream() { flush(); }
    JsonStream(const JsonStream &) = delete;
    JsonStream &operator=(const JsonStream &) = delete;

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

private:
    // text as a JSON string, quotes included.
    static void appendQuoted(QString &out, QStringView text);
    JsonStream &open(char bracket);
    JsonStream &close(char bracket);
    void separate();
    void written();
    void flush();

    static constexpr qsizetype flushSize = 8192;
    QTextStream &m_out;
    QString m_pending;    // written, not yet given to the stream
    int m_depth = 0;      // objects and arrays open
    bool m_first = true;  // nothing yet in the open object or array
    bool m_named = false; // a member's name was just written
};
