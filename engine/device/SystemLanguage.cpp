// Language names and POSIX locale parsing.
#include "engine/device/SystemLanguage.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {

std::string_view SystemLanguageName(SystemLanguage language) {
  // Must stay in enumerator order with one entry for each, because the enum value is the index.
  static constexpr std::array<std::string_view, 43> kNames = {
      "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
      "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
      "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
      "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
      "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
      "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
      "Unknown"};
  auto i = static_cast<std::size_t>(language);
  // A value outside the enum gives Unknown; a negative one becomes a huge index in the cast and
  // fails the same test.
  return i < kNames.size() ? kNames[i] : "Unknown";
}

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "ll_RR.codeset@modifier" into its parts.
struct LocaleParts {
  std::string language;
  std::string region;
  std::string modifier;
};

// Cuts from the right: first the modifier, then the codeset, so that neither ends up in the
// region. "en_GB.UTF-8@euro" gives language "en", region "GB" and modifier "euro". Parts that are
// absent stay empty.
LocaleParts Split(std::string_view locale) {
  LocaleParts p;
  std::size_t at = locale.find('@');
  if (at != std::string_view::npos) {
    p.modifier = Lower(locale.substr(at + 1));
    locale = locale.substr(0, at);
  }
  std::size_t dot = locale.find('.');
  if (dot != std::string_view::npos) locale = locale.substr(0, dot);
  std::size_t sep = locale.find_first_of("_-");
  // Without a separator sep is npos, and substr then takes the whole text, as for "de". The
  // language is lowered for comparison, while the region keeps its case for the culture name.
  p.language = Lower(locale.substr(0, sep));
  if (sep != std::string_view::npos) p.region = std::string(locale.substr(sep + 1));
  return p;
}

}  // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) {
  LocaleParts p = Split(locale);
  using L = SystemLanguage;
  // Several codes may share a language: "iw" and "in" are older codes for Hebrew and Indonesian,
  // and "nb" and "nn" both read as Norwegian.
  static const std::pair<const char*, L> kCodes[] = {
      {"af", L::Afrikaans},     {"ar", L::Arabic},        {"eu", L::Basque},        {"be", L::Belarusian},
      {"bg", L::Bulgarian},     {"ca", L::Catalan},       {"cs", L::Czech},         {"da", L::Danish},
      {"nl", L::Dutch},         {"en", L::English},       {"et", L::Estonian},      {"fo", L::Faroese},
      {"fi", L::Finnish},       {"fr", L::French},        {"de", L::German},        {"el", L::Greek},
      {"he", L::Hebrew},        {"iw", L::Hebrew},        {"hu", L::Hungarian},     {"is", L::Icelandic},
      {"id", L::Indonesian},    {"in", L::Indonesian},    {"it", L::Italian},       {"ja", L::Japanese},
      {"ko", L::Korean},        {"lv", L::Latvian},       {"lt", L::Lithuanian},    {"no", L::Norwegian},
      {"nb", L::Norwegian},     {"nn", L::Norwegian},     {"pl", L::Polish},        {"pt", L::Portuguese},
      {"ro", L::Romanian},      {"ru", L::Russian},       {"sh", L::SerboCroatian}, {"sr", L::SerboCroatian},
      {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian}, {"sk", L::Slovak},        {"sl", L::Slovenian},
      {"es", L::Spanish},       {"sv", L::Swedish},       {"th", L::Thai},          {"tr", L::Turkish},
      {"uk", L::Ukrainian},     {"vi", L::Vietnamese},
  };
  // Chinese is settled before the table, which has no "zh" row, because the code alone can't tell
  // the scripts apart. "zh-Hant-TW" has region "hant-tw" and matches by its prefix; a bare "zh"
  // has no region and becomes simplified.
  if (p.language == "zh") {
    std::string region = Lower(p.region);
    bool traditional = region == "tw" || region == "hk" || region == "mo" || region.starts_with("hant");
    return traditional ? L::ChineseTraditional : L::ChineseSimplified;
  }
  for (const auto& [code, lang] : kCodes) {
    // The whole code must match, so a three-letter code such as "eng" ends as Unknown.
    if (p.language == code) return lang;
  }
  return L::Unknown;
}

std::string CultureNameFromLocale(std::string_view locale) {
  LocaleParts p = Split(locale);
  // The codeset is already gone here, so "C.UTF-8" is caught as "c" as well.
  if (p.language.empty() || p.language == "c" || p.language == "posix") return "";
  for (char c : p.language) {
    // A language with a digit or other character outside a to z is no culture name and gives the
    // invariant culture.
    if (c < 'a' || c > 'z') return "";
  }
  if (p.region.empty()) return p.language;
  return p.language + "-" + p.region;
}

}  // namespace engine
