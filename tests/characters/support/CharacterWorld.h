// Test fixture of the character tests: a walkable test grid with the level's managers and a pool of passengers.
#pragma once

#include <functional>
#include <string>

#include "airport/game/LevelBehaviour.h"
#include "airport/generation/PassengerGenerator.h"
#include "characters/feedback/EmojiBehaviour.h"
#include "characters/feedback/EmotionalBehaviour.h"
#include "characters/feedback/EmotionalManager.h"
#include "characters/movement/AStarManager.h"
#include "characters/passengers/PassengerAnimationController.h"
#include "characters/passengers/PassengerController.h"
#include "characters/passengers/PassengerModelController.h"
#include "characters/passengers/PassengerMovementController.h"
#include "characters/passengers/PassengerStateController.h"
#include "economy/restaurants/RestaurantCustomerBehaviour.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/PathAgent.h"
#include "engine/nav/PathRequester.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/startup/ApplicationManager.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "tests/support/SimWorld.h"

namespace airport::test {

/// Settings of the test level; adjust the defaults.
struct CharacterWorldDef {
  int gridWidth = 20;  ///< nodes along x, one unit each, the grid's corner at the origin
  int gridDepth = 20;  ///< nodes along z
  // The default points lie in the middle of one-unit cells: 1.5 is the centre of the cell from 1
  // to 2. A smaller grid needs other points, as the return point at x 18.5 is only covered from a
  // width of 19.
  engine::Vector3 generationPoint{1.5f, 0, 1.5f};
  engine::Vector3 vipGenerationPoint{2.5f, 0, 1.5f};
  engine::Vector3 returnPoint{18.5f, 0, 1.5f};
  // Seeds both the random numbers and the guids of the world, see WorldFor.
  std::uint64_t seed = 12345;
  /// When set, makes the level's walkable grid under the level root instead of the test grid.
  std::function<void(engine::World&, engine::Transform& levelRoot)> makeGrid;
  /// When set, the pooled templates (passengers, emojis) by content path ("Pooled/NormalPassenger")
  /// instead of the code-made ones.
  std::function<engine::GameObject*(engine::World&, const std::string& path)> loadTemplate;
};

/// A level root with a grid, AStarManager, EmotionalManager, a passenger generator (its points only)
/// and an object pool holding a normal and a VIP passenger template and the three emojis. The frame
/// time cache runs, and animation changes cross-fade (60 frames per second).
class CharacterWorld {
 public:
  explicit CharacterWorld(CharacterWorldDef def = {}) : def_(def), sim_(WorldFor(def)) {
    // The controller's state is static and outlives a test, so it is cleared before this world has
    // an object that could start a routine.
    CoroutineController::Reset();
    // Static as well: a value left by another test would otherwise decide how animations change
    // here.
    ApplicationManager::ApproximateFPS = 60;
    engine::World& w = sim_.world();
    w.CreateGameObject("EngineData").AddComponent<GeneralEngineDataUtility>();
    level = &w.CreateGameObject("Level").AddComponent<LevelBehaviour>();
    engine::Transform* root = &level->GetTransform();
    // Whichever way the grid is made, it is there before AStarManager is added.
    if (def.makeGrid) {
      def.makeGrid(w, *root);
    } else {
      engine::GridGraphDef grid;
      grid.width = def.gridWidth;
      grid.depth = def.gridDepth;
      // Half the size on each axis puts the corner at the origin: 20 by 20 nodes give the centre
      // (10, 0, 10) and cover 0 to 20.
      grid.center =
          engine::Vector3{static_cast<float>(def.gridWidth) * 0.5f, 0, static_cast<float>(def.gridDepth) * 0.5f};
      w.CreateGameObject("Grid", root).AddComponent<engine::NavGrid>().Build(grid);
    }
    astar = &w.CreateGameObject("AStar", root).AddComponent<AStarManager>();
    emotions = &w.CreateGameObject("Emotions", root).AddComponent<EmotionalManager>();
    generator = &MakeGenerator(*root);
    // The lambda runs only when the definition has no loadTemplate, so with loaded content no
    // code-made template is left in the world.
    passengerTemplate = Template("Pooled/NormalPassenger", [&] { return &MakePassengerTemplate("Passenger", false); });
    vipTemplate = Template("Pooled/VIPPassenger", [&] { return &MakePassengerTemplate("VipPassenger", true); });
    // Object name and type are passed separately because they do not match word for word:
    // "EmojiMad" goes with EmojiType::Angry.
    auto emoji = [&](const char* name, EmojiType type) {
      return Template(std::string("Pooled/") + name, [&] { return &MakeEmojiTemplate(name, type); });
    };
    engine::GameObject& poolObject = w.CreateGameObject("Pool");
    // Inactive until the items are set, so that the manager does not come up with an empty list.
    poolObject.SetActive(false);
    pool = &poolObject.AddComponent<ObjectPoolManager>();
    pool->SetItems({ObjectPoolItem(ObjectName::NormalPassenger, passengerTemplate, 0),
                    ObjectPoolItem(ObjectName::VIPPassenger, vipTemplate, 0),
                    ObjectPoolItem(ObjectName::EmojiMad, emoji("EmojiMad", EmojiType::Angry), 0),
                    ObjectPoolItem(ObjectName::EmojiBored, emoji("EmojiBored", EmojiType::Bored), 0),
                    ObjectPoolItem(ObjectName::EmojiHappy, emoji("EmojiHappy", EmojiType::Happy), 0)});
    poolObject.SetActive(true);
    // One frame runs here, so a test finds the managers and the pool already started.
    sim_.Step();
  }

  engine::test::SimWorld& sim() { return sim_; }
  engine::World& world() { return sim_.world(); }

  /// A passenger from the pool at the generation point, under the level, its first frame run.
  PassengerController& SpawnPassenger(ObjectName kind = ObjectName::NormalPassenger) {
    // A VIP is also placed at the normal generation point; vipGenerationPoint serves only the
    // generator's marker.
    engine::GameObject* go =
        pool->SpawnObject(kind, def_.generationPoint, engine::Quaternion::Identity(), &level->GetTransform());
    // The result is used unchecked: the passenger template, loaded or code-made, must carry
    // PassengerController on its root object.
    PassengerController* passenger = go->GetComponent<PassengerController>();
    // SpawnObject has placed the object; the warp goes through the movement controller so that it
    // starts from the same point, also when the copy has walked elsewhere in an earlier life.
    passenger->GetPassengerMovementController()->Warp(def_.generationPoint);
    sim_.Step();
    return *passenger;
  }

  // Judges by the active flag alone and does not ask the pool, so a passenger switched off by
  // other means counts too.
  [[nodiscard]] static bool InPool(const PassengerController& p) { return !p.GetGameObject().ActiveSelf(); }
  // Compares with the passenger's own state object by address. IsIdle does the same, and both are
  // false while the passenger is in some other state, such as work.
  [[nodiscard]] static bool IsMoving(PassengerController& p) {
    return p.GetCharacterStateController()->CurrentState() == p.GetCharacterStateController()->MoveState.get();
  }
  [[nodiscard]] static bool IsIdle(PassengerController& p) {
    return p.GetCharacterStateController()->CurrentState() == p.GetCharacterStateController()->IdleState.get();
  }
  /// Active copies of an emoji kind.
  [[nodiscard]] int ActiveCopies(ObjectName kind) const {
    // Null handles and inactive copies are passed over. A kind that the pool does not hold gives
    // 0, and passenger kinds can be counted as well.
    int n = 0;
    for (const auto& item : pool->Items())
      if (item.ObjectName() == kind)
        for (const auto& copy : item.PooledObjects)
          if (copy && copy->ActiveSelf()) ++n;
    return n;
  }

  // A copy of the settings, kept because SpawnPassenger reads the generation point long after
  // construction.
  const CharacterWorldDef def_;
  // The pointers below refer to objects in the world of `sim_` and are valid only as long as this
  // fixture lives.
  LevelBehaviour* level = nullptr;
  AStarManager* astar = nullptr;
  EmotionalManager* emotions = nullptr;
  PassengerGenerator* generator = nullptr;
  ObjectPoolManager* pool = nullptr;
  engine::GameObject* passengerTemplate = nullptr;
  engine::GameObject* vipTemplate = nullptr;

 private:
  // Static because it runs in the constructor's initializer list, before `sim_` exists. One seed
  // for both sequences makes two worlds with equal settings draw the same values.
  static engine::WorldDef WorldFor(const CharacterWorldDef& def) {
    engine::WorldDef w;
    w.randomSeed = def.seed;
    w.guidSeed = def.seed;
    return w;
  }

  template <class Make>
  engine::GameObject* Template(const std::string& path, Make make) {
    // A loader must know all five paths asked for in the constructor, since its result goes into
    // the pool without a null check.
    return def_.loadTemplate ? def_.loadTemplate(sim_.world(), path) : make();
  }

  PassengerGenerator& MakeGenerator(engine::Transform& root) {
    engine::World& w = sim_.world();
    engine::GameObject& go = w.CreateGameObject("Generator", &root);
    // Off until the three points are assigned, so the generator does not wake without them.
    go.SetActive(false);
    auto& g = go.AddComponent<PassengerGenerator>();
    // Makes a marker object under the generator at the world position `p` and returns a handle to
    // it.
    auto point = [&](const char* name, engine::Vector3 p) {
      engine::GameObject& marker = w.CreateGameObject(name, &go.GetTransform());
      marker.GetTransform().SetPosition(p);
      return engine::Handle<engine::GameObject>(marker);
    };
    g._generationPoint = point("GenerationPoint", def_.generationPoint);
    g._vipGenerationPoint = point("VipGenerationPoint", def_.vipGenerationPoint);
    g._returnPoint = point("ReturnPoint", def_.returnPoint);
    go.SetActive(true);
    return g;
  }

  engine::GameObject& MakePassengerTemplate(const std::string& name, bool vip) {
    engine::World& w = sim_.world();
    engine::GameObject& t = w.CreateTemplate(name);
    t.AddComponent<engine::PathAgent>();
    t.AddComponent<engine::PathRequester>();
    t.AddComponent<engine::DestinationSetter>();
    // Pooled copies are switched off and on again; with this setting the animator keeps its state
    // across that.
    t.AddComponent<engine::Animator>().SetKeepStateOnDisable(true);
    t.AddComponent<PassengerAnimationController>();
    t.AddComponent<PassengerMovementController>();
    t.AddComponent<PassengerStateController>();
    // Apart from the name, this flag is the only difference between the two passenger templates.
    t.AddComponent<PassengerController>()._isVIP = vip;
    auto& customer = t.AddComponent<RestaurantCustomerBehaviour>();
    // A tray starts hidden, with the meal showing and the leftovers off. The two lists swap them
    // on leaving: the meal is in the one to disable, the leftovers in the one to enable.
    auto tray = [&](const char* trayName) {
      engine::GameObject& food = w.CreateTemplate(trayName, &t.GetTransform());
      food.SetActive(false);
      engine::GameObject& meal = w.CreateTemplate("Meal", &food.GetTransform());
      engine::GameObject& leftovers = w.CreateTemplate("Leftovers", &food.GetTransform());
      leftovers.SetActive(false);
      auto& behaviour = food.AddComponent<FoodBehaviour>();
      behaviour._disableOnLeave.emplace_back(meal);
      behaviour._enableOnLeave.emplace_back(leftovers);
      return engine::Handle<FoodBehaviour>(behaviour);
    };
    // Items in the hand are plain hidden objects without a FoodBehaviour. Coke exists only in this
    // form and has no tray.
    auto inHand = [&](const char* itemName) {
      engine::GameObject& item = w.CreateTemplate(itemName, &t.GetTransform());
      item.SetActive(false);
      return engine::Handle<engine::GameObject>(item);
    };
    customer._hamburger = tray("HamburgerTray");
    customer._coffee = tray("CoffeeTray");
    customer._donut = tray("DonutTray");
    customer._hamburgerInHand = inHand("HamburgerInHand");
    customer._coffeeInHand = inHand("CoffeeInHand");
    customer._donutInHand = inHand("DonutInHand");
    customer._cokeInHand = inHand("CokeInHand");
    engine::GameObject& model = w.CreateTemplate("Model", &t.GetTransform());
    auto& modelPart = model.AddComponent<PassengerModelController>();
    // All three pieces of baggage start hidden below the model, so a fresh copy shows none until
    // one is chosen.
    auto piece = [&](const char* pieceName) {
      engine::GameObject& p = w.CreateTemplate(pieceName, &model.GetTransform());
      p.SetActive(false);
      return engine::Handle<BaggageBehaviour>(p.AddComponent<BaggageBehaviour>());
    };
    modelPart._briefcase = piece("Briefcase");
    modelPart._bag = piece("Bag");
    modelPart._suitcase = piece("Suitcase");
    engine::GameObject& holder = w.CreateTemplate("EmotionHolder", &t.GetTransform());
    // Two units above the passenger's root, so the holder moves along with it.
    holder.GetTransform().SetLocalPosition(engine::Vector3{0, 2, 0});
    holder.AddComponent<EmotionalBehaviour>();
    return t;
  }

  engine::GameObject& MakeEmojiTemplate(const std::string& name, EmojiType type) {
    engine::GameObject& t = sim_.world().CreateTemplate(name);
    t.AddComponent<EmojiBehaviour>()._emojiType = type;
    return t;
  }

  // Declared last and therefore destroyed first: the world's objects go while `def_` and its
  // callbacks still exist.
  engine::test::SimWorld sim_;
};

}  // namespace airport::test
