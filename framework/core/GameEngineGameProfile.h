#pragma once
// Base of the game's profile: a singleton instantiated from the template "GameProfile" that
// carries the build's debug switches (see GameEngineGameProfileSwitches). The game derives
//     class GameProfile : public GameEngineGameProfile<GameProfile> {
//       KB_COMPONENT(GameProfile, GameEngineGameProfile<GameProfile>)
//       ...
//     };
// Its creation step does nothing beyond the singleton's.
#include "framework/core/GameEngineGameProfileSwitches.h"
#include "framework/core/GameEngineSingleton.h"
#include "platform/core/TypeBuilder.h"

namespace kickabout {

struct GameEngineGameProfileNameTag {
  static constexpr const char* kPrefix = "GameEngineGameProfile";
};

template <class T>
class GameEngineGameProfile : public GameEngineSingleton<T>, public GameEngineGameProfileSwitches {
 public:
  using Super = GameEngineSingleton<T>;
  static constexpr const char* kTypeName = InstantiationName<GameEngineGameProfileNameTag, T>::value.data();
  static constexpr TemplateAttribute kTemplateAttribute{"GameProfile"};

  static void Describe(TypeBuilder<GameEngineGameProfile>& t) { DescribeSwitches(t); }

 protected:
  GameEngineGameProfile() = default;
};

}  // namespace kickabout
