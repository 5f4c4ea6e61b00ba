#pragma once

#include "Checkpointer.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace talemoot::server {

// A failed statement: a fault of the server or its disk, never of the request.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The server's one SQLite file. Every statement is a fixed text; outside values only ever
// travel as bound parameters. Each text is prepared once and kept for its next run.
class Database {
    struct Prepared;

public:
    // Opens (and on first use creates) DIR/talemoot.sqlite; throws DatabaseError. A folder it
    // creates is its owner's alone, and so are the database's files.
    explicit Database(const QString& folder);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The rows a statement answers, read once, in order. While they are held, the statement's
    // kept form is theirs: running the same text meanwhile prepares it anew.
    class Rows {
    public:
        Rows(Rows&& other) noexcept;
        ~Rows();
        Rows(const Rows&) = delete;
        Rows& operator=(const Rows&) = delete;
        Rows& operator=(Rows&&) = delete;

        bool Next() { return query->next(); }
        QVariant Value(int column) const { return query->value(column); }

    private:
        friend class Database;
        // Rows of the kept statement, or of one prepared for them alone when that is null.
        Rows(Prepared* kept, QSqlQuery own);

        Prepared* kept;
        QSqlQuery own;
        QSqlQuery* query;
    };

    // Runs one statement with its positional parameters; throws DatabaseError.
    Rows Run(const QString& statement, std::initializer_list<QVariant> values = {});
    // The first column of the first row, or an invalid value when there is no row.
    QVariant One(const QString& statement, std::initializer_list<QVariant> values = {});
    // Calls `ended` once the open transaction has ended: with true when it committed, false when
    // it was rolled back. There must be one open.
    void WhenEnded(std::function<void(bool committed)> ended);
    // Called before every write on this connection that no transaction of it holds yet, and
    // before every transaction: another connection's writes finish first.
    void BeforeWriting(std::function<void()> call) { beforeWriting = std::move(call); }
    // The database file.
    const QString& File() const { return file; }
    // The wal_autocheckpoint that every connection to the file uses.
    int AutoCheckpoint() const { return autocheckpoint; }
    // Something was written on some connection: safe from any thread.
    void Written();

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
    struct Prepared {
        QSqlQuery query;
        // Rows of it are being read.
        bool reading = false;
    };

    // Runs one statement; a failure is reported as `what` and SQLite's error.
    Rows Execute(const QString& statement, std::initializer_list<QVariant> values, const QString& what);
    void CreateTables();
    void EndTransaction(bool committed);

    QString connectionName;
    QString file;
    int autocheckpoint = 1000;
    std::function<void()> beforeWriting;
    QSqlDatabase connection;
    std::unordered_map<QString, std::unique_ptr<Prepared>> prepared;
    // Transactions open, the inner ones included.
    int transactions = 0;
    std::vector<std::function<void(bool)>> endings;
    // None when it could not start: the connection then checkpoints as it commits.
    std::unique_ptr<Checkpointer> checkpointer;
};

} // namespace talemoot::server
