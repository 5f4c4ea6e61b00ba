#include "Database.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtSql/QSqlError>
#include <utility>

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
    : connectionName(QStringLiteral("talemoot"))
    , file(QDir(folder).filePath(QStringLiteral("talemoot.sqlite"))) {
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
    checkpointer = std::make_unique<Checkpointer>(file);
    if (checkpointer->Running()) {
        // The checkpointer copies the log back while this connection goes on writing, but
        // only a checkpoint made between two of its own writes lets the log start again from
        // its beginning: under a steady stream of writes this connection still makes one
        // now and then, so that the log stays within about 40 MB.
        autocheckpoint = 10000;
        Run(QStringLiteral("PRAGMA wal_autocheckpoint = ") + QString::number(autocheckpoint));
        Written();
    } else {
        checkpointer.reset();
    }
}

Database::~Database() {
    // Closing the last connection checkpoints what is left.
    checkpointer.reset();
    prepared.clear();
    connection.close();
    connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
}

Database::Rows::Rows(Prepared* keptStatement, QSqlQuery ownStatement)
    : kept(keptStatement)
    , own(std::move(ownStatement))
    , query(kept != nullptr ? &kept->query : &own) {
    if (kept != nullptr) {
        kept->reading = true;
    }
}

Database::Rows::Rows(Rows&& other) noexcept
    : kept(std::exchange(other.kept, nullptr))
    , own(std::move(other.own))
    , query(kept != nullptr ? &kept->query : &own) {
    other.query = nullptr;
}

Database::Rows::~Rows() {
    if (query == nullptr) {
        return;
    }
    // Leaves the statement ready to run again, and holds no read of the file open meanwhile.
    query->finish();
    if (kept != nullptr) {
        kept->reading = false;
    }
}

Database::Rows Database::Run(const QString& statement, std::initializer_list<QVariant> values) {
    if (transactions == 0 && beforeWriting && !statement.startsWith(QLatin1String("SELECT"))) {
        beforeWriting();
    }
    Rows rows = Execute(statement, values, statement);
    if (transactions == 0 && !rows.query->isSelect()) {
        Written();
    }
    return rows;
}

Database::Rows Database::Execute(const QString& statement, std::initializer_list<QVariant> values,
                                 const QString& what) {
    auto found = prepared.find(statement);
    Prepared* kept = found != prepared.end() && !found->second->reading ? found->second.get() : nullptr;
    QSqlQuery fresh;
    if (kept == nullptr) {
        fresh = QSqlQuery(connection);
        // Rows are read once, in order: none is kept after it has been read.
        fresh.setForwardOnly(true);
        if (!fresh.prepare(statement)) {
            Fail(statement, fresh.lastError());
        }
        if (found == prepared.end()) {
            kept = prepared.emplace(statement, std::make_unique<Prepared>(Prepared{std::move(fresh)}))
                       .first->second.get();
        }
    }
    Rows rows(kept, std::move(fresh));
    int position = 0;
    for (const QVariant& value : values) {
        rows.query->bindValue(position++, value);
    }
    if (!rows.query->exec()) {
        Fail(what, rows.query->lastError());
    }
    return rows;
}

QVariant Database::One(const QString& statement, std::initializer_list<QVariant> values) {
    Rows rows = Run(statement, values);
    return rows.Next() ? rows.Value(0) : QVariant();
}

void Database::WhenEnded(std::function<void(bool committed)> ended) {
    endings.push_back(std::move(ended));
}

void Database::EndTransaction(bool committed) {
    const auto ended = std::exchange(endings, {});
    for (const auto& each : ended) {
        each(committed);
    }
}

void Database::Written() {
    if (checkpointer) {
        checkpointer->Written();
    }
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

// The statements that begin and end transactions are kept like any other, rather than parsed
// anew each time as the driver's own calls do.
Database::Transaction::Transaction(Database& db)
    : database(db)
    , outermost(db.transactions == 0) {
    if (outermost) {
        if (database.beforeWriting) {
            database.beforeWriting();
        }
        database.Execute(QStringLiteral("BEGIN"), {}, QStringLiteral("cannot begin a transaction"));
    }
    ++database.transactions;
}

Database::Transaction::~Transaction() {
    --database.transactions;
    if (open && outermost) {
        try {
            database.Execute(QStringLiteral("ROLLBACK"), {}, QStringLiteral("cannot roll back"));
        } catch (const DatabaseError&) {
            // SQLite may have rolled the transaction back itself, leaving none to end.
        }
        database.EndTransaction(false);
    }
}

void Database::Transaction::Commit() {
    if (outermost) {
        database.Execute(QStringLiteral("COMMIT"), {}, QStringLiteral("cannot commit"));
        database.Written();
        database.EndTransaction(true);
    }
    open = false;
}

} // namespace talemoot::server
