#include "engine/storage/KeyValueStore.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <span>
#include <system_error>

#include "engine/core/Log.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Values of the kv.kind column; stored files depend on them.
constexpr int kKindInt = 0;
constexpr int kKindText = 1;

// A second running copy of the game may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 1000;

enum class OpenResult { Ok, BadContent, Failed };

bool IsBadContent(int rc)
{
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement() = default;
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int Prepare(sqlite3* db, const char* sql)
    {
        Finalize();
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
    }
    void Finalize()
    {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
    sqlite3_stmt* Get() const { return m_stmt; }

    // Runs a statement that returns no rows and makes it ready for the next use.
    int Run() const
    {
        int rc = sqlite3_step(m_stmt);
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        return rc == SQLITE_ROW ? SQLITE_DONE : rc;
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace

struct KeyValueStore::Impl {
    std::map<std::string, Value, std::less<>> values;
    // Keys set or deleted since the last save; a key absent from `values` is a delete.
    std::set<std::string, std::less<>> dirty;
    bool deleteAllPending = false;
    int saveCount = 0;
    int batchDepth = 0;
    bool saveAsked = false; // a Save made inside a batch

    fs::path file; // empty for a store kept in memory on purpose
    sqlite3* db = nullptr;
    Statement begin, commit, rollback, upsert, remove, removeAll;

    ~Impl() { Close(); }

    void Close()
    {
        for (Statement* s : {&begin, &commit, &rollback, &upsert, &remove, &removeAll})
            s->Finalize();
        if (db)
            sqlite3_close_v2(db);
        db = nullptr;
    }

    // SQLite reports a full disk met while writing the log as "disk I/O error";
    // the errno behind it tells the player what to do about it.
    std::string DbError() const
    {
        if (!db)
            return "out of memory";
        const int err = sqlite3_system_errno(db);
        if ((sqlite3_extended_errcode(db) & 0xff) == SQLITE_FULL || err == ENOSPC || err == EDQUOT)
            return "disk full";
        return sqlite3_errmsg(db);
    }

    bool Exec(const char* sql, std::string& reason, int& rc)
    {
        char* message = nullptr;
        rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            const int err = sqlite3_system_errno(db);
            const bool full = (rc & 0xff) == SQLITE_FULL || err == ENOSPC || err == EDQUOT;
            reason = StrCat(sql, ": ", full ? "disk full" : message ? message : sqlite3_errstr(rc));
            sqlite3_free(message);
            return false;
        }
        return true;
    }

    // One text row from a pragma that answers with one.
    bool Pragma(const char* sql, std::string& answer, std::string& reason, int& rc)
    {
        Statement s;
        rc = s.Prepare(db, sql);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(s.Get());
            if (rc == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(s.Get(), 0);
                answer = text ? reinterpret_cast<const char*>(text) : "";
                return true;
            }
        }
        reason = StrCat(sql, ": ", DbError());
        return false;
    }

    OpenResult Open(std::string& reason)
    {
        std::error_code ec;
        if (file.has_parent_path())
            fs::create_directories(file.parent_path(), ec);
        if (ec) {
            reason = StrCat("cannot create its folder: ", ec.message());
            return OpenResult::Failed;
        }
        // SQLite would open a folder read-only and then call it "not a database";
        // it is no store file of ours, and it must not be renamed away.
        if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) {
            reason = "it is not a regular file";
            return OpenResult::Failed;
        }

        // A log from a killed game beside a missing or empty database: SQLite
        // would delete the log on open and the progress in it with it. It is
        // damage, set aside with the rest.
        const fs::path wal = Companion("-wal"), shm = Companion("-shm");
        const uintmax_t mainSize = fs::exists(file, ec) ? fs::file_size(file, ec) : 0;
        const uintmax_t walSize = fs::is_regular_file(wal, ec) ? fs::file_size(wal, ec) : 0;
        if (mainSize == 0 && walSize > 0) {
            reason = StrCat("its log ", wal.string(), " holds ", walSize, " bytes but the database is ",
                            fs::exists(file, ec) ? "empty" : "missing");
            return OpenResult::BadContent;
        }
        // Companions the store must write: otherwise it would open as
        // persistent and then fail every save until the game ends.
        for (const fs::path& p : {wal, shm}) {
            if (!fs::exists(fs::symlink_status(p, ec)))
                continue;
            if (!fs::is_regular_file(p, ec)) {
                reason = StrCat(p.string(), " is not a regular file");
                return OpenResult::Failed;
            }
            if (::access(p.c_str(), R_OK | W_OK) != 0) {
                reason = StrCat(p.string(), " cannot be written");
                return OpenResult::Failed;
            }
        }

        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            reason = DbError();
            return IsBadContent(rc) ? OpenResult::BadContent : OpenResult::Failed;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);

        // Reads first, so a file that is not ours is set aside byte for byte as
        // it was found. The store is small, so checking every page at start-up
        // is cheap, and a damaged page is found now rather than in a save.
        std::string check;
        if (!Pragma("PRAGMA quick_check", check, reason, rc))
            return IsBadContent(rc) ? OpenResult::BadContent : OpenResult::Failed;
        if (check != "ok") {
            reason = StrCat("integrity check: ", check);
            return OpenResult::BadContent;
        }
        OpenResult layout = CheckLayout(reason);
        if (layout != OpenResult::Ok)
            return layout;
        if (sqlite3_db_readonly(db, "main") == 1) {
            reason = "it can only be opened read-only";
            return OpenResult::Failed;
        }

        // WAL: a Save is one append to the log and one fsync, and on the next open
        // SQLite drops any frames a killed process left without their commit record,
        // so a kill at any instant leaves the previous or the new saved state.
        // synchronous=FULL syncs the log at every commit, so a Save that returned
        // true also survives a power cut (NORMAL would stay atomic but could lose
        // the last saves). Should the file system refuse WAL, SQLite keeps its
        // rollback journal, which gives the same guarantee with more fsyncs.
        std::string mode;
        if (!Pragma("PRAGMA journal_mode=WAL", mode, reason, rc))
            return IsBadContent(rc) ? OpenResult::BadContent : OpenResult::Failed;
        if (mode != "wal")
            Log::Info("store ", file.string(), " keeps journal mode ", mode);
        if (!Exec("PRAGMA synchronous=FULL", reason, rc))
            return IsBadContent(rc) ? OpenResult::BadContent : OpenResult::Failed;

        if (!Exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                  " ival INTEGER, sval TEXT) WITHOUT ROWID",
                  reason, rc))
            return IsBadContent(rc) ? OpenResult::BadContent : OpenResult::Failed;
        // The write lock and the shared-memory index must be usable now, not at
        // the first save.
        if (!Exec("BEGIN IMMEDIATE", reason, rc) || !Exec("ROLLBACK", reason, rc)) {
            reason = StrCat("it cannot be written: ", reason);
            return OpenResult::Failed;
        }

        Statement select;
        rc = select.Prepare(db, "SELECT key, kind, ival, sval FROM kv");
        if (rc != SQLITE_OK) {
            reason = StrCat("reading the values: ", DbError());
            return IsBadContent(rc) ? OpenResult::BadContent : OpenResult::Failed;
        }
        if (!LoadRows(select.Get(), reason, rc))
            return IsBadContent(rc) ? OpenResult::BadContent : OpenResult::Failed;

        struct {
            Statement& stmt;
            const char* sql;
        } prepared[] = {
            {begin, "BEGIN IMMEDIATE"},
            {commit, "COMMIT"},
            {rollback, "ROLLBACK"},
            {upsert, "INSERT INTO kv(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4)"
                     " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ival = excluded.ival,"
                     " sval = excluded.sval"},
            {remove, "DELETE FROM kv WHERE key = ?1"},
            {removeAll, "DELETE FROM kv"},
        };
        for (auto& p : prepared) {
            rc = p.stmt.Prepare(db, p.sql);
            if (rc != SQLITE_OK) {
                reason = StrCat(p.sql, ": ", DbError());
                return IsBadContent(rc) ? OpenResult::BadContent : OpenResult::Failed;
            }
        }
        return OpenResult::Ok;
    }

    fs::path Companion(const char* suffix) const
    {
        fs::path p = file;
        p += suffix;
        return p;
    }

    // Ours is a file with no tables yet or with our kv table; anything else
    // belongs to another program (or another version) and is not touched.
    OpenResult CheckLayout(std::string& reason)
    {
        Statement tables;
        int rc = tables.Prepare(db, "SELECT count(*), sum(name = 'kv') FROM sqlite_schema WHERE type = 'table'");
        if (rc != SQLITE_OK || (rc = sqlite3_step(tables.Get())) != SQLITE_ROW) {
            reason = StrCat("reading its tables: ", DbError());
            return IsBadContent(rc) ? OpenResult::BadContent : OpenResult::Failed;
        }
        const int count = sqlite3_column_int(tables.Get(), 0);
        const bool hasKv = sqlite3_column_int(tables.Get(), 1) > 0;
        if (count == 0)
            return OpenResult::Ok;
        if (!hasKv) {
            reason = "unexpected table layout: no kv table";
            return OpenResult::BadContent;
        }
        Statement select;
        rc = select.Prepare(db, "SELECT key, kind, ival, sval FROM kv");
        if (rc != SQLITE_OK) {
            reason = StrCat("unexpected table layout: ", DbError());
            return (rc & 0xff) == SQLITE_ERROR || IsBadContent(rc) ? OpenResult::BadContent : OpenResult::Failed;
        }
        return OpenResult::Ok;
    }

    bool LoadRows(sqlite3_stmt* select, std::string& reason, int& rc)
    {
        int skipped = 0;
        std::string firstSkipped;
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
            int kind = sqlite3_column_int(select, 1);
            bool ok = false;
            if (kind == kKindInt && sqlite3_column_type(select, 2) == SQLITE_INTEGER) {
                sqlite3_int64 v = sqlite3_column_int64(select, 2);
                if (v >= INT32_MIN && v <= INT32_MAX) {
                    values.insert_or_assign(std::move(key), Value(static_cast<int32_t>(v)));
                    ok = true;
                }
            } else if (kind == kKindText && sqlite3_column_type(select, 3) == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 3));
                std::string value(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 3)));
                values.insert_or_assign(std::move(key), Value(std::move(value)));
                ok = true;
            }
            if (!ok && skipped++ == 0)
                firstSkipped = std::move(key);
        }
        if (skipped > 0)
            Log::Warning("store ", file.string(), ": ignored ", skipped, " unreadable entries (first \"",
                         firstSkipped, "\")");
        if (rc != SQLITE_DONE) {
            reason = StrCat("reading the values: ", DbError());
            values.clear();
            return false;
        }
        return true;
    }

    // Moves a bad store file (and the journal files that belong to it) to
    // <file>.corrupt-<n>, so nothing is lost and a fresh store can take its place.
    bool SetAside(std::string& where)
    {
        std::error_code ec;
        static constexpr const char* companions[] = {"", "-wal", "-shm", "-journal"};
        for (int n = 1; n < 1000; ++n) {
            fs::path target = file;
            target += StrCat(".corrupt-", n);
            bool taken = false;
            for (const char* suffix : companions) {
                fs::path p = target;
                p += suffix;
                taken = taken || fs::exists(p, ec);
            }
            if (taken)
                continue;
            // A log left without its database moves on its own.
            if (fs::exists(fs::symlink_status(file, ec))) {
                fs::rename(file, target, ec);
                if (ec)
                    return false;
            }
            for (const char* suffix : std::span(companions).subspan(1)) {
                fs::path from = file, to = target;
                from += suffix;
                to += suffix;
                if (fs::exists(from, ec))
                    fs::rename(from, to, ec);
            }
            where = target.string();
            return true;
        }
        return false;
    }

    bool WritePending(std::string& error)
    {
        int rc = begin.Run();
        if (rc != SQLITE_DONE) {
            error = StrCat("cannot start the transaction: ", DbError());
            return false;
        }
        if (deleteAllPending && (rc = removeAll.Run()) != SQLITE_DONE) {
            error = StrCat("cannot delete all: ", DbError());
            return false;
        }
        for (const std::string& key : dirty) {
            auto it = values.find(key);
            if (it == values.end()) {
                if (deleteAllPending)
                    continue; // already gone with the rest
                sqlite3_bind_text(remove.Get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                rc = remove.Run();
            } else {
                sqlite3_stmt* s = upsert.Get();
                sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                if (const int32_t* i = std::get_if<int32_t>(&it->second)) {
                    sqlite3_bind_int(s, 2, kKindInt);
                    sqlite3_bind_int64(s, 3, *i);
                    sqlite3_bind_null(s, 4);
                } else {
                    const std::string& text = std::get<std::string>(it->second);
                    sqlite3_bind_int(s, 2, kKindText);
                    sqlite3_bind_null(s, 3);
                    sqlite3_bind_text(s, 4, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
                }
                rc = upsert.Run();
            }
            if (rc != SQLITE_DONE) {
                error = StrCat("cannot write \"", key, "\": ", DbError());
                return false;
            }
        }
        if (commit.Run() != SQLITE_DONE) {
            error = StrCat("cannot commit: ", DbError());
            return false;
        }
        return true;
    }

    void MarkDirty(std::string_view key)
    {
        if (dirty.find(key) == dirty.end())
            dirty.emplace(key);
    }
};

KeyValueStore::KeyValueStore() : m_impl(std::make_unique<Impl>()) {}

KeyValueStore::KeyValueStore(fs::path file) : m_impl(std::make_unique<Impl>())
{
    Impl& s = *m_impl;
    s.file = std::move(file);
    std::string reason;
    OpenResult result = s.Open(reason);
    if (result == OpenResult::Ok)
        return;
    s.Close();
    s.values.clear();
    if (result == OpenResult::Failed) {
        Log::Error("cannot open the store ", s.file.string(), " (", reason,
                   "); keeping values in memory only, saves will fail");
        return;
    }
    std::string where;
    if (!s.SetAside(where)) {
        Log::Error("the store ", s.file.string(), " is damaged (", reason,
                   ") and cannot be moved aside; keeping values in memory only, saves will fail");
        return;
    }
    Log::Error("the store ", s.file.string(), " is damaged (", reason, "); kept it as ", where,
               " and started a fresh store");
    std::string again;
    if (s.Open(again) != OpenResult::Ok) {
        s.Close();
        s.values.clear();
        Log::Error("cannot create a fresh store ", s.file.string(), " (", again,
                   "); keeping values in memory only, saves will fail");
    }
}

KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::HasKey(std::string_view key) const { return m_impl->values.find(key) != m_impl->values.end(); }

int32_t KeyValueStore::GetInt(std::string_view key, int32_t fallback) const
{
    auto it = m_impl->values.find(key);
    if (it == m_impl->values.end())
        return fallback;
    const int32_t* value = std::get_if<int32_t>(&it->second);
    return value ? *value : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const
{
    auto it = m_impl->values.find(key);
    if (it == m_impl->values.end())
        return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(fallback);
}

void KeyValueStore::SetInt(std::string_view key, int32_t value)
{
    auto& values = m_impl->values;
    auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), Value(value));
    } else {
        const int32_t* current = std::get_if<int32_t>(&it->second);
        if (current && *current == value)
            return;
        it->second = value;
    }
    m_impl->MarkDirty(key);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value)
{
    auto& values = m_impl->values;
    auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), Value(std::string(value)));
    } else if (std::string* current = std::get_if<std::string>(&it->second)) {
        if (*current == value)
            return;
        current->assign(value); // reuses the buffer
    } else {
        it->second = std::string(value);
    }
    m_impl->MarkDirty(key);
}

void KeyValueStore::DeleteKey(std::string_view key)
{
    auto& values = m_impl->values;
    auto it = values.find(key);
    if (it == values.end())
        return; // the map mirrors the file plus pending changes, so the file lacks it too
    values.erase(it);
    m_impl->MarkDirty(key);
}

void KeyValueStore::DeleteAll()
{
    m_impl->values.clear();
    m_impl->dirty.clear();
    m_impl->deleteAllPending = true;
}

KeyValueStore::Batch::Batch(KeyValueStore& store) : m_store(&store) { ++store.m_impl->batchDepth; }

bool KeyValueStore::Batch::Commit()
{
    if (!m_store)
        return true;
    Impl& s = *m_store->m_impl;
    KeyValueStore* store = m_store;
    m_store = nullptr;
    if (--s.batchDepth > 0 || !s.saveAsked)
        return true;
    s.saveAsked = false;
    return store->Save();
}

bool KeyValueStore::Save()
{
    Impl& s = *m_impl;
    if (s.batchDepth > 0) {
        s.saveAsked = true;
        return true;
    }
    if (!HasUnsavedChanges())
        return true;
    if (s.file.empty()) {
        s.dirty.clear();
        s.deleteAllPending = false;
        ++s.saveCount;
        return true;
    }
    if (!s.db) {
        Log::Error("cannot save the store ", s.file.string(), ": it did not open");
        return false;
    }
    std::string error;
    if (!s.WritePending(error)) {
        if (!sqlite3_get_autocommit(s.db))
            s.rollback.Run();
        Log::Error("cannot save the store ", s.file.string(), ": ", error, "; the changes stay pending");
        return false;
    }
    s.dirty.clear();
    s.deleteAllPending = false;
    ++s.saveCount;
    return true;
}

bool KeyValueStore::IsPersistent() const { return m_impl->db != nullptr; }

bool KeyValueStore::HasUnsavedChanges() const { return m_impl->deleteAllPending || !m_impl->dirty.empty(); }

int KeyValueStore::SaveCount() const { return m_impl->saveCount; }

const std::map<std::string, KeyValueStore::Value, std::less<>>& KeyValueStore::Values() const
{
    return m_impl->values;
}

KeyValueStore& KeyValueStore::Main()
{
    static KeyValueStore store;
    return store;
}

void KeyValueStore::OpenMain(const fs::path& file)
{
    KeyValueStore& main = Main();
    // Values set before the data folder was known cannot be merged soundly with
    // the file's; say so rather than drop them quietly.
    if (main.HasUnsavedChanges() || (main.m_impl->file.empty() && !main.Values().empty()))
        Log::Warning("opening the store ", file.string(), " drops ", main.Values().size(),
                     " values that were never written to it");
    // Swap the contents, not the object: callers may hold a reference to Main().
    KeyValueStore opened(file);
    main.m_impl.swap(opened.m_impl);
}

void KeyValueStore::ResetMainToMemory()
{
    KeyValueStore fresh;
    Main().m_impl.swap(fresh.m_impl);
}

} // namespace engine
