#include "sim/SimHarness.h"

#include "content/TextUtil.h"
#include "engine/core/Log.h"
#include "events/EventManager.h"
#include "gameplay/CardRenderState.h"
#include "gameplay/GameplayController.h"
#include "integration/IntegrationManager.h"
#include "learning/NotificationManager.h"

#include <cmath>
#include <cstdlib>

namespace Corvane::Tellar::Sim {

using Events::EventManager;
using Events::MakeArgs;

namespace {

// The card renderer's textures are pictures of the card; the stand-in's only have its size.
class StandInCardTexture : public Engine::RenderTexture {
public:
    int Width() const override { return 1080; }
    int Height() const override { return 1620; }
};

// Time the card needs to roll up and down between two questions.
constexpr std::int64_t kCardCycleMs = 2000;

} // namespace

std::optional<AnswerPolicy> AnswerPolicy::Parse(const std::string& text)
{
    AnswerPolicy policy;
    if (text == "perfect") {
        return policy;
    }
    if (text == "random") {
        policy.Type = Kind::Random;
        return policy;
    }
    const std::string prefix = "accuracy=";
    if (text.rfind(prefix, 0) == 0) {
        char* end = nullptr;
        const std::string number = text.substr(prefix.size());
        const double value = std::strtod(number.c_str(), &end);
        if (number.empty() || end != number.c_str() + number.size() || !(value >= 0.0 && value <= 1.0)) {
            return std::nullopt;
        }
        policy.Type = Kind::Accuracy;
        policy.Accuracy = value;
        return policy;
    }
    return std::nullopt;
}

std::string GameRecord::ToJson() const
{
    std::string json = "{\"mode\": " + TextUtil::JsonQuote(Objects::GameModeName(Mode)) + ", \"part\": " + std::to_string(Part)
                       + ", \"session\": " + TextUtil::JsonQuote(Session) + ", \"score\": " + std::to_string(Score) + ", \"wrong\": " + std::to_string(Wrong)
                       + ", \"questions\": " + std::to_string(Questions) + ", \"achievements\": [";
    for (std::size_t i = 0; i < Achievements.size(); ++i) {
        json += (i > 0 ? ", " : "") + TextUtil::JsonQuote(Achievements[i]);
    }
    json += "], \"leaderboard\": [";
    for (std::size_t i = 0; i < Leaderboard.size(); ++i) {
        json += (i > 0 ? ", " : "") + std::to_string(Leaderboard[i]);
    }
    json += "]}";
    return json;
}

void NotingGameService::ReportProgress(const std::string& achievementId, double progress, ResultCallback done)
{
    if (progress >= 100.0) {
        UnlockedIds.push_back(achievementId);
    }
    m_Inner->ReportProgress(achievementId, progress, std::move(done));
}

void NotingGameService::ReportScore(std::int64_t score, const std::string& leaderboardId, ResultCallback done)
{
    PostedScores.push_back(score);
    m_Inner->ReportScore(score, leaderboardId, std::move(done));
}

// ---- Card renderer stand-in ----

void StandInCardRenderer::Awake()
{
    EventManager::InitializeGame.Subscribe<&StandInCardRenderer::InitializeGame>(this);
    EventManager::RenderFlagWithDescription.Subscribe<&StandInCardRenderer::RenderFlagWithDescription>(this);
    EventManager::RenderResultField.Subscribe<&StandInCardRenderer::RenderResultField>(this);
}

void StandInCardRenderer::InitializeGame(const Events::Ptr<Events::InitializeGameEventArgs>&) { CardRenderState::ResultInProgress = false; }

void StandInCardRenderer::RenderFlagWithDescription(const Events::Ptr<Events::RenderFlagWithDescriptionEventArgs>& args)
{
    ++CardsRendered;
    if (!args->LoadedImage) {
        ++CardsWithoutImage;
    }
    args->AsyncResult->IsCompleted = true;
    EventManager::FlagWithDescriptionRendered.Invoke(
        MakeArgs<Events::FlagWithDescriptionRenderedEventArgs>(std::make_shared<StandInCardTexture>(), 90.0f, 600.0f, 900.0f, 900.0f));
}

void StandInCardRenderer::RenderResultField(const Events::Ptr<Events::RenderResultFieldEventArgs>&)
{
    ++ResultCards;
    CardRenderState::ResultInProgress = true;
    EventManager::FlagWithDescriptionRendered.Invoke(
        MakeArgs<Events::FlagWithDescriptionRenderedEventArgs>(std::make_shared<StandInCardTexture>(), 0.0f, 0.0f, 0.0f, 0.0f));
}

// ---- Game screen stand-in ----

StandInGameScreen::StandInGameScreen(AnswerPolicy policy, double answerSeconds, bool hint, std::uint64_t seed, std::shared_ptr<Engine::ManualClock> clock)
    : m_Policy(policy), m_AnswerSeconds(answerSeconds), m_Hint(hint), m_Generator(seed ^ 0x5DEECE66DULL), m_Clock(std::move(clock))
{
}

void StandInGameScreen::Awake()
{
    EventManager::UpdateContent.Subscribe<&StandInGameScreen::UpdateContent>(this);
    EventManager::AnswerEvaluated.Subscribe<&StandInGameScreen::AnswerEvaluated>(this);
    EventManager::GameEnded.Subscribe<&StandInGameScreen::GameEnded>(this);
    EventManager::ReportSession.Subscribe<&StandInGameScreen::ReportSession>(this);
}

void StandInGameScreen::Begin(GameRecord& record)
{
    m_Record = &record;
    m_Phase = Phase::WaitingForQuestion;
}

void StandInGameScreen::UpdateContent(const Events::Ptr<Events::UpdateContentEventArgs>& args)
{
    m_Answers = args->Answers;
    m_Correct = args->CorrectAnswer;
    m_Phase = Phase::QuestionShown;
}

void StandInGameScreen::AnswerEvaluated(const Events::Ptr<Events::BooleanEventArgs>& args)
{
    if (m_Record != nullptr && !args->Value) {
        ++m_Record->Wrong;
    }
    m_Phase = Phase::Answered;
}

void StandInGameScreen::GameEnded()
{
    if (m_Record != nullptr && Controller != nullptr) {
        // Read before the learning part is reloaded, which empties the sequence.
        m_Record->Questions = static_cast<int>(Controller->CountriesSequence()->size());
    }
    m_Phase = Phase::Ended;
}

void StandInGameScreen::ReportSession(const Events::Ptr<Events::ReportSessionEventArgs>& args)
{
    if (m_Record != nullptr) {
        m_Record->Session = args->SessionId;
        m_Record->Score = args->Score;
        m_Record->Finished = true;
    }
}

const Objects::CountryInformation* StandInGameScreen::ChooseAnswer()
{
    std::vector<const Objects::CountryInformation*> wrong;
    for (const auto* answer : m_Answers) {
        if (answer->Id != m_Correct->Id) {
            wrong.push_back(answer);
        }
    }
    auto uniform = [&](std::size_t n) {
        return static_cast<std::size_t>(std::uniform_real_distribution<double>(0.0, 1.0)(m_Generator) * static_cast<double>(n)) % n;
    };
    switch (m_Policy.Type) {
    case AnswerPolicy::Kind::Perfect: return m_Correct;
    case AnswerPolicy::Kind::Random: return m_Answers[uniform(m_Answers.size())];
    case AnswerPolicy::Kind::Accuracy:
        if (wrong.empty() || std::uniform_real_distribution<double>(0.0, 1.0)(m_Generator) < m_Policy.Accuracy) {
            return m_Correct;
        }
        return wrong[uniform(wrong.size())];
    }
    return m_Correct;
}

void StandInGameScreen::Update()
{
    if (m_Record == nullptr) {
        return;
    }
    switch (m_Phase) {
    case Phase::QuestionShown: {
        // The card has rolled down: the question's clock starts and the player answers.
        m_Phase = Phase::WaitingForQuestion;
        EventManager::FlagIsDown.Invoke();
        const auto* answer = ChooseAnswer();
        m_Clock->AdvanceMilliseconds(static_cast<std::int64_t>(std::llround(m_AnswerSeconds * 1000.0)));
        const float seconds = static_cast<float>(std::fmod(m_AnswerSeconds, 60.0));
        EventManager::AnswerSelected.Invoke(MakeArgs<Events::AnswerSelectedEventArgs>(answer, seconds, m_Hint));
        break;
    }
    case Phase::Answered:
        // The answer cycle waits while the next card is still being prepared.
        if (GameplayController::UpdateContentAfterOperation) {
            return;
        }
        m_Phase = Phase::WaitingForQuestion;
        m_Clock->AdvanceMilliseconds(kCardCycleMs);
        EventManager::FlagIsUp.Invoke();
        break;
    case Phase::WaitingForQuestion:
    case Phase::Ended: break;
    }
}

// ---- Harness ----

Harness::Harness(const Settings& settings, std::shared_ptr<Engine::ManualClock> clock, std::shared_ptr<NotingGameService> service)
    : m_Clock(std::move(clock)), m_Service(std::move(service))
{
    EventManager::ClearAllListeners();
    GameplayController::UpdateContentAfterOperation.reset();
    CardRenderState::ResultInProgress = false;
    // The main scene's creation order: the quiz, the reminders, the game service, then the screens.
    m_Controller = &m_Scene.CreateGameObject("GameplayController").AddComponent<GameplayController>();
    m_Notifications = &m_Scene.CreateGameObject("NotificationManager").AddComponent<NotificationManager>();
    m_Integration = &m_Scene.CreateGameObject("IntegrationManager").AddComponent<IntegrationManager>();
    m_Renderer = &m_Scene.CreateGameObject("FlagWithDescriptionRender").AddComponent<StandInCardRenderer>();
    m_Screen =
        &m_Scene.CreateGameObject("GameScreen").AddComponent<StandInGameScreen>(settings.Policy, settings.AnswerSeconds, settings.Hint, settings.Seed, m_Clock);
    m_Screen->Controller = m_Controller;
    m_Scene.Awake();
    m_Scene.Start();
    EventManager::LanguageChanged.Invoke(MakeArgs<Events::LanguageChangedEventArgs>(Objects::Language::English));
}

Harness::~Harness()
{
    EventManager::ClearAllListeners();
    GameplayController::UpdateContentAfterOperation.reset();
}

void Harness::RunFrames(int frames)
{
    for (int i = 0; i < frames; ++i) {
        m_Scene.Update();
    }
}

GameRecord Harness::Play(Objects::GameMode mode, int part, int maxFrames)
{
    GameRecord record;
    record.Mode = mode;
    record.Part = part;
    const std::size_t unlocksBefore = m_Service->UnlockedIds.size();
    const std::size_t scoresBefore = m_Service->PostedScores.size();
    m_Screen->Begin(record);
    EventManager::InitializeGame.Invoke(MakeArgs<Events::InitializeGameEventArgs>(mode, part));
    for (int frame = 0; frame < maxFrames && m_Screen->Playing(); ++frame) {
        m_Scene.Update();
        if (!GameplayController::UpdateContentAfterOperation && m_Controller->CurrentCountry() == nullptr && !record.Finished) {
            Engine::Log::Error("The game " + Objects::GameModeName(mode) + " part " + std::to_string(part) + " has nothing to ask.");
            break;
        }
    }
    for (std::size_t i = unlocksBefore; i < m_Service->UnlockedIds.size(); ++i) {
        record.Achievements.push_back(m_Integration->FieldNameOfId(m_Service->UnlockedIds[i]));
    }
    record.Leaderboard.assign(m_Service->PostedScores.begin() + static_cast<std::ptrdiff_t>(scoresBefore), m_Service->PostedScores.end());
    m_Screen->End();
    return record;
}

} // namespace Corvane::Tellar::Sim
