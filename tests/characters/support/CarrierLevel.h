// Fixture of the item-stack tests: the ticket level with a pool of every flying kind and a player
// carrying a ticket stack (with its bag), a baggage stack, a hamburger-box stack and a free-shop
// goods stack, each a chain of pieces as the content lays them out.
#pragma once

#include <string>
#include <vector>

#include "characters/player/PlayerController.h"
#include "characters/stacks/BaggageStackBehaviour.h"
#include "characters/stacks/HamburgerBoxStackBehaviour.h"
#include "characters/stacks/StoreItemStackBehaviour.h"
#include "characters/tickets/HamburgerBoxCollectibleBehaviour.h"
#include "characters/tickets/StoreItemCollectibleBehaviour.h"
#include "characters/triggers/CharacterTrigger.h"
#include "engine/physics/Collider.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "tests/characters/support/TicketLevel.h"

namespace airport::test {

// Puts a player with four item stacks on its back into the ticket level, so tests can pick up,
// drop and scatter pieces. MakeCarrier extends the base level's pool with bare templates, then
// builds the player and the stacks while they are inactive, and activates them only when their
// fields are set. Chain builds the pieces of each stack and notes the stack's root in `chains`,
// which MakeCarrier walks at the end to activate it. AddGoodsModels gives the pooled goods
// template and the goods pieces on the back the same set of models. ShownGoods and Live then read
// the outcome from the active flags of pieces and pooled copies.
class CarrierLevelTest : public TicketLevelTest {
 protected:
  static constexpr engine::Vector3 kPlayerStart{0, 0, -10};
  static constexpr int kTicketPieces = 10;
  static constexpr int kBagPieces = 10;
  static constexpr int kBoxPieces = 6;
  static constexpr int kGoodsPieces = 8;
  static constexpr StoreItemType kGoodsModels[] = {StoreItemType::AlcoholBottle, StoreItemType::Chocolate,
                                                   StoreItemType::Shoes};

  /// The level, the player and its stacks; started when asked.
  void MakeCarrier(bool start = true) {
    // Drops the roots of a former call, which the activating loop at the end would otherwise touch
    // again.
    chains.clear();
    MakeLevel(false);
    engine::World& w = sim().world();
    // The list is copied, extended and handed back whole, so the entries of the base level stay in
    // the pool beside the new kinds.
    std::vector<ObjectPoolItem> items = pool->Items();
    for (ObjectName kind : {ObjectName::TicketModel, ObjectName::StoreItemForStack, ObjectName::ChocolateForScatter,
                            ObjectName::ShoesForScatter, ObjectName::AlcoholBottleForScatter,
                            ObjectName::HamburgerBoxForStack, ObjectName::HamburgerBoxForScatter}) {
      engine::GameObject& t = w.CreateTemplate(ToString(kind));
      // Of the kinds added here only the stacked goods piece needs models to choose from; the
      // others stay empty objects.
      if (kind == ObjectName::StoreItemForStack) AddGoodsModels(t, t.AddComponent<StoreItemCollectibleBehaviour>());
      items.emplace_back(kind, &t, 0);
    }
    pool->SetItems(std::move(items));

    w.CreateGameObject("EngineData").AddComponent<GeneralEngineDataUtility>();
    playerObject = &w.CreateGameObject("Player", &level->GetTransform());
    // Stays off until the trigger and all stacks hang below it and their fields are assigned.
    playerObject->SetActive(false);
    playerObject->GetTransform().SetPosition(kPlayerStart);
    player = &playerObject->AddComponent<PlayerController>();
    engine::Transform& back = playerObject->GetTransform();
    engine::GameObject& triggerObject = w.CreateGameObject("Trigger", &back);
    auto& sphere = triggerObject.AddComponent<engine::SphereCollider>();
    sphere.SetTrigger(true);
    sphere.SetRadius(0.3f);
    triggerObject.AddComponent<PlayerTrigger>();

    engine::GameObject& ticketChain = Chain("Tickets", kTicketPieces, back, [](engine::GameObject&) {});
    // The bag is a direct child of the root, beside the first piece and without a
    // StackPieceBehaviour, so it does not count as a piece. It starts hidden.
    bag = &w.CreateGameObject("Bag", &ticketChain.GetTransform());
    bag->SetActive(false);
    stack = &ticketChain.AddComponent<TicketStackBehaviour>();
    stack->_ticketBag = bag;

    bags = &Chain("Baggage", kBagPieces, back, [](engine::GameObject& piece) {
              // The three offsets differ, so a mixed-up axis would change a piece's position.
              piece.AddComponent<BaggageCollectibleBehaviour>()._offsets = {0.1f, 0.2f, 0.3f};
            }).AddComponent<BaggageStackBehaviour>();
    bags->_stackPieceName = ObjectName::BaggageForStack;
    boxes = &Chain("Boxes", kBoxPieces, back, [](engine::GameObject&) {}).AddComponent<HamburgerBoxStackBehaviour>();
    // Both names refer to templates added to the pool above.
    boxes->_stackPieceName = ObjectName::HamburgerBoxForStack;
    boxes->_scatterObjectName = ObjectName::HamburgerBoxForScatter;
    goods = &Chain("Goods", kGoodsPieces, back, [this](engine::GameObject& piece) {
               AddGoodsModels(piece, piece.AddComponent<StoreItemCollectibleBehaviour>());
             }).AddComponent<StoreItemStackBehaviour>();
    player->FreeShopItemStackBehaviour = goods;
    // The roots go on while the player above them is still off; switching the player on then
    // completes the tree in one go.
    for (engine::GameObject* chain : chains) chain->SetActive(true);
    playerObject->SetActive(true);
    // With `start` false the test can still change the stacks or the pool, and must call
    // StartLevel itself.
    if (start) StartLevel();
  }

  /// A piece of the kind collected, lying in the world at `at` (as a pile piece would).
  template <class T>
  T& Piece(const std::string& name, engine::Vector3 at = engine::Vector3{4, 0, 4}) {
    engine::GameObject& go = sim().world().CreateGameObject(name);
    // Placed before T is added, so T does not start out at the origin.
    go.GetTransform().SetPosition(at);
    return go.AddComponent<T>();
  }

  /// The shown models of the goods stack's pieces, bottom first.
  [[nodiscard]] std::vector<std::string> ShownGoods() const {
    std::vector<std::string> out;
    for (StackPieceBehaviour* piece : goods->StackPieces()) {
      // Each piece is a descendant of the one below, so nothing above a hidden piece can be seen
      // and the walk may end here.
      if (!piece->GetGameObject().ActiveSelf()) break;
      // The children of a piece are its models and also the next piece, which the
      // StackPieceBehaviour test leaves out. With Chocolate on piece 0 and Shoes on piece 1 the
      // result is "Chocolate", "Shoes"; without that test "Goods1" would appear between or beside
      // them.
      for (const engine::Transform* model : piece->GetTransform().Children())
        if (model->GetGameObject().ActiveSelf() &&
            model->GetGameObject().GetComponent<StackPieceBehaviour>() == nullptr)
          out.push_back(model->GetGameObject().Name());
    }
    return out;
  }

  /// Live pooled copies of `kind` (active ones).
  [[nodiscard]] std::vector<engine::GameObject*> Live(ObjectName kind) const {
    std::vector<engine::GameObject*> out;
    for (const ObjectPoolItem& item : pool->Items())
      if (item.ObjectName() == kind)
        for (const auto& copy : item.PooledObjects)
          if (engine::GameObject* go = copy.Get(); go != nullptr && go->ActiveSelf()) out.push_back(go);
    return out;
  }

  engine::GameObject* playerObject = nullptr;
  PlayerController* player = nullptr;
  engine::GameObject* bag = nullptr;
  BaggageStackBehaviour* bags = nullptr;
  HamburgerBoxStackBehaviour* boxes = nullptr;
  StoreItemStackBehaviour* goods = nullptr;
  // Stack roots in the order they were made: tickets, baggage, boxes, goods.
  std::vector<engine::GameObject*> chains;

 private:
  // One model child per goods kind, named after it, with a renderer (what a scatter copies).
  void AddGoodsModels(engine::GameObject& piece, StoreItemCollectibleBehaviour& good) {
    for (StoreItemType type : kGoodsModels) {
      // A type other than the first two is named "Shoes", so a new entry in kGoodsModels needs its
      // own name here.
      const char* name = type == StoreItemType::AlcoholBottle ? "AlcoholBottle"
                         : type == StoreItemType::Chocolate   ? "Chocolate"
                                                              : "Shoes";
      engine::GameObject& model = sim().world().CreateGameObject(name, &piece.GetTransform());
      model.AddComponent<engine::MeshRenderer>();
      model.SetActive(false);
      FreeShopItem item;
      item._storeItemType = type;
      item._freeShopItem = &model;
      good._freeShopItems.push_back(item);
    }
  }

  // A stack object with `count` pieces, each the child of the one below, each given `dress`.
  template <class Dress>
  engine::GameObject& Chain(const std::string& name, int count, engine::Transform& parent, Dress dress) {
    engine::World& w = sim().world();
    engine::GameObject& root = w.CreateGameObject(name, &parent);
    root.SetActive(false);
    // Moves up one piece per round: Tickets0 hangs on the root, Tickets1 on Tickets0, and so on to
    // Tickets9 for ten pieces.
    engine::Transform* below = &root.GetTransform();
    for (int i = 0; i < count; ++i) {
      engine::GameObject& piece = w.CreateGameObject(name + std::to_string(i), below);
      piece.AddComponent<StackPieceBehaviour>();
      dress(piece);
      below = &piece.GetTransform();
    }
    chains.push_back(&root);
    return root;
  }
};

}  // namespace airport::test
