#include "engine/core/Texture.h"
#include "engine/core/ServiceSlot.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <cstring>

namespace Corvane::Engine {
namespace {
std::shared_ptr<ImageLoader> MakeDefaultLoader() { return std::make_shared<PngHeaderImageLoader>(); }
using LoaderSlot = ServiceSlot<ImageLoader, &MakeDefaultLoader>;
} // namespace

PictureHeader CheckPictureHeader(std::span<const std::uint8_t> bytes)
{
    int w = 0;
    int h = 0;
    if (!PngHeaderImageLoader::ReadPngSize(bytes, w, h)) {
        return PictureHeader::NotPng;
    }
    return w > MaxPictureSide || h > MaxPictureSide ? PictureHeader::TooLarge : PictureHeader::Readable;
}

std::shared_ptr<Texture2D> ImageLoader::DecodePicture(std::span<const std::uint8_t> bytes, std::string_view name)
{
    const PictureHeader header = CheckPictureHeader(bytes);
    if (header == PictureHeader::TooLarge) {
        int w = 0;
        int h = 0;
        PngHeaderImageLoader::ReadPngSize(bytes, w, h);
        Log::Error("The picture " + std::string(name) + ".png is " + std::to_string(w) + " x " + std::to_string(h) + " pixels, over the "
                   + std::to_string(MaxPictureSide) + " x " + std::to_string(MaxPictureSide) + " a picture may have; it is not loaded.");
        return nullptr;
    }
    return header == PictureHeader::Readable ? Decode(bytes) : nullptr;
}

std::shared_ptr<Texture2D> ImageLoader::LoadImage(std::string_view name)
{
    const auto bytes = Resources::Current().LoadBytes(name);
    if (!bytes) {
        return nullptr;
    }
    return DecodePicture(*bytes, name);
}

ImageLoader& ImageLoader::Current() { return LoaderSlot::Get(); }

void ImageLoader::SetCurrent(std::shared_ptr<ImageLoader> loader) { LoaderSlot::Set(std::move(loader)); }

bool PngHeaderImageLoader::ReadPngSize(std::span<const std::uint8_t> bytes, int& width, int& height)
{
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), signature, 8) != 0 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        return false;
    }
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16) | (std::uint32_t(bytes[at + 2]) << 8) | std::uint32_t(bytes[at + 3]);
    };
    const std::uint32_t w = be32(16);
    const std::uint32_t h = be32(20);
    if (w == 0 || h == 0 || w > 1u << 24 || h > 1u << 24) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::shared_ptr<Texture2D> PngHeaderImageLoader::Decode(std::span<const std::uint8_t> bytes)
{
    int w = 0;
    int h = 0;
    if (!ReadPngSize(bytes, w, h)) {
        return nullptr;
    }
    return std::make_shared<SizedTexture2D>(w, h);
}

} // namespace Corvane::Engine
