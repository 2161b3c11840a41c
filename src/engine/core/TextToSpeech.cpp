#include "engine/core/TextToSpeech.h"
#include "engine/core/ServiceSlot.h"

namespace Corvane::Engine {
namespace {
std::shared_ptr<TextToSpeech> MakeDefaultSpeech() { return std::make_shared<MuteTextToSpeech>(); }
using SpeechSlot = ServiceSlot<TextToSpeech, &MakeDefaultSpeech>;
} // namespace

TextToSpeech& TextToSpeech::Current() { return SpeechSlot::Get(); }

void TextToSpeech::SetCurrent(std::shared_ptr<TextToSpeech> speech) { SpeechSlot::Set(std::move(speech)); }

} // namespace Corvane::Engine
