#pragma once
// Class marker of a singleton service whose object is NOT kept across scene changes. Declare
//     static constexpr SceneLoadShouldDestroyInstance kSceneLoadShouldDestroyInstance{};
// in the class; subclasses inherit it. No service of the game uses it today.
namespace kickabout {

struct SceneLoadShouldDestroyInstance {};

}  // namespace kickabout
