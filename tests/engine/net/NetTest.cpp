// Web requests through libcurl against the loopback server; address policy; reachability; ping.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/net/Ping.h"
#include "engine/net/Reachability.h"
#include "engine/net/UrlPolicy.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"
#include "engine/routine/Routine.h"
#include "tests/support/SimWorld.h"
#include "tests/support/loopback/LoopbackServer.h"

namespace {

using engine::WebClient;
using engine::WebForm;
using engine::WebRequest;
using engine::WebRequestResult;

TEST(WebForm, EncodesFieldsInOrderAndDecodesBack) {
  WebForm form;
  form.AddField("clientApiVersion", "1.2");
  form.AddField("secretKey", "s3cr&t=+ /");
  form.AddField("gameId", std::int64_t{42});
  form.AddField("progress", R"([{"stepName":"Zoë"}])");
  form.AddField("empty", "");
  EXPECT_EQ(
      form.Encode(),
      "clientApiVersion=1.2&secretKey=s3cr%26t%3D%2B+%2F&gameId=42&progress=%5B%7B%22stepName%22%3A%22Zo%C3%AB%22%7D%5D"
      "&empty=");
  EXPECT_EQ(engine::ParseForm(form.Encode()), form.Fields());
  EXPECT_EQ(loopback::DecodeForm(form.Encode()), form.Fields());
  EXPECT_EQ(engine::FormDecode("a%2"), "a%2");
  EXPECT_EQ(engine::FormDecode("%zz%41"), "%zzA");
}

TEST(UrlPolicy, PlainHttpOnlyForLoopbackHosts) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://gm.example.com/tracker/initialize", true},
      {"https://10.0.0.1:8443/x", true},
      {"http://127.0.0.1:8780/tracker/initialize", true},
      {"http://127.9.8.7/", true},
      {"http://localhost:1234/", false},  // a name: resolved through the hosts file
      {"http://LOCALHOST/", false},
      {"http://[::1]:8080/", true},
      {"http://gm.example.com/tracker/initialize", false},
      {"http://10.0.0.1/", false},
      {"http://128.0.0.1/", false},
      {"http://127.0.0.1.example.com/", false},
      {"http://localhost.example.com/", false},
      {"http://[::2]/", false},
      {"ftp://127.0.0.1/", false},
      {"file:///etc/passwd", false},
      {"gm.example.com/tracker", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::UrlRefusal(c.url).empty(), c.allowed) << c.url << ": " << engine::UrlRefusal(c.url);
  }
}

TEST(UrlPolicy, AddressesForTheLogLoseTheirUserInformation) {
  struct Case {
    const char* url;
    const char* logged;
  };
  const Case cases[] = {
      {"https://gm.example.com/tracker", "https://gm.example.com/tracker"},
      {"http://user:PW@127.0.0.1:8765", "http://127.0.0.1:8765"},
      {"https://user:PW@gm.example.com/tracker?x=1", "https://gm.example.com/tracker?x=1"},
      {"https://user:P@W@gm.example.com", "https://gm.example.com"},      // unencoded '@'
      {"https://user:P/W@gm.example.com/t", "https://gm.example.com/t"},  // unencoded '/'
      {"https://PW@gm.example.com", "https://gm.example.com"},
      {"user:PW@gm.example.com/tracker", "gm.example.com/tracker"},     // no scheme
      {"https://us:P?W@gm.example.com", "https://gm.example.com"},      // unencoded '?'
      {"https://us:P#W@gm.example.com/t", "https://gm.example.com/t"},  // unencoded '#'
      {"https://user:PW@gm.example.com?x=1@y", "https://y"},            // cuts more, never less
      {"https://gm.example.com/t?mail=a@b", "https://b"},
      {"https://gm.example.com/t?x=1", "https://gm.example.com/t?x=1"},
      {"ht tp://us er:PW@@", "ht tp://"},  // malformed
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::UrlForLog(c.url), c.logged) << c.url;
}

class NetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client = &sim->AddSystem<WebClient>();
    ASSERT_TRUE(server.Start());
    tracker = server.BaseUrl() + "/tracker";
  }

  // Steps frames until the request is done, waiting on the sockets between frames; bounded.
  bool RunUntilDone(const WebRequest& r, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !r.IsDone(); ++i) {
      sim.Step();
      client->WaitForActivity(10);
    }
    return r.IsDone();
  }

  static WebForm HeadForm() {
    WebForm f;
    f.AddField("clientApiVersion", "1.2");
    f.AddField("secretKey", "test-secret");
    f.AddField("gameId", std::int64_t{7});
    return f;
  }

  // The server goes last, after the client has closed its connections.
  loopback::Server server{[] {
    loopback::ServerDef d;
    d.secretKey = "test-secret";
    d.gameId = 7;
    return d;
  }()};
  engine::test::SimWorld sim;
  WebClient* client = nullptr;
  std::string tracker;
};

TEST_F(NetTest, NonLoopbackPlainHttpIsRefusedWithoutConnectingAndInALaterFrame) {
  auto r = WebRequest::Post("http://gm.example.com/tracker/initialize", HeadForm());
  client->Send(r);
  EXPECT_FALSE(r->IsDone());
  sim.Step();
  ASSERT_TRUE(r->IsDone());
  EXPECT_EQ(r->Result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(r->ResponseCode(), 0);
  EXPECT_NE(r->Error().find("plain http is refused for gm.example.com"), std::string::npos) << r->Error();
  EXPECT_EQ(r->Error().find("test-secret"), std::string::npos);
}

engine::Routine SendAndAwait(std::shared_ptr<WebRequest> r, WebClient* client, engine::World* world,
                             std::uint64_t* sentFrame, std::uint64_t* resumedFrame) {
  *sentFrame = world->Time().frameCount;
  client->Send(r);
  co_yield r;
  *resumedFrame = world->Time().frameCount;
}

TEST_F(NetTest, PostRoundTripKeepsFieldOrderAndResumesTheRoutineInALaterFrame) {
  WebForm form = HeadForm();
  form.AddField("platform", std::int64_t{0});
  form.AddField("environment", std::int64_t{3});
  form.AddField("deviceId", "dev-1");
  form.AddField("lang", "English");
  auto r = WebRequest::Post(tracker + "/initialize", form);
  r->chunkedTransfer = false;
  r->useHttpContinue = false;
  r->timeout = 5;
  int completions = 0;
  r->Completed.Add([&](WebRequest& done) {
    ++completions;
    EXPECT_TRUE(done.IsDone());
  });
  sim.RunFrames(3);
  std::uint64_t sent = 0;
  std::uint64_t resumed = 0;
  sim->Routines().Start(SendAndAwait(r, client, &sim.world(), &sent, &resumed));
  EXPECT_FALSE(r->IsDone());
  ASSERT_TRUE(RunUntilDone(*r));
  sim.Step();
  EXPECT_EQ(completions, 1);
  EXPECT_GT(resumed, sent);
  EXPECT_EQ(r->Result(), WebRequestResult::Success) << r->Error();
  EXPECT_EQ(r->ResponseCode(), 200);
  EXPECT_NE(r->Text().find("\"playerId\":1001"), std::string::npos) << r->Text();

  auto logged = server.Requests("initialize");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_TRUE(logged[0].secretOk);
  EXPECT_EQ(logged[0].FieldNames(), (std::vector<std::string>{"clientApiVersion", "secretKey", "gameId", "platform",
                                                              "environment", "deviceId", "lang"}));
  EXPECT_EQ(logged[0].Field("deviceId"), "dev-1");
  EXPECT_EQ(logged[0].headers["content-type"], "application/x-www-form-urlencoded");
  EXPECT_EQ(logged[0].headers.count("transfer-encoding"), 0u);
  EXPECT_EQ(logged[0].headers.count("expect"), 0u);
}

TEST_F(NetTest, TransferSwitchesReachTheServer) {
  struct Case {
    bool chunked;
    bool expect;
  };
  for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
    server.ClearRequests();
    auto r = WebRequest::Post(tracker + "/performance", HeadForm());
    r->chunkedTransfer = c.chunked;
    r->useHttpContinue = c.expect;
    client->Send(r);
    ASSERT_TRUE(RunUntilDone(*r));
    EXPECT_EQ(r->Result(), WebRequestResult::Success) << r->Error();
    auto logged = server.Requests("performance");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].headers.count("transfer-encoding") == 1, c.chunked);
    EXPECT_EQ(logged[0].headers.count("expect") == 1, c.expect);
    EXPECT_EQ(logged[0].FieldNames(), (std::vector<std::string>{"clientApiVersion", "secretKey", "gameId"}));
  }
}

TEST_F(NetTest, GetWithAHeader) {
  auto r = WebRequest::Get(server.BaseUrl() + "/getServerTime");
  r->SetRequestHeader("Content-Type", "application/json");
  client->Send(r);
  ASSERT_TRUE(RunUntilDone(*r));
  EXPECT_EQ(r->Result(), WebRequestResult::Success) << r->Error();
  EXPECT_NE(r->Text().find("\"timestamp\":\""), std::string::npos) << r->Text();
  auto logged = server.Requests(loopback::kServerTime);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].method, "GET");
  EXPECT_EQ(logged[0].headers["content-type"], "application/json");
}

TEST_F(NetTest, FailuresAreReportedByKind) {
  struct Case {
    const char* name;
    loopback::Reply reply;
    int timeout;
    WebRequestResult result;
    long code;
    const char* errorPart;
  };
  const Case cases[] = {
      {"server error", {500, R"({"ServerReturnCode":-1})", 0, false}, 5, WebRequestResult::ProtocolError, 500, "500"},
      {"not found", {404, "missing", 0, false}, 5, WebRequestResult::ProtocolError, 404, "404"},
      {"reply after the time-out",
       {200, R"({"ServerReturnCode":0})", 2500, false},
       1,
       WebRequestResult::ConnectionError,
       0,
       "timed out"},
      {"dropped connection", {200, "", 0, true}, 5, WebRequestResult::ConnectionError, 200, ""},
  };
  for (const Case& c : cases) {
    server.Script("updatePlayerProgress", c.reply);
    auto r = WebRequest::Post(tracker + "/updatePlayerProgress", HeadForm());
    r->timeout = c.timeout;
    client->Send(r);
    ASSERT_TRUE(RunUntilDone(*r)) << c.name;
    EXPECT_EQ(r->Result(), c.result) << c.name;
    EXPECT_EQ(r->ResponseCode(), c.code) << c.name;
    EXPECT_NE(r->Error().find(c.errorPart), std::string::npos) << c.name << ": " << r->Error();
    EXPECT_FALSE(r->Error().empty()) << c.name;
    if (c.result == WebRequestResult::ProtocolError) {
      EXPECT_EQ(r->Text(), c.reply.body) << c.name;
    }
    EXPECT_EQ(r->Error().find("test-secret"), std::string::npos) << c.name;
  }
  // Nothing of a request body reaches the log, whatever went wrong.
  for (const engine::LogEntry& line : sim.Logs())
    EXPECT_EQ(line.text.find("test-secret"), std::string::npos) << line.text;
}

TEST_F(NetTest, ClosedPortTooLargeReplyAndAbort) {
  loopback::Server closed;
  ASSERT_TRUE(closed.Start());
  std::string deadUrl = closed.BaseUrl() + "/tracker/initialize";
  closed.Stop();
  auto refused = WebRequest::Post(deadUrl, HeadForm());
  client->Send(refused);
  ASSERT_TRUE(RunUntilDone(*refused));
  EXPECT_EQ(refused->Result(), WebRequestResult::ConnectionError);

  engine::WebClientDef def;
  def.maxResponseBytes = 10;
  WebClient small(def);
  auto big = WebRequest::Post(tracker + "/initialize", HeadForm());
  small.Send(big);
  for (int i = 0; i < 3000 && !big->IsDone(); ++i) {
    small.Poll();
    small.WaitForActivity(10);
  }
  ASSERT_TRUE(big->IsDone());
  EXPECT_EQ(big->Result(), WebRequestResult::DataProcessingError);

  server.Script("initialize", {200, "{}", 5000, false});
  auto slow = WebRequest::Post(tracker + "/initialize", HeadForm());
  client->Send(slow);
  sim.RunFrames(2);
  client->Abort(slow);
  sim.Step();
  ASSERT_TRUE(slow->IsDone());
  EXPECT_EQ(slow->Error(), "Request aborted");
  EXPECT_EQ(client->Pending(), 0u);
}

TEST_F(NetTest, ASecondSendOfTheSameRequestIsIgnored) {
  auto r = WebRequest::Post(tracker + "/updateSession", HeadForm());
  client->Send(r);
  client->Send(r);
  EXPECT_EQ(client->Pending(), 1u);
  ASSERT_TRUE(RunUntilDone(*r));
  EXPECT_EQ(server.Requests("updateSession").size(), 1u);
}

TEST(Reachability, ScriptedValuesAndTheMachineReading) {
  engine::test::SimWorld sim;
  auto& reach = sim->AddSystem<engine::Reachability>();
  EXPECT_FALSE(reach.IsScripted());
  const auto machine = reach.Current();
  EXPECT_GE(static_cast<int>(machine), 0);
  EXPECT_LE(static_cast<int>(machine), 2);
  for (auto v : {engine::NetworkReachability::NotReachable, engine::NetworkReachability::ReachableViaCarrierDataNetwork,
                 engine::NetworkReachability::ReachableViaLocalAreaNetwork}) {
    reach.Script(v);
    EXPECT_EQ(reach.Current(), v);
  }
  reach.ClearScript();
  EXPECT_EQ(reach.Current(), engine::ReadMachineReachability());
}

// Asked every frame, the interfaces are read at most once per second of the machine's clock,
// however fast the game clock runs; a change shows at the next reading.
TEST(Reachability, ReadsTheInterfacesAtMostOncePerRefreshInterval) {
  int probes = 0;
  auto answer = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  double now = 100.0;
  engine::ReachabilityDef def;
  def.probe = [&] {
    ++probes;
    return answer;
  };
  def.monotonicSeconds = [&] { return now; };
  engine::Reachability reach(def);
  struct Case {
    double at;
    engine::NetworkReachability machine;
    int probesAfter;
    engine::NetworkReachability seen;
  };
  using R = engine::NetworkReachability;
  const Case cases[] = {
      {100.0, R::ReachableViaLocalAreaNetwork, 1, R::ReachableViaLocalAreaNetwork},  // first ask reads
      {100.999, R::NotReachable, 1, R::ReachableViaLocalAreaNetwork},                // still fresh
      {101.0, R::NotReachable, 2, R::NotReachable},                                  // one second on
      {101.5, R::ReachableViaCarrierDataNetwork, 2, R::NotReachable},
      {102.2, R::ReachableViaCarrierDataNetwork, 3, R::ReachableViaCarrierDataNetwork},
      {50.0, R::ReachableViaLocalAreaNetwork, 4, R::ReachableViaLocalAreaNetwork},  // clock went back: read
  };
  for (const Case& c : cases) {
    now = c.at;
    answer = c.machine;
    for (int frame = 0; frame < 1000; ++frame) ASSERT_EQ(reach.Current(), c.seen) << "at " << c.at;
    EXPECT_EQ(probes, c.probesAfter) << "at " << c.at;
  }
  reach.Script(R::NotReachable);  // a script answers without reading
  EXPECT_EQ(reach.Current(), R::NotReachable);
  EXPECT_EQ(probes, 4);
}

TEST(Ping, ScriptedProbesFinishOnTheRealClock) {
  engine::test::SimWorld sim;
  auto& pings = sim->AddSystem<engine::PingService>();
  engine::PingScript script;
  script.doneAfterMs = 100;
  pings.Script(script);
  auto ping = pings.Start("8.8.8.8");
  EXPECT_FALSE(ping->IsDone());
  EXPECT_EQ(ping->Time(), -1);
  sim.SetTimeScale(0);  // the probe runs on real time
  int frames = 0;
  while (!ping->IsDone() && frames < 100) {
    sim.Step(0.01);
    ++frames;
  }
  EXPECT_EQ(frames, 10);
  EXPECT_EQ(ping->Time(), 100);

  script.never = true;
  pings.Script(script);
  auto lost = pings.Start("8.8.8.8");
  sim.RunFor(30);
  EXPECT_FALSE(lost->IsDone());
  EXPECT_EQ(lost->Time(), -1);
}

TEST(Ping, ALiveProbeOfThisMachineIsAnswered) {
  engine::test::SimWorld sim;
  auto& pings = sim->AddSystem<engine::PingService>();
  auto ping = pings.Start("127.0.0.1");
  auto bad = pings.Start("not-an-address");
  for (int i = 0; i < 600 && !ping->IsDone(); ++i) sim.Step();
  EXPECT_TRUE(ping->IsDone());
  EXPECT_GE(ping->Time(), 0);
  EXPECT_FALSE(bad->IsDone());
}

}  // namespace
