/*
 * Rebuilds a straight band between two UI elements every frame. Update marks the vertices dirty,
 * and the mesh step then turns both world positions into local points, trims them to the round
 * images and hands them to the line drawer. The subclass changes only the test that decides
 * whether the line shows.
 */
#include "ui/shapes/GameEngineUILineConnection.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "ui/shapes/GameEngineUIVertexHelper.h"

namespace kickabout {

using platform::Vector2;

namespace {
// Diameter of the round image on `rt`, in canvas units: the smaller scaled side.
float RoundImageDiameter(const platform::RectTransform& rt) {
  const platform::Rect r = rt.rect();
  const platform::Vector3 s = rt.transform().localScale();
  return std::min(r.width * s.x, r.height * s.y);
}
}  // namespace

void GameEngineUILineConnection::Describe(platform::TypeBuilder<GameEngineUILineConnection>& t) {
  t.Field("from", &GameEngineUILineConnection::from)
      .Field("to", &GameEngineUILineConnection::to)
      .Field("Width", &GameEngineUILineConnection::Width);
}

void GameEngineUILineConnection::OnEnable() {
  GameEngineUIShape::OnEnable();
  // Gives the list its two entries before the first build; a hidden line later leaves the previous
  // points in it.
  positions.assign(2, Vector2());
}

void GameEngineUILineConnection::Update() { SetVerticesDirty(); }

bool GameEngineUILineConnection::EndsActive() const {
  return from && to && from->gameObject().activeInHierarchy() &&
         to->gameObject().activeInHierarchy();
}

bool GameEngineUILineConnectionForCircle::EndsActive() const {
  return from && to && from->gameObject().activeInHierarchy() && to->gameObject().activeSelf();
}

void GameEngineUILineConnection::OnPopulateMesh(platform::UiMesh& mesh) {
  InitCorners();
  // Cleared before the test below, so a line whose end goes away becomes an empty mesh instead of
  // keeping its old band.
  mesh.Clear();
  if (!EndsActive()) return;
  const Vector2 scale = ScreenScale();
  const platform::Vector3 fw = from->transform().position();
  const platform::Vector3 tw = to->transform().position();
  const Vector2 p(fw.x * scale.x + BottomLeft.x, fw.y * scale.x + BottomLeft.y);
  const Vector2 q(tw.x * scale.x + BottomLeft.x, tw.y * scale.x + BottomLeft.y);
  Vector2 start = p, end = q;
  if (from->GetComponent<platform::Image>() && to->GetComponent<platform::Image>()) {
    const float dx = q.x - p.x, dy = q.y - p.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Coinciding centres would divide by zero below.
    if (d > 0.0f) {
      // Each radius becomes a fraction of the centre distance. With centres 100 apart and
      // diameters 40 and 20, the fractions are 0.2 and 0.1, so the line runs from 20 to 90.
      const float fFrom = RoundImageDiameter(*from) * 0.5f / d;
      const float fTo = RoundImageDiameter(*to) * 0.5f / d;
      // Round images that touch or overlap leave nothing to connect (the line would turn back).
      if (fFrom + fTo >= 1.0f) return;
      start = Vector2(p.x + dx * fFrom, p.y + dy * fFrom);
      end = Vector2(q.x - dx * fTo, q.y - dy * fTo);
    }
  }
  positions.assign({start, end});
  GameEngineUIVertexHelper::DrawLine(mesh, positions, Width, color);
}

}  // namespace kickabout
