#include "engine/core/driver/Script.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto start = Corvane::Engine::DateTime::FromCivil(2027, 1, 15, 9, 30);
    Corvane::Engine::Driver::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt", start);
    return 0;
}
