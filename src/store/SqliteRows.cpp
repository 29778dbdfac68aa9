/*
 * Reads a statement's rows through the raw sqlite3 handle behind a Qt connection. The constructor
 * prepares the statement, next() steps it, and the destructor finalizes it. value, text and number
 * turn the current row's columns into Qt types. Every SQLite failure goes through fail, which
 * throws the StoreError that StoreCheck::failureOf words.
 */
#include "SqliteRows.h"

#include "StoreCheck.h"

#include <QSqlDriver>
#include <QSqlError>
#include <algorithm>
#include <sqlite3.h>

namespace {

// Qt's driver hands the handle out as a QVariant. The type-name check makes sure it holds a
// sqlite3 pointer; for any other driver the result is null, which the constructor reports as a
// store that is not open.
sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    return handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
               ? *static_cast<sqlite3 *const *>(handle.constData())
               : nullptr;
}

} // namespace

SqliteRows::SqliteRows(const QSqlDatabase &db, const QString &path, const QString &sql)
    : m_db(db), m_path(path), m_handle(handleOf(db))
{
    const QByteArray text = sql.toUtf8();
    if (!m_handle)
        throw StoreCheck::failureOf(db, path,
                                    QSqlError(QStringLiteral("The store is not open"), {},
                                              QSqlError::ConnectionError));
    // The byte size is passed so SQLite need not look for a terminator. Only the first statement
    // in the text is compiled, and any text after it is ignored.
    const int code =
        sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &m_statement, nullptr);
    if (code != SQLITE_OK)
        fail(code);
}

SqliteRows::~SqliteRows()
{
    sqlite3_finalize(m_statement);
}

bool SqliteRows::next()
{
    // SQLITE_ROW means a row is ready and SQLITE_DONE means the end. Any other code, busy
    // included, is thrown.
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW)
        return true;
    if (code != SQLITE_DONE)
        fail(code);
    return false;
}

QVariant SqliteRows::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER: return qint64(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT: return sqlite3_column_double(m_statement, column);
    // NULL becomes a null QVariant typed as QString, so toString() gives an empty text, as with
    // QSqlQuery.
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    // SQLITE_TEXT falls here, so text() handles every text column.
    default: return text(column);
    }
}

QString SqliteRows::text(int column) const
{
    // Only non-text columns go through value(), and value() sends text columns back here, so the
    // two never call each other in a loop.
    if (sqlite3_column_type(m_statement, column) != SQLITE_TEXT)
        return value(column).toString();
    const auto *const bytes =
        reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    // Most stored texts are ASCII, which reads the same in every encoding; any other text
    // is read as SQLite translates it, odd bytes included.
    if (std::all_of(bytes, bytes + size, [](char c) { return uchar(c) < 0x80; }))
        return QString::fromLatin1(bytes, size);
    // text16 is called before bytes16 so the size is that of the UTF-16 form. The size is in
    // bytes: 10 bytes make 5 QChars.
    return QString(static_cast<const QChar *>(sqlite3_column_text16(m_statement, column)),
                   sqlite3_column_bytes16(m_statement, column) / qsizetype(sizeof(QChar)));
}

qint64 SqliteRows::number(int column) const
{
    // Integers are read directly. Other kinds go through QVariant's conversion: the text "42"
    // gives 42, and NULL gives 0.
    return sqlite3_column_type(m_statement, column) == SQLITE_INTEGER
               ? sqlite3_column_int64(m_statement, column)
               : value(column).toLongLong();
}

// sqlite3_errmsg gives the connection's latest message. The code travels as the native error code,
// which failureOf masks to its primary part.
void SqliteRows::fail(int code) const
{
    throw StoreCheck::failureOf(
        m_db, m_path,
        QSqlError(QStringLiteral("Unable to fetch row"),
                  QString::fromUtf8(sqlite3_errmsg(m_handle)),
                  QSqlError::StatementError, QString::number(code)));
}
