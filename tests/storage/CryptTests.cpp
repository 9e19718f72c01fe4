/*
 * Checks the storage encryption from the bottom up: the bare AES block cipher against published
 * vectors, then the padded text encryption built on it, Base64, and the masked integer. Encrypt
 * and decrypt return an optional, and the tests treat an empty one as the refusal of bad input.
 * Padding is random, so ciphertexts are judged by length, by their unpadded blocks and by
 * deciphering them again, not by fixed bytes.
 */
#include <gtest/gtest.h>

#include "framework/storage/GameEngineCrypt.h"
#include "framework/storage/GameEngineValueSecure.h"
#include "platform/formats/AesEcb.h"

namespace kickabout::test {
namespace {

// Turns each pair of digits into one byte, so "69c4" gives 0x69 and 0xC4. An odd last digit is
// dropped, and stoi throws on text that is not hex.
std::string FromHex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

TEST(CryptTest, AesBlockMatchesTheStandardVectors) {
  // FIPS-197 appendix C: one key size each.
  struct Case {
    const char* key;
    const char* cipher;
  };
  const Case cases[] = {
      {"000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
      {"000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
      {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
       "8ea2b7ca516745bfeafc49904b496089"},
  };
  const std::string plain = FromHex("00112233445566778899aabbccddeeff");
  for (const Case& c : cases) {
    std::optional<std::string> out = platform::AesEcb::Encrypt(FromHex(c.key), plain);
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, FromHex(c.cipher));
    EXPECT_EQ(platform::AesEcb::Decrypt(FromHex(c.key), *out), plain);
  }
}

TEST(CryptTest, Iso10126PaddingAndEcbBlocks) {
  const std::string key = "0123456789abcdef0123456789abcdef";
  struct Case {
    size_t textLength;
    size_t cipherLength;
  };
  // Padding is always added, 1 to 16 bytes, so the length is (n / 16 + 1) * 16. A text of 16 bytes
  // therefore grows to 32, and 100 becomes 112.
  for (const Case& c : {Case{0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32}, {100, 112}}) {
    SCOPED_TRACE(c.textLength);
    const std::string text(c.textLength, 'x');
    std::optional<std::string> a = GameEngineCrypt::encrypt(text, key);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->size(), c.cipherLength);
    EXPECT_EQ(GameEngineCrypt::decrypt(*a, key), text);
  }
  // Random padding: the same text twice differs in the last block; both decipher.
  const std::string text = std::string(16, 'A') + std::string(16, 'A') + "tail";
  std::optional<std::string> a = GameEngineCrypt::encrypt(text, key);
  std::optional<std::string> b = GameEngineCrypt::encrypt(text, key);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->substr(32), b->substr(32));
  EXPECT_EQ(a->substr(0, 16), a->substr(16, 16)) << "ECB: equal blocks give equal ciphertext";
  EXPECT_EQ(a->substr(0, 32), b->substr(0, 32));
}

TEST(CryptTest, RefusesBadInputWithNothing) {
  const std::string key = "0123456789abcdef";
  std::optional<std::string> good = GameEngineCrypt::encrypt("hello", key);
  ASSERT_TRUE(good);
  // A ciphertext whose last block deciphers to a count byte outside 1..16.
  const std::string zeroPad = *platform::AesEcb::Encrypt(key, std::string(16, '\0'));
  struct Case {
    const char* name;
    std::string data;
    std::string key;
  };
  const Case cases[] = {
      {"15 bytes", good->substr(0, 15), key},
      {"empty", "", key},
      {"key of 10 bytes", *good, "0123456789"},
      {"count byte 0", zeroPad, key},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(GameEngineCrypt::decrypt(c.data, c.key));
  }
  EXPECT_FALSE(GameEngineCrypt::encrypt("x", "short"));
  // Invalid UTF-8 comes out as replacement characters.
  std::optional<std::string> bad = GameEngineCrypt::encrypt("a\xC3(b", key);
  EXPECT_EQ(GameEngineCrypt::decrypt(*bad, key), "a\xEF\xBF\xBD(b");
}

TEST(CryptTest, Base64OfAsciiText) {
  struct Case {
    const char* text;
    const char* base64;
  };
  for (const Case& c :
       {Case{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"h\xC3\xA9!", "aD8h"}}) {
    // The last row decodes to "h?!": the two bytes of the accented letter become a single question
    // mark.
    EXPECT_EQ(GameEngineCrypt::ToBase64(c.text), c.base64);
  }
  EXPECT_EQ(GameEngineCrypt::FromBase64("Zm9vYmFy"), "foobar");
  EXPECT_EQ(GameEngineCrypt::FromBase64("not base64!"), "");
}

TEST(CryptTest, MaskedValueReadsBackAndHidesTheValue) {
  GameEngineValueSecure v;
  EXPECT_EQ(v.Value(), 0);
  bool maskChanged = false;
  const int firstMask = v.mask();
  // Covers negative values, zero and positive ones; the 1000 writes far exceed the 127 after which
  // the mask must have changed.
  for (int i = -500; i < 500; ++i) {
    v.SetValue(i * 7919);
    ASSERT_EQ(v.Value(), i * 7919);
    maskChanged |= v.mask() != firstMask;
  }
  EXPECT_TRUE(maskChanged) << "a new mask is drawn at least every 127 writes";
  EXPECT_EQ(GameEngineValueSecure(42).ToString(), "42");
}

}  // namespace
}  // namespace kickabout::test
