#include "engine/core/Log.h"
#include "platform/SqliteKeyValueStore.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace Corvane::Engine;
namespace fs = std::filesystem;

namespace {

class SqliteStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Dir = fs::temp_directory_path() / ("tellar-store-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
        m_File = m_Dir / "store.sqlite";
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    std::vector<fs::path> MovedAside() const
    {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(m_Dir)) {
            if (e.path().filename().string().find(".broken-") != std::string::npos && e.path().extension() != ".sqlite-wal") {
                found.push_back(e.path());
            }
        }
        return found;
    }

    fs::path m_Dir;
    fs::path m_File;
};

TEST_F(SqliteStore, WritesAreVisibleAtOnceAndDurableAfterSave)
{
    {
        auto store = SqliteKeyValueStore::Open(m_File);
        ASSERT_TRUE(store->IsPersistent());
        store->SetInt("sound", 0);
        store->SetString("lang", "PL");
        EXPECT_EQ(store->GetInt("sound", 1), 0);
        EXPECT_EQ(store->GetString("lang", "EN"), "PL");
        EXPECT_EQ(store->GetInt("lang", 7), 7);
        EXPECT_TRUE(store->Save());
        store->SetString("LM_COU_1", "unsaved but written at exit");
    }
    auto again = SqliteKeyValueStore::Open(m_File);
    EXPECT_EQ(again->GetInt("sound", 1), 0);
    EXPECT_EQ(again->GetString("lang", "EN"), "PL");
    EXPECT_EQ(again->GetString("LM_COU_1", ""), "unsaved but written at exit");
    again->DeleteKey("lang");
    again->Save();
    EXPECT_FALSE(SqliteKeyValueStore::Open(m_File)->HasKey("lang"));
}

TEST_F(SqliteStore, KeysAreDataNotSql)
{
    auto store = SqliteKeyValueStore::Open(m_File);
    const std::string key = "x'); DROP TABLE kv; --";
    store->SetString(key, "it's \"quoted\"");
    ASSERT_TRUE(store->Save());
    auto again = SqliteKeyValueStore::Open(m_File);
    EXPECT_EQ(again->GetString(key, ""), "it's \"quoted\"");
}

TEST_F(SqliteStore, UnreadableFileIsMovedAsideNotOverwritten)
{
    const std::string garbage = "this is not a database, it is the player's file\n";
    {
        std::ofstream(m_File, std::ios::binary) << garbage;
    }
    LogCapture log;
    auto store = SqliteKeyValueStore::Open(m_File);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_FALSE(store->HasKey("lang"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    const auto aside = MovedAside();
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
    store->SetInt("sound", 1);
    EXPECT_TRUE(store->Save());
}

TEST_F(SqliteStore, DamagedDatabaseNeverCrashes)
{
    {
        auto store = SqliteKeyValueStore::Open(m_File);
        for (int i = 0; i < 400; ++i) {
            store->SetString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
        }
        ASSERT_TRUE(store->Save());
    }
    // Checkpoint happened at close; now scribble over the middle of the file.
    const auto size = fs::file_size(m_File);
    {
        std::fstream f(m_File, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(size / 2));
        const std::string noise(4096, '\x5a');
        f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }
    LogCapture log;
    auto store = SqliteKeyValueStore::Open(m_File);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(MovedAside().size(), 1u);
    EXPECT_FALSE(store->HasKey("key1"));
}

// A file whose damage only shows when it is written (found by the store fuzzer):
// the save goes to a fresh file and the damaged one is kept.
TEST_F(SqliteStore, DamageFoundWhileSavingMovesToAFreshFile)
{
    fs::copy_file(fs::path(TELLAR_TEST_FIXTURES) / "store-damaged-on-write.sqlite", m_File);
    LogCapture log;
    auto store = SqliteKeyValueStore::Open(m_File);
    ASSERT_TRUE(store->IsPersistent());
    store->SetString("lang", "PL");
    store->SetInt("sound", 0);
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(MovedAside().size(), 1u);
    store->SetInt("countrieshs", 12);
    EXPECT_TRUE(store->Save());
    store.reset();
    auto again = SqliteKeyValueStore::Open(m_File);
    EXPECT_EQ(again->GetString("lang", "EN"), "PL");
    EXPECT_EQ(again->GetInt("sound", 1), 0);
    EXPECT_EQ(again->GetInt("countrieshs", 0), 12);
}

TEST_F(SqliteStore, WrongSchemaIsTreatedAsDamaged)
{
    {
        auto db = SqliteDatabase::Open(m_File);
        ASSERT_TRUE(db->Exec("CREATE TABLE kv (something_else INTEGER)"));
    }
    LogCapture log;
    auto store = SqliteKeyValueStore::Open(m_File);
    store->SetInt("sound", 1);
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(MovedAside().size(), 1u);
}

// A child saves in a loop and reports every finished save; it is killed at a random
// moment. The store must then hold one whole save, never a mix and never less than
// the last reported one.
TEST_F(SqliteStore, KilledWhileSavingKeepsTheLastWholeSave)
{
    std::mt19937 random(12345);
    int lastSeen = -1;
    for (int round = 0; round < 300; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            auto store = SqliteKeyValueStore::Open(m_File);
            int counter = store->GetInt("counter", -1);
            for (;;) {
                ++counter;
                store->SetInt("counter", counter);
                store->SetString("text", "value-" + std::to_string(counter));
                store->SetInt("check", counter);
                if (store->Save()) {
                    if (::write(pipeFds[1], &counter, sizeof counter) != sizeof counter) {
                        ::_exit(3);
                    }
                }
            }
        }
        ::close(pipeFds[1]);
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 4000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        int reported = -1;
        int value = 0;
        while (::read(pipeFds[0], &value, sizeof value) == sizeof value) {
            reported = value;
        }
        ::close(pipeFds[0]);

        LogCapture log;
        auto store = SqliteKeyValueStore::Open(m_File);
        ASSERT_EQ(log.Count(LogLevel::Error), 0u) << "round " << round;
        const int counter = store->GetInt("counter", -1);
        ASSERT_EQ(store->GetInt("check", -1), counter) << "round " << round;
        if (counter >= 0) {
            ASSERT_EQ(store->GetString("text", ""), "value-" + std::to_string(counter)) << "round " << round;
        }
        ASSERT_GE(counter, reported) << "round " << round;
        ASSERT_GE(counter, lastSeen) << "round " << round;
        lastSeen = counter;
    }
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_GT(lastSeen, 0);
}

} // namespace
