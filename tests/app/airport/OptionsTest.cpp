// Command-line options: values, defaults, and the errors a user sees.
#include <gtest/gtest.h>

#include "app/airport/Options.h"

namespace airport_app {
namespace {

// Checks the command line as plain functions: ParseOptions turns a list of arguments into options
// and an error text, which is empty when the line is accepted, and DefaultDataDir picks a folder
// from two environment values. Refusals are listed in tables of arguments and a part of the
// expected message. Nothing is read from the real environment, so the results do not depend on the
// machine.
TEST(OptionsTest, ReadsEveryFlagWithSpaceOrEquals) {
  const ParseResult r = ParseOptions(
      {"--content", "c", "--data-dir=/d", "--seconds", "2.5", "--live", "--server", "https://gm.example", "--seed=42"});
  // Stops the test on a refusal, since reading an empty optional below would be undefined.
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
  // Seconds and seed are optionals, so "not given" stays apart from a number; the program can then
  // choose its own default.
  EXPECT_FALSE(none.options.seconds.has_value());
  EXPECT_FALSE(none.options.seed.has_value());
  EXPECT_FALSE(none.options.live);
  EXPECT_TRUE(ParseOptions({"--help"}).options.help);
}

// The scripted thumb plays a simulated run unless told not to; a live run only when asked.
TEST(OptionsTest, TheScriptedPlayerPlaysASimulatedRunByDefault) {
  struct Case {
    std::vector<std::string> args;
    bool autoplay;
  };
  // An explicit flag decides; without one the scripted player runs unless --live is given. So
  // --live alone gives false, and --live with --autoplay gives true.
  for (const Case& c : {Case{{}, true}, Case{{"--seconds", "60"}, true}, Case{{"--no-autoplay"}, false},
                        Case{{"--live"}, false}, Case{{"--live", "--autoplay"}, true}, Case{{"--autoplay"}, true}}) {
    const ParseResult r = ParseOptions(c.args);
    ASSERT_EQ(r.error, "");
    // The first case has no arguments, so args[0] may not be read for it.
    EXPECT_EQ(r.options.autoplay, c.autoplay) << (c.args.empty() ? "(none)" : c.args[0]);
  }
  EXPECT_NE(ParseOptions({"--autoplay", "--no-autoplay"}).error.find("given together"), std::string::npos);
  EXPECT_NE(Usage().find("default: 600 on the simulated clock"), std::string::npos) << "--help names the default";
}

TEST(OptionsTest, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // The upper limit is 10 × 365.25 × 86400 = 315576000 seconds. The seed of twenty nines is above
  // the largest 64-bit number, 18446744073709551615, and must be refused, not cut down. In the
  // last case the message repeats the address without its user name and password.
  for (const Case& c : {
           Case{{"--fast"}, "unknown option '--fast'"},
           Case{{"--seconds"}, "--seconds needs a value"},
           Case{{"--seconds", "0"},
                "--seconds needs a number of seconds above 0 and at most 315576000 (ten years), not '0'"},
           Case{{"--seconds", "ten"}, "not 'ten'"},
           Case{{"--seconds", "5s"}, "not '5s'"},
           Case{{"--seed", "-1"}, "--seed needs a whole number from 0, not '-1'"},
           Case{{"--seed", "99999999999999999999"}, "--seed needs a whole number"},
           Case{{"--content="}, "--content needs a value"},
           Case{{"--live=yes"}, "--live takes no value"},
           Case{{"--seconds", "1e20"}, "at most 315576000 (ten years), not '1e20'"},
           Case{{"--server", "ftp://x"}, "--server refuses 'ftp://x'"},
           Case{{"--server", "http://gm.example"}, "--server refuses 'http://gm.example'"},
           Case{{"--server=http://user:PW@localhost"}, "--server refuses 'http://localhost'"},
       }) {
    const ParseResult r = ParseOptions(c.args);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.args[0] << ": " << r.error;
  }
}

// One rule for every option: the value is the whole argument, options without a value take none,
// each option once; the error names the option and never echoes what followed an unknown name.
TEST(OptionsTest, EveryOptionIsReadByTheSameStrictRule) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  ///< empty: accepted
  };
  // Rows come in pairs around a limit where there is one: 315576000 seconds pass and 315576001 do
  // not, and the seed 18446744073709551616 is 2^64, which would wrap to 0 in 64 bits. Forms that a
  // lenient number parser takes, such as a plus sign, hexadecimal, inf and nan, are refused. -h
  // and --help are one option, so giving both counts as twice.
  const Case cases[] = {
      {{"--seconds", "5"}, ""},
      {{"--seconds=0.25"}, ""},
      {{"--seconds", " 5"}, "--seconds has blanks around its value"},
      {{"--seconds", "5 "}, "--seconds has blanks around its value"},
      {{"--seconds=\t5"}, "--seconds has blanks around its value"},
      {{"--seconds", "+5"}, "--seconds needs a number of seconds above 0"},
      {{"--seconds", "1e999"}, "--seconds needs a number of seconds above 0"},
      {{"--seconds", "inf"}, "--seconds needs a number of seconds above 0"},
      {{"--seconds", "nan"}, "--seconds needs a number of seconds above 0"},
      {{"--seconds", "0x10"}, "--seconds needs a number of seconds above 0"},
      {{"--seconds", "315576000"}, ""},
      {{"--seconds", "315576001"}, "--seconds needs a number of seconds above 0"},
      {{"--server", "http://127.0.0.1:8765/"}, ""},
      {{"--seed", "7"}, ""},
      {{"--seed", " 7"}, "--seed has blanks around its value"},
      {{"--seed", "+7"}, "--seed needs a whole number from 0"},
      {{"--seed", "18446744073709551616"}, "--seed needs a whole number from 0"},
      {{"--content", " c"}, "--content has blanks around its value"},
      {{"--data-dir", "/d "}, "--data-dir has blanks around its value"},
      {{"--server", " https://gm.example"}, "--server has blanks around its value"},
      {{"--server="}, "--server needs a value"},
      {{"--server", "--live"}, "--server needs a value"},  // the next option is no value
      {{"--help=x"}, "--help takes no value"},
      {{"--debug=1"}, "--debug takes no value"},
      {{"--live="}, "--live takes no value"},
      {{"--debug"}, ""},
      {{"-h"}, ""},
      {{"--seconds", "5", "--seconds=6"}, "--seconds is given twice"},
      {{"--help", "-h"}, "--help is given twice"},
      {{"--sever=http://user:PW@host"}, "unknown option '--sever'"},
      {{"help"}, "unknown option 'help'"},
      {{"-x=PW"}, "unknown option '-x'"},
      {{"--live", "http://user:PW@host"}, "unknown option 'http://host' (--live takes no value)"},
  };
  for (const Case& c : cases) {
    const ParseResult r = ParseOptions(c.args);
    // An accepted line needs its own comparison: searching for an empty text succeeds in any
    // string, so find() would let every error through.
    if (*c.error == '\0') {
      EXPECT_EQ(r.error, "") << c.args[0];
    } else {
      EXPECT_NE(r.error.find(c.error), std::string::npos) << c.args[0] << ": " << r.error;
    }
    // PW is the password, or what follows an unknown name, in the rows that carry one. No error
    // may repeat it, as error text can end up in logs or on a shared screen.
    EXPECT_EQ(r.error.find("PW"), std::string::npos) << r.error;
  }
  EXPECT_TRUE(ParseOptions({"--debug"}).options.debug);
  EXPECT_FALSE(ParseOptions({}).options.debug);
  EXPECT_NE(Usage().find("--debug"), std::string::npos);
}

TEST(OptionsTest, TheWindowTakesItsSizeAndScreenshotOnlyWithWindow) {
  const ParseResult plain = ParseOptions({"--window"});
  EXPECT_EQ(plain.error, "");
  EXPECT_TRUE(plain.options.window);
  // The size used when --window comes without --window-size.
  EXPECT_EQ(plain.options.windowWidth, 540);
  EXPECT_EQ(plain.options.windowHeight, 960);
  EXPECT_TRUE(plain.options.screenshot.empty());
  EXPECT_FALSE(ParseOptions({}).options.window);

  const ParseResult sized = ParseOptions({"--window", "--window-size=1280x720", "--screenshot", "frame.png"});
  EXPECT_EQ(sized.error, "");
  EXPECT_EQ(sized.options.windowWidth, 1280);
  EXPECT_EQ(sized.options.windowHeight, 720);
  EXPECT_EQ(sized.options.screenshot, "frame.png");

  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // Both ends of the range count: 64 and 8192 pass, 63 and 8193 do not. Only a small x separates
  // the numbers, and exactly two are taken. The last two rows show that a valid size or screenshot
  // is still refused without --window.
  const Case cases[] = {
      {{"--window", "--window-size", "64x8192"}, ""},
      {{"--window", "--window-size", "63x100"}, "--window-size needs WIDTHxHEIGHT"},
      {{"--window", "--window-size", "100x8193"}, "--window-size needs WIDTHxHEIGHT"},
      {{"--window", "--window-size", "540"},
       "--window-size needs WIDTHxHEIGHT, each from 64 to 8192 pixels, not '540'"},
      {{"--window", "--window-size", "540x"}, "--window-size needs WIDTHxHEIGHT"},
      {{"--window", "--window-size", "x960"}, "--window-size needs WIDTHxHEIGHT"},
      {{"--window", "--window-size", "540x960x2"}, "--window-size needs WIDTHxHEIGHT"},
      {{"--window", "--window-size", "-540x960"}, "--window-size needs WIDTHxHEIGHT"},
      {{"--window", "--window-size", "540X960"}, "--window-size needs WIDTHxHEIGHT"},
      {{"--window", "--screenshot="}, "--screenshot needs a value"},
      {{"--window=yes"}, "--window takes no value"},
      {{"--window", "--window"}, "--window is given twice"},
      {{"--screenshot", "f.png"}, "--screenshot needs --window"},
      {{"--window-size", "540x960"}, "--window-size needs --window"},
  };
  for (const Case& c : cases) {
    const ParseResult r = ParseOptions(c.args);
    if (*c.error == '\0') {
      EXPECT_EQ(r.error, "") << c.args.back();
    } else {
      // Labelled by the last argument, because many rows begin with the same --window.
      EXPECT_NE(r.error.find(c.error), std::string::npos) << c.args.back() << ": " << r.error;
    }
  }
  EXPECT_NE(Usage().find("--window-size"), std::string::npos);
}

// The first argument is the XDG data folder, the second the home folder, each null when unset. An
// empty or relative XDG value counts as unset and falls back to .local/share under home. With
// neither there is no folder to suggest, and the result is empty, which a caller must expect.
TEST(OptionsTest, DataDirFollowsXdgThenHome) {
  EXPECT_EQ(DefaultDataDir("/x/share", "/home/p"), "/x/share/airport");
  EXPECT_EQ(DefaultDataDir(nullptr, "/home/p"), "/home/p/.local/share/airport");
  EXPECT_EQ(DefaultDataDir("", "/home/p"), "/home/p/.local/share/airport");
  EXPECT_EQ(DefaultDataDir("relative", "/home/p"), "/home/p/.local/share/airport") << "XDG paths must be absolute";
  EXPECT_EQ(DefaultDataDir(nullptr, nullptr), "");
}

}  // namespace
}  // namespace airport_app
