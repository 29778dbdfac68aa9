/*
 * Checks SqliteRows, which runs one statement against the file behind a connection, by comparing
 * each value, type, null flag, text and number it reads with what QSqlQuery reads from the same
 * statement. It also checks that rows arrive in the statement's order over a thousand rows, and
 * that a statement that cannot be prepared throws StoreError naming the store's path and the
 * missing table. Connection gives each test its own temporary file and Qt connection.
 */
#include "store/SqliteRows.h"
#include "store/StoreError.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A connection of its own to a new file, closed with the test.
struct Connection {
    // dir must be declared before path, because path's initializer uses it; members are built in
    // declaration order.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("values.db"));
    QSqlDatabase db;

    Connection()
    {
        // A fixed connection name, so only one Connection may be alive at a time.
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rows-test"));
        db.setDatabaseName(path);
        db.open();
    }
    ~Connection()
    {
        // The handle is emptied before removeDatabase because Qt warns that a connection is still
        // in use while any QSqlDatabase still refers to it.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("rows-test"));
    }
};

// Every kind of value SQLite stores, texts that are not ASCII or not even UTF-8 among them,
// reads as Qt's own reader reads it: the listings show what the windows show.
TEST(SqliteRows, ReadsEveryValueAsQSqlQueryDoes)
{
    Connection c;
    // The 17 columns include the largest 64-bit integer, a blob, a text with an embedded zero
    // byte, and byte sequences that are not valid UTF-8 cast to text.
    const QString values = QStringLiteral(
        "SELECT 42, -7, 9223372036854775807, 2.5, 1e20, 0.1, 'Dentist', '', NULL, X'00ff61', "
        "'Zoë ☃ 🔔', '12abc', CAST(X'610062' AS TEXT), CAST(X'c328ff' AS TEXT), "
        "CAST(X'eda080' AS TEXT), CAST(X'e282' AS TEXT), '2026-12-31T23:59'");
    QSqlQuery expected(c.db);
    ASSERT_TRUE(expected.exec(values));
    ASSERT_TRUE(expected.next());
    SqliteRows rows(c.db, c.path, values);
    ASSERT_TRUE(rows.next());
    for (int i = 0; i < 17; ++i) {
        const QVariant want = expected.value(i), got = rows.value(i);
        EXPECT_EQ(got.metaType(), want.metaType()) << i;
        EXPECT_EQ(got.isNull(), want.isNull()) << i;
        EXPECT_EQ(got, want) << i << ": " << want.toString().toStdString();
        EXPECT_EQ(rows.text(i), want.toString()) << i;
        EXPECT_EQ(rows.number(i), want.toLongLong()) << i;
    }
    EXPECT_FALSE(rows.next());
}

TEST(SqliteRows, ReadsEveryRowInTheStatementsOrder)
{
    Connection c;
    const QString values = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
        "SELECT i, 'Alert ' || i FROM n ORDER BY i DESC");
    SqliteRows rows(c.db, c.path, values);
    for (int i = 1000; i >= 1; --i) {
        ASSERT_TRUE(rows.next()) << i;
        EXPECT_EQ(rows.value(0).toInt(), i);
        EXPECT_EQ(rows.value(1).toString(), QStringLiteral("Alert %1").arg(i));
    }
    EXPECT_FALSE(rows.next());
}

TEST(SqliteRows, AStatementThatCannotRunIsToldWithTheStore)
{
    Connection c;
    try {
        // Preparing the statement happens in the constructor, so a missing table throws before any
        // row is read.
        SqliteRows rows(c.db, c.path, QStringLiteral("SELECT Title FROM NoSuchTable"));
        ADD_FAILURE() << "prepared a statement on a missing table";
    } catch (const StoreError &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(c.path)) << e.what();
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("NoSuchTable")))
            << e.what();
    }
}

} // namespace
