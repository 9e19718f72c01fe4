/*
 * Asks TypeOf for the type of the camera, the light, the renderer base and its drawable kinds, and
 * drops the results: the calls are made for their side effect of recording the types.
 */
#include "platform/render/RenderTypes.h"

#include "platform/core/TypeInfo.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"

namespace platform {

void RegisterRenderTypes() {
  TypeOf<Camera>();
  TypeOf<Light>();
  TypeOf<Renderer>();
  TypeOf<MeshRenderer>();
  TypeOf<SpriteRenderer>();
  TypeOf<LineRenderer>();
  TypeOf<TrailRenderer>();
  TypeOf<ParticleSystem>();
  TypeOf<TextMesh>();
}

}  // namespace platform
