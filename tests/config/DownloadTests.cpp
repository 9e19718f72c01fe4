/*
 * Checks the download queue and the image, byte and text downloads against a loopback server. The
 * server's handlers run on its own threads and share a mutex-guarded count of requests in flight,
 * while the client's callbacks arrive as the test pumps frames. The queue is tested twice, with
 * real requests and with tasks that merely count their starts. The cache test compares server hits
 * before and after each fetch to tell a cached answer from a new request.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "net/LoopbackServer.h"
#include "net/NetTestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/net/WebImage.h"
#include "services/download/GameEngineDownload.h"
#include "services/download/GameEngineDownloadMangager.h"

namespace kickabout::test {
namespace {

// Each of the four channels of every pixel gets `shade`. The result of the encoder is dereferenced
// unchecked, so the size must be one it can encode.
std::string PngOf(int w, int h, uint8_t shade) {
  std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4, shade);
  auto image = platform::Texture::FromPixels(w, h, px.data());
  return *platform::EncodeWebImage(*image, platform::ImageEncoding::Png);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DownloadTest : public ::testing::Test {
 protected:
  DownloadTest() : dataDir_(MakeConfigTestDir()) {
    auto& s = server_.server();
    s.Get(R"(/img/(.*))", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(PngOf(3, 2, 200), "image/png");
    });
    // The body starts with the three-byte UTF-8 byte order mark, which the text result must drop
    // and the raw bytes must keep.
    s.Get("/text", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("\xEF\xBB\xBFhello", "text/plain");
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // Holds each request until `limit_` of them are in flight together (or a while has passed),
    // so the largest number seen at once is the client's limit, not an accident of timing.
    s.Get(R"(/slow/(\d+))", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(mutex_);
      ++active_;
      maxActive_ = std::max(maxActive_, active_);
      cv_.notify_all();
      // Waiting releases the mutex so that other handlers can enter and raise the count. When
      // fewer requests than the limit remain, the two-second timeout lets them finish.
      cv_.wait_for(lock, std::chrono::seconds(2),
                   [this] { return active_ >= limit_ || server_.stopping(); });
      // Sleeping with the mutex held would keep other requests from being counted and hide an
      // overrun of the limit.
      lock.unlock();
      server_.Sleep(50);
      lock.lock();
      --active_;
      res.set_content("done", "text/plain");
    });
    EXPECT_TRUE(server_.Start());
    world_ = std::make_unique<ConfigWorld>(dataDir_);
    // No configuration address, so the server sees only the requests of the tests.
    world_->StartServices("");
  }
  ~DownloadTest() override {
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  platform::Runtime& runtime() { return world_->runtime(); }

  LoopbackServer server_;
  std::string dataDir_;
  std::unique_ptr<ConfigWorld> world_;
  std::mutex mutex_;
  std::condition_variable cv_;
  int active_ = 0, maxActive_ = 0, limit_ = 3;
};

TEST_F(DownloadTest, TheQueueNeverRunsMoreThanItsLimit) {
  GameEngineDownloadMangager& manager = *GameEngineDownloadMangager::Instance();
  auto task = manager.NewDownloadTask();
  EXPECT_EQ(task->maxSimultanousDownloads, 8);
  // Lowers the default of 8 to the number the /slow handler waits for; the two must agree or the
  // handler would run into its timeout.
  task->maxSimultanousDownloads = limit_;
  int finished = 0;
  for (int i = 0; i < 10; ++i)
    task->downloads.push_back(std::make_shared<GameEngineDownloadDataTask>(
        server_.Url("/slow/" + std::to_string(i)),
        [&](const std::string* bytes, const std::string*) {
          EXPECT_TRUE(bytes && *bytes == "done");
          ++finished;
        }));
  manager.ProcessTask(task);
  // ProcessTask starts the downloads before it returns, so three are active before any frame has
  // run.
  EXPECT_EQ(task->downloadsActive, limit_);
  int mostActive = 0;
  ASSERT_TRUE(PumpUntil(runtime(), [&] {
    // Samples the client's own count on each pass, to go with the count the server takes.
    mostActive = std::max(mostActive, task->downloadsActive);
    return finished == 10;
  }));
  EXPECT_EQ(mostActive, limit_);
  EXPECT_EQ(maxActive_, limit_) << "the server saw exactly the limit at once";
  EXPECT_EQ(task->downloadsActive, 0);
  EXPECT_TRUE(task->downloads.empty());
}

TEST_F(DownloadTest, ProcessTaskStartsUpToTheLimitAndNothingOnceStopped) {
  // Download only counts and never reports an end, so a started task keeps its slot until the test
  // calls DownloadDone for it.
  struct Counting : IGameEngineDownloadTask {
    explicit Counting(int& n) : started(n) {}
    void Download(const std::shared_ptr<GameEngineDownloadMangagerTask>&) override { ++started; }
    int& started;
  };
  GameEngineDownloadMangager& manager = *GameEngineDownloadMangager::Instance();
  auto task = manager.NewDownloadTask();
  int started = 0;
  std::vector<std::shared_ptr<Counting>> all;
  for (int i = 0; i < 10; ++i) {
    all.push_back(std::make_shared<Counting>(started));
    task->downloads.push_back(all.back());
  }
  manager.ProcessTask(task);
  EXPECT_EQ(started, 8);
  manager.ProcessTask(task);
  EXPECT_EQ(started, 8) << "full: nothing more";
  // Frees one of the eight slots, so the next ProcessTask starts exactly one more, the ninth.
  task->DownloadDone(*all[0]);
  manager.ProcessTask(task);
  EXPECT_EQ(started, 9);
  task->DownloadDone(*all[1]);
  manager.StopDownloads(task);
  // The second finished task has left a slot free and one task is still queued, so only the stop
  // can keep the count at 9.
  manager.ProcessTask(task);
  EXPECT_EQ(started, 9);
  EXPECT_EQ(task->downloads.size(), 1u);
  manager.ProcessTask(nullptr);  // harmless
}

TEST_F(DownloadTest, CachedImagesAreServedWithoutARequestAndBadCacheFilesAreFetchedAgain) {
  GameEngineDownload& download = *GameEngineDownload::Instance();
  std::shared_ptr<platform::Texture> got;
  int calls = 0;
  // Waits for the callback count to rise instead of for an image, so a failed download ends the
  // wait as well and leaves `got` empty.
  auto fetch = [&](const std::string& url, const std::string& cacheName = "") {
    got.reset();
    const int before = calls;
    download.DownloadImage(
        url,
        [&](std::shared_ptr<platform::Texture> image) {
          got = std::move(image);
          ++calls;
        },
        false, cacheName);
    EXPECT_TRUE(PumpUntil(runtime(), [&] { return calls > before; }));
  };
  const std::string url = server_.Url("/img/photo.png?size=small");
  fetch(url);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->width(), 3);
  // Hits are counted by path, without the query that the address carries.
  EXPECT_EQ(server_.Hits("/img/photo.png"), 1);
  const std::string cachePath = GameEngineDownload::CachePath(url);
  const std::string name = std::filesystem::path(cachePath).filename().string();
  // 64 characters of hash and the four of the extension, such as ".png".
  EXPECT_EQ(name.size(), 64u + 4u);
  EXPECT_EQ(name.find("photo"), std::string::npos) << "named by a hash, never by the address";
  EXPECT_EQ(
      std::filesystem::path(cachePath).parent_path(),
      std::filesystem::path(platform::Paths::persistentDataPath()) / "GameEngineDownloadCache");
  // A PNG file begins with one non-text byte followed by the letters PNG, hence the offset of 1.
  EXPECT_EQ(ReadAll(cachePath).substr(1, 3), "PNG");

  fetch(url);
  ASSERT_TRUE(got);
  EXPECT_EQ(server_.Hits("/img/photo.png"), 1) << "answered from the cache";
  EXPECT_EQ(download.cacheServed, 1);

  // A cache file spoiled on disk is ignored, fetched again and replaced.
  std::ofstream(cachePath, std::ios::binary | std::ios::trunc) << "not an image";
  platform::LogCapture log;
  fetch(url);
  ASSERT_TRUE(got);
  EXPECT_EQ(server_.Hits("/img/photo.png"), 2);
  EXPECT_TRUE(log.Contains("GameEngineDownload: ignoring cache file"));
  // The file on disk decodes again, so the new download has replaced the spoiled one.
  EXPECT_TRUE(platform::DecodeWebImage(ReadAll(cachePath)));

  // Files under names of the address's own text are never read.
  const std::string other = server_.Url("/img/other.png");
  const auto folder = std::filesystem::path(cachePath).parent_path();
  // The planted images are 9 pixels wide and the served one is 3, so the width tells which was
  // used.
  for (const char* bad : {"other.png", "other.png.png", "..png"})
    std::ofstream(folder / bad, std::ios::binary) << PngOf(9, 9, 10);
  fetch(other);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->width(), 3) << "the served image, not a planted file";
  EXPECT_EQ(server_.Hits("/img/other.png"), 1);

  // ".jpg" in the address: cached as JPEG; another cache name is another file.
  const std::string jpg = server_.Url("/img/photo.jpg");
  fetch(jpg, "banner");
  ASSERT_TRUE(got);
  // JPEG data begins with the bytes FF D8, although the server sent a PNG: the cache file is
  // encoded anew to suit the address.
  EXPECT_EQ(ReadAll(GameEngineDownload::CachePath(jpg, "banner")).substr(0, 2), "\xff\xd8");
  fetch(jpg, "icon");
  // "icon" has no cache file yet, so the same address is requested a second time; "banner" is then
  // answered from its own file and the count stays at 2.
  EXPECT_EQ(server_.Hits("/img/photo.jpg"), 2);
  fetch(jpg, "banner");
  EXPECT_EQ(server_.Hits("/img/photo.jpg"), 2);
  EXPECT_EQ(download.cached, 5)
      << "photo.png twice (the second after the spoiled file), other, two jpg";
}

TEST_F(DownloadTest, BytesAndTextArriveOrNothingOnFailure) {
  GameEngineDownload& download = *GameEngineDownload::Instance();
  struct Got {
    bool called = false;
    bool null = true;
    std::string bytes, text;
  };
  // The callback writes into a local of this lambda, so the wait for `called` has to come before
  // the return.
  auto fetch = [&](const std::string& url) {
    Got g;
    download.Download(url, [&](const std::string* bytes, const std::string* text) {
      g.called = true;
      g.null = !bytes || !text;
      if (bytes) g.bytes = *bytes;
      if (text) g.text = *text;
    });
    EXPECT_TRUE(PumpUntil(runtime(), [&] { return g.called; }));
    return g;
  };
  Got ok = fetch(server_.Url("/text"));
  EXPECT_FALSE(ok.null);
  EXPECT_EQ(ok.bytes, "\xEF\xBB\xBFhello");
  EXPECT_EQ(ok.text, "hello");
  Got missing = fetch(server_.Url("/missing"));
  EXPECT_TRUE(missing.null);
  Got empty = fetch("");
  EXPECT_TRUE(empty.null);
  // /text and /missing are the two requests; the empty address still gets its callback, with null
  // results, but counts neither as requested nor as failed.
  EXPECT_EQ(download.requested, 2) << "an empty address is no request";
  EXPECT_EQ(download.downloadsCompleted, 1);
  EXPECT_EQ(download.downloadFailed, 1);
}

}  // namespace
}  // namespace kickabout::test
