#pragma once
#include "content/CountryInformation.h"

#include <memory>
#include <vector>

namespace Corvane::Tellar {

// One question of a game. The country belongs to the database.
class TellarItem {
public:
    explicit TellarItem(const Objects::CountryInformation* country) : Country(country) {}
    virtual ~TellarItem() = default;

    // Ordinal comparison of the country ids: the items' natural order.
    int CompareTo(const TellarItem& other) const { return Country->Id.compare(other.Country->Id) < 0 ? -1 : (Country->Id == other.Country->Id ? 0 : 1); }
    bool operator<(const TellarItem& other) const { return CompareTo(other) < 0; }

    const Objects::CountryInformation* const Country;
};

// The question sequence of a game. The controller and the algorithm share the very
// list, so an algorithm that sends a question back is seen by the controller at once.
using ItemList = std::vector<std::shared_ptr<TellarItem>>;
using ItemListPtr = std::shared_ptr<ItemList>;

} // namespace Corvane::Tellar
