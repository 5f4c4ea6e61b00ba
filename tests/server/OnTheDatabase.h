#pragma once

#include "TestServer.h"

#include <QtCore/QDir>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

namespace talemoot::server::testing {

// Runs one statement on the server's database file beside the server. Inline, so that only
// the suites that link Qt Sql hold it, not the helpers the benchmarks share.
inline void OnTheDatabase(TestServer& server, const QString& statement) {
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("beside"));
        database.setDatabaseName(QDir(server.DataFolder()).filePath(QStringLiteral("talemoot.sqlite")));
        ASSERT_TRUE(database.open());
        QSqlQuery query(database);
        ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("beside"));
}

} // namespace talemoot::server::testing
