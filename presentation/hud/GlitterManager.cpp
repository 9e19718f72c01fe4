/*
 * Fills a pool of hidden confetti pieces in Start, then launches them from Update for as long as
 * isEmitting is set. A piece returns to the pool by deactivating its own object, so the active
 * flag is what tells a free piece from a busy one. Clearing isEmitting lets the pieces in the air
 * finish their fall, while Reset hides them at once.
 */
#include "presentation/hud/GlitterManager.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeBuilder.h"
#include "presentation/hud/Glitter.h"

namespace kickabout {

namespace {
constexpr float kHalfWidth = 50.0f;    // pieces start within +-50 of the emitter's x
constexpr float kHalfHeight = 35.0f;   // and +-35 of its y
constexpr float kDeactivationY = -25.0f;  // screen pixels: just below the bottom edge
}  // namespace

void GlitterManager::Describe(platform::TypeBuilder<GlitterManager>& t) {
  t.Field("glitterTemplate", &GlitterManager::glitterTemplate).Field("glitterChance", &GlitterManager::glitterChance);
}

void GlitterManager::Start() {
  isEmitting = false;
  if (!glitterTemplate) {
    platform::Log::Warning("GlitterManager: no glitter template; the burst stays empty");
    return;
  }
  // Hidden so that the template itself does not hang on the screen as a stray piece.
  glitterTemplate->SetActive(false);
  pool.clear();
  for (int i = 0; i < MAX_CNT_GLITTER; ++i) {
    platform::GameObject* piece = platform::Runtime::Current().Instantiate(*glitterTemplate, &transform());
    if (!piece) continue;
    piece->SetActive(false);
    pool.emplace_back(piece->GetComponent<Glitter>());
  }
}

void GlitterManager::Update() {
  if (!isEmitting) return;
  for (int i = 0; i < ATTEMPTS_PER_FRAME; ++i)
    if (platform::Random::Range(0, 100) < glitterChance) TryActivateNext();
}

void GlitterManager::TryActivateNext() {
  if (pool.empty()) return;
  // The cursor moves before the piece is tested, so a busy piece uses up the attempt. In a full
  // pool index 39 wraps to 0.
  lastActivatedIndex = (lastActivatedIndex + 1) % static_cast<int>(pool.size());
  Glitter* g = pool[static_cast<size_t>(lastActivatedIndex)].get();
  if (!g || g->gameObject().activeSelf()) return;
  g->gameObject().SetActive(true);
  g->transform().SetParent(&transform(), false);
  g->transform().SetAsFirstSibling();  // drawn behind the pieces already in the air
  g->Activate(-kHalfWidth, kHalfWidth, platform::Random::Range(-kHalfHeight, kHalfHeight), kDeactivationY);
}

void GlitterManager::Reset() {
  isEmitting = false;
  DeactivateAllGlitter();
}

void GlitterManager::DeactivateAllGlitter() {
  for (auto& g : pool)
    if (g) g->gameObject().SetActive(false);
}

}  // namespace kickabout
