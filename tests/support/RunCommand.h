#pragma once
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <utility>

namespace TestSupport {

// Runs the command through the shell and gives back its standard output and exit status.
inline std::pair<std::string, int> RunCommand(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {"", -1};
    }
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    const int status = pclose(pipe);
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

} // namespace TestSupport
