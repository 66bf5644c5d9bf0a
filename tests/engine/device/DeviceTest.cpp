// Device facts: locale reading, stable derived ids, configured values, the advertising-id bridge.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/device/Device.h"
#include "engine/device/SystemLanguage.h"

namespace {

using engine::SystemLanguage;

// True when `text` has the shape of `pattern`: 'h' a lower-case hex digit, other characters as they are.
bool Shaped(const std::string& text, const std::string& pattern) {
  // Equal lengths are required first, which keeps the index into the pattern valid in the loop.
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool hex = (text[i] >= '0' && text[i] <= '9') || (text[i] >= 'a' && text[i] <= 'f');
    // A position marked 'h' accepts any lower-case hex digit, while other positions must match
    // exactly. The '4' in a GUID pattern therefore pins the version digit.
    if (pattern[i] == 'h' ? !hex : text[i] != pattern[i]) return false;
  }
  return true;
}

TEST(SystemLanguage, LocalesMapToLanguagesAndCultures) {
  struct Case {
    const char* locale;
    SystemLanguage language;
    const char* culture;
  };
  // The encoding after '.' and the modifier after '@' are dropped, and '_' becomes '-':
  // "de_DE.utf8@euro" reads as de-DE. Chinese is split by region or script, so CN gives
  // simplified, TW and Hant traditional. An unrecognised language such as xx_YY maps to Unknown
  // but keeps its culture name.
  const Case cases[] = {
      {"en_GB.UTF-8", SystemLanguage::English, "en-GB"},
      {"de_DE.utf8@euro", SystemLanguage::German, "de-DE"},
      {"pt_BR", SystemLanguage::Portuguese, "pt-BR"},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified, "zh-CN"},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional, "zh-TW"},
      {"zh-Hant", SystemLanguage::ChineseTraditional, "zh-Hant"},
      {"nb_NO", SystemLanguage::Norwegian, "nb-NO"},
      {"sr_RS@latin", SystemLanguage::SerboCroatian, "sr-RS"},
      {"fr", SystemLanguage::French, "fr"},
      {"C", SystemLanguage::Unknown, ""},
      {"POSIX", SystemLanguage::Unknown, ""},
      {"C.UTF-8", SystemLanguage::Unknown, ""},
      {"", SystemLanguage::Unknown, ""},
      {"xx_YY", SystemLanguage::Unknown, "xx-YY"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::LanguageFromLocale(c.locale), c.language) << c.locale;
    EXPECT_EQ(engine::CultureNameFromLocale(c.locale), c.culture) << c.locale;
  }
  // The returned names match the spelling of the enumerators, so renaming one changes the text
  // callers receive.
  EXPECT_EQ(engine::SystemLanguageName(SystemLanguage::SerboCroatian), "SerboCroatian");
  EXPECT_EQ(engine::SystemLanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
  EXPECT_EQ(engine::SystemLanguageName(SystemLanguage::Unknown), "Unknown");
  EXPECT_EQ(engine::SystemLanguageName(SystemLanguage::Afrikaans), "Afrikaans");
}

TEST(Device, MachineStandInsAreStableAndDoNotRevealTheMachineId) {
  // Two devices without any configuration, so equal ids must come from the machine and not from a
  // value made up per object.
  engine::Device a;
  engine::Device b;
  EXPECT_EQ(a.DeviceUniqueId(), b.DeviceUniqueId());
  EXPECT_TRUE(Shaped(a.DeviceUniqueId(), "hhhhhhhhhhhhhhhh")) << a.DeviceUniqueId();
  // The id must not be a plain piece cut out of the machine identity.
  EXPECT_EQ(engine::MachineIdentity().find(a.DeviceUniqueId()), std::string::npos);
  std::string ad = a.GetAdvertisingId();
  EXPECT_EQ(ad, b.GetAdvertisingId());
  EXPECT_TRUE(Shaped(ad, "hhhhhhhh-hhhh-4hhh-hhhh-hhhhhhhhhhhh")) << ad;
  // Character 19 opens the fourth group and carries the GUID variant, which the pattern alone
  // can't restrict to four digits.
  EXPECT_NE(std::string("89ab").find(ad[19]), std::string::npos) << ad;
  // The two ids have to differ from their first digits on, so that one can't simply be read off
  // the other.
  EXPECT_NE(ad.substr(0, 8), a.DeviceUniqueId().substr(0, 8));
  EXPECT_FALSE(a.DeviceModel().empty());
  EXPECT_FALSE(a.OperatingSystem().empty());
}

TEST(Device, DerivedIdsDependOnPurposeAndIdentity) {
  EXPECT_EQ(engine::DerivedId("machine", "p", 16), engine::DerivedId("machine", "p", 16));
  EXPECT_NE(engine::DerivedId("machine", "p", 16), engine::DerivedId("machine", "q", 16));
  // One changed letter in the identity is enough to give another id.
  EXPECT_NE(engine::DerivedId("machine", "p", 16), engine::DerivedId("machinf", "p", 16));
  // The length counts hex digits, so an odd number that ends halfway through a byte is allowed
  // too.
  EXPECT_EQ(engine::DerivedId("machine", "p", 7).size(), 7u);
  // RFC 4231 test case 2: HMAC-SHA-256 with key "Jefe".
  EXPECT_EQ(engine::DerivedId("what do ya want for nothing?", "Jefe", 64),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(Device, ConfiguredValuesWinAndTheBridgeIsScriptable) {
  // Shared between the test and the device, so changes made to the bridge later on reach the
  // device.
  auto bridge = std::make_shared<engine::ScriptedAdvertisingIdBridge>();
  engine::DeviceDef def;
  def.platform = engine::DevicePlatform::Android;
  def.deviceUniqueId = "a1b2c3d4e5f60718";
  def.deviceModel = "Pixel 7";
  def.operatingSystem = "Android OS 14 / API-34";
  def.locale = "tr_TR.UTF-8";
  def.version = "1.10";
  def.advertisingIdBridge = bridge;
  engine::Device d(def);
  EXPECT_EQ(d.Platform(), engine::DevicePlatform::Android);
  // Pins the number behind the enumerator, so inserting another one ahead of it fails here.
  EXPECT_EQ(static_cast<int>(d.Platform()), 2);
  EXPECT_EQ(d.DeviceUniqueId(), "a1b2c3d4e5f60718");
  EXPECT_EQ(d.DeviceModel(), "Pixel 7");
  EXPECT_EQ(d.OperatingSystem(), "Android OS 14 / API-34");
  // Language and culture are both worked out from the configured locale, tr_TR.UTF-8, not from the
  // machine's own.
  EXPECT_EQ(d.Language(), SystemLanguage::Turkish);
  EXPECT_EQ(d.CultureName(), "tr-TR");
  EXPECT_EQ(d.Version(), "1.10");

  bridge->id = "00000000-0000-0000-0000-000000000000";
  // The id was set after the device was built, so it is fetched when asked for and not copied at
  // construction.
  EXPECT_EQ(d.GetAdvertisingId(), "00000000-0000-0000-0000-000000000000");
  bridge->failure = "service missing";
  // A failure text makes the call throw even though an id is still set. Callers must be ready for
  // the exception.
  EXPECT_THROW((void)d.GetAdvertisingId(), std::runtime_error);
  // The failed request counts as well: one returned, one threw.
  EXPECT_EQ(bridge->calls, 2);

  d.OpenURL("https://play.example.com/store/apps/details?id=x");
  d.CollectMemory();
  // The device keeps a list of the URLs it was given and a count of collections, so callers can be
  // tested by what they asked for.
  EXPECT_EQ(d.OpenedUrls().size(), 1u);
  EXPECT_EQ(d.MemoryCollections(), 1);
}

}  // namespace
