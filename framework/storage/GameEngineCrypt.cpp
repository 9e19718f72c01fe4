/*
 * Encrypts and decrypts text with AES in ECB mode under ISO 10126 padding, and converts text to
 * and from Base64. Encryption pads the text to whole blocks before the cipher; decryption undoes
 * both steps and then passes the text through the UTF-8 helpers, so what it returns is valid
 * UTF-8. The cipher functions report failure as an empty optional, FromBase64 as an empty string.
 * No state is kept between calls.
 */
#include "framework/storage/GameEngineCrypt.h"

#include <array>
#include <cstdint>

#include "platform/formats/AesEcb.h"

namespace kickabout {

using platform::AesEcb;

std::optional<std::string> GameEngineCrypt::encrypt(std::string_view toEncrypt,
                                                    std::string_view key) {
  if (!AesEcb::IsValidKeyLength(key.size())) return std::nullopt;
  // ISO 10126: 1..16 bytes, random except the last, which is the count; a whole block when
  // the text already fills its last block.
  const std::size_t pad = AesEcb::kBlockSize - toEncrypt.size() % AesEcb::kBlockSize;
  // A 20-byte text has pad 12: 11 random bytes and then the byte 12, making 32. A 16-byte text
  // gets 16 more.
  std::string plain;
  plain.reserve(toEncrypt.size() + pad);
  plain.append(toEncrypt);
  std::array<char, AesEcb::kBlockSize> filler{};
  if (!platform::OsRandomBytes(filler.data(), pad - 1)) return std::nullopt;
  plain.append(filler.data(), pad - 1);
  plain.push_back(static_cast<char>(pad));
  return AesEcb::Encrypt(key, plain);
}

std::optional<std::string> GameEngineCrypt::decrypt(std::string_view toEncryptArray,
                                                    std::string_view key) {
  // Refusing empty input also matters for plain->back() below, which needs at least one byte.
  if (toEncryptArray.empty() || toEncryptArray.size() % AesEcb::kBlockSize != 0)
    return std::nullopt;
  std::optional<std::string> plain = AesEcb::Decrypt(key, toEncryptArray);
  if (!plain) return std::nullopt;
  const auto pad = static_cast<uint8_t>(plain->back());
  // The random filler is not checked (ISO 10126 leaves it free); only the count can be.
  if (pad < 1 || pad > AesEcb::kBlockSize) return std::nullopt;
  // The count is at most one block and the text at least one, so this cannot underflow; a block of
  // nothing but padding gives an empty string.
  plain->resize(plain->size() - pad);
  if (IsValidUtf8(*plain)) return plain;  // the usual case: no second copy
  // Bytes that are not UTF-8 come back replaced, so binary data does not survive the round trip.
  return SanitizeUtf8(*plain);
}

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    const auto c = static_cast<uint8_t>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    // C0 and C1 could only begin overlong forms and F5 upwards would pass U+10FFFF, so neither is
    // accepted as a lead byte; nor is a stray continuation byte.
    std::size_t len = 0;
    uint32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF)
      len = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
      len = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
      len = 4, cp = c & 0x07;
    else
      return false;
    if (i + len > n) return false;
    for (std::size_t k = 1; k < len; ++k) {
      const auto cc = static_cast<uint8_t>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Two-byte forms need no overlong test, as the lowest lead, C2, already gives 0x80.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

std::string SanitizeUtf8(std::string_view s) {
  static constexpr const char kReplacement[] = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    const auto c = static_cast<uint8_t>(s[i]);
    std::size_t len = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      len = 2, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4, cp = c & 0x07;
    }
    // A byte that cannot start a sequence leaves len at 0 and so fails here. The length test comes
    // first to keep the loop inside the text.
    bool ok = len > 0 && i + len <= n;
    for (std::size_t k = 1; ok && k < len; ++k) {
      const auto cc = static_cast<uint8_t>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are invalid too.
    if (ok && ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
               (cp >= 0xD800 && cp <= 0xDFFF)))
      ok = false;
    if (ok) {
      out.append(s.substr(i, len));
      i += len;
    } else {
      // E2 82 followed by "A" yields one replacement and then "A". With len 0 nothing further is
      // skipped, so each stray byte gets its own.
      out.append(kReplacement);
      ++i;
      // Skip the continuation bytes of the broken sequence so it yields one replacement.
      while (i < n && (static_cast<uint8_t>(s[i]) & 0xC0) == 0x80 && len > 0) ++i, --len;
    }
  }
  return out;
}

namespace {
// The order must match the arithmetic in FromBase64, which computes values instead of searching
// this table.
constexpr const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string GameEngineCrypt::ToBase64(std::string_view asciiText) {
  // The text is read as code points: a multi-byte UTF-8 character becomes one "?".
  std::string bytes;
  for (std::size_t i = 0; i < asciiText.size(); ++i) {
    const auto c = static_cast<uint8_t>(asciiText[i]);
    if (c < 0x80) {
      bytes.push_back(static_cast<char>(c));
    } else {
      bytes.push_back('?');
      while (i + 1 < asciiText.size() && (static_cast<uint8_t>(asciiText[i + 1]) & 0xC0) == 0x80)
        ++i;
    }
  }
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // Three bytes form 24 bits, read as four 6-bit indexes; absent bytes count as zero and their
    // places become "=". "Hi" gives 0x486900 and so "SGk=".
    uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<uint8_t>(bytes[i + 2]);
    out.push_back(kB64[(v >> 18) & 63]);
    out.push_back(kB64[(v >> 12) & 63]);
    out.push_back(i + 1 < bytes.size() ? kB64[(v >> 6) & 63] : '=');
    out.push_back(i + 2 < bytes.size() ? kB64[v & 63] : '=');
  }
  return out;
}

// White space is skipped. Malformed text returns an empty string, just as empty text does, so the
// caller cannot tell them apart by the result.
std::string GameEngineCrypt::FromBase64(std::string_view text) {
  std::string out;
  uint32_t acc = 0;
  int bits = 0;
  std::size_t count = 0;
  bool padding = false;
  for (char ch : text) {
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') continue;
    ++count;
    if (ch == '=') {
      padding = true;
      continue;
    }
    // Once "=" has been seen, only more "=" or white space may follow.
    if (padding) return {};
    int v = -1;
    if (ch >= 'A' && ch <= 'Z')
      v = ch - 'A';
    else if (ch >= 'a' && ch <= 'z')
      v = ch - 'a' + 26;
    else if (ch >= '0' && ch <= '9')
      v = ch - '0' + 52;
    else if (ch == '+')
      v = 62;
    else if (ch == '/')
      v = 63;
    if (v < 0) return {};
    // At most 12 bits are pending at a time, so older ones may shift out of the top of acc without
    // harm.
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      const auto b = static_cast<uint8_t>((acc >> bits) & 0xFF);
      out.push_back(b < 0x80 ? static_cast<char>(b) : '?');  // ASCII reading
    }
  }
  // Padding counts too: "SGk=" passes with four characters, while "SGk" is refused. Bits left over
  // at the end are dropped.
  if (count % 4 != 0) return {};
  return out;
}

}  // namespace kickabout
