#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Corvane::Engine {

// One SQLite file of the player's data folder. Opening checks the file; one that
// cannot be read is moved aside with a time stamp and a fresh file takes its place.
class SqliteDatabase {
public:
    // Creates the tables it needs and checks they can be read; false makes Open
    // treat the file as damaged.
    using Prepare = std::function<bool(SqliteDatabase&)>;

    // nullptr only when not even a fresh file can be created (logged).
    static std::unique_ptr<SqliteDatabase> Open(const std::filesystem::path& file, const Prepare& prepare = {});
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // A file found damaged while in use: it is moved aside and a fresh one takes its
    // place under the same handle, with every table made by EnsureSchema. false (logged)
    // when no fresh file could be made.
    bool ReplaceFile(const std::string& reason);
    // Runs CREATE ... IF NOT EXISTS statements and remembers them for ReplaceFile.
    bool EnsureSchema(std::string_view sql);

    sqlite3* Handle() const { return m_Db; }
    // The primary result code of the last failed call, and whether a code says the file is damaged.
    int LastErrorCode() const;
    static bool MeansDamage(int code);
    std::string LastErrorMessage() const;
    const std::filesystem::path& File() const { return m_File; }
    // Where a damaged file was moved by Open, if it was.
    const std::optional<std::filesystem::path>& MovedAside() const { return m_MovedAside; }

    // Runs statements without parameters; false (and a log line) on failure.
    bool Exec(std::string_view sql);

    // A prepared statement; text parameters are always bound, never spliced into SQL.
    class Statement {
    public:
        Statement(SqliteDatabase& db, std::string_view sql);
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        bool Ok() const { return m_Stmt != nullptr; }
        Statement& Bind(int index, std::int64_t value);
        Statement& Bind(int index, std::string_view value);
        Statement& BindNull(int index);
        // true while a row is available; false at the end or on error.
        bool Step();
        // Runs to completion; false on error.
        bool Run();
        void Reset();
        int ColumnType(int column) const;
        std::int64_t ColumnInt(int column) const;
        std::string ColumnText(int column) const;

    private:
        SqliteDatabase& m_Db;
        sqlite3_stmt* m_Stmt = nullptr;
        bool m_Failed = false;
    };

private:
    SqliteDatabase(sqlite3* db, std::filesystem::path file);
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, const std::string& reason);
    static std::unique_ptr<SqliteDatabase> TryOpen(const std::filesystem::path& file, const Prepare& prepare, std::string& error);

    sqlite3* m_Db = nullptr;
    std::filesystem::path m_File;
    std::optional<std::filesystem::path> m_MovedAside;
    std::vector<std::string> m_Schemas;
};

} // namespace Corvane::Engine
