// Record serialiser and free-form JSON: member order, exact numbers, tolerant reading, no exceptions.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/json/JsonValue.h"

namespace {

using engine::Field;
using engine::FieldVisitor;

// Exercises the two JSON layers: typed records that list their fields through a visitor, and a
// free-form value parsed from text. One VisitFields serves both directions, so the records below
// define the member names and order that are written and the names that are looked up when
// reading. Reading has two grades of trouble: malformed text or a wrong top kind fails and leaves
// the record alone, while a bad member keeps the read successful and is named in the problem text.
// The free-form tests cover member lookup with fall-backs, duplicate keys, depth limits and how
// numbers are classified.
enum class Status { Pending = 0, Done = 3 };

struct Step {
  std::string stepName;
  std::int32_t stepCount = 0;
  float stepDuration = 0;
  Status status = Status::Pending;
  // The order of these calls is the order of the members in the written text, and the exact
  // strings expected below depend on it.
  void VisitFields(FieldVisitor& v) {
    Field(v, "stepName", stepName);
    Field(v, "stepCount", stepCount);
    Field(v, "stepDuration", stepDuration);
    Field(v, "status", status);
  }
  // Compares every member, floats exactly, so the round-trip checks allow no loss of precision.
  bool operator==(const Step&) const = default;
};

// Holds one field of each supported kind, including a nested record, a list of records and a list
// of numbers. It has no equality operator, so the tests compare it member by member.
struct Everything {
  bool flag = false;
  std::int64_t ticks = 0;
  double ratio = 0;
  engine::Vector3 where{};
  std::vector<Step> steps;
  std::vector<std::int32_t> numbers;
  Step last;
  void VisitFields(FieldVisitor& v) {
    Field(v, "flag", flag);
    Field(v, "ticks", ticks);
    Field(v, "ratio", ratio);
    Field(v, "where", where);
    Field(v, "steps", steps);
    Field(v, "numbers", numbers);
    Field(v, "last", last);
  }
};

TEST(JsonRecordWrite, MembersInDeclaredOrderCompactWithEnumsAsNumbers) {
  Step s{"Zeta", 4, 1.5f, Status::Done};
  EXPECT_EQ(engine::ToJson(s), R"({"stepName":"Zeta","stepCount":4,"stepDuration":1.5,"status":3})");

  Everything e;
  e.flag = true;
  // The largest 64-bit value cannot be held exactly by a double, so it comes out right only if the
  // integer is written without passing through one.
  e.ticks = std::numeric_limits<std::int64_t>::max();
  e.ratio = 0.25;
  e.where = {1, -2, 0.5f};
  // Done is 3 although it is the second enumerator, so the expected text shows that the value is
  // written and not the position.
  e.steps = {{"a", 1, 0, Status::Pending}, {"b", 2, 0, Status::Done}};
  e.numbers = {7, -8};
  EXPECT_EQ(engine::ToJson(e),
            R"({"flag":true,"ticks":9223372036854775807,"ratio":0.25,"where":{"x":1,"y":-2,"z":0.5},)"
            R"("steps":[{"stepName":"a","stepCount":1,"stepDuration":0,"status":0},)"
            R"({"stepName":"b","stepCount":2,"stepDuration":0,"status":3}],"numbers":[7,-8],)"
            R"("last":{"stepName":"","stepCount":0,"stepDuration":0,"status":0}})");
}

TEST(JsonRecordWrite, TopValueMayBeAListOrAScalar) {
  EXPECT_EQ(engine::ToJson(std::vector<Step>{}), "[]");
  EXPECT_EQ(engine::ToJson(std::vector<std::string>{"x", "y"}), R"(["x","y"])");
  EXPECT_EQ(engine::ToJson(std::int32_t{-5}), "-5");
}

TEST(JsonRecordWrite, FloatsAreShortestExactAndNonFiniteIsNull) {
  struct Case {
    float value;
    const char* text;
  };
  // JSON has no spelling for infinity or NaN, hence null for both. Negative zero keeps its sign.
  for (const Case& c :
       {Case{0.1f, "0.1"}, Case{3.4028235e38f, "3.4028235e+38"}, Case{-0.0f, "-0"},
        Case{std::numeric_limits<float>::infinity(), "null"}, Case{std::numeric_limits<float>::quiet_NaN(), "null"}}) {
    EXPECT_EQ(engine::ToJson(c.value), c.text) << c.text;
  }
  // Values that are awkward to print and read back: repeating fractions, a literal that rounds to
  // 16777216 as a float, a subnormal and the largest finite float.
  for (float f : {0.1f, 1.0f / 3.0f, 16777217.0f, 1e-38f, 3.4028235e38f}) {
    float back = 0;
    ASSERT_TRUE(engine::FromJson(engine::ToJson(f), back));
    // Exact equality is intended: the shortest text must still lead back to the same float.
    EXPECT_EQ(back, f);
  }
}

TEST(JsonRecordWrite, StringsAreEscapedAndInvalidUtf8Replaced) {
  std::string tricky = "q\"b\\s\n\t\x01 \xC3\xA9 \xF0\x9F\x9B\xAB";
  EXPECT_EQ(engine::ToJson(tricky), "\"q\\\"b\\\\s\\n\\t\\u0001 \xC3\xA9 \xF0\x9F\x9B\xAB\"");
  std::string back;
  ASSERT_TRUE(engine::FromJson(engine::ToJson(tricky), back));
  EXPECT_EQ(back, tricky);

  // A lone continuation byte, a truncated sequence, an overlong and an encoded surrogate.
  std::string broken =
      "a\x80"
      "b\xC3"
      "c\xC0\xAF"
      "d\xED\xA0\x80";
  std::string text = engine::ToJson(broken);
  std::string read;
  ASSERT_TRUE(engine::FromJson(text, read)) << text;
  // The number of replacement characters follows the bad bytes: one for the lone continuation
  // byte, one for the cut-off sequence, two for the overlong pair and three for the surrogate. The
  // literals are split because b, c and d are hex digits and would otherwise be taken into the
  // escape before them.
  EXPECT_EQ(read,
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD"
            "c\xEF\xBF\xBD\xEF\xBF\xBD"
            "d\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(JsonRecordRead, RoundTripKeepsEveryValue) {
  Everything e;
  e.flag = true;
  e.ticks = -637000000000000000;
  e.ratio = 1.0 / 3.0;
  e.where = {0.1f, 0.2f, 0.3f};
  e.steps = {{"s\"1", 10, 2.75f, Status::Done}};
  // Both ends of the 32-bit range must be accepted; one above the maximum is refused in the
  // wrong-kind cases below.
  e.numbers = {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
  e.last = {"L", 1, 0.5f, Status::Done};
  Everything back;
  engine::JsonReadResult r = engine::FromJson(engine::ToJson(e), back);
  ASSERT_TRUE(r);
  // A successful read may still carry a problem, so the empty text is checked apart from the
  // result.
  EXPECT_EQ(r.problem, "");
  EXPECT_EQ(back.flag, e.flag);
  EXPECT_EQ(back.ticks, e.ticks);
  EXPECT_EQ(back.ratio, e.ratio);
  EXPECT_EQ(back.where.z, e.where.z);
  EXPECT_EQ(back.steps, e.steps);
  EXPECT_EQ(back.numbers, e.numbers);
  EXPECT_EQ(back.last, e.last);
}

TEST(JsonRecordRead, WhiteSpaceUnknownAndMissingMembers) {
  Step s{"keep", 9, 9.5f, Status::Done};
  // The unknown member is skipped with its whole nested value and is not reported as a problem.
  // Members missing from the text keep what the record held before, here the name, duration and
  // status.
  auto r = engine::FromJson(" {\n\t\"extra\" : [1, {\"x\":2}] ,\r\n \"stepCount\" : 12 \n} ", s);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.problem, "");
  EXPECT_EQ(s, (Step{"keep", 12, 9.5f, Status::Done}));
}

TEST(JsonRecordRead, MissingNullAndEmptyListsAllReadAsEmpty) {
  // Lists differ from scalars here: a missing scalar keeps its old value, but a missing list is
  // cleared just like a null or an empty one.
  for (const char* text : {R"({})", R"({"steps":null,"numbers":null})", R"({"steps":[],"numbers":[]})"}) {
    Everything e;
    e.steps = {{"old", 1, 1, Status::Done}};
    e.numbers = {1, 2, 3};
    auto r = engine::FromJson(text, e);
    ASSERT_TRUE(r) << text;
    EXPECT_TRUE(e.steps.empty()) << text;
    EXPECT_TRUE(e.numbers.empty()) << text;
  }
}

TEST(JsonRecordRead, WrongKindsKeepTheFieldAndNameThePath) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // The path in a problem joins members with dots and gives list positions from zero in brackets,
  // as in steps[1].stepName. The 64-bit case is one above the maximum, and 1e39 is a valid double
  // but too large for a float.
  const Case cases[] = {
      {R"({"flag":1})", "flag: expected true or false"},
      {R"({"ticks":"12"})", "ticks: expected a 64-bit integer"},
      {R"({"ticks":1.5})", "ticks: expected a 64-bit integer"},
      {R"({"ticks":9223372036854775808})", "ticks: out of 64-bit range"},
      {R"({"numbers":[1,2147483648]})", "numbers[1]: out of 32-bit range"},
      {R"({"numbers":[1,2.5]})", "numbers[1]: expected a 32-bit integer"},
      {R"({"steps":[{"stepName":"a"},{"stepName":7}]})", "steps[1].stepName: expected a string"},
      {R"({"steps":[{"stepName":"a"},3]})", "steps[1]: expected an object"},
      {R"({"steps":{"a":1}})", "steps: expected a list"},
      {R"({"last":{"stepDuration":1e39}})", "last.stepDuration: out of float range"},
      {R"({"where":{"x":"1"}})", "where.x: expected a number"},
  };
  for (const Case& c : cases) {
    // The fields start with values other than their defaults, so a field that was kept can be told
    // from one that was reset.
    Everything e;
    e.flag = true;
    e.ticks = 77;
    e.last.stepDuration = 4;
    e.where.x = 6;
    auto r = engine::FromJson(c.text, e);
    // A wrong kind inside the record does not fail the read; it shows in the problem text alone.
    ASSERT_TRUE(r) << c.text;
    EXPECT_EQ(r.problem, c.problem) << c.text;
    EXPECT_TRUE(e.flag) << c.text;
    EXPECT_EQ(e.ticks, 77) << c.text;
    EXPECT_EQ(e.last.stepDuration, 4) << c.text;
    EXPECT_EQ(e.where.x, 6) << c.text;
  }
  // The elements around a bad one still load.
  Everything e;
  ASSERT_TRUE(engine::FromJson(R"({"steps":[{"stepName":"a"},{"stepName":7},{"stepName":"c"}]})", e));
  ASSERT_EQ(e.steps.size(), 3u);
  EXPECT_EQ(e.steps[0].stepName, "a");
  // The element was newly made for the list, so the field that could not be read stays at its
  // default, the empty string.
  EXPECT_EQ(e.steps[1].stepName, "");
  EXPECT_EQ(e.steps[2].stepName, "c");
}

TEST(JsonRecordRead, MalformedTextOrWrongTopKindLeavesTheRecordUnchanged) {
  // The list and the string are valid JSON but of the wrong top kind for a record, and the last
  // text has a second value after a complete one. All are treated like broken syntax.
  for (const char* text : {"", "{", R"({"stepName":"a",})", "nul", "[1,2]", "\"text\"", "{} {}"}) {
    Step s{"keep", 5, 1, Status::Done};
    auto r = engine::FromJson(text, s);
    EXPECT_FALSE(r) << text;
    EXPECT_FALSE(r.problem.empty()) << text;
    // The text with the trailing comma holds a readable stepName before the error, so this also
    // shows that no member is stored before the whole text has parsed.
    EXPECT_EQ(s, (Step{"keep", 5, 1, Status::Done})) << text;
  }
}

TEST(JsonRecordRead, AcceptsIntegralNumbersWrittenWithAFraction) {
  Step s;
  // The value decides, not the spelling: 3.0 is integral and fits the integer field, whereas 1.5
  // was refused above. An integer is likewise accepted for a float field.
  ASSERT_TRUE(engine::FromJson(R"({"stepCount":3.0,"stepDuration":2})", s));
  EXPECT_EQ(s.stepCount, 3);
  EXPECT_EQ(s.stepDuration, 2.0f);
}

TEST(JsonValue, ParsesKeepingMemberOrderAndWritesCompact) {
  auto v = engine::ParseJson(R"( { "z" : 1, "a" : [true, null, "s"], "m" : {"k": 2.5} } )");
  ASSERT_TRUE(v.has_value());
  // The names are deliberately not in alphabetical order, so a container that sorted its members
  // would fail here.
  EXPECT_EQ(engine::WriteJson(*v), R"({"z":1,"a":[true,null,"s"],"m":{"k":2.5}})");
  EXPECT_EQ(engine::JsonInt64(*v, "z"), 1);
  EXPECT_EQ(engine::JsonDouble(*v, "z"), 1.0);
  EXPECT_EQ(engine::JsonDouble(*engine::JsonMember(*v, "m"), "k"), 2.5);
}

TEST(JsonValue, MemberReadsFallBackOnAbsentOrOtherKinds) {
  auto v = engine::ParseJson(R"({"s":"t","i":5,"b":true,"n":null,"big":18446744073709551615})");
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(engine::JsonString(*v, "s"), "t");
  EXPECT_EQ(engine::JsonString(*v, "i", "fb"), "fb");
  EXPECT_EQ(engine::JsonInt64(*v, "s", -1), -1);
  // This is the largest unsigned 64-bit number. It does not fit a signed one, so the fall-back is
  // returned rather than a wrapped value, which would happen to be -1 as well.
  EXPECT_EQ(engine::JsonInt64(*v, "big", -1), -1);
  EXPECT_EQ(engine::JsonInt64(*v, "missing", -2), -2);
  EXPECT_TRUE(engine::JsonBool(*v, "b"));
  // The number 5 is not taken as true; the result comes from the fall-back.
  EXPECT_TRUE(engine::JsonBool(*v, "i", true));
  EXPECT_EQ(engine::JsonDouble(*v, "n", 0.5), 0.5);
  auto arr = engine::ParseJson("[1]");
  ASSERT_TRUE(arr.has_value());
  // A value that is not an object has no members, so the lookup gives null and the typed reads
  // give their fall-back.
  EXPECT_EQ(engine::JsonMember(*arr, "x"), nullptr);
  EXPECT_EQ(engine::JsonString(*arr, "x", "d"), "d");
}

TEST(JsonValue, MembersWrittenTwiceAreNamedByTheirPointerAndTheLaterIsKept) {
  std::vector<std::string> duplicates;
  engine::JsonParseDef def;
  // The parse definition holds a pointer to this list, so the list has to outlive each parse that
  // uses the definition.
  def.duplicateKeys = &duplicates;
  const auto v =
      engine::ParseJson(R"({"a":1,"list":[{"x":1},{"x":2,"x":3,"y":{"a/b":0,"a/b":1}}],"a":2,"b":{"a":5},"a":4})", def);
  ASSERT_TRUE(v.has_value());
  // Names come in the order in which the repeats are met. The top-level a is written three times
  // and so is listed twice, and the slash inside a name appears as ~1, as JSON Pointer requires.
  EXPECT_EQ(duplicates, (std::vector<std::string>{"/list/1/x", "/list/1/y/a~1b", "/a", "/a"}));
  EXPECT_EQ(engine::JsonInt64(*v, "a"), 4);
  // A repeated member takes its last value but keeps its first place, so a stays in front of list
  // with the value 4.
  EXPECT_EQ(engine::WriteJson(*v), R"({"a":4,"list":[{"x":1},{"x":3,"y":{"a/b":1}}],"b":{"a":5}})");
  duplicates.clear();
  ASSERT_TRUE(engine::ParseJson(R"({"a":{"a":{"a":1}},"b":[[{"a":1}],{"a":2}]})", def).has_value());
  EXPECT_TRUE(duplicates.empty()) << "the same name in other objects is no duplicate";
}

TEST(JsonValue, MalformedOrTooDeepTextGivesNothing) {
  for (const char* text : {"", "{", "[1,]", "{\"a\" 1}", "tru", "1 2", "{\"a\":1}}"}) {
    EXPECT_FALSE(engine::ParseJson(text).has_value()) << text;
  }
  std::string deep(300, '[');
  deep += std::string(300, ']');
  // The brackets are balanced, so depth alone is the reason for refusal; the same text parses once
  // the limit is raised to 400.
  EXPECT_FALSE(engine::ParseJson(deep).has_value());
  engine::JsonParseDef def;
  def.maxDepth = 400;
  EXPECT_TRUE(engine::ParseJson(deep, def).has_value());
}

TEST(JsonValue, NumbersByTextFollowTheirSpelling) {
  engine::JsonParseDef def;
  def.numbers = engine::JsonNumbers::ByText;
  struct Case {
    const char* text;
    bool isInteger;
    double value;
  };
  // In this mode a decimal point makes a number floating: 12.0 is a double and 12 an integer. An
  // exponent without a point still counts as an integer, so 1e5 is expected to read as 0, and so
  // are integers beyond the signed 64-bit range.
  const Case cases[] = {
      {"12", true, 12},
      {"12.0", false, 12},
      {"-7", true, -7},
      {"1e5", true, 0},
      {"1E5", true, 0},
      {"1.5e3", false, 1500},
      {"99999999999999999999", true, 0},
      {"18446744073709551615", true, 0},
      {"9223372036854775807", true, 9223372036854775807.0},
  };
  for (const Case& c : cases) {
    auto v = engine::ParseJson(std::string("{\"n\":") + c.text + "}", def);
    ASSERT_TRUE(v.has_value()) << c.text;
    const engine::JsonValue& n = *engine::JsonMember(*v, "n");
    // The library also reports unsigned numbers as integers, so the second test is needed to pin
    // the signed kind.
    EXPECT_EQ(n.is_number_integer() && !n.is_number_unsigned(), c.isInteger) << c.text;
    EXPECT_EQ(n.get<double>(), c.value) << c.text;
  }
  auto max = engine::ParseJson("9223372036854775807", def);
  ASSERT_TRUE(max.has_value());
  // Compared as an integer because the double comparison in the table rounds and could not show a
  // loss in the low digits.
  EXPECT_EQ(max->get<std::int64_t>(), std::numeric_limits<std::int64_t>::max());
}

TEST(JsonValue, WritingInvalidUtf8DoesNotThrow) {
  engine::JsonValue v = engine::JsonValue::object();
  v["k"] = std::string(
      "a\xFF"
      "b");
  // The single bad byte becomes one replacement character, and the letters on both sides survive.
  EXPECT_EQ(engine::WriteJson(v),
            "{\"k\":\"a\xEF\xBF\xBD"
            "b\"}");
}

TEST(JsonValue, NestedRecordTextReadsFromAParsedValue) {
  auto reply = engine::ParseJson(R"({"progress":[{"stepName":"x","stepCount":2}]})");
  ASSERT_TRUE(reply.has_value());
  std::vector<Step> steps;
  // The record is read straight from a member of the parsed reply, without writing it to text and
  // parsing again. The top value here is a list.
  ASSERT_TRUE(engine::FromJsonValue(*engine::JsonMember(*reply, "progress"), steps));
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].stepCount, 2);
}

}  // namespace
