// Reads the #include lines of a source tree and reports every one that reaches a higher layer.
#include "tests/layering/IncludeLayers.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

namespace airport::test {
namespace {

// Ranks the folders of a source tree and reports the #include lines that reach a higher rank.
// FindLayerViolations walks each layer's folder and hands its source files to CheckFile, which
// extracts paths with IncludedPath and ranks them with LayerOf. Gameplay may reach the rank
// directly above it where the rules excuse it. One RuleUse collects the excuses over the whole
// walk, so that ReportUnused can afterwards name the rule lines that excused nothing. Describe
// turns the sorted result into text.
struct Layer {
  // Relative to the tree's root, with forward slashes and none at the end; LayerOf checks for the
  // separator itself.
  std::string_view folder;
  // A file may include its own rank and lower ones, so folders that share a rank may include each
  // other.
  int rank;
  std::string_view name;
};

// These two ranks have names because CheckFile treats the step from one to the other specially;
// the remaining ranks are only compared.
constexpr int kGameplay = 4;
constexpr int kAboveGameplay = 5;

// The order of the rows does not affect the lookup, because LayerOf takes the longest match.
// "airport/checks" therefore ranks 6 although it lies inside "airport", which ranks 4.
constexpr Layer kLayers[] = {
    {"engine", 0, "the engine"},
    {"foundation", 1, "the foundation"},
    {"services", 2, "the services"},
    {"playerdata", 3, "the player data"},
    {"airport", kGameplay, "gameplay"},
    {"characters", kGameplay, "gameplay"},
    {"economy", kGameplay, "gameplay"},
    {"ui", kAboveGameplay, "the screens, missions and mini-games"},
    {"progression", kAboveGameplay, "the screens, missions and mini-games"},
    {"minigames", kAboveGameplay, "the screens, missions and mini-games"},
    {"airport/checks", 6, "the level content checks"},
    {"app", 7, "the program"},
    {"tests", 8, "the tests"},
};

// The longest layer folder `path` starts with.
const Layer* LayerOf(std::string_view path) {
  // Stays null for a path under no layer, such as "vector" from a standard header; CheckFile lets
  // those pass.
  const Layer* found = nullptr;
  for (const Layer& layer : kLayers) {
    // The separator must follow the folder's name, so "application/A.h" is not under "app". The
    // size test comes first and keeps the index of that character inside the path.
    const bool under = path.size() > layer.folder.size() && path.substr(0, layer.folder.size()) == layer.folder &&
                       path[layer.folder.size()] == '/';
    // "airport/checks/A.h" matches both "airport" and "airport/checks"; the longer name wins.
    if (under && (found == nullptr || layer.folder.size() > found->folder.size())) found = &layer;
  }
  return found;
}

bool IsSource(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".inl";
}

// The path of an #include line ("#  include <a/b.h>", "#include \"a/b.h\""), or none.
std::optional<std::string> IncludedPath(std::string_view line) {
  // Captures the view by reference, so each call moves the start of the line that the code below
  // goes on parsing.
  auto skipSpace = [&line] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skipSpace();
  if (line.empty() || line.front() != '#') return std::nullopt;
  line.remove_prefix(1);
  skipSpace();
  constexpr std::string_view kInclude = "include";
  // substr stops at the end of a shorter line, so a lone "#" simply fails the comparison.
  if (line.substr(0, kInclude.size()) != kInclude) return std::nullopt;
  line.remove_prefix(kInclude.size());
  skipSpace();
  // This also turns away longer directive names: after "#include_next" the next character is "_",
  // neither a quote nor an angle bracket.
  if (line.empty() || (line.front() != '"' && line.front() != '<')) return std::nullopt;
  // The closing character follows the opening one, and the first match ends the path, so a comment
  // behind the include is ignored.
  const char close = line.front() == '"' ? '"' : '>';
  line.remove_prefix(1);
  const std::size_t end = line.find(close);
  if (end == std::string_view::npos) return std::nullopt;
  // Copied into a string because the view points into the caller's line buffer, which the next
  // getline overwrites.
  return std::string(line.substr(0, end));
}

// Which lines of the rules excused an include, in the order of the rules.
struct RuleUse {
  // One flag for each rule line, at the same index as in the rules, so the rules must not change
  // while a RuleUse is in use.
  explicit RuleUse(const IncludeRules& rules)
      : faces(rules.faces.size(), false), exemptFiles(rules.exemptFiles.size(), false) {}
  std::vector<bool> faces;
  std::vector<bool> exemptFiles;
};

// Whether a line of `list` names `path`; that line is marked as used.
bool Excuses(const std::vector<ListedPath>& list, std::vector<bool>& used, std::string_view path) {
  // Paths must match exactly, and only the first match is marked. If a path is listed twice, the
  // second line stays unused and is reported.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].path != path) continue;
    used[i] = true;
    return true;
  }
  return false;
}

// Works on single lines without preprocessing, so an include inside an inactive #if block counts
// like any other.
void CheckFile(const std::string& file, const std::filesystem::path& path, const Layer& own, const IncludeRules& rules,
               RuleUse& use, std::vector<LayerViolation>& out) {
  std::ifstream in(path);
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    const std::optional<std::string> included = IncludedPath(text);
    if (!included) continue;
    const Layer* target = LayerOf(*included);
    // An equal rank passes: "economy" may include "characters", both at rank 4.
    if (target == nullptr || target->rank <= own.rank) continue;
    std::string reason = std::string(own.name) + " may not include " + std::string(target->name) + ", a layer above it";
    // Only the step from rank 4 to rank 5 can be excused. A gameplay file that includes something
    // under "app", rank 7, is reported whatever the rules say.
    if (own.rank == kGameplay && target->rank == kAboveGameplay) {
      // The order matters: if the header is a listed face, the exemption is not consulted. A
      // file's exemption thus counts as used only when the file includes something beyond the
      // faces, which is what the message about unused exemptions relies on.
      if (Excuses(rules.faces, use.faces, *included) || Excuses(rules.exemptFiles, use.exemptFiles, file)) continue;
      reason += ", except through a face on the allow-list (one line with its reason)";
    }
    out.push_back({file, number, *included, std::move(reason)});
  }
}

void ReportUnused(const std::vector<ListedPath>& list, const std::vector<bool>& used, std::string_view what,
                  std::vector<LayerViolation>& out) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!used[i]) out.push_back({std::string(list[i].path), 0, "", std::string(what)});
}

}  // namespace

const IncludeRules& TreeRules() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const IncludeRules rules{
      .faces =
          {
              // Navigation.
              {"ui/navigation/Nav.h", "gameplay opens and closes panels and popups through the navigation facade"},
              {"ui/navigation/GameContentTypes.h", "gameplay names the panels and popups it opens by their ids"},
              {"ui/navigation/ContentParams.h", "the level's end opens the game-over panel with its outcome"},
              {"ui/popups/UpgradePopUpParams.h", "an upgrade zone opens its hire or upgrade popup with these"},
              {"ui/popups/BuyAirportPopupParams.h", "a world-map airport opens its purchase popup with these"},
              // HUD and world texts.
              {"ui/hud/InGamePanel.h",
               "the level, travel and the pilot door hide or lock the HUD's buttons; a bought building's sprite "
               "flies into its counter"},
              {"ui/hud/BuildingUIElement.h", "a buy zone writes its price label and fill"},
              {"ui/hud/RewardedProfitElement.h",
               "the profit boost shows its offer and timer and hears the offer taken"},
              {"ui/world/PilotDoorUIElement.h", "the gate and the pilot manager write the pilot door's text"},
              // Feedback, camera, sound.
              {"ui/feedback/HapticController.h", "serving, buying, collecting and slaps play haptics"},
              {"ui/feedback/ConfettiBehaviour.h", "a completed level launches the confetti"},
              {"ui/feedback/CrossfadeBehaviour.h", "the level's scene swaps run behind the full-screen fade"},
              {"ui/feedback/Palette.h", "the baggage belt finds the palette's renderer by this marker"},
              {"ui/camera/CameraManager.h", "gameplay asks the camera for a shot of a building and back"},
              {"ui/camera/RenderTextureController.h", "a staff upgrade zone switches its popup's staff preview"},
              {"ui/camera/TextureRenderCamBehaviour.h",
               "leaving a staff upgrade zone brings back the preview's cameras"},
              {"ui/audio/PassengerProcessSoundBehaviour.h",
               "a building plays the sound of a passenger the player served"},
              {"ui/audio/PlayerOriginSoundBehaviour.h",
               "the player's trigger plays the slap and collecting tickets plays the collect sound"},
              {"ui/audio/RestaurantInventorySoundBehaviour.h",
               "a box taken from the truck or put into a restaurant's stock plays its sound"},
              {"ui/rewarded/RewardedButtonBehaviour.h",
               "the tip box and the manager's station run the rewarded-video flow"},
              // Missions, tutorials, pacing, rewards.
              {"progression/missions/QuestPropagation.h", "gameplay raises the mission signals; missions listen"},
              {"progression/missions/MissionStageType.h",
               "buildings and upgrades name the mission stage they count for"},
              {"progression/tutorials/TutorialManagers.h",
               "the level's environment names its tutorials; the catering stock runs the truck lesson"},
              {"progression/tutorials/TutorialController.h", "the level's end stops the hand tutorial"},
              {"progression/pacing/InterstitialManager.h",
               "a purchase asks for an interstitial; travel and the pilot door pause the pacing"},
              {"progression/rewards/RewardedTokenManager.h",
               "an offer is paid with a rewarded token instead of a video"},
              // Mini-games.
              {"minigames/switching/MiniGameController.h",
               "a full gate switches to its mini-game; gameplay reads which game shows"},
              {"minigames/vip/VIPMiniGameManager.h",
               "boarding and the profit boost wait while the player's VIP drive runs"},
              {"minigames/vip/ShuttleController.h",
               "the VIP queue, the shuttle driver and the generator serve the stops"},
              {"minigames/vip/ShuttleBehaviour.h", "the VIP queue and the shuttle driver read the vehicle's door"},
              {"minigames/flight/PlaneMotionBehaviour.h",
               "a world-map airport stops the flight game's plane and restarts it"},
              {"minigames/ragdoll/BusQueuePassengerController.h",
               "the bus-queue passenger's character parts find their controller"},
          },
  };
  return rules;
}

std::vector<LayerViolation> FindLayerViolations(const std::filesystem::path& root, const IncludeRules& rules) {
  std::vector<LayerViolation> out;
  // Shared by all layers, since a face counts as used when a single gameplay file anywhere needs
  // it.
  RuleUse use(rules);
  for (const Layer& layer : kLayers) {
    const std::filesystem::path folder = root / layer.folder;
    // With an error code a missing folder is skipped instead of throwing, so a tree that has only
    // some of the layers can be checked too.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) continue;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec) || !IsSource(it->path())) continue;
      // Forward slashes on every platform, as LayerOf and the rule lists expect.
      const std::string file = std::filesystem::relative(it->path(), root).generic_string();
      // A folder inside another layer's folder (airport/checks) is read once, as its own layer.
      if (LayerOf(file) != &layer) continue;
      CheckFile(file, it->path(), layer, rules, use, out);
    }
  }
  // Only after the whole walk are the flags final. The faces of a tree that holds no gameplay
  // files would all be reported here.
  ReportUnused(rules.faces, use.faces,
               "is on the allow-list of gameplay's faces, but no gameplay file includes it: drop its line", out);
  ReportUnused(rules.exemptFiles, use.exemptFiles,
               "is exempt from gameplay's faces, but includes nothing above gameplay beyond them: drop its exemption",
               out);
  std::sort(out.begin(), out.end(), [](const LayerViolation& a, const LayerViolation& b) {
    return std::tie(a.file, a.line) < std::tie(b.file, b.line);
  });
  return out;
}

// Each violation becomes one line ending in a newline; an empty list gives an empty string.
std::string Describe(const std::vector<LayerViolation>& violations) {
  std::string text;
  for (const LayerViolation& v : violations) {
    if (v.line == 0)
      text += v.file + ": " + v.reason + "\n";
    else
      text += v.file + ":" + std::to_string(v.line) + ": includes \"" + v.included + "\": " + v.reason + "\n";
  }
  return text;
}

}  // namespace airport::test
