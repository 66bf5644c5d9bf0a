/*
 * Flies the first object of the coin list to the target, then lands it and runs the caller's
 * callback.
 */
#include "ui/hud/UnlockedSpriteCoinAnimator.h"

#include <utility>

namespace airport {

// One sprite flies, so its landing is the only one reported and the second callback is ignored.
void UnlockedSpriteCoinAnimator::Move(std::function<void()> onFirstCoinCollected,
                                      std::function<void()> onLastCoinCollected) {
  (void)onLastCoinCollected;
  BeginFlight();
  _firstCoinCollected = std::move(onFirstCoinCollected);
  if (_coins.empty()) return;
  engine::GameObject* sprite = _coins.front().Get();
  if (sprite == nullptr) return;
  sprite->SetActive(true);
  engine::Handle<UnlockedSpriteCoinAnimator> self(this);
  engine::Handle<engine::GameObject> flying(sprite);
  FlyToTarget(*sprite, [self, flying] {
    UnlockedSpriteCoinAnimator* a = self.Get();
    engine::GameObject* landed = flying.Get();
    if (a == nullptr || landed == nullptr) return;
    a->Land(*landed);
    // Read from the member at landing, so a later Move's callback replaces an earlier one.
    if (a->_firstCoinCollected) a->_firstCoinCollected();
  });
}

}  // namespace airport
