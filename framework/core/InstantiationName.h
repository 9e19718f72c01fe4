#pragma once
// Content type names for instantiations of component class templates: "Prefix<Arg>", built at
// compile time from the argument's kTypeName, so GameEngineSingleton<GameEngineAudio> and
// GameEngineSingleton<GameEngineAds> are recorded as distinct types. Used as
//     static constexpr const char* kTypeName = InstantiationName<Tag, T>::value.data();
// where Tag has a kPrefix. It is evaluated only when used, so T may still be incomplete where
// the template that declares it is instantiated (the usual base-of-T case).
#include <array>
#include <cstddef>
#include <string_view>

namespace kickabout {

template <class Tag, class Arg>
struct InstantiationName {
  static constexpr std::string_view prefix = Tag::kPrefix;
  static constexpr std::string_view arg = Arg::kTypeName;
  static constexpr std::array<char, prefix.size() + arg.size() + 3> value = [] {
    std::array<char, prefix.size() + arg.size() + 3> out{};
    std::size_t i = 0;
    for (char c : prefix) out[i++] = c;
    out[i++] = '<';
    for (char c : arg) out[i++] = c;
    out[i++] = '>';
    out[i] = '\0';
    return out;
  }();
};

}  // namespace kickabout
