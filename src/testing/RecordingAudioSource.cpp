#include "testing/RecordingAudioSource.h"

namespace Corvane::Engine {

std::shared_ptr<const AudioClip> RecordingAudioSource::LoadClip(std::string_view name)
{
    Loaded.emplace_back(name);
    auto clip = std::make_shared<AudioClip>();
    clip->Name = std::string(name);
    clip->SampleRate = 22050;
    clip->Samples.assign(2205, 0);
    return clip;
}

} // namespace Corvane::Engine
