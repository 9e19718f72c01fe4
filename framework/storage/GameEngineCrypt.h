#pragma once
// Whole-text encipherment with a password, for the settings file. AES with the password's UTF-8
// bytes as the key (no derivation: 16, 24 or 32 bytes pick AES-128, -192 or -256), ECB mode,
// ISO 10126 padding (1 to 16 bytes, random but for the last, which holds the count). The file
// is the ciphertext alone: no header, length or initialisation vector. Files written by one
// build must stay readable by the next, so none of this may change.
//
// The operations are static and thread-safe; the singleton exists for content that names it.
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/GameEngineSingleton.h"

namespace kickabout {

class GameEngineCrypt : public GameEngineSingleton<GameEngineCrypt> {
  KB_COMPONENT(GameEngineCrypt, GameEngineSingleton<GameEngineCrypt>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{};

  /// The ciphertext of the UTF-8 text; nothing for a key of a length AES does not take.
  static std::optional<std::string> encrypt(std::string_view toEncrypt, std::string_view key);
  /// The deciphered text (invalid UTF-8 sequences become U+FFFD); nothing when the length is
  /// not a non-zero multiple of 16, the key length is wrong, or the padding count byte is
  /// outside 1..16 (the usual sign of a wrong password).
  static std::optional<std::string> decrypt(std::string_view toEncryptArray, std::string_view key);

  /// The text's 7-bit ASCII bytes (other characters become "?") in standard Base64.
  static std::string ToBase64(std::string_view asciiText);
  /// Decodes standard Base64 and reads the bytes as ASCII; "" when the text is not Base64.
  static std::string FromBase64(std::string_view base64Text);
};

/// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);
/// Replaces every invalid UTF-8 sequence of `text` with U+FFFD.
std::string SanitizeUtf8(std::string_view text);

}  // namespace kickabout
