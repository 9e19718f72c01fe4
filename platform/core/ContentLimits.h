#pragma once
// Limits on everything read from content and stored files. Content and saved files come from
// outside the program (a modder, a corrupted disk, a hostile tester), so every reader checks
// the size of the file, the nesting of the document and the numbers in it against these before
// it builds anything. docs/limits.md lists each limit and what happens beyond it; keep the two
// in step.
#include <cstddef>

namespace platform::limits {

/// Half the edge of the world cube, in metres: positions, collider sizes and centres must lie
/// within +-kWorldExtent on every axis. Bullet's broadphase and solver lose precision (and with
/// infinite or enormous boxes corrupt their trees) long before float overflows; levels are a few
/// hundred metres wide.
inline constexpr float kWorldExtent = 1.0e5f;
/// Largest factor a content scale may hold on one axis (UI canvases use pixel scales of about
/// 1/100 to 100).
inline constexpr float kMaxScale = 1.0e4f;

/// Largest content file (scene, template, course record, ...) a loader reads, in bytes.
inline constexpr std::size_t kMaxContentFileBytes = 16u << 20;
/// Largest stored file of our own (preferences.json), in bytes.
inline constexpr std::size_t kMaxStoredFileBytes = 4u << 20;
/// Deepest nesting of arrays and objects in one JSON document.
inline constexpr int kMaxJsonDepth = 128;

/// Deepest chain of objects (children inside children, templates included) one load builds.
inline constexpr int kMaxObjectDepth = 64;
/// Templates used inside templates, at most this deep.
inline constexpr int kMaxTemplateDepth = 8;
/// Most objects one scene load, template instantiation or clone builds.
inline constexpr int kMaxObjectsPerLoad = 50000;
/// Errors one load logs (templates used inside it included); the rest are counted in one line.
inline constexpr int kMaxReportedErrorsPerLoad = 200;

}  // namespace platform::limits
