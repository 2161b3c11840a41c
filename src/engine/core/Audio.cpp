#include "engine/core/Audio.h"
#include "engine/core/ServiceSlot.h"

namespace Corvane::Engine {
namespace {
std::shared_ptr<AudioSource> MakeDefaultSource() { return std::make_shared<SilentAudioSource>(); }
using SourceSlot = ServiceSlot<AudioSource, &MakeDefaultSource>;
} // namespace

AudioSource& AudioSource::Current() { return SourceSlot::Get(); }

void AudioSource::SetCurrent(std::shared_ptr<AudioSource> source) { SourceSlot::Set(std::move(source)); }

} // namespace Corvane::Engine
