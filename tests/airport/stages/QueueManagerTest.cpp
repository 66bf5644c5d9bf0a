// Stage queues: joining at the back, compaction by table (front, middle, mid-walk), serving the front,
// and a member returned to the pool mid-walk.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "airport/stages/LinePointHandler.h"
#include "airport/stages/QueueManager.h"
#include "engine/render/LineRenderer.h"
#include "tests/characters/support/CharacterWorld.h"

namespace airport {
namespace {

using engine::Vector3;
using test::CharacterWorld;

// Checks a four-slot queue by comparing strings: Lay writes a picture of the slots straight into
// the slot records, and Read turns the records back into such a picture. Because Lay skips the
// walk to the back, a test can start from any layout; tests about walking call TryEnqueue instead
// and step the simulation. Both helpers rely on the queue and the lettered passengers that SetUp
// makes.
struct QueueTest : ::testing::Test {
  CharacterWorld cw;
  QueueManager* queue = nullptr;
  std::map<char, PassengerController*> members;

  void SetUp() override {
    engine::GameObject& go = cw.world().CreateGameObject("Queue", &cw.level->GetTransform());
    // Inactive until the line components and the capacity are in place, so the queue is first
    // activated with its capacity of 4 already set.
    go.SetActive(false);
    go.GetTransform().SetPosition(Vector3{10.5f, 0, 12.5f});
    go.AddComponent<engine::LineRenderer>();
    go.AddComponent<LinePointHandler>();
    queue = &go.AddComponent<QueueManager>();
    queue->Capacity = 4;
    go.SetActive(true);
    for (char c : std::string("ABCD")) members[c] = &cw.SpawnPassenger();
  }

  /// One letter per slot: upper case an arrived member, lower case one walking there, '-' free.
  void Lay(const std::string& slots) {
    // Slots are indexed without a check, so the string needs at least Capacity characters, and its
    // letters must be A to D or members.at throws.
    for (int i = 0; i < queue->Capacity; ++i) {
      QueuePlaceInformation* slot = queue->GetQueuePlaceInformation(i);
      const char c = slots[static_cast<std::size_t>(i)];
      if (c == '-') {
        slot->FreePlace();
        continue;
      }
      slot->FillPlace(members.at(static_cast<char>(std::toupper(c))));
      // FillPlace alone leaves the member walking to the slot; the state change after it makes the
      // member an arrived one.
      if (std::isupper(c)) slot->SetState(QueuePlaceState::Occupied);
    }
  }
  [[nodiscard]] std::string Read() const {
    std::string out;
    for (const auto& slot : queue->QueuePlaceInformations()) {
      if (slot.IsIndexAvailable) {
        // A free slot that is not in the Empty state reads '?', which no expected layout contains,
        // so a half-cleared record fails the comparison.
        out += slot.CurrentState == QueuePlaceState::Empty ? '-' : '?';
        continue;
      }
      char letter = '?';
      for (const auto& [c, p] : members)
        if (slot.Member.GetInAnyLife() == p) letter = c;
      out += slot.CurrentState == QueuePlaceState::Occupied ? letter : static_cast<char>(std::tolower(letter));
    }
    return out;
  }
  // Case matters: 'a' waits until A is assigned to the slot, 'A' until it has arrived there.
  bool Arrived(char c, int slot) {
    return cw.sim().RunUntil([&] { return Read()[static_cast<std::size_t>(slot)] == c; }, 10);
  }
};

struct CompactionCase {
  const char* name;
  const char* before;
  const char* after;
};

class Compaction : public QueueTest, public ::testing::WithParamInterface<CompactionCase> {};

TEST_P(Compaction, OnePassMovesArrivedMembersIntoTheGapsSeenAtItsStart) {
  Lay(GetParam().before);
  // No simulation step follows, so a moved member still reads lower case. In "-BCD" only slot 0 is
  // free at the start: B takes it, and slot 1, freed during the pass, is not offered to C.
  queue->OrderQueue();
  EXPECT_EQ(Read(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Compaction,
    ::testing::Values(CompactionCase{"FrontLeft", "-BC-", "b-C-"},       // the gap left by B waits for a later pass
                      CompactionCase{"MiddleLeft", "A-C-", "Ac--"},      // C walks forward, its slot frees
                      CompactionCase{"TwoGapsOneMove", "-BCD", "b-CD"},  // one gap, one move
                      CompactionCase{"MidWalkNeverMoved", "-b--", "-b--"},
                      CompactionCase{"GapBeforeAWalker", "A-c-", "A-c-"}, CompactionCase{"Full", "ABCD", "ABCD"},
                      CompactionCase{"NothingBehindTheGaps", "A---", "A---"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(QueueTest, AJoinerWalksToTheBackThenStraightToTheFront) {
  PassengerController& a = *members['A'];
  ASSERT_TRUE(queue->IsLastIndexAvailable());
  ASSERT_TRUE(queue->TryEnqueue(&a));
  EXPECT_EQ(Read(), "---a");
  EXPECT_FALSE(queue->TryEnqueue(members['B'])) << "the back slot is taken until A has arrived and moved on";
  // Lower case on purpose: the wait ends as A is reassigned from slot 3 to slot 0 while it still
  // stands at the back, which the next distance check needs.
  ASSERT_TRUE(Arrived('a', 0)) << "arrival at the back compacts at once";
  EXPECT_TRUE(Vector3::Distance(a.GetTransform().Position(), queue->GetWorldPointOfIndex(3)) < 0.3f);
  EXPECT_TRUE(queue->IsLastIndexAvailable());
  PassengerController* front = nullptr;
  EXPECT_FALSE(queue->TryGetFrontOfQueueMember(front)) << "still walking to the front";
  EXPECT_FALSE(queue->TryDequeue());
  ASSERT_TRUE(Arrived('A', 0));
  EXPECT_TRUE(queue->TryGetFrontOfQueueMember(front));
  EXPECT_EQ(front, &a);
  EXPECT_TRUE(Vector3::Distance(a.GetTransform().Position(), queue->GetWorldPointOfIndex(0)) < 0.3f);
  EXPECT_TRUE(queue->TryEnqueue(members['B']));
}

TEST_F(QueueTest, DequeueFreesTheFrontAndMovesTheNextMemberForward) {
  Lay("ABC-");
  EXPECT_TRUE(queue->TryDequeue());
  // B moves up within the dequeue itself; C has to wait for a later pass to get slot 1.
  EXPECT_EQ(Read(), "b-C-");
  ASSERT_TRUE(cw.sim().RunUntil([&] { return Read() == "BC--"; }, 10)) << "the routine compacts every second";
}

TEST_F(QueueTest, AFrontMemberPooledBeforeItIsServedIsNeverHandedOut) {
  Lay("AB--");
  members['A']->ResetPassenger();
  cw.pool->ReturnToPool(&members['A']->GetGameObject());
  PassengerController* front = nullptr;
  EXPECT_FALSE(queue->TryGetFrontOfQueueMember(front));
  EXPECT_FALSE(queue->TryDequeue());
  queue->OrderQueue();
  EXPECT_EQ(Read(), "b---");
}

TEST_F(QueueTest, TheSlotRecordHandedToJoinersIsAlwaysTheFront) {
  Lay("A---");
  auto slot = queue->GetFirstAvailableIndex();
  ASSERT_TRUE(slot);
  // Index 0 comes back although A holds the front, so this record does not tell whether the slot
  // is free.
  EXPECT_EQ(slot->index, 0);
  EXPECT_EQ(slot->targetTransform, nullptr);
  EXPECT_EQ(queue->GetCurrentQueueMemberCount(), 0) << "members never mark the availability list";
}

TEST_F(QueueTest, AMemberReturnedToThePoolMidWalkGivesUpItsSlot) {
  PassengerController& a = *members['A'];
  ASSERT_TRUE(queue->TryEnqueue(&a));
  cw.sim().RunFrames(3);
  a.ResetPassenger();
  cw.pool->ReturnToPool(&a.GetGameObject());
  EXPECT_TRUE(queue->IsLastIndexAvailable()) << "at once";
  ASSERT_TRUE(cw.sim().RunUntil([&] { return Read() == "----"; }, 1.5)) << "cleared by the next compaction";
  EXPECT_TRUE(queue->TryEnqueue(members['B']));
  // The pooled passenger comes back and is not taken for its former slot.
  PassengerController& again = cw.SpawnPassenger();
  // The pool must hand out the same object, or the two searches below would pass without testing
  // anything.
  ASSERT_EQ(&again, &a);
  cw.sim().RunFor(1.5);
  EXPECT_EQ(Read().find('a'), std::string::npos);
  EXPECT_EQ(Read().find('A'), std::string::npos);
}

}  // namespace
}  // namespace airport
