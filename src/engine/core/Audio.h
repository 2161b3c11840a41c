#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Engine {

// Decoded sound in memory: signed 16-bit samples, interleaved when there is more than one channel.
struct AudioClip {
    std::string Name;
    std::vector<std::int16_t> Samples;
    int SampleRate = 0;
    int Channels = 1;

    std::size_t Frames() const { return Channels > 0 ? Samples.size() / static_cast<std::size_t>(Channels) : 0; }
    double DurationSeconds() const { return SampleRate > 0 ? static_cast<double>(Frames()) / SampleRate : 0.0; }
};

// Where the game's sounds come out. One-shots overlap; each plays once and is forgotten.
class AudioSource {
public:
    virtual ~AudioSource() = default;

    // volume 0..1; a null clip plays nothing.
    virtual void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) = 0;
    // A shipped sound by resource name ("Sounds/bell" is assets/Sounds/bell.wav or .ogg); nullptr when it cannot be had.
    virtual std::shared_ptr<const AudioClip> LoadClip(std::string_view name) = 0;

    // The source the game uses; a silent one until the application installs its own.
    static AudioSource& Current();
    static void SetCurrent(std::shared_ptr<AudioSource> source);
};

// No sound at all: clips load as nothing and play as nothing.
class SilentAudioSource : public AudioSource {
public:
    void PlayOneShot(std::shared_ptr<const AudioClip>, float) override {}
    std::shared_ptr<const AudioClip> LoadClip(std::string_view) override { return nullptr; }
};

} // namespace Corvane::Engine
