#include "support/sqlite_fixture.h"

#include <QtGlobal>

#include <sqlite3.h>

namespace kolbix::test {

void writeSqlite(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    char *message = nullptr;
    const bool ok =
        sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK &&
        sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK;
    const QByteArray error = message ? QByteArray(message) : QByteArray(sqlite3_errmsg(db));
    sqlite3_free(message);
    sqlite3_close(db);
    if (!ok)
        qFatal("cannot write the test database %s: %s", qPrintable(path), error.constData());
}

} // namespace kolbix::test
