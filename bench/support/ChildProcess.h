#pragma once
// A program run by a benchmark, its output lines each stamped with the moment they
// arrived, measured from just before the program was started.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace Corvane::Engine::Bench {

struct ChildLine {
    // What follows the prefix it was found by.
    std::string Text;
    double AtMs = 0.0;
    // The number the text starts with.
    double Number() const { return std::strtod(Text.c_str(), nullptr); }
};

struct ChildRun {
    int Status = -1;
    std::vector<ChildLine> Lines;

    // The first line that starts with `prefix`, the prefix taken off.
    std::optional<ChildLine> Find(const std::string& prefix) const
    {
        for (const ChildLine& line : Lines) {
            if (line.Text.rfind(prefix, 0) == 0) {
                return ChildLine{line.Text.substr(prefix.size()), line.AtMs};
            }
        }
        return std::nullopt;
    }
    std::string Output() const
    {
        std::string all;
        for (const ChildLine& line : Lines) {
            all += line.Text + "\n";
        }
        return all;
    }
};

// Runs the program with its standard output and error read here; Status is its exit
// code, or -1 when it could not start or did not exit normally.
inline ChildRun RunChild(const std::vector<std::string>& args)
{
    using Steady = std::chrono::steady_clock;
    ChildRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto start = Steady::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string partial;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        const double at = std::chrono::duration<double, std::milli>(Steady::now() - start).count();
        partial.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end = partial.find('\n'); end != std::string::npos; end = partial.find('\n')) {
            run.Lines.push_back({partial.substr(0, end), at});
            partial.erase(0, end + 1);
        }
    }
    close(pipeEnds[0]);
    if (!partial.empty()) {
        run.Lines.push_back({partial, std::chrono::duration<double, std::milli>(Steady::now() - start).count()});
    }
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        run.Status = WEXITSTATUS(status);
    }
    return run;
}

inline std::string SelfExecutable() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

} // namespace Corvane::Engine::Bench
