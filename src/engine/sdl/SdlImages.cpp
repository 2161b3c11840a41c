#include "engine/sdl/SdlImages.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace Corvane::Engine::Sdl {

PixelImage DecodeImage(std::span<const std::uint8_t> bytes)
{
    PixelImage image;
    // Only a PNG whose header promises a sane size reaches the decoder.
    if (CheckPictureHeader(bytes) != PictureHeader::Readable) {
        return image;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (loaded == nullptr) {
        return image;
    }
    // ABGR8888 is R, G, B, A in memory order on little-endian machines; RGBA32 on all.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return image;
    }
    image.Width = rgba->w;
    image.Height = rgba->h;
    image.Rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&image.Rgba[static_cast<std::size_t>(y) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch, static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

std::shared_ptr<Texture2D> SdlImageLoader::Decode(std::span<const std::uint8_t> bytes)
{
    const PixelImage image = DecodeImage(bytes);
    if (image.Empty()) {
        return nullptr;
    }
    return Graphics::Current().CreateTexture(image);
}

bool SdlPngCodec::Write(const std::filesystem::path& file, const PixelImage& image)
{
    if (image.Empty()) {
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.Rgba.data()), image.Width, image.Height, 32, image.Width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return false;
    }
    const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace Corvane::Engine::Sdl
