#pragma once
// Throttled groups of downloads. A task holds waiting downloads (first in, first out) and runs
// at most `maxSimultanousDownloads` of them at once:
//
//     auto& manager = *GameEngineDownloadMangager::Instance();
//     auto task = manager.NewDownloadTask();
//     for (const auto& url : urls)
//       task->downloads.push_back(std::make_shared<GameEngineDownloadImageTask>(url, onImage));
//     manager.ProcessTask(task);   // starts up to the limit; each finished download starts the
//     next
//
// The downloads given here (GameEngineDownloadDataTask, GameEngineDownloadImageTask) report
// DownloadDone and call ProcessTask again themselves; a download of another kind must do the
// same. StopDownloads lets running downloads finish and starts no more. A singleton service;
// main thread only.
#include <deque>
#include <memory>
#include <string>

#include "framework/core/GameEngineSingleton.h"
#include "services/download/GameEngineDownload.h"

namespace kickabout {

class GameEngineDownloadMangagerTask;

/// One download of a task.
class IGameEngineDownloadTask {
 public:
  virtual ~IGameEngineDownloadTask() = default;
  /// Starts the download; when it ends it calls task->DownloadDone(*this).
  virtual void Download(const std::shared_ptr<GameEngineDownloadMangagerTask>& task) = 0;
};

class GameEngineDownloadMangagerTask {
 public:
  /// Limit of downloads running at once.
  int maxSimultanousDownloads = 8;
  /// Downloads started and not yet reported done.
  int downloadsActive = 0;
  /// Waiting downloads, first in first out.
  std::deque<std::shared_ptr<IGameEngineDownloadTask>> downloads;
  /// No further downloads are started.
  bool IsAborted = false;

  /// A started download has ended (never counts below zero).
  void DownloadDone(IGameEngineDownloadTask& download);
};

class GameEngineDownloadMangager : public GameEngineSingleton<GameEngineDownloadMangager> {
  KB_COMPONENT(GameEngineDownloadMangager, GameEngineSingleton<GameEngineDownloadMangager>)

 public:
  /// A new task: limit 8, nothing waiting, not aborted.
  std::shared_ptr<GameEngineDownloadMangagerTask> NewDownloadTask();
  /// Starts waiting downloads until none waits or the limit is reached. Nothing for a missing
  /// or aborted task.
  void ProcessTask(const std::shared_ptr<GameEngineDownloadMangagerTask>& task);
  /// Marks the task aborted: running downloads go on, no new ones start.
  void StopDownloads(const std::shared_ptr<GameEngineDownloadMangagerTask>& task);
};

/// A task download of bytes and text through GameEngineDownload::Download.
class GameEngineDownloadDataTask final
    : public IGameEngineDownloadTask,
      public std::enable_shared_from_this<GameEngineDownloadDataTask> {
 public:
  GameEngineDownloadDataTask(std::string url, GameEngineDownload::DataHandler onDownloaded)
      : url_(std::move(url)), onDownloaded_(std::move(onDownloaded)) {}
  void Download(const std::shared_ptr<GameEngineDownloadMangagerTask>& task) override;

 private:
  std::string url_;
  GameEngineDownload::DataHandler onDownloaded_;
};

/// A task download of an image through GameEngineDownload::DownloadImage.
class GameEngineDownloadImageTask final
    : public IGameEngineDownloadTask,
      public std::enable_shared_from_this<GameEngineDownloadImageTask> {
 public:
  GameEngineDownloadImageTask(std::string url, GameEngineDownload::ImageHandler onDownloaded,
                              bool noCache = false, std::string cacheName = "")
      : url_(std::move(url)), noCache_(noCache), cacheName_(std::move(cacheName)) {
    if (onDownloaded)
      onDownloaded_ = [onDownloaded = std::move(onDownloaded)](std::shared_ptr<Texture> image,
                                                               const std::string&) {
        onDownloaded(std::move(image));
      };
  }
  /// A download whose handler also hears why it failed.
  static std::shared_ptr<GameEngineDownloadImageTask> WithError(
      std::string url, GameEngineDownload::ImageResultHandler onDownloaded, bool noCache = false,
      std::string cacheName = "") {
    auto task = std::make_shared<GameEngineDownloadImageTask>(std::move(url), nullptr, noCache,
                                                              std::move(cacheName));
    task->onDownloaded_ = std::move(onDownloaded);
    return task;
  }
  void Download(const std::shared_ptr<GameEngineDownloadMangagerTask>& task) override;

 private:
  std::string url_;
  GameEngineDownload::ImageResultHandler onDownloaded_;
  bool noCache_;
  std::string cacheName_;
};

}  // namespace kickabout
