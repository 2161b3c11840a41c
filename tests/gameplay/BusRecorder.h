#pragma once
// Writes down what the quiz publishes, in order, for the scenario tests.
#include "events/EventManager.h"

#include <memory>
#include <string>
#include <vector>

namespace TestWorld {

using namespace Corvane::Tellar::Events;

class BusRecorder {
public:
    BusRecorder()
    {
        EventManager::RenderFlagWithDescription.Subscribe<&BusRecorder::OnRender>(this);
        EventManager::RenderResultField.Subscribe<&BusRecorder::OnResult>(this);
        EventManager::ReplaceFinalImage.Subscribe<&BusRecorder::OnReplace>(this);
        EventManager::UpdateContent.Subscribe<&BusRecorder::OnUpdate>(this);
        EventManager::AnswerEvaluated.Subscribe<&BusRecorder::OnEvaluated>(this);
        EventManager::GameplayStateChanged.Subscribe<&BusRecorder::OnState>(this);
        EventManager::LearningModeStateChanged.Subscribe<&BusRecorder::OnPercentage>(this);
        EventManager::GameEnded.Subscribe<&BusRecorder::OnEnded>(this);
        EventManager::ReportAnswer.Subscribe<&BusRecorder::OnReportAnswer>(this);
        EventManager::ReportSession.Subscribe<&BusRecorder::OnReportSession>(this);
        EventManager::LearningModeChanged.Subscribe<&BusRecorder::OnLearningModeChanged>(this);
        EventManager::RenderCanvases.Subscribe<&BusRecorder::OnRenderCanvases>(this);
        EventManager::ScheduleNotification.Subscribe<&BusRecorder::OnSchedule>(this);
    }

    void OnRender(const Ptr<RenderFlagWithDescriptionEventArgs>& a)
    {
        Names.push_back("RenderFlagWithDescription");
        Renders.push_back(a);
    }
    void OnResult(const Ptr<RenderResultFieldEventArgs>& a)
    {
        Names.push_back("RenderResultField");
        ResultScores.push_back(a->Score);
    }
    void OnReplace(const Ptr<FlagWithDescriptionRenderedEventArgs>&) { Names.push_back("ReplaceFinalImage"); }
    void OnUpdate(const Ptr<UpdateContentEventArgs>& a)
    {
        Names.push_back("UpdateContent");
        Updates.push_back(a);
    }
    void OnEvaluated(const Ptr<BooleanEventArgs>& a)
    {
        Names.push_back("AnswerEvaluated");
        Evaluations.push_back(a->Value);
    }
    void OnState(const Ptr<GameplayStateChangedEventArgs>& a)
    {
        Names.push_back("GameplayStateChanged");
        States.push_back(a->GameplayState);
    }
    void OnPercentage(const Ptr<LearningModeStateChangedEventArgs>& a)
    {
        Names.push_back("LearningModeStateChanged");
        Percentages.push_back(a->Percentage);
    }
    void OnEnded() { Names.push_back("GameEnded"); }
    void OnReportAnswer(const Ptr<ReportAnswerEventArgs>& a)
    {
        Names.push_back("ReportAnswer");
        Answers.push_back(a);
    }
    void OnReportSession(const Ptr<ReportSessionEventArgs>& a)
    {
        Names.push_back("ReportSession");
        Sessions.push_back(a);
    }
    void OnLearningModeChanged(const Ptr<LearningModeEventArgs>& a)
    {
        Names.push_back("LearningModeChanged");
        LearningMaps.push_back(a->PendingModes);
    }
    void OnRenderCanvases(const Ptr<RenderCanvasesEventArgs>& a)
    {
        Names.push_back("RenderCanvases");
        Canvases.push_back(a);
    }
    void OnSchedule(const Ptr<ScheduleNotificationEventArgs>& a)
    {
        Names.push_back("ScheduleNotification");
        Schedules.push_back(a);
    }

    int Count(const std::string& name) const
    {
        int n = 0;
        for (const auto& s : Names) {
            n += s == name ? 1 : 0;
        }
        return n;
    }
    // Position of the first `name` at or after `from`; -1 when absent.
    int IndexOf(const std::string& name, int from = 0) const
    {
        for (int i = from; i < static_cast<int>(Names.size()); ++i) {
            if (Names[static_cast<std::size_t>(i)] == name) {
                return i;
            }
        }
        return -1;
    }
    void Clear() { Names.clear(); }

    std::vector<std::string> Names;
    std::vector<Ptr<RenderFlagWithDescriptionEventArgs>> Renders;
    std::vector<int> ResultScores;
    std::vector<Ptr<UpdateContentEventArgs>> Updates;
    std::vector<bool> Evaluations;
    std::vector<std::shared_ptr<const Corvane::Tellar::Objects::GameplayState>> States;
    std::vector<int> Percentages;
    std::vector<Ptr<ReportAnswerEventArgs>> Answers;
    std::vector<Ptr<ReportSessionEventArgs>> Sessions;
    std::vector<std::shared_ptr<PendingModesMap>> LearningMaps;
    std::vector<Ptr<RenderCanvasesEventArgs>> Canvases;
    std::vector<Ptr<ScheduleNotificationEventArgs>> Schedules;
};

} // namespace TestWorld
