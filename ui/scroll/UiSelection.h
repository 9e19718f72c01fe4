#pragma once
// The two input questions the scroll views ask: which UI object has the focus, and whether a
// mapped button went down this frame for any player. They go through the input service
// (GameEngineInput) when it runs, else straight to the UI event system and the input-mapping
// layer (tools and tests without the service). Neither creates the service. Main thread only.
#include <string>

namespace platform {
class GameObject;
}

namespace kickabout::uiselection {

/// The event system's current selection, or nullptr (no event system, nothing selected).
platform::GameObject* SelectedObject();
/// True when the action went down this frame for any player; false without a mapping, for an
/// empty name, or for an action the map file does not define.
bool ActionDownAnyPlayer(const std::string& action);
/// True when `node` is `root` or lies below it.
bool IsInside(const platform::GameObject* node, const platform::GameObject* root);

}  // namespace kickabout::uiselection
