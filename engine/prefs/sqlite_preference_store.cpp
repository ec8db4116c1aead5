#include "engine/prefs/sqlite_preference_store.hpp"

#include "engine/base/log.hpp"
#include "engine/prefs/aside_files.hpp"
#include "engine/prefs/sqlite_database.hpp"
#include "engine/prefs/sqlite_error.hpp"

#include <sqlite3.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Bump when the table changes, and teach ensure_schema() to upgrade older files.
constexpr std::int64_t kSchemaVersion = 1;
// Opening may wait out another process's commit; a per-frame commit must not stall the game.
constexpr std::chrono::milliseconds kOpenBusyTimeout{2000};
constexpr std::chrono::milliseconds kCommitBusyTimeout{100};

// STRICT + the CHECKs keep every row decodable: the value's storage class matches its type.
// BETWEEN, not IN (...): SQLite builds a temporary table for an IN list on every insert.
constexpr const char* kCreateSchema = R"sql(
CREATE TABLE prefs (
  key   TEXT PRIMARY KEY NOT NULL,
  type  INTEGER NOT NULL CHECK (type BETWEEN 0 AND 2),
  value ANY NOT NULL
        CHECK (typeof(value) = CASE type WHEN 0 THEN 'text' WHEN 1 THEN 'integer' ELSE 'real' END)
) STRICT, WITHOUT ROWID;
)sql";

constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

// Damaged files are moved aside and replaced; unusable ones are left alone for another day.
enum class Verdict { Damaged, Unusable };

class OpenProblem : public std::runtime_error {
public:
    OpenProblem(Verdict verdict, const std::string& what) : std::runtime_error(what), verdict(verdict) {}
    Verdict verdict;
};

Verdict verdict_for(const sqlite::Error& error) {
    bool damaged = error.code() == SQLITE_CORRUPT || error.code() == SQLITE_NOTADB;
    return damaged ? Verdict::Damaged : Verdict::Unusable;
}

using Row = std::pair<std::string, PrefValue>;

void rollback_quietly(sqlite::Database& db) {
    if (!db.in_transaction()) return;  // SQLite may have rolled back already (disk full)
    try {
        db.exec("ROLLBACK");
    } catch (const sqlite::Error& error) {
        log::warn("preferences: rollback failed: ", error.what());
    }
}

// The full check, not quick_check: that one passes a table whose rows are out of key order, and
// the first commit into such a file adds a row beside a stale one of the same key, which wins
// on the next start. A save is a few pages; the full check costs nothing to speak of.
void check_integrity(sqlite::Database& db) {
    std::string verdict = db.query_text("PRAGMA integrity_check");
    if (verdict != "ok") throw OpenProblem(Verdict::Damaged, "failed its check: " + verdict);
}

void configure(sqlite::Database& db) {
    std::string mode = db.query_text("PRAGMA journal_mode = WAL");
    if (mode != "wal") log::warn("preferences: journal mode is ", mode, ", not wal");
    // WAL + NORMAL: a killed process keeps every commit and never corrupts the file; only an
    // OS crash or power cut can undo the last few commits. Spares an fsync per commit.
    db.exec("PRAGMA synchronous = NORMAL");
}

void create_schema(sqlite::Database& db) {
    db.exec("BEGIN IMMEDIATE");
    try {
        // Another process may have created it while this one waited for the lock.
        if (db.query_int("PRAGMA user_version") == 0) {
            if (db.query_int("SELECT count(*) FROM sqlite_schema") != 0) {
                throw OpenProblem(Verdict::Damaged, "holds tables that are not preferences");
            }
            db.exec(kCreateSchema);
            db.exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
        }
        db.exec("COMMIT");
    } catch (...) {
        rollback_quietly(db);
        throw;
    }
}

void ensure_schema(sqlite::Database& db) {
    std::int64_t version = db.query_int("PRAGMA user_version");
    if (version == 0) {
        create_schema(db);
        version = db.query_int("PRAGMA user_version");
    }
    if (version > kSchemaVersion) {
        throw OpenProblem(Verdict::Unusable,
                          "written by a newer game (schema " + std::to_string(version) + ")");
    }
    if (version != kSchemaVersion) {
        throw OpenProblem(Verdict::Damaged, "unknown schema version " + std::to_string(version));
    }
}

// Reads a row's value into `value`; false if it does not match its type (edited by hand).
bool decode_value(const sqlite::Statement& row, PrefValue& value) {
    const int storage = row.column_type(2);
    switch (row.column_int(1)) {
        case static_cast<int>(PrefType::Text):
            if (storage != SQLITE_TEXT) return false;
            value.emplace<std::string>(row.column_text(2));
            return true;
        case static_cast<int>(PrefType::Int): {
            if (storage != SQLITE_INTEGER) return false;
            std::int64_t number = row.column_int(2);
            if (number < std::numeric_limits<std::int32_t>::min() ||
                number > std::numeric_limits<std::int32_t>::max()) return false;
            value.emplace<std::int32_t>(static_cast<std::int32_t>(number));
            return true;
        }
        case static_cast<int>(PrefType::Float): {
            if (storage != SQLITE_FLOAT) return false;
            double real = row.column_real(2);  // exact: it was widened from a float
            if (!(std::fabs(real) <= FLT_MAX) && !std::isinf(real)) return false;
            value.emplace<float>(static_cast<float>(real));
            return true;
        }
        default: return false;
    }
}

// The first few names, quoted, and how many more there were: a log line, not the whole file.
class SkippedKeys {
public:
    void add(std::string_view key) {
        if (++count_ > kNamed) return;
        if (!names_.empty()) names_ += ", ";
        names_.append("\"").append(log::capped(key, kMostNameBytes)).append("\"");
    }
    int count() const { return count_; }
    std::string names() const {
        if (count_ <= kNamed) return names_;
        return std::string(names_).append(" and ").append(std::to_string(count_ - kNamed)).append(" more");
    }

private:
    static constexpr int kNamed = 10;
    static constexpr std::size_t kMostNameBytes = 32;
    int count_ = 0;
    std::string names_;
};

std::vector<Row> read_rows(sqlite::Statement& select) {
    std::vector<Row> rows;
    SkippedKeys skipped;
    PrefValue value;
    while (select.step()) {
        if (decode_value(select, value)) {
            rows.emplace_back(std::string(select.column_text(0)), std::move(value));
        } else {
            skipped.add(select.column_text(0));
        }
    }
    select.reset();
    if (skipped.count() > 0)
        log::warn("preferences: skipped ", skipped.count(), " unreadable entries: ", skipped.names());
    return rows;
}

sqlite::Statement& bind_value(sqlite::Statement& statement, const PrefValue& value) {
    statement.bind_int(2, static_cast<int>(type_of(value)));
    if (const auto* text = std::get_if<std::string>(&value)) return statement.bind_text(3, *text);
    if (const auto* number = std::get_if<std::int32_t>(&value)) return statement.bind_int(3, *number);
    return statement.bind_real(3, std::get<float>(value));
}

}  // namespace

// The open file and the statements each commit reuses. Members die in reverse order, so the
// statements are finalized before the database closes.
struct SqlitePreferenceStore::Connection {
    explicit Connection(sqlite::Database database) : db(std::move(database)) {}

    // Opens, checks and reads `file` whole. Throws OpenProblem.
    static std::unique_ptr<Connection> open(const fs::path& file, std::vector<Row>& rows);
    // Prepares the commit statements and gives the one that reads everything. A file whose
    // table does not fit them is not a preference store: throws OpenProblem.
    sqlite::Statement prepare_statements();

    sqlite::Database db;
    sqlite::Statement begin, commit, upsert, erase, erase_all;
};

std::unique_ptr<SqlitePreferenceStore::Connection> SqlitePreferenceStore::Connection::open(
    const fs::path& file, std::vector<Row>& rows) {
    try {
        sqlite::Database db = sqlite::Database::open(file);
        db.set_checkpoint_on_close(false);  // a file we end up rejecting stays exactly as found
        db.set_busy_timeout(kOpenBusyTimeout);
        // Nothing is written to the file before it has proved to be ours.
        check_integrity(db);
        ensure_schema(db);
        auto connection = std::make_unique<Connection>(std::move(db));
        sqlite::Statement select = connection->prepare_statements();
        configure(connection->db);
        rows = read_rows(select);
        connection->db.set_checkpoint_on_close(true);
        connection->db.set_busy_timeout(kCommitBusyTimeout);
        return connection;
    } catch (const sqlite::Error& error) {
        throw OpenProblem(verdict_for(error), error.what());
    }
}

sqlite::Statement SqlitePreferenceStore::Connection::prepare_statements() {
    try {
        begin = db.prepare("BEGIN IMMEDIATE");
        commit = db.prepare("COMMIT");
        upsert = db.prepare(kUpsert);
        erase = db.prepare("DELETE FROM prefs WHERE key = ?1");
        erase_all = db.prepare("DELETE FROM prefs");
        return db.prepare("SELECT key, type, value FROM prefs");
    } catch (const sqlite::Error& error) {
        if (error.code() != SQLITE_ERROR) throw;
        throw OpenProblem(Verdict::Damaged, std::string("not laid out as preferences: ") + error.what());
    }
}

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file) : path_(std::move(file)) { opening_.file = path_; }

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const fs::path& file) {
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(file));
    try {
        store->attach();
    } catch (const std::exception& error) {
        store->keep_in_memory();
        log::error("preferences: cannot open ", file, ": ", error.what(), "; keeping settings in memory only");
    }
    return store;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    commit();
    if (has_pending()) log::error("preferences: unsaved changes lost on closing ", path_);
}

void SqlitePreferenceStore::attach() {
    std::error_code error;
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), error);
    if (error) {
        log::error("preferences: cannot create the folder of ", path_, ": ", error.message(),
                   "; keeping settings in memory only");
        keep_in_memory();
        return;
    }
    try {
        connect();
        return;
    } catch (const OpenProblem& problem) {
        if (problem.verdict == Verdict::Unusable) {
            log::error("preferences: cannot use ", path_, ": ", problem.what(), "; keeping settings in memory only");
            keep_in_memory();
            return;
        }
        log::error("preferences: ", path_, " is damaged: ", problem.what());
    }
    opening_.moved_aside_to = aside_files::move_aside(path_, "damaged");
    if (opening_.moved_aside_to.empty()) {
        log::error("preferences: keeping settings in memory only");
        keep_in_memory();
        return;
    }
    try {
        connect();
        opening_.outcome = StoreOpenOutcome::MovedAside;
        log::info("preferences: started a fresh store at ", path_);
    } catch (const OpenProblem& problem) {
        log::error("preferences: cannot start a fresh store at ", path_, ": ", problem.what(),
                   "; keeping settings in memory only");
        keep_in_memory();
    }
}

void SqlitePreferenceStore::keep_in_memory() {
    connection_.reset();
    opening_.outcome = StoreOpenOutcome::MemoryOnly;
}

void SqlitePreferenceStore::connect() {
    std::vector<Row> rows;
    std::unique_ptr<Connection> connection = Connection::open(path_, rows);
    for (Row& row : rows) load(std::move(row.first), std::move(row.second));
    connection_ = std::move(connection);
}

void SqlitePreferenceStore::commit() {
    if (!has_pending()) return;
    if (!connection_) {
        if (!told_memory_only_) log::warn("preferences: not saved, the store is in memory only");
        told_memory_only_ = true;
        mark_committed();
        return;
    }
    try {
        write_pending();
    } catch (const std::exception& error) {
        note_commit_failure(error.what());
        return;
    }
    mark_committed();
    if (failed_commits_ > 0) log::info("preferences: saved again after ", failed_commits_, " failed commits");
    failed_commits_ = 0;
}

std::optional<fs::path> SqlitePreferenceStore::keep_copy_aside(std::string_view why) {
    if (!connection_) {
        log::error("preferences: no copy of ", path_, " can be kept: the settings are in memory only");
        return std::nullopt;
    }
    commit();
    if (has_pending()) {
        log::error("preferences: no copy of ", path_, " was kept: its latest changes could not be saved");
        return std::nullopt;
    }
    const fs::path copy = aside_files::name_for(path_, why);
    try {
        sqlite::Statement vacuum = connection_->db.prepare("VACUUM INTO ?1");
        vacuum.bind_text(1, copy.string()).run();
        if (!aside_files::sync_to_disk(copy)) throw std::runtime_error("the copy did not reach the disk");
    } catch (const std::exception& error) {
        log::error("preferences: cannot keep a copy of ", path_, " at ", copy, ": ", error.what());
        std::error_code ignored;
        fs::remove(copy, ignored);
        return std::nullopt;
    }
    log::warn("preferences: kept a copy of ", path_, " at ", copy);
    return copy;
}

void SqlitePreferenceStore::write_pending() {
    Connection& c = *connection_;
    c.begin.run();
    try {
        if (pending_clear()) c.erase_all.run();
        for (const std::string& key : pending_keys()) {
            if (const PrefValue* value = find(key)) {
                bind_value(c.upsert.bind_text(1, key), *value).run();
            } else {
                c.erase.bind_text(1, key).run();
            }
        }
        c.commit.run();
    } catch (...) {
        rollback_quietly(c.db);
        throw;
    }
}

void SqlitePreferenceStore::note_commit_failure(const char* reason) {
    // Commits come every frame: one error per run of failures, not sixty a second.
    if (failed_commits_ == 0) {
        log::error("preferences: cannot save to ", path_, ": ", reason, "; will retry");
    } else {
        log::debug("preferences: save failed again: ", reason);
    }
    ++failed_commits_;
}

}  // namespace engine
