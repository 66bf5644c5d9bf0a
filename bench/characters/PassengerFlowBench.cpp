// 150 passengers walking, standing and queueing on the first airport's walkable grid: the cost of one frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "airport/stages/LinePointHandler.h"
#include "airport/stages/QueueManager.h"
#include "airport/stages/StandingArea.h"
#include "engine/nav/NavSystem.h"
#include "engine/render/LineRenderer.h"
#include "tests/characters/support/CharacterWorld.h"
#include "tests/characters/support/ContentCharacters.h"

namespace airport {
namespace {

using engine::Vector3;

constexpr int kWalkers = 60;
constexpr int kStanding = 60;
constexpr int kQueues = 3;
constexpr int kQueueLength = 10;
constexpr std::uint32_t kNewGameMask = 17;  // base ground and the manager's unwalkable band

/// The flow: walkers walk between random walkable points; standing passengers hold standing slots
/// (patience running, renewed every 20 s; the few that run out walk out and are replaced); queue
/// members are served one every 2 s per queue and join their queue again.
class Flow {
 public:
  Flow() : cw_(Def()) {
    engine::World& w = cw_.world();
    graph_ = engine::NavSystem::Of(w).ActiveGraph();
    for (int node = 0; node < graph_->NodeCount(); ++node)
      if (graph_->Passable(node, kNewGameMask)) passable_.push_back(node);
    // The generator's points on walkable ground, so that leaving passengers reach the return point.
    cw_.generator->_returnPoint->GetTransform().SetPosition(RandomPoint());
    cw_.generator->_generationPoint->GetTransform().SetPosition(RandomPoint());
    std::size_t cursor = passable_.size() / 3;
    standing_ = &MakeStandingArea(cursor);
    for (int q = 0; q < kQueues; ++q) queues_.push_back(&MakeQueue(q));
    for (int i = 0; i < kWalkers; ++i) Walk(Spawn());
    for (int i = 0; i < kStanding; ++i) Stand(Spawn());
    for (QueueManager* queue : queues_)
      for (int i = 0; i < kQueueLength; ++i) waitingToQueue_.push_back({queue, &Spawn()});
    cw_.sim().RunFor(20);  // settle: queues filled, everyone placed
  }

  /// Passengers in play, moving, on standing slots and in queues (to show the flow is what it claims).
  struct Census {
    int active = 0, moving = 0, standing = 0, queued = 0;
  };
  Census Count() {
    Census c;
    for (const auto& item : cw_.pool->Items()) {
      if (item.ObjectName() != ObjectName::NormalPassenger) continue;
      for (const auto& copy : item.PooledObjects) {
        if (!copy || !copy->ActiveSelf()) continue;
        PassengerController& p = *copy->GetComponent<PassengerController>();
        ++c.active;
        if (test::CharacterWorld::IsMoving(p)) ++c.moving;
        if (p.CurrentProcessStatus() == ProcessStatus::InStandingArea) ++c.standing;
        if (p.CurrentProcessStatus() == ProcessStatus::InQueue) ++c.queued;
      }
    }
    return c;
  }

  void Frame() {
    cw_.sim().Step();
    ++frame_;
    JoinQueues();
    if (frame_ % 120 == 0) Serve();
    if (frame_ % 30 == 0) RefillStanding();
    if (frame_ % 1200 == 0) MoveOnStanding();
  }

 private:
  /// The first airport's grid and the content's passenger and emoji templates.
  static test::CharacterWorldDef Def() {
    test::CharacterWorldDef def;
    auto loader = std::make_shared<engine::ContentLoader>(test::CharacterContent(AIRPORT_CONTENT_DIR));
    def.makeGrid = [loader](engine::World& w, engine::Transform& root) {
      test::InstantiateFirstAirportGrid(*loader, w, root);
    };
    def.loadTemplate = [loader](engine::World& w, const std::string& path) { return w.LoadResource(path); };
    return def;
  }

  Vector3 RandomPoint() {
    const int node =
        passable_[static_cast<std::size_t>(cw_.world().Rng().Range(0, static_cast<int>(passable_.size())))];
    return graph_->NodePosition(node);
  }

  PassengerController& Spawn() {
    PassengerController& p = cw_.SpawnPassenger();
    p.SetTagsBitMask(static_cast<int>(kNewGameMask));
    p.GetPassengerMovementController()->Warp(RandomPoint());
    return p;
  }

  void Walk(PassengerController& p) {
    engine::Handle<PassengerController> h = p;
    p.GetPassengerMovementController()->MoveToPointWithCallback(RandomPoint(), [this, h] {
      if (PassengerController* again = h.Get()) Walk(*again);
    });
  }

  void Stand(PassengerController& p) {
    auto slot = standing_->GetFirstAvailableIndex();
    if (!slot) return;
    p.GetPassengerMovementController()->MoveToPoint(slot->vectorDatum);
    p.SetProcessStatus(ProcessStatus::InStandingArea, standing_, slot);
  }

  /// As a stage manager moves standing passengers on before most run out of patience: each one still
  /// patient takes its slot again, which draws a fresh patience.
  void MoveOnStanding() {
    for (const auto& item : cw_.pool->Items()) {
      if (item.ObjectName() != ObjectName::NormalPassenger) continue;
      for (const auto& copy : item.PooledObjects) {
        if (!copy || !copy->ActiveSelf()) continue;
        PassengerController& p = *copy->GetComponent<PassengerController>();
        if (p.CurrentProcessStatus() == ProcessStatus::InStandingArea && !p.IsPatienceRunOut())
          p.SetProcessStatus(ProcessStatus::InStandingArea, p.CurrentPlace(), p.CurrentPlaceLocationData());
      }
    }
  }

  /// Passengers that left (patience) are replaced on the freed standing slots, keeping 150 in play.
  void RefillStanding() {
    const int inPlay = Count().active;
    for (int i = inPlay; i < kWalkers + kStanding + kQueues * kQueueLength && standing_->IsThereAvailablePlace(); ++i)
      Stand(Spawn());
  }

  void JoinQueues() {
    for (std::size_t i = 0; i < waitingToQueue_.size();) {
      auto [queue, passenger] = waitingToQueue_[i];
      if (queue->TryEnqueue(passenger)) {
        passenger->SetProcessStatus(ProcessStatus::InQueue, queue, queue->GetFirstAvailableIndex());
        waitingToQueue_.erase(waitingToQueue_.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
  }

  void Serve() {
    for (QueueManager* queue : queues_) {
      PassengerController* front = nullptr;
      if (queue->TryGetFrontOfQueueMember(front) && queue->TryDequeue()) waitingToQueue_.push_back({queue, front});
    }
  }

  StandingArea& MakeStandingArea(std::size_t& cursor) {
    engine::World& w = cw_.world();
    engine::GameObject& go = w.CreateGameObject("Standing", &cw_.level->GetTransform());
    go.SetActive(false);
    std::vector<engine::Handle<StandingBehaviour>> stands;
    for (int i = 0; i < kStanding; ++i) {
      engine::GameObject& s = w.CreateGameObject("Stand", &go.GetTransform());
      s.GetTransform().SetPosition(graph_->NodePosition(passable_[cursor]));
      cursor = (cursor + 7) % passable_.size();
      auto& stand = s.AddComponent<StandingBehaviour>();
      stand._standingType = StandingType::Standing;
      stands.emplace_back(stand);
    }
    auto& area = go.AddComponent<StandingArea>();
    area.SetStands(std::move(stands));
    go.SetActive(true);
    return area;
  }

  /// A queue whose ten points (one unit apart along -z) all lie on walkable nodes.
  QueueManager& MakeQueue(int index) {
    engine::World& w = cw_.world();
    std::vector<Vector3> fronts;
    for (int node : passable_) {
      const Vector3 p = graph_->NodePosition(node);
      bool ok = true;
      for (int k = 0; k < kQueueLength && ok; ++k) {
        const int n = graph_->NodeContaining(Vector3{p.x, p.y, p.z - static_cast<float>(k)});
        ok = n != engine::GridGraph::kNone && graph_->Passable(n, kNewGameMask);
      }
      if (ok) fronts.push_back(p);
    }
    if (fronts.empty()) {
      std::fprintf(stderr, "bench_passengers: no room for a queue on the grid\n");
      std::abort();
    }
    const Vector3 front = fronts[fronts.size() * static_cast<std::size_t>(index) / kQueues];
    engine::GameObject& go = w.CreateGameObject("Queue", &cw_.level->GetTransform());
    go.SetActive(false);
    go.GetTransform().SetPosition(front);
    go.AddComponent<engine::LineRenderer>();
    go.AddComponent<LinePointHandler>();
    auto& queue = go.AddComponent<QueueManager>();
    queue.Capacity = kQueueLength;
    go.SetActive(true);
    return queue;
  }

  test::CharacterWorld cw_;
  engine::GridGraph* graph_ = nullptr;
  std::vector<int> passable_;
  StandingArea* standing_ = nullptr;
  std::vector<QueueManager*> queues_;
  std::vector<std::pair<QueueManager*, PassengerController*>> waitingToQueue_;
  long frame_ = 0;
};

void BM_PassengerFlowFrame(benchmark::State& state) {
  Flow flow;
  for (auto _ : state) flow.Frame();
  const auto census = flow.Count();
  state.counters["active"] = census.active;
  state.counters["moving"] = census.moving;
  state.counters["standing"] = census.standing;
  state.counters["queued"] = census.queued;
  state.SetLabel("150 passengers, first airport grid");
}
BENCHMARK(BM_PassengerFlowFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
}  // namespace airport
