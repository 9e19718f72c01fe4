#pragma once
// Shared steps of the progress tests: a StorageManager in the scene (with the game profile and
// its store set up), and one write of every kind of profile key with the matching checks.
#include <string>
#include <utility>
#include <vector>

#include "game/course/CourseDefinition.h"
#include "platform/core/Runtime.h"

namespace kickabout {
class BallSkin;
class StorageManager;
}  // namespace kickabout

namespace kickabout::test {

/// The game profile (which opens the store from its template) and a StorageManager object.
StorageManager& AddStorage(platform::Runtime& runtime);
/// The ball types of the shipped ball template, as components on one object.
std::vector<BallSkin*> ShippedBallSkins(platform::Runtime& runtime);
/// Running and final shots of all nine levels, the goal counter, the hint and swipe flags and
/// a changed count for every shipped ball type.
void WriteEveryKeyKind(platform::Runtime& runtime, StorageManager& storage,
                       const CourseDefinition& course);
void ExpectEveryKeyKind(platform::Runtime& runtime, StorageManager& storage,
                        const CourseDefinition& course);

}  // namespace kickabout::test
