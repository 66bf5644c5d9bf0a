// The device's system language, as the platform names it, and its reading from a POSIX locale.
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Unknown,
};

/// The language's name exactly as the enumerator reads ("SerboCroatian", "Unknown").
[[nodiscard]] std::string_view SystemLanguageName(SystemLanguage language);

/// From a POSIX locale name ("pt_BR.UTF-8", "zh_TW", "C"): its language; Unknown when none fits.
/// Chinese is told apart by region or script: TW, HK, MO or Hant give ChineseTraditional, others
/// ChineseSimplified.
[[nodiscard]] SystemLanguage LanguageFromLocale(std::string_view locale);

/// The culture name of a POSIX locale name: "en_GB.UTF-8" gives "en-GB", "de" gives "de"; "C",
/// "POSIX" and "" give "" (the invariant culture).
[[nodiscard]] std::string CultureNameFromLocale(std::string_view locale);

}  // namespace engine
