/*
 * Runs AES-ECB through OpenSSL's EVP interface and draws random bytes from the kernel. Encrypt and
 * Decrypt share one helper, which picks the cipher by key length and returns nothing on failure,
 * never partial output.
 */
#include "platform/formats/AesEcb.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>
#include <memory>

namespace platform {

namespace {
const EVP_CIPHER* CipherFor(std::size_t keyLength) {
  switch (keyLength) {
    case 16:
      return EVP_aes_128_ecb();
    case 24:
      return EVP_aes_192_ecb();
    case 32:
      return EVP_aes_256_ecb();
    default:
      return nullptr;
  }
}

std::optional<std::string> Transform(std::string_view key, std::string_view data, bool encrypt) {
  const EVP_CIPHER* cipher = CipherFor(key.size());
  if (!cipher || data.size() % AesEcb::kBlockSize != 0) return std::nullopt;
  // The unique_ptr frees the context on every return path below.
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                      EVP_CIPHER_CTX_free);
  if (!ctx) return std::nullopt;
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  // The IV is null because ECB uses none.
  if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, nullptr, encrypt ? 1 : 0) != 1)
    return std::nullopt;
  // Padding is the caller's (the settings file uses ISO 10126, which EVP does not offer).
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
  // One spare block, since EVP_CipherUpdate may in general write up to a block more than its
  // input; the final resize trims it.
  std::string out(data.size() + AesEcb::kBlockSize, '\0');
  int len = 0;
  int total = 0;
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  const auto* in = reinterpret_cast<const unsigned char*>(data.data());
  // EVP lengths are int; the settings documents are far below 2 GB, larger inputs are refused.
  if (data.size() > static_cast<std::size_t>(1) << 30) return std::nullopt;
  if (EVP_CipherUpdate(ctx.get(), o, &len, in, static_cast<int>(data.size())) != 1)
    return std::nullopt;
  total = len;
  // With padding off, this adds no bytes and would fail on an incomplete block, which the length
  // check above has ruled out.
  if (EVP_CipherFinal_ex(ctx.get(), o + total, &len) != 1) return std::nullopt;
  total += len;
  out.resize(static_cast<std::size_t>(total));
  return out;
}
}  // namespace

bool AesEcb::IsValidKeyLength(std::size_t keyLength) { return CipherFor(keyLength) != nullptr; }

std::optional<std::string> AesEcb::Encrypt(std::string_view key, std::string_view data) {
  return Transform(key, data, true);
}

std::optional<std::string> AesEcb::Decrypt(std::string_view key, std::string_view data) {
  // Encrypt, in contrast, passes empty input on.
  if (data.empty()) return std::nullopt;
  return Transform(key, data, false);
}

bool OsRandomBytes(void* out, std::size_t size) {
  auto* p = static_cast<unsigned char*>(out);
  while (size > 0) {
    // getrandom may deliver fewer bytes than asked, so the loop advances by n and asks for the
    // rest. A call interrupted by a signal is repeated.
    ssize_t n = ::getrandom(p, size, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace platform
