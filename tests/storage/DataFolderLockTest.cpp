#include "platform/DataFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using Corvane::Engine::DataFolderLock;
namespace fs = std::filesystem;

namespace {

class FolderLock : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Dir =
            fs::temp_directory_path() / ("tellar-lock-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }
    fs::path m_Dir;
};

TEST_F(FolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo)
{
    auto first = DataFolderLock::Acquire(m_Dir);
    ASSERT_TRUE(first.Lock) << first.Error;
    const auto second = DataFolderLock::Acquire(m_Dir);
    EXPECT_FALSE(second.Lock);
    EXPECT_TRUE(second.HeldElsewhere);
    EXPECT_NE(second.Error.find("already playing on the data folder " + m_Dir.string()), std::string::npos) << second.Error;
    EXPECT_NE(second.Error.find("(process " + std::to_string(::getpid()) + ")"), std::string::npos) << second.Error;
    first.Lock.reset();
    EXPECT_TRUE(DataFolderLock::Acquire(m_Dir).Lock);
}

// The lock goes with a process that is killed: the next game may play at once.
TEST_F(FolderLock, AKilledHolderLetsGo)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const auto held = DataFolderLock::Acquire(m_Dir);
        const char byte = held.Lock ? 'y' : 'n';
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &byte, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(byte, 'y');
    EXPECT_TRUE(DataFolderLock::Acquire(m_Dir).HeldElsewhere);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(DataFolderLock::Acquire(m_Dir).Lock);
}

// Something else where the lock file belongs is not another game: it is said, not obeyed.
TEST_F(FolderLock, ALockFileThatIsNoFileIsNoHolder)
{
    fs::create_directories(m_Dir / DataFolderLock::FileName);
    const auto result = DataFolderLock::Acquire(m_Dir);
    EXPECT_FALSE(result.Lock);
    EXPECT_FALSE(result.HeldElsewhere);
    EXPECT_FALSE(result.Error.empty());
}

} // namespace
