#pragma once
#include "quiz/TellarItem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Tellar {

// Decides which countries make up a game, whether an answer is right, and what is kept between runs.
class IGameplayAlgorithm {
public:
    virtual ~IGameplayAlgorithm() = default;

    // The returned list becomes the game's question sequence.
    virtual ItemListPtr Initlialize(const std::vector<const Objects::CountryInformation*>& countries) = 0;
    virtual void Load(const std::string& data) = 0;
    // `items` is the running sequence, which the algorithm may lengthen; `seconds` are whole seconds.
    virtual bool EvaluateAnswer(ItemList& items, int current, const Objects::CountryInformation& answer, std::int32_t seconds, bool usedHint) = 0;
    virtual std::string Save() = 0;
};

} // namespace Corvane::Tellar
