#pragma once
#include "quiz/IGameplayAlgorithm.h"

namespace Corvane::Tellar {

// The arcade: every country once, in the order given; nothing to remember.
class BasicGameplayAlgorithm : public IGameplayAlgorithm {
public:
    ItemListPtr Initlialize(const std::vector<const Objects::CountryInformation*>& countries) override;
    void Load(const std::string&) override {}
    bool EvaluateAnswer(ItemList& items, int current, const Objects::CountryInformation& answer, std::int32_t seconds, bool usedHint) override;
    // An arcade game stores nothing: calling this is a programming error (std::logic_error).
    std::string Save() override;
};

} // namespace Corvane::Tellar
