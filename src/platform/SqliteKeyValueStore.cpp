#include "platform/SqliteKeyValueStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <limits>

namespace Corvane::Engine {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " ivalue INTEGER,"
    " svalue TEXT)";

bool PrepareSchema(SqliteDatabase& db)
{
    if (!db.EnsureSchema(kSchema)) {
        return false;
    }
    SqliteDatabase::Statement probe(db, "SELECT key, ivalue, svalue FROM kv LIMIT 1");
    return probe.Ok() && (probe.Step() || probe.Run());
}

} // namespace

SqliteKeyValueStore::SqliteKeyValueStore(std::unique_ptr<SqliteDatabase> db)
    : m_Db(std::move(db))
{
}

SqliteKeyValueStore::~SqliteKeyValueStore()
{
    // The store is also saved when the game ends normally.
    if (!m_Dirty.empty()) {
        Save();
    }
}

std::shared_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::filesystem::path& file)
{
    auto db = SqliteDatabase::Open(file, PrepareSchema);
    if (!db) {
        Log::Error("The store runs in memory: progress of this run will not be kept.");
    }
    std::shared_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(std::move(db)));
    if (store->m_Db && !store->Load()) {
        Log::Error("The store " + file.string() + " could not be read completely; unreadable values use defaults.");
    }
    return store;
}

bool SqliteKeyValueStore::Load()
{
    SqliteDatabase::Statement select(*m_Db, "SELECT key, ivalue, svalue FROM kv");
    if (!select.Ok()) {
        return false;
    }
    while (select.Step()) {
        const std::string key = select.ColumnText(0);
        if (select.ColumnType(1) == SQLITE_INTEGER) {
            const std::int64_t v = select.ColumnInt(1);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                m_Values[key] = static_cast<int>(v);
            }
        } else if (select.ColumnType(2) == SQLITE_TEXT) {
            m_Values[key] = select.ColumnText(2);
        }
    }
    return select.Run();
}

bool SqliteKeyValueStore::Save()
{
    if (!m_Db) {
        m_Dirty.clear();
        return false;
    }
    if (m_Dirty.empty()) {
        ++m_SaveCount;
        return true;
    }
    if (Commit()) {
        m_Dirty.clear();
        ++m_SaveCount;
        return true;
    }
    // A file damaged where reading did not reach: every value is in memory, so they
    // all go to a fresh file and the damaged one is kept aside.
    if (SqliteDatabase::MeansDamage(m_FailedCode) && m_Db->ReplaceFile(sqlite3_errstr(m_FailedCode))) {
        for (const auto& entry : m_Values) {
            m_Dirty.insert(entry.first);
        }
        if (Commit()) {
            m_Dirty.clear();
            ++m_SaveCount;
            return true;
        }
    }
    Log::Error("Saving the store failed; the values stay in memory and are saved again next time.");
    return false;
}

bool SqliteKeyValueStore::Commit()
{
    m_FailedCode = 0;
    if (!m_Db->Exec("BEGIN IMMEDIATE")) {
        m_FailedCode = m_Db->LastErrorCode();
        return false;
    }
    SqliteDatabase::Statement upsert(*m_Db, "INSERT OR REPLACE INTO kv(key, ivalue, svalue) VALUES(?, ?, ?)");
    SqliteDatabase::Statement remove(*m_Db, "DELETE FROM kv WHERE key = ?");
    bool ok = upsert.Ok() && remove.Ok();
    for (const std::string& key : m_Dirty) {
        if (!ok) {
            break;
        }
        const auto it = m_Values.find(key);
        if (it == m_Values.end()) {
            remove.Reset();
            ok = remove.Bind(1, key).Run();
            continue;
        }
        upsert.Reset();
        upsert.Bind(1, key);
        if (const int* i = std::get_if<int>(&it->second)) {
            upsert.Bind(2, static_cast<std::int64_t>(*i)).BindNull(3);
        } else {
            upsert.BindNull(2).Bind(3, std::get<std::string>(it->second));
        }
        ok = upsert.Run();
    }
    if (!ok || !m_Db->Exec("COMMIT")) {
        // Keep the failure's code for the caller: the rollback would replace it.
        m_FailedCode = m_Db->LastErrorCode();
        m_Db->Exec("ROLLBACK");
        return false;
    }
    return true;
}

} // namespace Corvane::Engine
