/*
 * Draws a world's visible renderers with OpenGL as instanced boxes and balls plus plain line
 * segments. The constructor builds the shader program and the fixed unit meshes; each Draw then
 * gathers the renderers into three float arrays, uploads them and issues at most one draw call per
 * array. The float layouts written while gathering must match the attribute layouts set up in the
 * constructor. Construction, drawing and destruction all need the window's GL context to be
 * current.
 */
#include "engine/window/WorldPainter.h"

// Must stand before the GL headers, since glext.h declares its functions only when this is
// defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <numbers>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

// The bodies compile under "#version 300 es" too; only the first line differs.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 unitPosition;
layout(location = 1) in vec3 centre;
layout(location = 2) in vec3 extents;
layout(location = 3) in vec4 colour;
uniform mat4 viewProjection;
out vec3 worldPosition;
out vec4 shapeColour;
void main() {
  worldPosition = centre + unitPosition * extents;
  shapeColour = colour;
  gl_Position = viewProjection * vec4(worldPosition, 1.0);
}
)";

// The meshes carry no normals, so the face normal comes from the screen derivatives of the world
// position. The absolute value makes its sign irrelevant, and brightness stays between 0.45 and
// 1.0. Lines have no face to derive a normal from and use lit = 0.
const char* const kFragmentShader = R"(
precision mediump float;
in vec3 worldPosition;
in vec4 shapeColour;
uniform int lit;
out vec4 fragColour;
void main() {
  vec3 colour = shapeColour.rgb;
  if (lit != 0) {
    vec3 normal = normalize(cross(dFdx(worldPosition), dFdy(worldPosition)));
    vec3 towardsLight = normalize(vec3(0.4, 0.8, -0.45));
    colour *= 0.45 + 0.55 * abs(dot(normal, towardsLight));
  }
  fragColour = vec4(colour, shapeColour.a);
}
)";

// GLSL wants the version before any other code, so Compile passes this as the first of two strings
// that GL joins.
const char* const kVersionLine = "#version 330 core\n";

// Gives back a shader name the caller must delete, or 0 after logging and deleting a failed one.
unsigned Compile(GLenum kind, const char* body) {
  const GLuint shader = glCreateShader(kind);
  const char* parts[] = {kVersionLine, body};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    char text[512] = {};
    glGetShaderInfoLog(shader, sizeof text, nullptr, text);
    Debug::LogError(std::string("window: a world shader did not compile: ") + text);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// The unit box: 36 corners of 12 triangles from -1 to 1.
std::vector<float> BoxCorners() {
  static const int faces[6][4][3] = {
      {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},     {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}},
      {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}, {{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}},
      {{-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, {-1, 1, -1}},     {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}};
  std::vector<float> out;
  // Each four-cornered face splits into the triangles 0-1-2 and 0-2-3, which gives 6 * 6 * 3 = 108
  // floats.
  for (const auto& f : faces)
    for (const int i : {0, 1, 2, 0, 2, 3})
      for (const int c : f[i]) out.push_back(static_cast<float>(c));
  return out;
}

// The unit ball: 12 bands of 16 slices.
std::vector<float> BallCorners() {
  constexpr int kBands = 12;
  constexpr int kSlices = 16;
  // Band 0 is the south pole, band 6 the equator and band 12 the north pole, so callers may pass
  // kBands itself. The whole ball takes 12 * 16 * 6 = 1152 corners.
  auto point = [](int band, int slice, std::vector<float>& out) {
    const double lat = std::numbers::pi * band / kBands - std::numbers::pi / 2;
    const double lon = 2 * std::numbers::pi * slice / kSlices;
    out.push_back(static_cast<float>(std::cos(lat) * std::cos(lon)));
    out.push_back(static_cast<float>(std::sin(lat)));
    out.push_back(static_cast<float>(std::cos(lat) * std::sin(lon)));
  };
  std::vector<float> out;
  for (int b = 0; b < kBands; ++b) {
    for (int s = 0; s < kSlices; ++s) {
      // Two triangles cover each patch. At the poles one of them shrinks to no area and draws
      // nothing.
      point(b, s, out);
      point(b + 1, s, out);
      point(b + 1, s + 1, out);
      point(b, s, out);
      point(b + 1, s + 1, out);
      point(b, s + 1, out);
    }
  }
  return out;
}

// A vertex array remembers which buffer was bound when each pointer was set. Hence the order: bind
// the corners and set attribute 0, then bind the shared instance buffer and set 1 to 3.
void SetUpShape(unsigned& vao, unsigned& vbo, unsigned instances, const std::vector<float>& corners) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  // Ten floats an instance: centre, extents and colour at offsets 0, 3 and 6, the order in which
  // Push writes them. A change to one needs the same change in the other, and in the divisions by
  // 10 in Draw.
  constexpr GLsizei kStride = 10 * sizeof(float);
  const GLint sizes[] = {3, 3, 4};
  std::size_t offset = 0;
  for (GLuint a = 1; a <= 3; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a - 1], GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    // Advances the attribute once per instance instead of once per corner, so all corners of a
    // shape share one centre, size and colour.
    glVertexAttribDivisor(a, 1);
    offset += static_cast<std::size_t>(sizes[a - 1]);
  }
  glBindVertexArray(0);
}

// A steady colour for a material without one: hashed from its name (FNV-1a), kept light.
Color NameColour(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  // Each channel lies between 0.35 and 0.9.
  auto channel = [&](int shift) { return 0.35f + 0.55f * static_cast<float>((h >> shift) & 0xffu) / 255.0f; };
  return {channel(0), channel(8), channel(16), 1};
}

// Grey without a material, the material's own colour if it has the "_Color" property, otherwise a
// colour from its name.
Color ShapeColour(const Renderer& r) {
  const std::shared_ptr<Material> m = r.SharedMaterial();
  if (m == nullptr) return {0.7f, 0.7f, 0.7f, 1};
  if (m->HasProperty("_Color")) return m->GetColor();
  return NameColour(m->Name());
}

void Push(std::vector<float>& out, const RenderBounds& b, Color c) {
  out.insert(out.end(),
             {b.center.x, b.center.y, b.center.z, b.extents.x, b.extents.y, b.extents.z, c.r, c.g, c.b, c.a});
}

// The engine looks along +z with +y up; GL looks along -z: the view turns the world into the
// camera's frame, then flips z.
glm::mat4 ViewProjection(const Camera& camera, float aspect) {
  const Transform& t = camera.GetTransform();
  const Quaternion inv = Quaternion::Inverse(t.Rotation());
  const Vector3 p = t.Position();
  // The inverse rotation takes world directions into the camera's frame.
  const Vector3 ax = inv * Vector3{1, 0, 0};
  const Vector3 ay = inv * Vector3{0, 1, 0};
  const Vector3 az = inv * Vector3{0, 0, 1};
  glm::mat4 rotate(1.0f);
  // Column j is the camera-frame image of world axis j.
  rotate[0] = glm::vec4(ax.x, ax.y, -ax.z, 0);
  rotate[1] = glm::vec4(ay.x, ay.y, -ay.z, 0);
  rotate[2] = glm::vec4(az.x, az.y, -az.z, 0);
  // The translation applies first, so the rotation turns about the camera. With an unrotated
  // camera at z = -10, the world's origin moves to z = 10 and the flip makes it -10, which is in
  // front for GL.
  const glm::mat4 view = rotate * glm::translate(glm::mat4(1.0f), glm::vec3(-p.x, -p.y, -p.z));
  const float nearClip = camera.NearClipPlane();
  // A far plane at or before the near one would make the depth range empty or reversed, so it is
  // moved to one unit behind the near plane.
  const float farClip = camera.FarClipPlane() > nearClip ? camera.FarClipPlane() : nearClip + 1;
  glm::mat4 projection;
  if (camera.IsOrthographic()) {
    const float h = camera.OrthographicSize();
    // The orthographic size is half the height: a size of 5 at an aspect of 0.5 shows 10 units
    // high and 5 wide.
    projection = glm::ortho(-h * aspect, h * aspect, -h, h, nearClip, farClip);
  } else {
    const float fov = camera.FieldOfView() > 0.1f ? camera.FieldOfView() : 60.0f;
    // A perspective projection needs a near plane above zero, or depth can't tell distances apart.
    projection = glm::perspective(glm::radians(fov), aspect, nearClip > 0.001f ? nearClip : 0.001f, farClip);
  }
  return projection * view;
}

}  // namespace

WorldPainter::WorldPainter() {
  const unsigned vs = Compile(GL_VERTEX_SHADER, kVertexShader);
  const unsigned fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
  if (vs == 0 || fs == 0) return;
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // GL only marks attached shaders for deletion; they live on until the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    Debug::LogError("window: the world shaders did not link");
    glDeleteProgram(program);
    return;
  }
  // Set only after a successful link. Ready, Draw and the destructor take a non-zero value to mean
  // that everything else was created too.
  program_ = program;
  viewProjection_ = glGetUniformLocation(program, "viewProjection");
  lit_ = glGetUniformLocation(program, "lit");
  glGenBuffers(1, &instanceVbo_);
  const std::vector<float> box = BoxCorners();
  const std::vector<float> ball = BallCorners();
  boxVertices_ = static_cast<int>(box.size() / 3);
  ballVertices_ = static_cast<int>(ball.size() / 3);
  SetUpShape(boxVao_, boxVbo_, instanceVbo_, box);
  SetUpShape(ballVao_, ballVbo_, instanceVbo_, ball);
  // Lines: each corner is its own "instance" of a point at the origin with no extent.
  glGenVertexArrays(1, &lineVao_);
  glGenBuffers(1, &lineVbo_);
  glBindVertexArray(lineVao_);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
  glEnableVertexAttribArray(1);
  // Seven floats a corner: position, then colour. Attributes 0 and 2 stay disabled here, so the
  // shader reads the constant values that Draw sets for them.
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
  glBindVertexArray(0);
}

WorldPainter::~WorldPainter() {
  if (program_ == 0) return;
  const GLuint buffers[] = {boxVbo_, ballVbo_, instanceVbo_, lineVbo_};
  glDeleteBuffers(4, buffers);
  const GLuint arrays[] = {boxVao_, ballVao_, lineVao_};
  glDeleteVertexArrays(3, arrays);
  glDeleteProgram(program_);
}

void WorldPainter::Draw(World& world, const WindowViewport& viewport, int windowHeight) {
  lastShapes_ = 0;
  if (program_ == 0 || viewport.width < 1 || viewport.height < 1) return;
  RenderSystem* render = world.GetSystem<RenderSystem>();
  if (render == nullptr) return;
  const Camera* camera = render->MainCamera();
  if (camera == nullptr) return;
  // Clearing keeps the arrays' capacity, so later frames can refill them without allocating again.
  boxes_.clear();
  balls_.clear();
  lines_.clear();
  for (const Handle<Renderer>& handle : render->Renderers()) {
    const Renderer* r = handle.Get();
    if (r == nullptr || !r->IsVisible() || !r->IsActiveAndEnabled()) continue;
    if (const auto* line = dynamic_cast<const LineRenderer*>(r)) {
      const Color c = ShapeColour(*line);
      const std::vector<Vector3> points = line->WorldPositions();
      // Writes both ends of each segment, so inner points appear twice: three points give two
      // segments and four corners. Fewer than two points add nothing.
      for (std::size_t i = 1; i < points.size(); ++i)
        for (const Vector3& p : {points[i - 1], points[i]})
          lines_.insert(lines_.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a});
      continue;
    }
    // Trails leave no points in the model, and 3D texts are drawn with the UI.
    if (dynamic_cast<const TrailRenderer*>(r) != nullptr || dynamic_cast<const TextMesh*>(r) != nullptr) continue;
    const GameObject& go = r->GetGameObject();
    // The collider only picks the shape. The ball is stretched to the renderer's world box, so a
    // capsule becomes an ellipsoid.
    const bool round = go.GetComponent<SphereCollider>() != nullptr || go.GetComponent<CapsuleCollider>() != nullptr;
    Push(round ? balls_ : boxes_, r->WorldBounds(), ShapeColour(*r));
  }

  // GL counts y from the bottom of the window, the viewport from the top: in a window 960 high, a
  // viewport at y = 100 with height 700 starts at 160.
  glViewport(viewport.x, windowHeight - viewport.y - viewport.height, viewport.width, viewport.height);
  glEnable(GL_DEPTH_TEST);
  // Without culling, the winding of the mesh triangles doesn't matter.
  glDisable(GL_CULL_FACE);
  // Colours are written as they are, so an alpha below 1 doesn't make a shape see-through.
  glDisable(GL_BLEND);
  glUseProgram(program_);
  const float aspect = static_cast<float>(render->ScreenWidth()) / static_cast<float>(render->ScreenHeight());
  const glm::mat4 vp = ViewProjection(*camera, aspect);
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(vp));
  glUniform1i(lit_, 1);
  // Boxes and balls take turns in one instance buffer. Each upload must be followed by its draw
  // before the next upload replaces the data.
  auto drawShapes = [&](const std::vector<float>& instances, unsigned vao, int vertices) {
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)), instances.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(vao);
    glDrawArraysInstanced(GL_TRIANGLES, 0, vertices, static_cast<GLsizei>(instances.size() / 10));
  };
  drawShapes(boxes_, boxVao_, boxVertices_);
  drawShapes(balls_, ballVao_, ballVertices_);
  if (!lines_.empty()) {
    glUniform1i(lit_, 0);
    glBindVertexArray(lineVao_);
    // The unit corner and the extents are constant for lines.
    glVertexAttrib3f(0, 0, 0, 0);
    glVertexAttrib3f(2, 0, 0, 0);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lines_.size() * sizeof(float)), lines_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines_.size() / 7));
  }
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_DEPTH_TEST);
  // Ten floats make a shape and fourteen a segment: two boxes, a ball and a line of three points
  // give 30 / 10 + 28 / 14 = 5.
  lastShapes_ = (boxes_.size() + balls_.size()) / 10 + lines_.size() / 14;
}

}  // namespace engine
