#pragma once
// Keyboard keys, by position on a US layout (the same physical key whatever the user's layout),
// so bindings such as "W A S D" stay where the fingers expect them.
#include <string_view>

namespace platform {

// The one list of keys; the names are the ones used in content (actions.json).
// clang-format off
#define KB_INPUT_KEYS(X)                                                                          \
  X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R)       \
  X(S) X(T) X(U) X(V) X(W) X(X) X(Y) X(Z)                                                         \
  X(Digit0) X(Digit1) X(Digit2) X(Digit3) X(Digit4) X(Digit5) X(Digit6) X(Digit7) X(Digit8)       \
  X(Digit9)                                                                                       \
  X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12)                      \
  X(Return) X(Escape) X(Backspace) X(Tab) X(Space)                                                \
  X(LeftArrow) X(RightArrow) X(UpArrow) X(DownArrow)                                              \
  X(LeftShift) X(RightShift) X(LeftControl) X(RightControl) X(LeftAlt) X(RightAlt)                \
  X(Insert) X(Delete) X(Home) X(End) X(PageUp) X(PageDown)                                        \
  X(Minus) X(Equals) X(LeftBracket) X(RightBracket) X(Backslash) X(Semicolon) X(Quote)            \
  X(Comma) X(Period) X(Slash) X(BackQuote)                                                        \
  X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4) X(Keypad5) X(Keypad6) X(Keypad7)         \
  X(Keypad8) X(Keypad9) X(KeypadEnter) X(KeypadPlus) X(KeypadMinus) X(KeypadMultiply)             \
  X(KeypadDivide) X(KeypadPeriod)
// clang-format on

enum class Key : int {
  None = 0,
#define KB_INPUT_KEY_ENUM(name) name,
  KB_INPUT_KEYS(KB_INPUT_KEY_ENUM)
#undef KB_INPUT_KEY_ENUM
      Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

/// The content name of a key ("Space", "LeftArrow"); "None" for Key::None or out-of-range values.
std::string_view KeyName(Key key);
/// The key of a content name (case-sensitive); Key::None when the name is unknown.
Key KeyFromName(std::string_view name);

}  // namespace platform
