#pragma once
#include "engine/core/Audio.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Engine::Audio {

// The process's one audio device, opened on first use and kept open until Close(). Where
// the sound card cannot be opened the dummy driver stands in, so the game runs silent.
// Every call is safe from any thread.
class Mixer {
public:
    // Channel kept for speech: one-shots never take it.
    static constexpr int kSpeechChannel = 0;

    static bool Open();
    static bool IsOpen();
    // The device's format; 0 before it is open.
    static int SampleRate();
    static int Channels();
    static std::string DriverName();

    // Plays the clip once; channel -1 takes any free one-shot channel. Returns the
    // channel used, or -1 when nothing plays.
    static int Play(const AudioClip& clip, float volume, int channel = -1);
    static bool IsPlaying(int channel);
    static void Halt(int channel);
    // Stops every sound and closes the device; the next use opens it again.
    static void Close();

    // Frees what SDL keeps for the calling thread; the last call of a thread of our own that used the mixer.
    static void LeaveThread();
};

// A WAV or OGG file's bytes decoded to the device's format; nullptr (logged) when they cannot be.
std::shared_ptr<AudioClip> DecodeClip(const std::vector<std::uint8_t>& bytes, std::string name);

// A shipped sound "name" from assets/name.wav, else assets/name.ogg, below `assetsRoot`.
std::shared_ptr<AudioClip> LoadClipFile(const std::filesystem::path& assetsRoot, std::string_view name);

// One-shots through the mixer; clips come from the assets folder of the current resources.
class MixerAudioSource : public AudioSource {
public:
    MixerAudioSource();
    explicit MixerAudioSource(std::filesystem::path assetsRoot);

    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) override;
    std::shared_ptr<const AudioClip> LoadClip(std::string_view name) override;

private:
    std::filesystem::path m_AssetsRoot;
};

} // namespace Corvane::Engine::Audio
