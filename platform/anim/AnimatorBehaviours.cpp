/*
 * Keeps one process-wide map from behaviour names to factory functions, which Add fills and Create
 * uses to build a fresh instance.
 */
#include "platform/anim/AnimatorBehaviours.h"

#include <map>

#include "platform/core/Log.h"

namespace platform {
namespace {
// Built on the first call, so a registration made during another source file's static
// initialisation still finds a constructed map.
std::map<std::string, AnimatorBehaviours::Factory, std::less<>>& Factories() {
  static std::map<std::string, AnimatorBehaviours::Factory, std::less<>> factories;
  return factories;
}
}  // namespace

void AnimatorBehaviours::Add(const std::string& name, Factory factory) {
  if (name.empty() || !factory) {
    Log::Error("AnimatorBehaviours: a behaviour needs a name and a factory");
    return;
  }
  auto& map = Factories();
  auto it = map.find(name);
  // Adding the identical factory again is silent; only a different one warns.
  if (it != map.end() && it->second != factory)
    Log::Warning("AnimatorBehaviours: \"" + name + "\" registered again; the later type is used");
  map[name] = factory;
}

std::unique_ptr<StateMachineBehaviour> AnimatorBehaviours::Create(std::string_view name) {
  auto& map = Factories();
  auto it = map.find(name);
  return it == map.end() ? nullptr : it->second();
}

bool AnimatorBehaviours::IsRegistered(std::string_view name) {
  return Factories().count(name) > 0;
}

}  // namespace platform
