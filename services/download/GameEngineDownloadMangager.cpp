/*
 * Runs queued downloads in groups, with a cap on how many of a group run at once. ProcessTask
 * takes a waiting download, counts it active and starts it; the download passes its result to its
 * own handler and then calls Finished, which lowers the count and calls ProcessTask again. The
 * queue thus drains without per-frame work. Queue, count and abort flag all live in the shared
 * task object.
 */
#include "services/download/GameEngineDownloadMangager.h"

namespace kickabout {

namespace {
/// After a download of `task` ended: count it done and start the next waiting ones.
void Finished(const std::shared_ptr<GameEngineDownloadMangagerTask>& task,
              IGameEngineDownloadTask& download) {
  // The count has to fall first: with a limit of 1, ProcessTask would otherwise still see 1 active
  // and start nothing.
  task->DownloadDone(download);
  if (GameEngineDownloadMangager* manager = GameEngineDownloadMangager::Instance())
    manager->ProcessTask(task);
}
}  // namespace

void GameEngineDownloadMangagerTask::DownloadDone(IGameEngineDownloadTask& /*download*/) {
  if (downloadsActive > 0) --downloadsActive;
}

std::shared_ptr<GameEngineDownloadMangagerTask> GameEngineDownloadMangager::NewDownloadTask() {
  return std::make_shared<GameEngineDownloadMangagerTask>();
}

void GameEngineDownloadMangager::ProcessTask(
    const std::shared_ptr<GameEngineDownloadMangagerTask>& task) {
  if (!task || task->IsAborted) return;
  // With a limit of 8 and 10 waiting, 8 start now and the other 2 follow as slots come free.
  while (!task->downloads.empty() && task->downloadsActive < task->maxSimultanousDownloads) {
    std::shared_ptr<IGameEngineDownloadTask> next = std::move(task->downloads.front());
    task->downloads.pop_front();
    if (!next) continue;
    // Removed from the queue and counted before it starts, because a download may end inside
    // Download (a cached image does) and re-enter ProcessTask through Finished.
    ++task->downloadsActive;
    next->Download(task);
  }
}

void GameEngineDownloadMangager::StopDownloads(
    const std::shared_ptr<GameEngineDownloadMangagerTask>& task) {
  if (task) task->IsAborted = true;
}

void GameEngineDownloadDataTask::Download(
    const std::shared_ptr<GameEngineDownloadMangagerTask>& task) {
  GameEngineDownload* download = GameEngineDownload::Instance();
  // The queue has already let go of this object, so the captured `self` keeps it alive until the
  // answer comes. shared_from_this needs an object owned by a shared_ptr.
  auto self = shared_from_this();
  // Even without the service the download must end through Finished, or its slot would stay taken
  // and the waiting ones would stall.
  if (!download) {
    if (onDownloaded_) onDownloaded_(nullptr, nullptr);
    Finished(task, *self);
    return;
  }
  download->Download(url_, [self, task](const std::string* bytes, const std::string* text) {
    if (self->onDownloaded_) self->onDownloaded_(bytes, text);
    Finished(task, *self);
  });
}

void GameEngineDownloadImageTask::Download(
    const std::shared_ptr<GameEngineDownloadMangagerTask>& task) {
  GameEngineDownload* download = GameEngineDownload::Instance();
  auto self = shared_from_this();
  if (!download) {
    if (onDownloaded_) onDownloaded_(nullptr, "no download service");
    Finished(task, *self);
    return;
  }
  download->DownloadImageWithError(
      url_,
      [self, task](std::shared_ptr<Texture> image, const std::string& error) {
        if (self->onDownloaded_) self->onDownloaded_(std::move(image), error);
        Finished(task, *self);
      },
      noCache_, cacheName_);
}

}  // namespace kickabout
