#include "Database.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtSql/QSqlError>

namespace talemoot::server {
namespace {

[[noreturn]] void Fail(const QString& what, const QSqlError& error) {
    throw DatabaseError((what + QStringLiteral(": ") + error.text()).toStdString());
}

constexpr QFileDevice::Permissions ownerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Creates the folder readable by its owner only, and the database file likewise. SQLite gives
// its journal files the database file's permissions; files left readable by others from
// before are made the owner's alone.
void OwnerOnly(const QString& folder, const QString& file) {
    if (!QDir(folder).exists()) {
        if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, ownerFile | QFileDevice::ExeOwner)) {
            throw DatabaseError("cannot create the data folder " + folder.toStdString());
        }
    }
    if (QFile database(file); !database.exists() && !database.open(QIODevice::WriteOnly, ownerFile)) {
        throw DatabaseError("cannot create the database file " + file.toStdString());
    }
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const QString name = file + QLatin1String(suffix);
        if (QFile::exists(name) && !QFile::setPermissions(name, ownerFile)) {
            throw DatabaseError("cannot make " + name.toStdString() + " its owner's alone");
        }
    }
}

} // namespace

Database::Database(const QString& folder)
    : connectionName(QStringLiteral("talemoot")) {
    const QString file = QDir(folder).filePath(QStringLiteral("talemoot.sqlite"));
    OwnerOnly(folder, file);
    connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    connection.setDatabaseName(file);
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
    // Rows are read once, in order: none is kept after it has been read.
    query.setForwardOnly(true);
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

Database::Transaction::Transaction(Database& db)
    : database(db)
    , outermost(db.transactions == 0) {
    if (outermost && !database.connection.transaction()) {
        Fail(QStringLiteral("cannot begin a transaction"), database.connection.lastError());
    }
    ++database.transactions;
}

Database::Transaction::~Transaction() {
    --database.transactions;
    if (open && outermost) {
        database.connection.rollback();
    }
}

void Database::Transaction::Commit() {
    if (outermost && !database.connection.commit()) {
        Fail(QStringLiteral("cannot commit"), database.connection.lastError());
    }
    open = false;
}

} // namespace talemoot::server
