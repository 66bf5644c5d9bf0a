// Device-independent utilities of the connectivity package: Unix stamps, ad formats, free-form JSON.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DateTime.h"
#include "engine/device/Device.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/connectivity/AdFormat.h"
#include "foundation/connectivity/DateTimeExtensions.h"
#include "foundation/connectivity/DeviceUtility.h"
#include "foundation/connectivity/Json.h"
#include "tests/support/SimWorld.h"
#include "tests/support/TempFolder.h"

namespace airport {
namespace {

namespace dt = engine::DateTime;

// Checks small helpers on literal input: Unix stamps to ticks, advert names to formats, text to
// JSON values, and the texts that describe the device. Input they cannot use gives a fixed
// fallback instead of an exception: the smallest tick count, None, a null value or an empty
// string. The first three need no world, while DeviceUtility reads the Device system of the
// current one and lets an id from a preference store take precedence. For stamps the integer type
// chooses the unit, seconds for 32 bits and milliseconds for 64, hence the explicit types.
TEST(DateTimeExtensionsTest, SecondsAndMillisecondsFromTheEpoch) {
  EXPECT_EQ(DateTimeExtensions::FromUnixTimestamp(std::int32_t{0}), dt::kMinTicks);
  EXPECT_EQ(DateTimeExtensions::FromUnixTimestamp(std::int32_t{-5}), dt::kMinTicks);
  EXPECT_EQ(DateTimeExtensions::FromUnixTimestamp(std::int64_t{0}), dt::kMinTicks);
  EXPECT_EQ(DateTimeExtensions::FromUnixTimestamp(std::int64_t{-5}), dt::kMinTicks);

  // One day is 86400 s and 61 s are left over, which gives 2 January 1970, 00:01:01.
  const dt::Fields s = dt::ToFields(DateTimeExtensions::FromUnixTimestamp(std::int32_t{86400 + 61}));
  EXPECT_EQ((std::array{s.year, s.month, s.day, s.hour, s.minute, s.second}), (std::array{1970, 1, 2, 0, 1, 1}));
  // The same number is read as milliseconds by the 64-bit overload.
  const dt::Fields ms = dt::ToFields(DateTimeExtensions::FromUnixTimestamp(std::int64_t{86400 + 61}));
  // 86461 ms are 1 minute, 26 seconds and 461 ms, still on the first day.
  EXPECT_EQ((std::array{ms.year, ms.day, ms.minute, ms.second, ms.millisecond}), (std::array{1970, 1, 1, 26, 461}));

  // The last three digits are the milliseconds; the rest is midnight at the start of 2026.
  const dt::Fields server = dt::ToFields(DateTimeExtensions::FromUnixTimestamp(std::int64_t{1767225600123}));
  EXPECT_EQ((std::array{server.year, server.month, server.day, server.millisecond}), (std::array{2026, 1, 1, 123}));
  // A stamp beyond the calendar's range is held at the largest tick count instead of wrapping
  // round.
  EXPECT_EQ(DateTimeExtensions::FromUnixTimestamp(std::int64_t{INT64_MAX}), dt::kMaxTicks) << "no overflow";
}

TEST(AdFormatTest, NamesMapBySubstringInOrderAndCaseSensitively) {
  // The order of the checks decides, not the order in the text: "rewarded banner" is a Banner
  // because banner is tried before rewarded. Matching is by exact case, so a capital R or B finds
  // nothing.
  const std::pair<const char*, AdFormat> cases[] = {
      {"DefaultBanner", AdFormat::None},  // capital B
      {"banner_bottom", AdFormat::Banner},
      {"main_interstitial", AdFormat::Interstitial},
      {"rewarded_video", AdFormat::RewardedVideo},
      {"Rewarded", AdFormat::None},
      {"rewarded banner", AdFormat::Banner},
      {"interstitial-rewarded", AdFormat::Interstitial},
      {"", AdFormat::None},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(AdFormatExtensions::ToAdFormat(text), expected) << text;
  // Pins the numeric values, so inserting a format earlier in the enum would fail here.
  EXPECT_EQ(static_cast<int>(AdFormat::RewardedVideo), 3);
  EXPECT_EQ(static_cast<int>(AdFormat::Native), 4);
}

TEST(JsonTest, NumbersByTheirText) {
  const engine::JsonValue twelve = Json::Deserialize("12");
  ASSERT_TRUE(twelve.is_number_integer());
  EXPECT_EQ(twelve.get<std::int64_t>(), 12);
  const engine::JsonValue twelvePointZero = Json::Deserialize("12.0");
  // The decimal point makes it a floating value even though the number is whole.
  ASSERT_TRUE(twelvePointZero.is_number_float());
  EXPECT_EQ(twelvePointZero.get<double>(), 12.0);
  // Text without a decimal point is read as a 64-bit integer. The exponent form and the
  // twenty-digit number do not fit that reading and become 0, still as integers.
  const std::pair<const char*, std::int64_t> zeroes[] = {{"1e5", 0}, {"99999999999999999999", 0}, {"-7", -7}};
  for (const auto& [text, expected] : zeroes) {
    const engine::JsonValue v = Json::Deserialize(text);
    ASSERT_TRUE(v.is_number_integer()) << text;
    EXPECT_EQ(v.get<std::int64_t>(), expected) << text;
  }
}

TEST(JsonTest, ObjectsListsAndPlainValues) {
  const engine::JsonValue reply = Json::Deserialize(
      R"({"ServerReturnCode":"0","playerId":4242,"z":1,"a":[true,null,"x",2.5],"settings":"{\"k\":1}"})");
  ASSERT_TRUE(reply.is_object());
  std::string order;
  for (auto it = reply.begin(); it != reply.end(); ++it) order += it.key() + ",";
  // z comes before a in the text, so a parser that sorted its members would fail here.
  EXPECT_EQ(order, "ServerReturnCode,playerId,z,a,settings,") << "members keep their text order";
  EXPECT_EQ(reply["playerId"].get<std::int64_t>(), 4242);
  const auto& list = reply["a"];
  ASSERT_EQ(list.size(), 4u);
  EXPECT_TRUE(list[0].get<bool>());
  EXPECT_TRUE(list[1].is_null());
  EXPECT_EQ(list[2].get<std::string>(), "x");
  EXPECT_TRUE(list[3].is_number_float());
  // The member is a string whose content is JSON; the first pass leaves it as text and does not
  // open it.
  EXPECT_EQ(Json::Deserialize(reply["settings"].get<std::string>())["k"].get<std::int64_t>(), 1)
      << "JSON carried as text reads in a second pass";
}

TEST(JsonTest, EmptyMalformedOrTooDeepTextIsTheEmptyValue) {
  // One level beyond the limit, while the next string stops exactly on it and must still be read.
  const std::string deep = std::string(Json::kMaxDepth + 1, '[') + std::string(Json::kMaxDepth + 1, ']');
  const std::string deepest = std::string(Json::kMaxDepth, '[') + std::string(Json::kMaxDepth, ']');
  // Far more levels than the limit allows and never closed. The depth check has to stop early,
  // since recursing once per bracket could exhaust the stack.
  const std::string hostile = std::string(100000, '[');
  // "{} trailing" begins with a complete object, but text after the value rejects the whole input.
  for (const std::string& text : {std::string(), std::string("{"), std::string("{\"a\":}"), std::string("nul"),
                                  std::string("[1,2"), std::string("{} trailing"), deep, hostile}) {
    EXPECT_TRUE(Json::Deserialize(text).is_null()) << text.substr(0, 20);
  }
  EXPECT_TRUE(Json::Deserialize(deepest).is_array());
  // A literal null gives the same result as unreadable text, so callers cannot tell the two apart
  // by the value.
  EXPECT_TRUE(Json::Deserialize("null").is_null());
}

TEST(DeviceUtilityTest, TextsComeFromTheDeviceAndTheStoredIdWinsWhenSet) {
  engine::test::SimWorld sim;
  engine::DeviceDef def;
  def.deviceUniqueId = "0123456789abcdef";
  def.deviceModel = "Pixel 7";
  def.operatingSystem = "Android OS 14 / API-34";
  sim->AddSystem<engine::Device>(def);
  EXPECT_EQ(DeviceUtility::GetDeviceModel(), "Pixel 7");
  EXPECT_EQ(DeviceUtility::GetDeviceOs(), "Android OS 14 / API-34");
  EXPECT_EQ(DeviceUtility::GetDeviceUniqueId(), "0123456789abcdef");

  const engine::test::TempFolder folder;
  std::string error;
  engine::PreferenceStoreDef storeDef;
  storeDef.path = folder.File("prefs.db");
  auto store = engine::PreferenceStore::Open(storeDef, &error);
  ASSERT_NE(store, nullptr) << error;
  // Without a store to ask, the device's own id is used.
  EXPECT_EQ(DeviceUtility::DeviceUniqueId(nullptr), "0123456789abcdef");
  EXPECT_EQ(DeviceUtility::DeviceUniqueId(&store->Plain()), "0123456789abcdef") << "no stored id";
  // An empty stored id counts as none, so the device's id is still returned.
  ASSERT_TRUE(store->Plain().SetString("gmDeviceId", ""));
  EXPECT_EQ(DeviceUtility::DeviceUniqueId(&store->Plain()), "0123456789abcdef") << "an empty stored id";
  ASSERT_TRUE(store->Plain().SetString("gmDeviceId", "kept-id"));
  EXPECT_EQ(DeviceUtility::DeviceUniqueId(&store->Plain()), "kept-id");
  // Closes the store while the temporary folder that holds its file still exists.
  store.reset();
}

TEST(DeviceUtilityTest, WithoutAWorldTheTextsAreEmpty) {
  // A world left over from another test would supply texts and make the checks below meaningless,
  // so its absence is asserted first.
  ASSERT_EQ(engine::World::Current(), nullptr);
  EXPECT_EQ(DeviceUtility::GetDeviceModel(), "");
  EXPECT_EQ(DeviceUtility::DeviceUniqueId(nullptr), "");
}

}  // namespace
}  // namespace airport
