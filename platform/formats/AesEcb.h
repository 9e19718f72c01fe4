#pragma once
// AES (128-bit block) in ECB mode over whole 16-byte blocks, without padding: callers pad and
// unpad themselves. The key's length picks AES-128, -192 or -256 (16, 24 or 32 bytes).
// Thread-safe: every call sets up its own cipher context.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class AesEcb {
 public:
  static constexpr std::size_t kBlockSize = 16;

  /// Whether `keyLength` bytes is a key size AES accepts.
  static bool IsValidKeyLength(std::size_t keyLength);
  /// Enciphers `data` (a multiple of 16 bytes). Nothing for a bad key length or data length.
  static std::optional<std::string> Encrypt(std::string_view key, std::string_view data);
  /// Deciphers `data` (a non-zero multiple of 16 bytes). Nothing for a bad key or data length.
  static std::optional<std::string> Decrypt(std::string_view key, std::string_view data);
};

/// Fills `out` with `size` bytes from the operating system's generator (getrandom). False
/// only when the kernel cannot give them.
[[nodiscard]] bool OsRandomBytes(void* out, std::size_t size);

}  // namespace platform
