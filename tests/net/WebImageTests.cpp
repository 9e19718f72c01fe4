/*
 * Checks that images survive encoding to PNG and decoding, that bad or oversized data is refused,
 * and that the SHA-256 helper gives the right digest. Checker makes the source pictures in memory,
 * and their encoded bytes go back through DecodeWebImage. One PNG is written by a Python script
 * instead, so a mistake shared by encoder and decoder cannot hide. That test needs python3 on the
 * path and a writable temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/net/WebImage.h"

namespace kickabout::test {
namespace {

std::shared_ptr<platform::Texture> Checker(int w, int h) {
  std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Four bytes per pixel, row after row: in an image 5 wide, x = 2, y = 1 starts at (5 + 2) *
      // 4 = 28. Red and green wrap from index 7 on (280 becomes 24), which does not matter for the
      // very wide image, where only the size counts.
      uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(x * 40);
      p[1] = static_cast<uint8_t>(y * 40);
      p[2] = (x + y) % 2 ? 255 : 0;
      p[3] = 255;
    }
  return platform::Texture::FromPixels(w, h, px.data());
}

TEST(WebImage, PngRoundTripKeepsEveryPixelAndRowOrder) {
  auto image = Checker(5, 3);
  auto png = platform::EncodeWebImage(*image, platform::ImageEncoding::Png);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->substr(0, 8), "\x89PNG\r\n\x1a\n");
  auto back = platform::DecodeWebImage(*png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 5);
  EXPECT_EQ(back->height(), 3);
  EXPECT_EQ(back->pixels(), image->pixels());
  auto jpeg = platform::EncodeWebImage(*image, platform::ImageEncoding::Jpeg);
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->substr(0, 2), "\xff\xd8");
  // JPEG is lossy, so its pixels are not compared.
  EXPECT_TRUE(platform::DecodeWebImage(*jpeg));
}

TEST(WebImage, APngWrittenByAnotherToolDecodesTheSame) {
  // Python's zlib and struct write a 2 x 2 PNG: top row red, green; bottom row blue, white.
  const std::string path = (std::filesystem::temp_directory_path() / "kickabout-peer.png").string();
  const std::string script =
      "import zlib,struct,sys\n"
      "def chunk(t,d): return struct.pack('>I',len(d))+t+d+struct.pack('>I',zlib.crc32(t+d))\n"
      "rows=b'\\x00'+bytes([255,0,0,255,0,255,0,255])+b'\\x00'+bytes([0,0,255,255,255,255,255,255])"
      "\n"
      "png=b'\\x89PNG\\r\\n\\x1a\\n'+chunk(b'IHDR',struct.pack('>IIBBBBB',2,2,8,6,0,0,0))"
      "+chunk(b'IDAT',zlib.compress(rows))+chunk(b'IEND',b'')\n"
      "open(sys.argv[1],'wb').write(png)\n";
  const std::string scriptPath = path + ".py";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before python3 runs.
  std::ofstream(scriptPath) << script;
  ASSERT_EQ(std::system(("python3 " + scriptPath + " " + path).c_str()), 0);
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto image = platform::DecodeWebImage(bytes);
  ASSERT_TRUE(image);
  // Textures keep the bottom row first.
  const std::vector<uint8_t> expected = {0,   0, 255, 255, 255, 255, 255, 255,
                                         255, 0, 0,   255, 0,   255, 0,   255};
  EXPECT_EQ(image->pixels(), expected);
  std::filesystem::remove(path);
  std::filesystem::remove(scriptPath);
}

TEST(WebImage, NonImagesAndHugeImagesAreRefused) {
  std::string why;
  EXPECT_FALSE(platform::DecodeWebImage("", &why));
  EXPECT_FALSE(platform::DecodeWebImage("<html>not found</html>", &why));
  EXPECT_EQ(why, "not an image");
  // One pixel over the limit but a single row high, so the side length is tested with little
  // memory. The encoder accepts it; only decoding refuses.
  auto wide = platform::EncodeWebImage(*Checker(platform::kMaxWebImageSide + 1, 1),
                                       platform::ImageEncoding::Png);
  ASSERT_TRUE(wide);
  EXPECT_FALSE(platform::DecodeWebImage(*wide, &why));
  EXPECT_NE(why.find("refused"), std::string::npos) << why;
  auto png = platform::EncodeWebImage(*Checker(4, 4), platform::ImageEncoding::Png);
  // The first half still starts with a valid signature, so the failure has to come from the
  // missing data.
  EXPECT_FALSE(platform::DecodeWebImage(png->substr(0, png->size() / 2), &why)) << "cut short";
}

TEST(WebImage, Sha256MatchesTheKnownDigest) {
  EXPECT_EQ(platform::Sha256Hex("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace kickabout::test
