#include "Database.h"

#include <QtCore/QDir>
#include <QtSql/QSqlError>

namespace talemoot::server {
namespace {

[[noreturn]] void Fail(const QString& what, const QSqlError& error) {
    throw DatabaseError((what + QStringLiteral(": ") + error.text()).toStdString());
}

} // namespace

Database::Database(const QString& folder)
    : connectionName(QStringLiteral("talemoot")) {
    if (!QDir().mkpath(folder)) {
        throw DatabaseError("cannot create the data folder " + folder.toStdString());
    }
    connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    connection.setDatabaseName(QDir(folder).filePath(QStringLiteral("talemoot.sqlite")));
    if (!connection.open()) {
        Fail(QStringLiteral("cannot open the database"), connection.lastError());
    }
    Run(QStringLiteral("PRAGMA foreign_keys = ON"));
    Run(QStringLiteral("PRAGMA journal_mode = WAL"));
    Run(QStringLiteral("PRAGMA synchronous = NORMAL"));
    CreateTables();
}

Database::~Database() {
    connection.close();
    connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
}

QSqlQuery Database::Run(const QString& statement, std::initializer_list<QVariant> values) {
    QSqlQuery query(connection);
    if (!query.prepare(statement)) {
        Fail(statement, query.lastError());
    }
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        Fail(statement, query.lastError());
    }
    return query;
}

QVariant Database::One(const QString& statement, std::initializer_list<QVariant> values) {
    QSqlQuery query = Run(statement, values);
    return query.next() ? query.value(0) : QVariant();
}

void Database::CreateTables() {
    Transaction transaction(*this);
    Run(QStringLiteral("CREATE TABLE IF NOT EXISTS players ("
                       " id TEXT PRIMARY KEY,"
                       " email TEXT NOT NULL UNIQUE,"
                       " name TEXT NOT NULL,"
                       " password_hash BLOB NOT NULL,"
                       " password_salt BLOB NOT NULL,"
                       " password_rounds INTEGER NOT NULL,"
                       " verified INTEGER NOT NULL,"
                       " created_at INTEGER NOT NULL)"));
    Run(QStringLiteral("CREATE TABLE IF NOT EXISTS sign_ins ("
                       " token_hash TEXT PRIMARY KEY,"
                       " player_id TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
                       " created_at INTEGER NOT NULL)"));
    Run(QStringLiteral("CREATE TABLE IF NOT EXISTS codes ("
                       " player_id TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
                       " purpose TEXT NOT NULL,"
                       " code_hash TEXT NOT NULL,"
                       " expires_at INTEGER NOT NULL,"
                       " failures INTEGER NOT NULL DEFAULT 0,"
                       " PRIMARY KEY (player_id, purpose))"));
    Run(QStringLiteral("CREATE TABLE IF NOT EXISTS push_tokens ("
                       " player_id TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
                       " push_token TEXT NOT NULL,"
                       " PRIMARY KEY (player_id, push_token))"));
    Run(QStringLiteral("CREATE TABLE IF NOT EXISTS games ("
                       " id TEXT PRIMARY KEY,"
                       " name TEXT NOT NULL,"
                       " invite_code TEXT NOT NULL UNIQUE,"
                       " dm_player_id TEXT NOT NULL,"
                       " created_at INTEGER NOT NULL)"));
    // read_logs: how many of the game's logs the player had when last connected.
    Run(QStringLiteral("CREATE TABLE IF NOT EXISTS members ("
                       " game_id TEXT NOT NULL REFERENCES games(id) ON DELETE CASCADE,"
                       " player_id TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
                       " last_seen_at INTEGER NOT NULL DEFAULT 0,"
                       " read_logs INTEGER NOT NULL DEFAULT 0,"
                       " PRIMARY KEY (game_id, player_id))"));
    Run(QStringLiteral("CREATE TABLE IF NOT EXISTS logs ("
                       " game_id TEXT NOT NULL REFERENCES games(id) ON DELETE CASCADE,"
                       " log_id INTEGER NOT NULL,"
                       " json TEXT NOT NULL,"
                       " PRIMARY KEY (game_id, log_id))"));
    transaction.Commit();
}

Database::Transaction::Transaction(Database& database)
    : connection(database.connection) {
    if (!connection.transaction()) {
        Fail(QStringLiteral("cannot begin a transaction"), connection.lastError());
    }
}

Database::Transaction::~Transaction() {
    if (open) {
        connection.rollback();
    }
}

void Database::Transaction::Commit() {
    if (!connection.commit()) {
        Fail(QStringLiteral("cannot commit"), connection.lastError());
    }
    open = false;
}

} // namespace talemoot::server
