#include "content/EmbeddedResources.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "learning/SM2Algorithm.h"
#include "learning/SM2Item.h"
#include "learning/TellarEvaluationStrategy.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using namespace Corvane;
using LearningMode::LearningItems::SM2Item;

bool InRange(const SM2Item& item)
{
    return item.Interval >= 0 && item.Interval <= SM2Item::MaxInterval && item.Repetitions() >= 0 && item.Repetitions() <= SM2Item::MaxRepetitions
           && item.EF() >= SM2Item::MinEF;
}

} // namespace

// Any stored learning text: reading it, answering every due item and writing it back
// must stay defined, and what was written must read back to as many items.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto clock = [] {
        Engine::Log::SetStandardError(false);
        auto files = std::make_shared<Engine::MemoryResources>();
        files->Add("flags.txt", "AA;1;1;1;1;1;Europe\\AA.png\nBB;1;1;1;1;2;Asia\\BB.png\nCC;1;1;1;1;3;Africa\\CC.png\n");
        Engine::Resources::SetCurrent(files);
        Tellar::EmbeddedResources::Instance().LoadContent();
        auto manual = std::make_shared<Engine::ManualClock>(Engine::DateTime::FromCivil(2027, 1, 4, 9, 0, 0, 0, Engine::DateTimeKind::Local));
        Engine::Clock::SetCurrent(manual);
        return manual;
    }();
    (void)clock;
    LearningMode::Algorithms::SM2Algorithm algorithm(std::make_shared<LearningMode::EvaluationStrategies::TellarEvaluationStrategy>());
    algorithm.Load(std::string(reinterpret_cast<const char*>(data), size));
    auto today = algorithm.GetTodayItems();
    const std::size_t due = today->size();
    for (std::size_t i = 0; i < due; ++i) {
        const auto* country = (*today)[i]->Country;
        algorithm.EvaluateAnswer(*today, static_cast<int>(i), *country, static_cast<std::int32_t>(i % 20), i % 3 == 0);
    }
    for (const auto& item : algorithm.AllItems) {
        if (!InRange(*item)) {
            __builtin_trap();
        }
    }
    const std::string saved = algorithm.Save();
    algorithm.Reload();
    LearningMode::Algorithms::SM2Algorithm again(std::make_shared<LearningMode::EvaluationStrategies::TellarEvaluationStrategy>());
    again.Load(saved);
    if (again.AllItems.size() != algorithm.AllItems.size()) {
        __builtin_trap();
    }
    return 0;
}
