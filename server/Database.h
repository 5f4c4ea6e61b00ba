#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <initializer_list>
#include <stdexcept>

namespace talemoot::server {

// A failed statement: a fault of the server or its disk, never of the request.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The server's one SQLite file. Every statement is a fixed text; outside values only ever
// travel as bound parameters.
class Database {
public:
    // Opens (and on first use creates) DIR/talemoot.sqlite; throws DatabaseError. A folder it
    // creates is its owner's alone, and so are the database's files.
    explicit Database(const QString& folder);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one statement with its positional parameters; throws DatabaseError.
    QSqlQuery Run(const QString& statement, std::initializer_list<QVariant> values = {});
    // The first column of the first row, or an invalid value when there is no row.
    QVariant One(const QString& statement, std::initializer_list<QVariant> values = {});

    // A transaction that is rolled back unless committed. One begun inside another is part of
    // it: it commits with the outer one, and a failure inside rolls the whole back.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        Database& database;
        bool outermost = false;
        bool open = true;
    };

private:
    void CreateTables();

    QString connectionName;
    QSqlDatabase connection;
    // Transactions open, the inner ones included.
    int transactions = 0;
};

} // namespace talemoot::server
