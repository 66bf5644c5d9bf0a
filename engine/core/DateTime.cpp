/*
 * Turns tick counts into calendar fields and back by integer arithmetic, and reads and writes two
 * fixed text forms on top of that. Both formatters go through ToFields, which clamps its input, so
 * they get a valid month and a year from 1 to 9999. Both parsers extract the numbers and leave the
 * range checks to FromFields, so malformed text and impossible dates alike end as nullopt. Nothing
 * here keeps state or applies a time zone.
 */
#include "engine/core/DateTime.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace engine::DateTime {
namespace {

constexpr std::array<std::string_view, 12> kMonths = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};

// Days since 0001-01-01 for a proleptic Gregorian date.
constexpr std::int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // The month term gives the days before a month counted from March: 0 for March, 31 for April, 61
  // for May.
  const unsigned doy = (153 * static_cast<unsigned>(m > 2 ? m - 3 : m + 9) + 2) / 5 + static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 shifts 0000-03-01 to the Unix epoch; 719162 is 0001-01-01 to the Unix epoch.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

bool ParseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole text must be consumed, so "12x" fails even though its digits parse.
  return ec == std::errc{} && p == s.data() + s.size();
}

}  // namespace

Fields ToFields(Ticks t) {
  // Without negative ticks, the division and remainder below round down to the day and the time
  // within it.
  t = Clamp(t);
  std::int64_t days = t / kTicksPerDay;
  const Ticks rest = t % kTicksPerDay;
  // Civil from days since the Unix epoch.
  std::int64_t z = days - 719162 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing: the last day of an era, 146096, becomes 145999 and
  // gives year 399, where a plain division by 365 would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Inverts the month term of DaysFromCivil: day 61 gives mp 2, which is May, and d becomes 1.
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  Fields f;
  f.year = static_cast<int>(y + (m <= 2 ? 1 : 0));
  f.month = static_cast<int>(m);
  f.day = static_cast<int>(d);
  f.hour = static_cast<int>(rest / (3600 * kTicksPerSecond));
  f.minute = static_cast<int>(rest / (60 * kTicksPerSecond) % 60);
  f.second = static_cast<int>(rest / kTicksPerSecond % 60);
  // Ticks below a millisecond are dropped, so a round trip through FromFields can return up to
  // 9,999 ticks less.
  f.millisecond = static_cast<int>(rest / kTicksPerMillisecond % 1000);
  return f;
}

std::optional<Ticks> FromFields(const Fields& f) {
  // The month is tested before DaysInMonth, which uses it as an array index.
  if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12 || f.day < 1 || f.day > DaysInMonth(f.year, f.month) ||
      f.hour < 0 || f.hour > 23 || f.minute < 0 || f.minute > 59 || f.second < 0 || f.second > 59 ||
      f.millisecond < 0 || f.millisecond > 999)
    return std::nullopt;
  const std::int64_t days = DaysFromCivil(f.year, f.month, f.day);
  return days * kTicksPerDay + (static_cast<Ticks>(f.hour) * 3600 + f.minute * 60 + f.second) * kTicksPerSecond +
         static_cast<Ticks>(f.millisecond) * kTicksPerMillisecond;
}

std::string FormatGeneral(Ticks t) {
  const Fields f = ToFields(t);
  char buf[32];
  // Clamped fields make this exactly 19 characters, the length ParseGeneral requires; milliseconds
  // are lost.
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", f.month, f.day, f.year, f.hour, f.minute, f.second);
  return buf;
}

std::optional<Ticks> ParseGeneral(std::string_view s) {
  // MM/dd/yyyy HH:mm:ss
  if (s.size() != 19 || s[2] != '/' || s[5] != '/' || s[10] != ' ' || s[13] != ':' || s[16] != ':') return std::nullopt;
  Fields f;
  if (!ParseInt(s.substr(0, 2), f.month) || !ParseInt(s.substr(3, 2), f.day) || !ParseInt(s.substr(6, 4), f.year) ||
      !ParseInt(s.substr(11, 2), f.hour) || !ParseInt(s.substr(14, 2), f.minute) ||
      !ParseInt(s.substr(17, 2), f.second))
    return std::nullopt;
  return FromFields(f);
}

std::string FormatLongDate(Ticks t) {
  const Fields f = ToFields(t);
  return std::to_string(f.day) + " " + std::string(kMonths[static_cast<std::size_t>(f.month - 1)]) + " " +
         std::to_string(f.year);
}

std::optional<Ticks> ParseLongDate(std::string_view s) {
  const auto a = s.find(' ');
  if (a == std::string_view::npos) return std::nullopt;
  const auto b = s.find(' ', a + 1);
  if (b == std::string_view::npos) return std::nullopt;
  Fields f;
  if (!ParseInt(s.substr(0, a), f.day) || !ParseInt(s.substr(b + 1), f.year)) return std::nullopt;
  const std::string_view month = s.substr(a + 1, b - a - 1);
  // Cleared because Fields starts at month 1: an unknown or differently cased name would otherwise
  // pass as January, while 0 is refused by FromFields.
  f.month = 0;
  for (std::size_t i = 0; i < kMonths.size(); ++i)
    if (kMonths[i] == month) f.month = static_cast<int>(i) + 1;
  return FromFields(f);
}

}  // namespace engine::DateTime
