#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

using namespace Corvane::Engine;

namespace {

TEST(DateTime, CivilFieldsRoundTrip)
{
    const struct {
        int Y, M, D, H, Mi, S;
        int DayOfYear;
        int DayOfWeek;
    } cases[] = {
        {1970, 1, 1, 0, 0, 0, 1, 4},      {2024, 2, 29, 23, 59, 59, 60, 4}, {2027, 1, 15, 9, 30, 0, 15, 5},
        {1969, 12, 31, 12, 0, 0, 365, 3}, {2000, 12, 31, 0, 0, 1, 366, 0},
    };
    for (const auto& c : cases) {
        const DateTime t = DateTime::FromCivil(c.Y, c.M, c.D, c.H, c.Mi, c.S, 0, DateTimeKind::Utc);
        EXPECT_EQ(t.Year(), c.Y);
        EXPECT_EQ(t.Month(), c.M);
        EXPECT_EQ(t.Day(), c.D);
        EXPECT_EQ(t.Hour(), c.H);
        EXPECT_EQ(t.Minute(), c.Mi);
        EXPECT_EQ(t.Second(), c.S);
        EXPECT_EQ(t.DayOfYear(), c.DayOfYear) << c.Y << "-" << c.M << "-" << c.D;
        EXPECT_EQ(t.DayOfWeek(), c.DayOfWeek) << c.Y << "-" << c.M << "-" << c.D;
    }
}

TEST(DateTime, KindsConvertThroughTheZone)
{
    TimeZone::SetFixedOffsetMinutes(120);
    const DateTime local = DateTime::FromCivil(2027, 1, 1, 1, 0, 0, 0, DateTimeKind::Local);
    const DateTime utc = local.ToUniversalTime();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.Year(), 2026);
    EXPECT_EQ(utc.Hour(), 23);
    EXPECT_EQ(utc.ToLocalTime(), local);
    EXPECT_EQ(utc.ToUniversalTime(), utc);
    // Unspecified counts as local.
    EXPECT_EQ(local.WithKind(DateTimeKind::Unspecified).ToUniversalTime(), utc);
    TimeZone::SetFixedOffsetMinutes(std::nullopt);
}

TEST(DateTime, ParseIso)
{
    const auto t = DateTime::ParseIso("2027-01-15T09:30:00", DateTimeKind::Local);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ToIsoString(), "2027-01-15T09:30:00.000");
    EXPECT_EQ(DateTime::ParseIso("2027-01-15T09:30Z", DateTimeKind::Local)->Kind(), DateTimeKind::Utc);
    for (const char* bad : {"", "2027-13-01", "2027-02-29", "2027-01-15T25:00", "15.01.2027", "2027-01-15T09:30:00junk"}) {
        EXPECT_FALSE(DateTime::ParseIso(bad, DateTimeKind::Local)) << bad;
    }
}

TEST(Clock, ManualClockMovesOnlyWhenTold)
{
    auto clock = std::make_shared<ManualClock>(DateTime::FromCivil(2027, 1, 15, 9, 30));
    Clock::SetCurrent(clock);
    EXPECT_EQ(Clock::Current().Now().Kind(), DateTimeKind::Local);
    clock->AdvanceDays(2);
    EXPECT_EQ(Clock::Current().Now().Day(), 17);
    Clock::SetCurrent(nullptr);
}

} // namespace
