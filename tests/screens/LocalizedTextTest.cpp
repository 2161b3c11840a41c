/*
 * Checks that labels built with a text id stay blank until a language is announced and then show
 * that language's words, while a label without an id keeps its own. The fixture builds three
 * labels against a small table held in memory, and the tests drive them through the process-wide
 * EventManager. That listener list and the current resources outlive a test, so setup and teardown
 * both reset them.
 */
#include "screens/LocalizedText.h"

#include "content/LocalizedStrings.h"
#include "engine/core/Resources.h"
#include "engine/core/null/NullGraphics.h"
#include "engine/core/toolkit/Build.h"
#include "events/EventManager.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Corvane;
using Tellar::Events::EventManager;
using Tellar::Events::LanguageChangedEventArgs;
using Tellar::Events::MakeArgs;
using Tellar::GFX::LocalizedText;
using Tellar::Objects::Language;

namespace {

class LocalizedTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Graphics::SetCurrent(nullptr);
        auto resources = std::make_shared<Engine::MemoryResources>();
        // Fields run from the id through English and Polish to Hindi, the eighth. The second row
        // has a blank English field and stops after Polish, which covers both an empty and an
        // absent translation.
        resources->Add("translation.txt", "ui.button.play;Play;Graj;Jugar;Gioca;Spielen;Jouer;खेलें\r\nui.text.empty;;Pusty\r\n");
        Engine::Resources::SetCurrent(resources);
        Tellar::LocalizedStrings::Reset();
        EventManager::ClearAllListeners();
        m_Scene.emplace();
        Engine::Ui::Builder ui(*m_Scene, LocalizedText::Attach);
        Engine::Transform& canvas = ui.Canvas({}).gameObject().transform();
        m_Play = &ui.Label({.Name = "Play", .Parent = canvas, .At = {540, 100}, .Size = {600, 100}, .Id = "ui.button.play"});
        m_Empty = &ui.Label({.Name = "Empty", .Parent = canvas, .At = {540, 300}, .Size = {600, 100}, .Id = "ui.text.empty"});
        m_Plain = &ui.Label({.Name = "Plain", .Parent = canvas, .At = {540, 500}, .Size = {600, 100}, .Text = "as written"});
        // Added by hand to a label without an id; it is one of the three listeners counted below.
        m_Plain->gameObject().AddComponent<LocalizedText>();
        m_Scene->Awake();
    }
    void TearDown() override
    {
        m_Scene.reset();
        EventManager::ClearAllListeners();
        Tellar::LocalizedStrings::Reset();
        Engine::Resources::SetCurrent(nullptr);
    }
    static void Announce(Language language) { EventManager::LanguageChanged.Invoke(MakeArgs<LanguageChangedEventArgs>(language)); }

    std::optional<Engine::Scene> m_Scene;
    Engine::Text* m_Play = nullptr;
    Engine::Text* m_Empty = nullptr;
    Engine::Text* m_Plain = nullptr;
};

TEST_F(LocalizedTextTest, ShowsNothingUntilTheFirstAnnouncementThenFollowsEveryLanguage)
{
    EXPECT_EQ(m_Play->GetText(), "");
    struct Step {
        Language Announced;
        const char* Play;
        const char* Empty;
    };
    // Polish comes twice to cover the way back from Hindi, for which the second row has no field.
    for (const Step& step : {Step{Language::English, "Play", ""}, Step{Language::Polish, "Graj", "Pusty"}, Step{Language::Hindi, "खेलें", ""},
                             Step{Language::Polish, "Graj", "Pusty"}}) {
        Announce(step.Announced);
        EXPECT_EQ(m_Play->GetText(), step.Play);
        EXPECT_EQ(m_Empty->GetText(), step.Empty);
        // Without an id the label keeps what it was given.
        EXPECT_EQ(m_Plain->GetText(), "as written");
    }
}

TEST_F(LocalizedTextTest, AGoneSceneLeavesNoHandlerBehind)
{
    EXPECT_EQ(EventManager::LanguageChanged.ListenerCount(), 3u);
    m_Scene.reset();
    EXPECT_EQ(EventManager::LanguageChanged.ListenerCount(), 0u);
    // A handler left behind would be called here with its label already destroyed.
    Announce(Language::German);
}

} // namespace
