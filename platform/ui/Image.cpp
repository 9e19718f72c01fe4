/*
 * Builds the mesh for a coloured or textured rectangle, whole or partly filled, and reports the
 * texture's pixel size to layout. The sprite name is resolved late: SetSprite just stores it, and
 * texture() loads when it differs from loadedSprite_. OnPopulateMesh records the fields it built
 * from, and MeshInputsChanged compares them with the current ones, so direct writes to the public
 * fields are noticed. Without KICKABOUT_UI_HAS_RENDER no sprite is loaded and the preferred size
 * is 0.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEnumNames.h"

#if defined(KICKABOUT_UI_HAS_RENDER)
#include "platform/render/Texture.h"
#endif

namespace platform {

void Image::Describe(TypeBuilder<Image>& t) {
  t.Field("sprite", &Image::sprite_)
      .Field("imageType", &Image::type)  // "type" names the component in content
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillOrigin", &Image::fillOrigin);
}

void Image::SetSprite(const std::string& name) {
  sprite_ = name;
  SetVerticesDirty();
  SetLayoutDirty();
}

void Image::SetTexture(std::shared_ptr<Texture> texture) {
  texture_ = std::move(texture);
  // Clearing both names makes them equal, so texture() returns this texture instead of replacing
  // it with a load.
  sprite_.clear();
  loadedSprite_.clear();
  SetVerticesDirty();
  SetLayoutDirty();
}

const std::shared_ptr<Texture>& Image::texture() const {
  if (sprite_ != loadedSprite_) {
    // Recorded before loading, so a name that fails to load is not tried again on every call.
    loadedSprite_ = sprite_;
#if defined(KICKABOUT_UI_HAS_RENDER)
    texture_ = sprite_.empty() ? nullptr : Texture::Load(sprite_);
#else
    texture_ = nullptr;
#endif
  }
  return texture_;
}

float Image::preferredWidth() const {
#if defined(KICKABOUT_UI_HAS_RENDER)
  if (const auto& t = texture()) return static_cast<float>(t->width());
#endif
  return 0;
}

float Image::preferredHeight() const {
#if defined(KICKABOUT_UI_HAS_RENDER)
  if (const auto& t = texture()) return static_cast<float>(t->height());
#endif
  return 0;
}

bool Image::MeshInputsChanged() {
  // The sprite comparison catches a name stored without SetSprite, as a field described to the
  // TypeBuilder can be. builtAmount_ and builtOrigin_ start at -1, so a new image with default
  // fields counts as changed.
  bool changed = builtType_ != type || builtMethod_ != fillMethod || builtAmount_ != fillAmount ||
                 builtClockwise_ != fillClockwise || builtAspect_ != preserveAspect ||
                 builtOrigin_ != fillOrigin || sprite_ != loadedSprite_;
  return changed;
}

namespace {
// Point where a ray from the rectangle's centre at `angle` (radians) leaves it.
Vector2 EdgePoint(const Rect& r, float angle) {
  Vector2 c = r.center();
  float dx = std::cos(angle), dy = std::sin(angle);
  float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // Distance along the ray to the left or right side; ty is the same for top and bottom, and the
  // nearer one is where the ray leaves. A ray parallel to a side gets a huge distance instead of a
  // division by zero.
  float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
  float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
  float t = std::min(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}
}  // namespace

void Image::OnPopulateMesh(UiMesh& mesh) {
  builtType_ = type;
  builtMethod_ = fillMethod;
  builtAmount_ = fillAmount;
  builtClockwise_ = fillClockwise;
  builtAspect_ = preserveAspect;
  builtOrigin_ = fillOrigin;
  Rect r = rectTransform().rect();
  // Fetched even when the aspect is not kept, because this call also brings loadedSprite_ up to
  // date for MeshInputsChanged.
  const auto& tex = texture();
  if (preserveAspect && tex && tex->height() > 0 && r.height > 0 && r.width > 0) {
#if defined(KICKABOUT_UI_HAS_RENDER)
    float texRatio = static_cast<float>(tex->width()) / static_cast<float>(tex->height());
    float rectRatio = r.width / r.height;
    Vector2 pivot = rectTransform().pivot();
    // The rectangle is too wide, so its width shrinks: 200 by 100 with a square texture becomes
    // 100 wide, and pivot 0.5 moves it right by 50. The other branch does the same with height.
    if (rectRatio > texRatio) {
      float w = r.height * texRatio;
      r.x += (r.width - w) * pivot.x;
      r.width = w;
    } else {
      float h = r.width / texRatio;
      r.y += (r.height - h) * pivot.y;
      r.height = h;
    }
#endif
  }
  float amount = Mathf::Clamp01(fillAmount);
  if (type != ImageType::Filled || amount >= 1.0f) {
    mesh.AddRect(r.min(), r.max(), {0, 0}, {1, 1}, color);
    return;
  }
  if (amount <= 0) return;
  // Maps a point to its place in the full drawn area, so a partial fill crops the texture rather
  // than squeezing it.
  auto uvOf = [&](Vector2 p) {
    return Vector2{r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0};
  };
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    Vector2 min = r.min(), max = r.max();
    if (fillMethod == FillMethod::Horizontal) {
      if (fillOrigin == 1)
        min.x = max.x - r.width * amount;
      else
        max.x = min.x + r.width * amount;
    } else {
      if (fillOrigin == 1)
        min.y = max.y - r.height * amount;
      else
        max.y = min.y + r.height * amount;
    }
    mesh.AddRect(min, max, uvOf(min), uvOf(max), color);
    return;
  }
  // Radial: a fan from the centre through the edge points, corners included.
  static const float kStart[4] = {-Mathf::PI * 0.5f, 0.0f, Mathf::PI * 0.5f, Mathf::PI};
  float a0 = kStart[std::clamp(fillOrigin, 0, 3)];
  // A negative sweep runs clockwise: origin 0 starts at -90 degrees, and a quarter fill ends at
  // -180, the left side.
  float sweep = 2 * Mathf::PI * amount * (fillClockwise ? -1.0f : 1.0f);
  std::vector<float> angles{a0};
  // Corners inside the sweep must become vertices, or the triangles would cut straight across
  // them.
  float cornerAngles[4] = {std::atan2(r.height, r.width), std::atan2(r.height, -r.width),
                           std::atan2(-r.height, -r.width), std::atan2(-r.height, r.width)};
  std::vector<float> between;
  for (float c : cornerAngles) {
    // The sweep can leave the range of atan2, so each corner is also tried whole turns away.
    // Dividing by the signed sweep gives a fraction from 0 to 1 in either direction: on a square,
    // the corner at -135 degrees lies at 0.5 of that quarter fill.
    for (int k = -2; k <= 2; ++k) {
      float a = c + k * 2 * Mathf::PI;
      float rel = (a - a0) / sweep;
      // The two ends are left out here because they are added separately.
      if (rel > 0 && rel < 1) between.push_back(rel);
    }
  }
  std::sort(between.begin(), between.end());
  for (float rel : between) angles.push_back(a0 + sweep * rel);
  angles.push_back(a0 + sweep);
  Vector2 c = r.center();
  uint32_t center = mesh.AddVertex(c, uvOf(c), color);
  uint32_t prev = 0;
  for (size_t i = 0; i < angles.size(); ++i) {
    Vector2 p = EdgePoint(r, angles[i]);
    uint32_t idx = mesh.AddVertex(p, uvOf(p), color);
    if (i > 0) mesh.AddTriangle(center, prev, idx);
    prev = idx;
  }
}

}  // namespace platform
