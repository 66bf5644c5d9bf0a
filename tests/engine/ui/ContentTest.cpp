// The presentation components load from level content: field names, nested records, references.
#include <gtest/gtest.h>

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/camera/CameraComponents.h"
#include "engine/camera/CameraRig.h"
#include "engine/content/ContentLoader.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

// Level content for the test below. The camera's size and near plane appear only in the virtual
// camera's _lens, so reading them from the Camera later shows that the nested record was loaded
// and applied. The _follow reference names the player by id although that object comes later in
// the list. The backslashes in _text are JSON escapes, which the raw string passes through
// untouched.
const char* kScene = R"({
  "objects": [
    {"id": "cam", "name": "Main Camera", "components": [
      {"type": "Camera", "fields": {"_isMainCamera": true, "_orthographic": true}},
      {"type": "CameraBrain", "fields": {"_defaultBlend": 0.75}}]},
    {"id": "follow", "name": "Follow", "components": [
      {"type": "VirtualCamera", "fields": {"_priority": 10, "_follow": {"ref": "player"},
                                           "_lens": {"_orthographicSize": 9, "_nearClipPlane": -25}}},
      {"type": "FollowOffset", "fields": {"_followOffset": [0, 22, -10]}}]},
    {"id": "player", "name": "Player", "position": [1, 0, 2], "components": [
      {"type": "Animator", "fields": {"_states": ["Idle", "Running"], "_defaultState": "Idle"}},
      {"type": "AudioSource", "fields": {"_clip": {"_name": "Footstep", "_length": 0.4}, "_playOnAwake": false}}]},
    {"id": "canvas", "name": "Canvas", "components": [
      {"type": "RectTransform"}, {"type": "Canvas", "fields": {"_sortingOrder": 5}}],
     "children": [
      {"id": "input", "name": "Input", "components": [
        {"type": "RectTransform", "fields": {"_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}},
        {"type": "Image", "fields": {"_color": [0, 0, 0, 0]}},
        {"type": "Joystick", "fields": {"_deadZone": 0.1, "_radius": 80}}]},
      {"id": "play", "name": "Play", "position": [0, -300, 0], "components": [
        {"type": "RectTransform", "fields": {"_sizeDelta": [200, 100]}},
        {"type": "Image", "fields": {"_color": "#FF0000FF", "_fillAmount": 0.5}},
        {"type": "Button", "fields": {"_colors": {"_disabledColor": [1, 1, 1, 0.4]}}}]},
      {"id": "label", "name": "Label", "components": [
        {"type": "RectTransform", "fields": {"_sizeDelta": [400, 100]}},
        {"type": "Text", "fields": {"_text": "See the <link=\"policy\">policy</link>", "_raycastTarget": false}}]}
     ]}
  ]
})";

class ContentTest : public UiFixture {};

TEST_F(ContentTest, ASceneOfPresentationComponentsLoadsAndWorks) {
  CameraRig::Of(sim.world());
  ComponentRegistry registry;
  RegisterRenderComponents(registry);
  RegisterCameraComponents(registry);
  RegisterUiComponents(registry);
  RegisterAnimComponents(registry);
  RegisterAudioComponents(registry);
  ContentDef def;
  // Serves one path from memory. LoadScene("Presentation") has to turn the scene name into exactly
  // this path; a different path gets nullopt.
  def.readFile = [](const std::string& path) -> std::optional<std::string> {
    if (path == "Scenes/Presentation.json") return std::string(kScene);
    return std::nullopt;
  };
  // The registry is moved in, so the registrations above must come first. The loader is kept as a
  // local because its report is read after the load.
  ContentLoader loader(std::move(registry), def);
  loader.Install(sim.world());
  ASSERT_TRUE(sim->LoadScene("Presentation"));
  EXPECT_EQ(loader.Report().problems, 0u);
  // The follow offset is applied while the world runs, so one frame must pass before the camera
  // position is read.
  sim.Step();

  Camera* cam = Camera::Main(sim.world());
  ASSERT_NE(cam, nullptr);
  // Player position plus follow offset: (1, 0, 2) + (0, 22, -10) = (1, 22, -8).
  EXPECT_EQ(cam->GetTransform().Position(), (Vector3{1, 22, -8}));
  EXPECT_FLOAT_EQ(cam->OrthographicSize(), 9);
  EXPECT_FLOAT_EQ(cam->NearClipPlane(), -25);
  EXPECT_FLOAT_EQ(cam->GetComponent<CameraBrain>()->DefaultBlend(), 0.75f);

  auto* player = sim->FindObjectOfType<Animator>();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->CurrentStateName(), "Idle");
  EXPECT_EQ(player->GetComponent<AudioSource>()->Clip(), (AudioClip{"Footstep", 0.4f}));

  auto* button = sim->FindObjectOfType<Button>();
  ASSERT_NE(button, nullptr);
  EXPECT_FLOAT_EQ(button->Colors().disabledColor.a, 0.4f);
  EXPECT_FLOAT_EQ(button->GetComponent<Image>()->FillAmount(), 0.5f);
  int clicks = 0;
  button->OnClick.Add([&] { ++clicks; });
  // Tap queues a press and a release for successive frames, so the click is complete only after
  // two frames.
  ASSERT_TRUE(events->Tap(button->GetGameObject()));
  sim.RunFrames(2);
  EXPECT_EQ(clicks, 1);

  auto* text = sim->FindObjectOfType<Text>();
  ASSERT_NE(text, nullptr);
  // The link tag is stripped from the shown text but kept as an entry in Links().
  EXPECT_EQ(text->ParsedText(), "See the policy");
  ASSERT_EQ(text->Links().size(), 1u);

  auto* stick = sim->FindObjectOfType<Joystick>();
  ASSERT_NE(stick, nullptr);
  // This point lies outside the Play and Label rectangles, so the full-screen Input image takes
  // the touch even though its colour has zero alpha.
  events->PointerDown({100, 1500});
  events->PointerMove({140, 1500}, 0, 1);
  sim.RunFrames(2);
  // A 40 px move over a radius of 80 gives 0.5. That is beyond the 0.1 dead zone, and the result
  // is not rescaled for it.
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4);
}

}  // namespace
}  // namespace engine::test
