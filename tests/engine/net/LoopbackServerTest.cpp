// The loopback server itself: head-field checks, scripted queues, default replies, session keys.
#include <gtest/gtest.h>

#include <string>

#include "engine/json/JsonValue.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"
#include "tests/support/loopback/LoopbackServer.h"

namespace {

class LoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.Start()); }

  std::shared_ptr<engine::WebRequest> Post(const std::string& endpoint, const engine::WebForm& form) {
    auto r = engine::WebRequest::Post(server.BaseUrl() + "/tracker/" + endpoint, form);
    r->timeout = 5;
    client.Send(r);
    for (int i = 0; i < 3000 && !r->IsDone(); ++i) {
      client.Poll();
      client.WaitForActivity(10);
    }
    return r;
  }
  static engine::WebForm Head(const std::string& secret, std::int64_t gameId = 7) {
    engine::WebForm f;
    f.AddField("clientApiVersion", "1.2");
    f.AddField("secretKey", secret);
    f.AddField("gameId", gameId);
    return f;
  }

  loopback::Server server{[] {
    loopback::ServerDef d;
    d.secretKey = "right";
    d.gameId = 7;
    d.clock = [] { return std::int64_t{1700000000123}; };
    return d;
  }()};
  engine::WebClient client;
};

TEST_F(LoopbackTest, WrongHeadFieldsAreRefused) {
  engine::WebForm reordered;
  reordered.AddField("secretKey", "right");
  reordered.AddField("clientApiVersion", "1.2");
  reordered.AddField("gameId", std::int64_t{7});
  struct Case {
    const char* name;
    engine::WebForm form;
    bool ok;
  };
  const Case cases[] = {
      {"right", Head("right"), true},  {"wrong secret", Head("wrong"), false}, {"wrong game", Head("right", 8), false},
      {"reordered", reordered, false}, {"empty", engine::WebForm{}, false},
  };
  for (const Case& c : cases) {
    server.ClearRequests();
    auto r = Post("performance", c.form);
    ASSERT_TRUE(r->IsDone()) << c.name;
    EXPECT_EQ(r->ResponseCode(), c.ok ? 200 : 401) << c.name;
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].secretOk, c.ok) << c.name;
  }
}

TEST_F(LoopbackTest, HandshakeDefaultsAndScriptedQueue) {
  engine::WebForm f = Head("right");
  f.AddField("deviceId", "device-A");
  auto first = Post("initialize", f);
  auto again = Post("initialize", f);
  engine::WebForm other = Head("right");
  other.AddField("deviceId", "device-B");
  auto second = Post("initialize", other);
  auto reply = engine::ParseJson(first->Text());
  ASSERT_TRUE(reply.has_value()) << first->Text();
  EXPECT_EQ(engine::JsonInt64(*reply, "ServerReturnCode", -1), 0);
  EXPECT_EQ(engine::JsonInt64(*reply, "playerId"), 1001);
  EXPECT_EQ(engine::JsonInt64(*reply, "serverTime"), 1700000000123);
  EXPECT_TRUE(engine::ParseJson(engine::JsonString(*reply, "gameSettings")).has_value());
  EXPECT_EQ(first->Text(), again->Text());
  EXPECT_EQ(server.PlayerIdOf("device-B"), 1002);

  server.Script("initialize", {500, "first", 0, false});
  server.Script("initialize", {200, R"({"ServerReturnCode":1})", 0, false});
  EXPECT_EQ(Post("initialize", f)->Text(), "first");
  EXPECT_EQ(Post("initialize", f)->Text(), R"({"ServerReturnCode":1})");
  EXPECT_NE(Post("initialize", f)->Text().find("playerId"), std::string::npos);
}

TEST_F(LoopbackTest, SessionRecordsAreStoredOnceAndResendsCounted) {
  auto post = [&](const std::string& data) {
    engine::WebForm f = Head("right");
    f.AddField("playerId", std::int64_t{1001});
    f.AddField("sessionData", data);
    f.AddField("mediation", std::int64_t{2});
    return Post("updateSessionData", f);
  };
  post(R"({"impressionDataList":[{"k":"1001_1700000000","d":30,"i":"{}"}]})");
  post(R"({"impressionDataList":[{"k":"1001_1700000000","d":30,"i":"{}"},{"k":"1001_1700000030","d":30}]})");
  post("not json");
  EXPECT_EQ(server.SessionKeys(), (std::vector<std::string>{"1001_1700000000", "1001_1700000030"}));
  EXPECT_EQ(server.DuplicateSessionRecords(), 1);
}

TEST_F(LoopbackTest, UnknownPathsAreLoggedAndAnswered404) {
  auto r = engine::WebRequest::Get(server.BaseUrl() + "/nothing");
  client.Send(r);
  for (int i = 0; i < 3000 && !r->IsDone(); ++i) {
    client.Poll();
    client.WaitForActivity(10);
  }
  EXPECT_EQ(r->ResponseCode(), 404);
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].endpoint, "/nothing");
}

}  // namespace
