/*
 * Builds the vertices and triangle indices of flat UI shapes. Each draw method empties the mesh,
 * leaves it empty when there is too little to draw, and otherwise pushes vertices in a fixed order
 * and appends indices from the fan or strip builder. Those builders know only a triangle count, so
 * the vertices must fit them: n triangles need n + 2 vertices. With positive sizes and rising
 * angles the triangles run clockwise when y points up.
 */
#include "ui/shapes/GameEngineUIVertexHelper.h"

#include <cmath>

namespace kickabout {

using platform::Color;
using platform::UiMesh;
using platform::UiVertex;
using platform::Vector2;

namespace {
// Clamps to 0..1 and snaps to the nearest of 256 levels: 0.5 becomes 127.5, rounds to 128 and
// returns as about 0.502.
float To8Bit(float c) {
  const float clamped = c < 0.0f ? 0.0f : (c > 1.0f ? 1.0f : c);
  return std::round(clamped * 255.0f) / 255.0f;
}
}  // namespace

UiVertex GameEngineUIVertexHelper::Vertex(Vector2 position, Vector2 uv, Color color) {
  return UiVertex{position, uv,
                  Color(To8Bit(color.r), To8Bit(color.g), To8Bit(color.b), To8Bit(color.a))};
}

std::vector<uint32_t> GameEngineUIVertexHelper::TringleFan(int total) {
  std::vector<uint32_t> out;
  if (total <= 0) return out;
  out.reserve(static_cast<size_t>(total) * 3);
  for (uint32_t j = 0; j < static_cast<uint32_t>(total); ++j) {
    out.push_back(0);
    // Rim vertices start at index 1, so three triangles are (0, 2, 1), (0, 3, 2) and (0, 4, 3).
    out.push_back(j + 2);
    out.push_back(j + 1);
  }
  return out;
}

std::vector<uint32_t> GameEngineUIVertexHelper::TringleStrip(int total) {
  std::vector<uint32_t> out;
  if (total <= 0) return out;
  out.reserve(static_cast<size_t>(total) * 3);
  for (uint32_t i = 0; i < static_cast<uint32_t>(total); ++i) {
    out.push_back(i);
    // Odd triangles swap their last two corners so the whole strip keeps one winding.
    out.push_back(i % 2 == 0 ? i + 1 : i + 2);
    out.push_back(i % 2 == 0 ? i + 2 : i + 1);
  }
  return out;
}

void GameEngineUIVertexHelper::AddIndices(UiMesh& vh, const std::vector<uint32_t>& indices) {
  vh.indices.insert(vh.indices.end(), indices.begin(), indices.end());
}

void GameEngineUIVertexHelper::DrawLine(UiMesh& vh, std::span<const Vector2> positions, float width,
                                        Color color) {
  vh.Clear();
  const int count = static_cast<int>(positions.size());
  if (count < 2) return;
  vh.vertices.reserve(static_cast<size_t>(count) * 2);
  for (int i = 0; i < count; ++i) {
    // An end point stands in for its missing neighbour, so the ends follow their own segment and
    // inner points the direction from previous to next.
    const Vector2 prev = positions[static_cast<size_t>(i > 0 ? i - 1 : 0)];
    const Vector2 next = positions[static_cast<size_t>(i < count - 1 ? i + 1 : count - 1)];
    Vector2 dir = next - prev;
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    // Coinciding neighbours have no direction; the zero vector avoids dividing by zero and puts
    // both vertices on the point.
    dir = len > 0.0f ? Vector2(dir.x / len, dir.y / len) : Vector2(0.0f, 0.0f);
    const Vector2 left(-dir.y, dir.x);
    const float u = i % 2 == 0 ? 1.0f : 0.0f;
    const Vector2 p = positions[static_cast<size_t>(i)];
    vh.vertices.push_back(Vertex(p, Vector2(u, 0.0f), color));
    vh.vertices.push_back(
        Vertex(Vector2(p.x + left.x * width, p.y + left.y * width), Vector2(u, 1.0f), color));
  }
  // Three points give six vertices and four triangles.
  AddIndices(vh, TringleStrip(2 * count - 2));
}

void GameEngineUIVertexHelper::DrawArc(UiMesh& vh, Vector2 position, Vector2 radius, float from,
                                       float to, int steps, Color color) {
  vh.Clear();
  if (steps <= 0) return;
  vh.vertices.reserve(static_cast<size_t>(steps) + 2);
  vh.vertices.push_back(Vertex(position, Vector2(0.5f, 0.5f), color));
  const float step = (to - from) / static_cast<float>(steps);
  // Inclusive, because n segments need n + 1 rim points; with the centre that makes the n + 2
  // vertices the fan expects.
  for (int i = 0; i <= steps; ++i) {
    const float a = from + step * static_cast<float>(i);
    const float c = std::cos(a), s = std::sin(a);
    vh.vertices.push_back(Vertex(Vector2(position.x + radius.x * c, position.y + radius.y * s),
                                 Vector2(c * 0.5f + 0.5f, s * 0.5f + 0.5f), color));
  }
  AddIndices(vh, TringleFan(steps));
}

void GameEngineUIVertexHelper::DrawCone(UiMesh& vh, Vector2 position, Vector2 radius, float width,
                                        float from, float to, int steps, Color color) {
  vh.Clear();
  if (steps <= 0) return;
  vh.vertices.reserve((static_cast<size_t>(steps) + 1) * 2);
  const float step = (to - from) / static_cast<float>(steps);
  // Inner texture coordinates shrink with the band; a zero radius keeps them at the centre.
  const float innerU = radius.x != 0.0f ? 1.0f - width / radius.x : 0.0f;
  const float innerV = radius.y != 0.0f ? 1.0f - width / radius.y : 0.0f;
  for (int i = 0; i <= steps; ++i) {
    const float a = from + step * static_cast<float>(i);
    const float c = std::cos(a), s = std::sin(a);
    // Outer vertex first, then inner, for each angle: the strip relies on this alternation.
    vh.vertices.push_back(Vertex(Vector2(position.x + radius.x * c, position.y + radius.y * s),
                                 Vector2(c * 0.5f + 0.5f, s * 0.5f + 0.5f), color));
    // With radius 100 and width 20 the inner rim lies at 80 and innerU is 0.8, so u at angle 0 is
    // 0.9.
    vh.vertices.push_back(
        Vertex(Vector2(position.x + (radius.x - width) * c, position.y + (radius.y - width) * s),
               Vector2(innerU * c * 0.5f + 0.5f, innerV * s * 0.5f + 0.5f), color));
  }
  AddIndices(vh, TringleStrip(2 * steps));
}

}  // namespace kickabout
