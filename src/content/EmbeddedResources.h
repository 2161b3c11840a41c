#pragma once
#include "content/CountryInformation.h"
#include "content/OrderedMap.h"

#include <memory>
#include <string>
#include <string_view>

namespace Corvane::Engine {
class Texture2D;
}

namespace Corvane::Tellar {

using CountryMap = OrderedMap<std::string, std::unique_ptr<Objects::CountryInformation>>;

// Owner of the country database, loaded once from the text resource "flags".
class EmbeddedResources {
public:
    static EmbeddedResources& Instance();
    // Drops the instance so the next Instance() starts afresh (tests, tools).
    static void Reset();

    // The database in the order of the resource's lines: the map itself.
    const CountryMap& CountriesInformation() const { return m_CountryToFilename; }
    // nullptr when the database has no such id.
    const Objects::CountryInformation* GetCountry(const std::string& id) const;

    void LoadContent();

    // Parses database text into `into`, as LoadContent does with the resource.
    static void ParseDatabase(std::string_view text, CountryMap& into);

    // Decoded on first use: a screen-sized picture costs its full size while it is held.
    const std::shared_ptr<Engine::Texture2D>& Chain();
    const std::shared_ptr<Engine::Texture2D>& Background();

private:
    EmbeddedResources() = default;
    CountryMap m_CountryToFilename;
    std::shared_ptr<Engine::Texture2D> m_Chain;
    std::shared_ptr<Engine::Texture2D> m_Background;
};

} // namespace Corvane::Tellar
