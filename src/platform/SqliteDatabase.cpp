#include "platform/SqliteDatabase.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <system_error>

namespace Corvane::Engine {
namespace {

std::string StampNow()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
    return buffer;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix)
{
    return std::filesystem::path(file.string() + suffix);
}

} // namespace

SqliteDatabase::SqliteDatabase(sqlite3* db, std::filesystem::path file)
    : m_Db(db), m_File(std::move(file))
{
}

SqliteDatabase::~SqliteDatabase()
{
    if (m_Db != nullptr) {
        sqlite3_close_v2(m_Db);
    }
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::TryOpen(const std::filesystem::path& file, const Prepare& prepare, std::string& error)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        sqlite3_close_v2(raw);
        return nullptr;
    }
    std::unique_ptr<SqliteDatabase> db(new SqliteDatabase(raw, file));
    sqlite3_busy_timeout(raw, 2000);
    sqlite3_extended_result_codes(raw, 1);

    // quick_check reads every page: a damaged or foreign file fails here, not later.
    {
        Statement check(*db, "PRAGMA quick_check");
        if (!check.Ok() || !check.Step() || check.ColumnText(0) != "ok") {
            error = sqlite3_errmsg(raw);
            if (error.empty() || error == "not an error") {
                error = "integrity check failed";
            }
            return nullptr;
        }
    }
    // WAL with full sync: a commit is durable, and a crash mid-write leaves the last commit.
    if (!db->Exec("PRAGMA journal_mode=WAL") || !db->Exec("PRAGMA synchronous=FULL")) {
        error = sqlite3_errmsg(raw);
        return nullptr;
    }
    if (prepare && !prepare(*db)) {
        error = "the tables cannot be read";
        return nullptr;
    }
    return db;
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::filesystem::path& file, const Prepare& prepare)
{
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    std::string error;
    if (auto db = TryOpen(file, prepare, error)) {
        return db;
    }
    const auto aside = MoveAside(file, error);
    if (!aside) {
        return nullptr;
    }
    auto db = TryOpen(file, prepare, error);
    if (!db) {
        Log::Error("Cannot create a fresh store " + file.string() + ": " + error);
        return nullptr;
    }
    db->m_MovedAside = aside;
    return db;
}

std::optional<std::filesystem::path> SqliteDatabase::MoveAside(const std::filesystem::path& file, const std::string& reason)
{
    // Keep the player's file for inspection rather than overwriting it, and never
    // overwrite an earlier damaged copy either.
    std::error_code ec;
    std::filesystem::path aside = WithSuffix(file, ".broken-" + StampNow());
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = WithSuffix(file, ".broken-" + StampNow() + "-" + std::to_string(n));
    }
    Log::Error("The store " + file.string() + " cannot be used (" + reason + "); it is moved to " + aside.string() + ".");
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        Log::Error("Cannot move the damaged store aside: " + ec.message());
        return std::nullopt;
    }
    for (const char* extra : {"-wal", "-shm"}) {
        const std::filesystem::path side = WithSuffix(file, extra);
        if (std::filesystem::exists(side, ec)) {
            std::filesystem::rename(side, WithSuffix(aside, extra), ec);
        }
    }
    return aside;
}

bool SqliteDatabase::ReplaceFile(const std::string& reason)
{
    sqlite3_close_v2(m_Db);
    m_Db = nullptr;
    const auto aside = MoveAside(m_File, reason);
    std::string error;
    auto fresh = aside ? TryOpen(m_File, {}, error) : nullptr;
    if (!fresh) {
        Log::Error("Cannot create a fresh store " + m_File.string() + (error.empty() ? "" : ": " + error));
        // Reopen whatever is there so the handle stays usable for reads.
        sqlite3_open_v2(m_File.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        return false;
    }
    std::swap(m_Db, fresh->m_Db);
    m_MovedAside = aside;
    for (const std::string& schema : m_Schemas) {
        Exec(schema);
    }
    return true;
}

bool SqliteDatabase::EnsureSchema(std::string_view sql)
{
    if (!Exec(sql)) {
        return false;
    }
    m_Schemas.emplace_back(sql);
    return true;
}

int SqliteDatabase::LastErrorCode() const { return sqlite3_errcode(m_Db) & 0xFF; }

bool SqliteDatabase::MeansDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

std::string SqliteDatabase::LastErrorMessage() const { return sqlite3_errmsg(m_Db); }

bool SqliteDatabase::Exec(std::string_view sql)
{
    char* message = nullptr;
    const std::string text(sql);
    const int rc = sqlite3_exec(m_Db, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        Log::Error("SQLite: " + std::string(message ? message : sqlite3_errstr(rc)));
        sqlite3_free(message);
        return false;
    }
    return true;
}

SqliteDatabase::Statement::Statement(SqliteDatabase& db, std::string_view sql)
    : m_Db(db)
{
    if (sqlite3_prepare_v2(db.m_Db, sql.data(), static_cast<int>(sql.size()), &m_Stmt, nullptr) != SQLITE_OK) {
        m_Stmt = nullptr;
    }
}

SqliteDatabase::Statement::~Statement()
{
    sqlite3_finalize(m_Stmt);
}

SqliteDatabase::Statement& SqliteDatabase::Statement::Bind(int index, std::int64_t value)
{
    if (m_Stmt && sqlite3_bind_int64(m_Stmt, index, value) != SQLITE_OK) {
        m_Failed = true;
    }
    return *this;
}

SqliteDatabase::Statement& SqliteDatabase::Statement::Bind(int index, std::string_view value)
{
    if (m_Stmt && sqlite3_bind_text(m_Stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
        m_Failed = true;
    }
    return *this;
}

SqliteDatabase::Statement& SqliteDatabase::Statement::BindNull(int index)
{
    if (m_Stmt && sqlite3_bind_null(m_Stmt, index) != SQLITE_OK) {
        m_Failed = true;
    }
    return *this;
}

bool SqliteDatabase::Statement::Step()
{
    if (!m_Stmt || m_Failed) {
        return false;
    }
    const int rc = sqlite3_step(m_Stmt);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc != SQLITE_DONE) {
        m_Failed = true;
    }
    return false;
}

bool SqliteDatabase::Statement::Run()
{
    while (Step()) {
    }
    return m_Stmt != nullptr && !m_Failed;
}

void SqliteDatabase::Statement::Reset()
{
    if (m_Stmt) {
        sqlite3_reset(m_Stmt);
        sqlite3_clear_bindings(m_Stmt);
    }
    m_Failed = false;
}

int SqliteDatabase::Statement::ColumnType(int column) const
{
    return sqlite3_column_type(m_Stmt, column);
}

std::int64_t SqliteDatabase::Statement::ColumnInt(int column) const
{
    return sqlite3_column_int64(m_Stmt, column);
}

std::string SqliteDatabase::Statement::ColumnText(int column) const
{
    const unsigned char* text = sqlite3_column_text(m_Stmt, column);
    const int size = sqlite3_column_bytes(m_Stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
}

} // namespace Corvane::Engine
