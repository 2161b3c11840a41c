#include "app/CommandLine.h"
#include "app/DumpContent.h"
#include "app/Run.h"

#include "content/EmbeddedResources.h"
#include "platform/DataFolder.h"
#include "platform/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/notify/DesktopNotifications.h"

#include <iostream>
#include <system_error>

using namespace Corvane;

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Tellar::App::ParseResult parsed = Tellar::App::ParseCommandLine(args);
    if (!parsed.Error.empty()) {
        std::cerr << "tellarion: " << parsed.Error << "\n";
        return 2;
    }
    const Tellar::App::Options& options = parsed.Values;
    if (options.Help) {
        std::cout << Tellar::App::HelpText();
        return 0;
    }

    const auto assets = options.Assets ? *options.Assets : Engine::FileResources::DefaultRoot();
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec)) {
        std::cerr << "tellarion: the assets folder " << assets << " does not exist\n";
        return 2;
    }
    Engine::Resources::SetCurrent(std::make_shared<Engine::FileResources>(assets));

    if (options.DumpContent) {
        // Content goes to standard output; messages stay on standard error only.
        Tellar::EmbeddedResources::Instance().LoadContent();
        Tellar::App::DumpContent(std::cout);
        return std::cout.good() ? 0 : 1;
    }

    const auto dataFolder = Engine::ResolveDataFolder(Tellar::App::kGameName, options.DataDir);
    std::filesystem::create_directories(dataFolder, ec);
    if (!Engine::Log::OpenFile(dataFolder / "tellarion.log")) {
        Engine::Log::Error("Cannot write the log file in " + dataFolder.string());
    }
    const auto store = Engine::SqliteKeyValueStore::Open(dataFolder / "store.sqlite");
    Engine::KeyValueStore::SetCurrent(store);
    if (options.Remind) {
        // Run from a timer while the game is closed: show what fell due, then leave.
        Engine::DesktopNotifications notifications(store->Database());
        const int shown = notifications.ShowDue();
        Engine::Log::Info(std::to_string(shown) + (shown == 1 ? " reminder" : " reminders") + " shown.");
        return 0;
    }
    const int code = Tellar::App::RunWindowed(options);
    Engine::KeyValueStore::Current().Save();
    return code;
}
