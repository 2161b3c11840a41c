#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Corvane::Engine;
namespace fs = std::filesystem;

namespace {

TEST(Resources, NamesMustStayInsideTheAssets)
{
    const struct {
        const char* Name;
        bool Safe;
    } cases[] = {
        {"flags", true}, {"Flags/Europe/Poland", true}, {"fonts/NotoSans-Regular", true},
        {"", false}, {"../flags", false}, {"Flags/../../etc/passwd", false}, {"/etc/passwd", false},
        {"Flags\\..\\x", false}, {"Flags//Poland", false}, {"./flags", false}, {"Flags/..", false}, {"C:flags", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Resources::IsSafeName(c.Name), c.Safe) << c.Name;
    }
}

TEST(Resources, FilesByKind)
{
    const fs::path root = fs::temp_directory_path() / ("tellar-res-" + std::to_string(::getpid()));
    fs::create_directories(root / "Flags" / "Europe");
    std::ofstream(root / "flags.txt") << "PL;1";
    std::ofstream(root / "Flags" / "Europe" / "Poland.png", std::ios::binary) << "PNG";
    std::ofstream(root.parent_path() / "outside.txt") << "secret";
    FileResources resources(root);

    EXPECT_EQ(resources.LoadText("flags"), "PL;1");
    const auto bytes = resources.LoadBytes("Flags/Europe/Poland");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "PNG");
    EXPECT_FALSE(resources.LoadText("missing"));

    LogCapture log;
    EXPECT_FALSE(resources.LoadText("../outside"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    fs::remove_all(root);
    fs::remove(root.parent_path() / "outside.txt");
}

} // namespace
