#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Engine {

class SqliteDatabase;

// One achievement as the game service knows it.
struct GameServiceAchievement {
    std::string Id;
    bool Completed = false;
};

// The platform's game service. Every request answers through its callback, possibly
// later; the local service answers at once. Implementations never throw at the caller
// for a failed request: they answer false.
class GameService {
public:
    using ResultCallback = std::function<void(bool success)>;
    using AchievementsCallback = std::function<void(const std::vector<GameServiceAchievement>* achievements)>;

    virtual ~GameService() = default;

    virtual void Authenticate(ResultCallback done) = 0;
    // Answers nullptr when the list cannot be had.
    virtual void LoadAchievements(AchievementsCallback done) = 0;
    // Progress in percent; 100 unlocks.
    virtual void ReportProgress(const std::string& achievementId, double progress, ResultCallback done) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, ResultCallback done) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;

    // The service the game uses; a local one in memory until the application installs its own.
    static GameService& Current();
    static void SetCurrent(std::shared_ptr<GameService> service);
};

// The player's own records, kept in tables of the store's SQLite file so they survive
// a restart. The local player is signed in at once. Without a database it keeps them in memory.
class LocalGameService : public GameService {
public:
    explicit LocalGameService(SqliteDatabase* database);

    void Authenticate(ResultCallback done) override;
    void LoadAchievements(AchievementsCallback done) override;
    void ReportProgress(const std::string& achievementId, double progress, ResultCallback done) override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId, ResultCallback done) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;

    // Scores of one leaderboard, best first.
    std::vector<std::int64_t> Scores(const std::string& leaderboardId) const;

private:
    bool EnsureTables();

    SqliteDatabase* m_Db;
    bool m_TablesReady = false;
    std::vector<GameServiceAchievement> m_MemoryAchievements;
    std::vector<std::pair<std::string, std::int64_t>> m_MemoryScores;
};

} // namespace Corvane::Engine
