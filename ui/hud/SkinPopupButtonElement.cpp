/*
 * Hides its object at creation and, with the skin system on, leaves a coroutine on the shared
 * controller that activates it later. The click is bound in OnEnable and released in OnDisable, so
 * it is live only while the element is enabled. A click registers the popup and then asks for the
 * interstitial check.
 */
#include "ui/hud/SkinPopupButtonElement.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "foundation/routines/CoroutineController.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/pacing/InterstitialManager.h"
#include "ui/navigation/ContentParams.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/PopupManager.h"

namespace airport {

void SkinPopupButtonElement::Awake() {
  GetGameObject().SetActive(false);
  // The wait runs beside the object, which stays hidden until it ends.
  if (GameConfig::SkinSystemEnabled()) CoroutineController::StartCoroutine(ShowAfterTutorial(this));
}

engine::Routine SkinPopupButtonElement::ShowAfterTutorial(engine::Handle<SkinPopupButtonElement> self) {
  // From the next frame on: the object is not shown again inside its own creation.
  do {
    // The loop goes on at step 11 and ends at step 12. It also ends when the button is gone, so
    // the handle is resolved again below.
    co_yield engine::NextFrame();
  } while (self.Get() != nullptr && PlayerData::Instance().TutorialStep() <= ShownAfterTutorialStep);
  if (SkinPopupButtonElement* button = self.Get()) button->GetGameObject().SetActive(true);
}

void SkinPopupButtonElement::OnEnable() {
  // Without a button on its own object the element still shows but binds no click.
  if (engine::Button* button = GetGameObject().GetComponent<engine::Button>())
    _click = button->OnClick.Add(*this, &SkinPopupButtonElement::OnClicked);
}

void SkinPopupButtonElement::OnDisable() { _click = engine::ScopedConnection(); }

void SkinPopupButtonElement::OnClicked() {
  if (PopupManager* popups = Nav::Popup())
    popups->Register(std::make_shared<PopupParams>(GameContentTypes::SkinPopup, NavigationType::Stack));
  if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->CheckInterstitialAds();
}

}  // namespace airport
