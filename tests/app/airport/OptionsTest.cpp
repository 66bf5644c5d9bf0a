// Command-line options: values, defaults, and the errors a user sees.
#include <gtest/gtest.h>

#include "app/airport/Options.h"

namespace airport_app {
namespace {

TEST(OptionsTest, ReadsEveryFlagWithSpaceOrEquals) {
  const ParseResult r = ParseOptions({"--content", "c", "--data-dir=/d", "--seconds", "2.5", "--live", "--server",
                                      "https://gm.example", "--seed=42"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.contentDir, "c");
  EXPECT_EQ(r.options.dataDir, "/d");
  EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
  EXPECT_TRUE(r.options.live);
  EXPECT_EQ(r.options.serverUrl, "https://gm.example");
  EXPECT_EQ(*r.options.seed, 42u);
  EXPECT_FALSE(r.options.help);

  const ParseResult none = ParseOptions({});
  EXPECT_EQ(none.error, "");
  EXPECT_FALSE(none.options.seconds.has_value());
  EXPECT_FALSE(none.options.seed.has_value());
  EXPECT_FALSE(none.options.live);
  EXPECT_TRUE(ParseOptions({"--help"}).options.help);
}

TEST(OptionsTest, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  for (const Case& c : {
           Case{{"--fast"}, "unknown option '--fast'"},
           Case{{"--seconds"}, "--seconds needs a value"},
           Case{{"--seconds", "0"}, "--seconds needs a number of seconds above 0, not '0'"},
           Case{{"--seconds", "ten"}, "not 'ten'"},
           Case{{"--seconds", "5s"}, "not '5s'"},
           Case{{"--seed", "-1"}, "--seed needs a whole number from 0, not '-1'"},
           Case{{"--seed", "99999999999999999999"}, "--seed needs a whole number"},
           Case{{"--content="}, "--content needs a value"},
           Case{{"--live=yes"}, "unknown option '--live=yes'"},
       }) {
    const ParseResult r = ParseOptions(c.args);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.args[0] << ": " << r.error;
  }
}

TEST(OptionsTest, DataDirFollowsXdgThenHome) {
  EXPECT_EQ(DefaultDataDir("/x/share", "/home/p"), "/x/share/airport");
  EXPECT_EQ(DefaultDataDir(nullptr, "/home/p"), "/home/p/.local/share/airport");
  EXPECT_EQ(DefaultDataDir("", "/home/p"), "/home/p/.local/share/airport");
  EXPECT_EQ(DefaultDataDir("relative", "/home/p"), "/home/p/.local/share/airport") << "XDG paths must be absolute";
  EXPECT_EQ(DefaultDataDir(nullptr, nullptr), "");
}

}  // namespace
}  // namespace airport_app
