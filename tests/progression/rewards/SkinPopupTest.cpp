// The skins on the first airport with the skin switch on: the saved skins put on at the start, the
// random unlock's rising price and its roulette, a balance short of the price, and the tickets of
// the rewarded offer for a token or a watched video.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "characters/player/PlayerController.h"
#include "characters/player/PlayerModelController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/haptics/Haptics.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/rewards/RewardedTokenManager.h"
#include "progression/rewards/SkinButtonElement.h"
#include "progression/rewards/SkinManager.h"
#include "progression/rewards/SkinPopup.h"
#include "progression/rewards/SkinTabElement.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/PopupManager.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport {
namespace {

// One case below compares its settings with this constant by pointer, so a case with the switch on
// has to use the constant itself and not a copy of its text.
constexpr const char* kSkinsOn = R"({"skinSystemEnabled":"true"})";

/// The first airport of a new game in play with the skins' remote settings; `prepare` runs on the
/// saved progress before the boot.
class SkinRun {
 public:
  // The settings and the consent are saved before Start, and `prepare` changes the progress
  // between Start and the boot, so the level finds all of it when it loads. `install` is declared
  // above `run` because `run` is built from it and must be destroyed first.
  explicit SkinRun(const char* settings = kSkinsOn, const std::function<void()>& prepare = {}) : run(install) {
    EXPECT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, settings));
    run.GiveSavedConsent();
    run.Start();
    if (prepare) prepare();
    EXPECT_TRUE(run.LoadFirstScene("Boot"));
    EXPECT_TRUE(run.RunUntilLevelInPlay());
    run.sim().RunFor(1.0);
    popup = run.world().FindObjectOfType<SkinPopup>(true);
    EXPECT_NE(popup, nullptr);
  }

  /// Registers the popup and runs until it has opened.
  void Open() {
    Nav::Popup()->Register(GameContentTypes::SkinPopup, NavigationType::Stack);
    // Being the active view is not enough: the close button appearing marks the end of the
    // opening, and a click before that would meet a popup still on its way in. ASSERT_TRUE needs a
    // function returning void, and on failure it leaves Open only, not the test that called it.
    ASSERT_TRUE(
        run.RunUntil([this] { return Nav::Popup()->ActivePopupView() == popup && popup->CloseButtonShown(); }, 2.0));
  }
  [[nodiscard]] std::string PriceText() const { return popup->_unlockRandomPriceTMP->GetText(); }
  [[nodiscard]] bool UnlockInteractable() const { return popup->_unlockRandomButton->Interactable(); }
  // This is the total since the world was made, so a caller has to compare it with an earlier
  // reading.
  [[nodiscard]] int MediumHaptics() {
    return engine::Haptics::Of(run.world()).PlayCount(engine::HapticPreset::MediumImpact);
  }
  // Copies the ids out, so a list taken before a click stays as it was while the saved list grows.
  [[nodiscard]] static std::vector<std::int32_t> Ids(const ObservableList<std::int32_t>& list) {
    std::vector<std::int32_t> ids;
    for (std::int32_t id : list) ids.push_back(id);
    return ids;
  }
  // Searches by skin id, not by position, since private skins leave gaps in the ids. Returns null
  // when the tab does not offer the id.
  [[nodiscard]] static SkinButtonElement* ButtonOf(const SkinTabElement& tab, std::int32_t id) {
    for (const auto& b : tab.SkinButtonElements)
      if (b->SkinData->ID == id) return b.Get();
    return nullptr;
  }
  [[nodiscard]] static engine::SkinnedMeshRenderer& PlayerBody() {
    return *PlayerController::Find()->GetPlayerModelController()->_skinnedMeshRenderer.Get();
  }

  /// One roulette from the click on: for each medium haptic (a hop, then the end), the buttons of
  /// the tab whose scale is punched right then; and the winner, the id saved at the click.
  struct Roll {
    // One entry for each haptic in the order they played: the hops first, the end last.
    std::vector<std::set<std::int32_t>> punchedAtEachHaptic;
    // Stays 0 when the click saved no new id, for instance when the balance was too low.
    std::int32_t savedAtClick = 0;
    bool winnerLockedAtClick = false;
  };
  // Clicks the unlock button on the open tab, then steps the world frame by frame until the
  // roulette ends, noting at each haptic which buttons are being punched. The popup must be open,
  // with the wanted tab selected.
  Roll Unlock() {
    SkinTabElement& tab = *popup->CurrentSkinTab();
    const bool outfits = &tab == popup->OutfitSkinTab();
    // Reads the saved list of the open tab afresh at each call, so the same lambda serves for
    // before and after the click.
    auto saved = [outfits] {
      return Ids(*(outfits ? PlayerData::Instance().UnlockedOutfits() : PlayerData::Instance().UnlockedColors()));
    };
    const std::vector<std::int32_t> before = saved();
    Roll roll;
    int haptics = MediumHaptics();
    auto sample = [&] {
      // Catches up with the haptics one at a time, so each gets its own entry. Two within one
      // frame would both be given the buttons punched at the end of that frame.
      for (; haptics < MediumHaptics(); ++haptics) {
        std::set<std::int32_t> punched;
        for (const auto& b : tab.SkinButtonElements)
          if (engine::TweenSystem::Of(run.world()).IsTweening(b->GetTransform())) punched.insert(b->SkinData->ID);
        roll.punchedAtEachHaptic.push_back(punched);
      }
    };
    popup->_unlockRandomButton->Click();
    // Read before any frame is stepped, so an id found here was saved by the click itself and not
    // by the animation after it.
    const std::vector<std::int32_t> after = saved();
    // A new id is added at the end, so the last one is the winner, but only if the list grew by
    // exactly one.
    if (after.size() == before.size() + 1) {
      roll.savedAtClick = after.back();
      const SkinButtonElement* winner = ButtonOf(tab, roll.savedAtClick);
      // The button still being locked at this moment shows that the save comes first and the
      // reveal later.
      roll.winnerLockedAtClick = winner != nullptr && !winner->IsUnlocked;
    }
    // Picks up a haptic played within the click, before the first step could mix it with a later
    // one.
    sample();
    // The limit of 300 frames makes a roulette that never ends fail the check below instead of
    // hanging the test.
    for (int frame = 0; frame < 300 && tab.IsRolling(); ++frame) {
      run.Step();
      sample();
    }
    EXPECT_FALSE(tab.IsRolling());
    return roll;
  }

  test::TempFolder install;
  test::LevelRun run;
  SkinPopup* popup = nullptr;
};

TEST(SkinPopupTest, TheSavedSkinsGoOnAtTheStartOnlyWithTheSwitchOnAndTheTabsOfferThePublicSkins) {
  // Marks the skins as both unlocked and last applied, the state a player who wears them would
  // have saved.
  const auto wearing = [](std::int32_t colour, std::int32_t outfit) {
    PlayerData::Instance().UnlockedColors()->Add(colour);
    PlayerData::Instance().UnlockedOutfits()->Add(outfit);
    PlayerData::Instance().SetLastAppliedColorID(colour);
    PlayerData::Instance().SetLastAppliedOutfitID(outfit);
  };
  struct Case {
    const char* what;
    const char* settings;
    std::string material;
    std::string mesh;
  };
  // With the switch off the same saved skins are ignored: the body keeps the mesh of outfit 1 and
  // has no shared material, which the check reads as an empty name.
  const Case cases[] = {
      {"switch on: colour 4 and outfit 3 go on", kSkinsOn, "PlayerSkinColor4", "PlayerOutfit3"},
      {"switch off: the content's look stays", "{}", "", "PlayerOutfit1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SkinRun s(c.settings, [&] { wearing(4, 3); });
    engine::SkinnedMeshRenderer& body = SkinRun::PlayerBody();
    EXPECT_EQ(body.SharedMaterial() != nullptr ? body.SharedMaterial()->Name() : "", c.material);
    EXPECT_EQ(body.SharedMesh(), c.mesh);
    EXPECT_EQ(GameConfig::SkinSystemEnabledPrefs(), c.settings == kSkinsOn) << "the mirror follows the switch";
    EXPECT_EQ(SkinRun::Ids(*PlayerData::Instance().UnlockedColors()), (std::vector<std::int32_t>{4}))
        << "only an empty list gets its id 1";
  }
  // A second run without `prepare` shows the tabs of a new game, where colour 1 is unlocked and
  // colour 4 is not.
  SkinRun s;
  std::vector<std::int32_t> colours, outfits;
  for (const auto& b : s.popup->ColorSkinTab()->SkinButtonElements) colours.push_back(b->SkinData->ID);
  for (const auto& b : s.popup->OutfitSkinTab()->SkinButtonElements) outfits.push_back(b->SkinData->ID);
  EXPECT_EQ(colours, (std::vector<std::int32_t>{1, 4, 5, 6, 7})) << "private skins are left out, the order kept";
  EXPECT_EQ(outfits, (std::vector<std::int32_t>{1, 3, 4}));
  EXPECT_TRUE(SkinRun::ButtonOf(*s.popup->ColorSkinTab(), 1)->IsUnlocked);
  EXPECT_FALSE(SkinRun::ButtonOf(*s.popup->ColorSkinTab(), 4)->IsUnlocked);
}

TEST(SkinPopupTest, EachUnlockedSkinRaisesThePriceUntilTheTabReadsMax) {
  SkinRun s;
  AutoSaveManager::SetAndSave(10000);
  s.Open();
  ASSERT_EQ(s.popup->CurrentSkinTab(), s.popup->ColorSkinTab()) << "the colour tab opens first";
  std::int32_t balance = AutoSaveManager::CollectedTicketAmount();
  // The price starts at 100 and rises by 150 for each skin after the first: with 4 unlocked it is
  // 100 + 3 x 150 = 550. The colour tab has five skins and starts with one unlocked, so four
  // unlocks fill it, at 1300 tickets in all out of the 10000.
  for (const auto& [unlocked, price] :
       std::vector<std::pair<int, std::int32_t>>{{1, 100}, {2, 250}, {3, 400}, {4, 550}}) {
    SCOPED_TRACE("unlocked " + std::to_string(unlocked));
    EXPECT_EQ(s.PriceText(), std::to_string(price));
    EXPECT_TRUE(s.UnlockInteractable());
    const SkinRun::Roll roll = s.Unlock();
    balance -= price;
    EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), balance);
    EXPECT_EQ(PlayerData::Instance().GetCollectedTicketAmount(), balance) << "spent and saved";
    EXPECT_EQ(PlayerData::Instance().LastAppliedColorID(), roll.savedAtClick) << "the winner goes on";
    EXPECT_TRUE(s.popup->CurrentSkinTab()->CurrentSelected() ==
                SkinRun::ButtonOf(*s.popup->ColorSkinTab(), roll.savedAtClick));
  }
  EXPECT_EQ(s.PriceText(), SkinPopup::kMaxText);
  EXPECT_FALSE(s.UnlockInteractable());
  // Calling the handler directly goes round the disabled button, so this checks the handler's own
  // refusal when nothing is left to unlock.
  s.popup->OnUnlockRandomButtonClicked();  // a stray call
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), balance) << "a full tab spends nothing";

  EXPECT_EQ(SkinPopup::UnlockPrice(100, 0), 100) << "a tab with nothing unlocked counts as one";
  // Each tab counts its own skins, so the full colour tab does not raise the outfit price.
  s.popup->OnOutfitTabButtonClicked();
  EXPECT_EQ(s.PriceText(), "100") << "the outfit tab: one unlocked";
}

TEST(SkinPopupTest, TheRouletteSavesTheWinnerFirstAndHopsFiveTimesWhileTwoOrMoreAreLocked) {
  SkinRun s;
  AutoSaveManager::SetAndSave(10000);
  s.Open();
  // All rounds use the same popup. Each unlock takes one skin away, which brings the tab from four
  // locked skins down to the last one.
  for (int locked : {4, 3, 2, 1}) {
    SCOPED_TRACE(std::to_string(locked) + " locked");
    const SkinRun::Roll roll = s.Unlock();
    ASSERT_NE(roll.savedAtClick, 0) << "the winner's id is saved at the click";
    EXPECT_TRUE(roll.winnerLockedAtClick) << "saved before any hop ended";
    // With a single locked skin there is nothing to hop between, so one hop lands on it at once
    // and two haptics are expected in all.
    const std::size_t hops = locked > 1 ? SkinTabElement::kHops : 1;
    ASSERT_EQ(roll.punchedAtEachHaptic.size(), hops + 1) << "a haptic a hop, one at the end";
    for (std::size_t i = 0; i < hops; ++i) EXPECT_EQ(roll.punchedAtEachHaptic[i].size(), 1u) << "hop " << i;
    // The hops before this one may land on any button, but the last must end on the id that was
    // saved at the click.
    EXPECT_EQ(roll.punchedAtEachHaptic[hops - 1], std::set<std::int32_t>{roll.savedAtClick})
        << "the last hop punches the winner";
    // The end haptic plays after the last punch has run out, so no button is being scaled by then.
    EXPECT_TRUE(roll.punchedAtEachHaptic.back().empty());
    EXPECT_TRUE(SkinRun::ButtonOf(*s.popup->ColorSkinTab(), roll.savedAtClick)->IsUnlocked);
  }
}

TEST(SkinPopupTest, ABalanceBelowThePriceShakesTheTicketIconAndSpendsNothing) {
  SkinRun s;
  // One ticket short of the first price of 100, so the limit itself is tested.
  AutoSaveManager::SetAndSave(99);
  s.Open();
  const std::vector<std::int32_t> before = SkinRun::Ids(*PlayerData::Instance().UnlockedColors());
  s.popup->_unlockRandomButton->Click();
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), 99);
  EXPECT_EQ(SkinRun::Ids(*PlayerData::Instance().UnlockedColors()), before);
  EXPECT_FALSE(s.popup->CurrentSkinTab()->IsRolling());
  // Checked straight after the click with no frame stepped, while the shake is sure to be still
  // running.
  EXPECT_TRUE(engine::TweenSystem::Of(s.run.world()).IsTweening(s.popup->_currencyIconRectTransform->GetTransform()));
  // The button stays usable when the balance is short; the shake alone tells the player.
  EXPECT_TRUE(s.UnlockInteractable());
}

TEST(SkinPopupTest, ATabWithNoneOfItsSkinsUnlockedPricesTheInitialPrice) {
  // A saved outfit list whose ids the level does not offer (content changed since).
  SkinRun s(kSkinsOn, [] { PlayerData::Instance().UnlockedOutfits()->Add(9); });
  AutoSaveManager::SetAndSave(1000);
  s.Open();
  s.popup->OnOutfitTabButtonClicked();
  // The saved list is not empty, so it does not get id 1, and 9 is none of the offered outfits 1,
  // 3 and 4: the tab has zero unlocked. Counted as zero, the price would be 100 - 150 = -50 and
  // the purchase would add tickets, so zero is treated as one.
  EXPECT_EQ(s.PriceText(), "100");
  (void)s.Unlock();
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), 900) << "the price is spent, never paid out";
  EXPECT_EQ(s.PriceText(), "100") << "one unlocked";
}

TEST(SkinPopupTest, TheRewardedOfferPaysItsTicketsForATokenOrAWatchedVideo) {
  struct Case {
    const char* what;
    std::int32_t tokens;
    int videos;
  };
  // Both cases must pay the same 100 tickets; they differ only in the icon shown and in whether a
  // video is requested.
  const Case cases[] = {{"a token, no video", 1, 0}, {"no token: a video", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SkinRun s(kSkinsOn, [&] { PlayerData::Instance().SetCollectedRewardedTokenAmount(c.tokens); });
    AutoSaveManager::SetAndSave(10);
    s.Open();
    EXPECT_EQ(s.popup->_rewardedTokenIcon->ActiveSelf(), c.tokens > 0);
    EXPECT_EQ(s.popup->_rewardedIcon->ActiveSelf(), c.tokens == 0);
    EXPECT_EQ(s.popup->_rewardedAmountTMP->GetText(), "100");
    s.popup->_rewardedButtonBehaviour->RewardedButton()->Click();
    // Waits for the balance to change at all, up to 60 s since a video may have to play first, and
    // checks the exact amount afterwards.
    ASSERT_TRUE(s.run.RunUntil([] { return AutoSaveManager::CollectedTicketAmount() != 10; }, 60));
    EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), 110);
    // Holds in both cases: the token has been spent, or there was none.
    EXPECT_EQ(RewardedTokenManager::Amount(), 0);
    EXPECT_EQ(s.run.AdCallCount("showRewardedVideo"), c.videos);
    // The balance is already paid while the coins still fly, so the animation has no part in the
    // payment. The button stays blocked until it is over.
    EXPECT_TRUE(s.popup->IsMovingCoinsAnimating());
    ASSERT_TRUE(s.run.RunUntil([&] { return !s.popup->IsMovingCoinsAnimating(); }, 5));
    EXPECT_TRUE(s.popup->_rewardedButtonBehaviour->IsInteractable()) << "again once the coins landed";
  }
}

TEST(SkinPopupTest, ATappedSkinGoesOnAndThePreviewTurnsOnlyWhileThePopupIsOpen) {
  SkinRun s(kSkinsOn, [] { PlayerData::Instance().UnlockedOutfits()->Add(4); });
  SkinManager& skins = *SkinManager::Instance();
  engine::GameObject& counter = s.popup->_currencyElementRectTransform->GetGameObject();
  // Opening the popup moves the ticket counter to another parent, so its first parent is kept here
  // to check that closing puts it back.
  engine::Transform* counterParent = counter.GetTransform().Parent();
  s.Open();
  EXPECT_TRUE(skins._content->ActiveSelf());
  EXPECT_TRUE(skins.IsPreviewTurning());
  EXPECT_EQ(counter.GetTransform().Parent(), s.popup->GetTransform().Parent()) << "the counter shows above the popup";
  // Only a difference after a second is checked, not an angle, so the turning speed can change
  // freely.
  const engine::Quaternion start = skins._modelTransform->GetTransform().LocalRotation();
  s.run.RunFor(1.0);
  EXPECT_FALSE(skins._modelTransform->GetTransform().LocalRotation() == start);

  s.popup->OnOutfitTabButtonClicked();
  SkinButtonElement* outfit4 = SkinRun::ButtonOf(*s.popup->OutfitSkinTab(), 4);
  ASSERT_TRUE(outfit4->IsUnlocked);
  outfit4->_button->Click();
  EXPECT_EQ(PlayerData::Instance().LastAppliedOutfitID(), 4);
  EXPECT_EQ(SkinRun::PlayerBody().SharedMesh(), "PlayerOutfit4");
  const PlayerModelController& model = *PlayerController::Find()->GetPlayerModelController();
  // An outfit sets more than the mesh: number 4 also hides the face and the hat and shows the
  // watch and the glow sticks, so each part is checked on its own.
  EXPECT_FALSE(model.playerFace->ActiveSelf()) << "outfit 4 hides the face";
  EXPECT_TRUE(model._watchMeshFilter->GetGameObject().ActiveSelf());
  EXPECT_FALSE(model._hatMeshFilter->GetGameObject().ActiveSelf());
  EXPECT_TRUE(model._glowSticks.front()->ActiveSelf());
  EXPECT_EQ(skins._rendTextModelSkinnedMeshRenderer->SharedMesh(), "PlayerOutfit4") << "the preview wears it too";
  EXPECT_TRUE(outfit4->OutlineShown());
  // Exactly the tapped skin is marked; choosing it has to take the outline off the one worn
  // before.
  EXPECT_FALSE(SkinRun::ButtonOf(*s.popup->OutfitSkinTab(), 1)->OutlineShown());

  Nav::Popup()->Close();
  ASSERT_TRUE(s.run.RunUntil([&] { return !s.popup->GetGameObject().ActiveSelf(); }, 2.0));
  EXPECT_FALSE(skins._content->ActiveSelf());
  EXPECT_FALSE(skins.IsPreviewTurning());
  EXPECT_EQ(counter.GetTransform().Parent(), counterParent);
  // The counter also has to return to its first place among its siblings, not merely to its
  // parent.
  EXPECT_EQ(counter.GetTransform().GetSiblingIndex(), 0u);
}

}  // namespace
}  // namespace airport
