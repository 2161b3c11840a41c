#include "engine/core/DateTime.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace Corvane::Engine {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

std::optional<int>& FixedOffset()
{
    static std::optional<int> offset;
    return offset;
}

struct Civil {
    int Year;
    int Month;
    int Day;
};

Civil CivilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

bool ParseInt(std::string_view text, int& out)
{
    if (text.empty()) {
        return false;
    }
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

} // namespace

std::int64_t DaysFromCivil(int year, int month, int day)
{
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned mm = static_cast<unsigned>(month);
    const unsigned doy = (153 * (mm > 2 ? mm - 3 : mm + 9) + 2) / 5 + static_cast<unsigned>(day) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool DateTime::IsValidDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int limit = month == 2 && leap ? 29 : days[month - 1];
    return day <= limit;
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
{
    const std::int64_t ms = DaysFromCivil(year, month, day) * kMsPerDay + ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
    return DateTime(ms, kind);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text, DateTimeKind kind)
{
    if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) {
        text.remove_suffix(1);
        kind = DateTimeKind::Utc;
    }
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    const std::size_t t = text.find_first_of("T ");
    const std::string_view date = text.substr(0, t);
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || !ParseInt(date.substr(0, 4), y) || !ParseInt(date.substr(5, 2), mo)
        || !ParseInt(date.substr(8, 2), d) || !IsValidDate(y, mo, d)) {
        return std::nullopt;
    }
    if (t != std::string_view::npos) {
        const std::string_view time = text.substr(t + 1);
        if ((time.size() != 5 && time.size() != 8) || time[2] != ':' || !ParseInt(time.substr(0, 2), h) || !ParseInt(time.substr(3, 2), mi)) {
            return std::nullopt;
        }
        if (time.size() == 8 && (time[5] != ':' || !ParseInt(time.substr(6, 2), s))) {
            return std::nullopt;
        }
        if (h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) {
            return std::nullopt;
        }
    }
    return FromCivil(y, mo, d, h, mi, s, 0, kind);
}

int DateTime::Year() const { return CivilFromDays(FloorDiv(m_Ms, kMsPerDay)).Year; }
int DateTime::Month() const { return CivilFromDays(FloorDiv(m_Ms, kMsPerDay)).Month; }
int DateTime::Day() const { return CivilFromDays(FloorDiv(m_Ms, kMsPerDay)).Day; }
int DateTime::Hour() const { return static_cast<int>((m_Ms - FloorDiv(m_Ms, kMsPerDay) * kMsPerDay) / 3'600'000); }
int DateTime::Minute() const { return static_cast<int>((m_Ms - FloorDiv(m_Ms, kMsPerDay) * kMsPerDay) / 60'000 % 60); }
int DateTime::Second() const { return static_cast<int>((m_Ms - FloorDiv(m_Ms, kMsPerDay) * kMsPerDay) / 1000 % 60); }
int DateTime::Millisecond() const { return static_cast<int>((m_Ms - FloorDiv(m_Ms, kMsPerDay) * kMsPerDay) % 1000); }

int DateTime::DayOfYear() const
{
    const std::int64_t days = FloorDiv(m_Ms, kMsPerDay);
    const Civil c = CivilFromDays(days);
    return static_cast<int>(days - DaysFromCivil(c.Year, 1, 1)) + 1;
}

int DateTime::DayOfWeek() const
{
    const std::int64_t days = FloorDiv(m_Ms, kMsPerDay);
    // 1970-01-01 was a Thursday.
    return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

DateTime DateTime::Date() const { return DateTime(FloorDiv(m_Ms, kMsPerDay) * kMsPerDay, m_Kind); }

DateTime DateTime::AddSeconds(double seconds) const { return DateTime(m_Ms + static_cast<std::int64_t>(std::llround(seconds * 1000.0)), m_Kind); }

DateTime DateTime::AddDays(double days) const
{
    return DateTime(m_Ms + static_cast<std::int64_t>(std::llround(days * static_cast<double>(kMsPerDay))), m_Kind);
}

DateTime DateTime::ToUniversalTime() const
{
    if (m_Kind == DateTimeKind::Utc) {
        return *this;
    }
    return DateTime(m_Ms - static_cast<std::int64_t>(TimeZone::OffsetMinutesAtLocal(m_Ms)) * 60'000, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const
{
    if (m_Kind != DateTimeKind::Utc) {
        return DateTime(m_Ms, DateTimeKind::Local);
    }
    return DateTime(m_Ms + static_cast<std::int64_t>(TimeZone::OffsetMinutesAtUtc(m_Ms)) * 60'000, DateTimeKind::Local);
}

std::string DateTime::ToIsoString() const
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", Year(), Month(), Day(), Hour(), Minute(), Second(), Millisecond());
    return buffer;
}

int TimeZone::OffsetMinutesAtUtc(std::int64_t utcMs)
{
    if (FixedOffset()) {
        return *FixedOffset();
    }
    const std::time_t t = static_cast<std::time_t>(FloorDiv(utcMs, 1000));
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) {
        return 0;
    }
    return static_cast<int>(tm.tm_gmtoff / 60);
}

int TimeZone::OffsetMinutesAtLocal(std::int64_t localMs)
{
    if (FixedOffset()) {
        return *FixedOffset();
    }
    // The offset at the moment the local reading would denote, found from a first guess.
    const int guess = OffsetMinutesAtUtc(localMs);
    return OffsetMinutesAtUtc(localMs - static_cast<std::int64_t>(guess) * 60'000);
}

void TimeZone::SetFixedOffsetMinutes(std::optional<int> minutes) { FixedOffset() = minutes; }

} // namespace Corvane::Engine
