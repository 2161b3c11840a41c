#pragma once
#include <cstdint>
#include <string>

namespace TestPictures {

// The first 33 bytes of a PNG of the given size: enough for any header reader, no pixels.
inline std::string PngHeader(std::uint32_t width, std::uint32_t height)
{
    std::string bytes("\x89PNG\r\n\x1A\n", 8);
    auto be32 = [&bytes](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
        }
    };
    be32(13);
    bytes += "IHDR";
    be32(width);
    be32(height);
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    be32(0); // checksum: header readers do not look at it
    return bytes;
}

} // namespace TestPictures
