/*
 * Hands clips from the owning thread to a worker that renders them one at a time. Queue pushes
 * under the mutex and wakes Run, which pops from the front. Stop sets the flags, clears the queue
 * and joins, after which nothing can be queued again.
 */
#include "platform/audio/ClipRenderThread.h"

#include <system_error>

#include "platform/core/Log.h"

namespace platform {

ClipRenderThread::~ClipRenderThread() { Stop(); }

void ClipRenderThread::Queue(const AudioClipPtr& clip) {
  if (!clip || clip->rendered()) return;
  {
    std::lock_guard lock(mutex_);
    if (stopped_) return;
    queue_.push_back(clip);
  }
  if (!thread_.joinable()) {
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error& e) {
      // No thread: every clip renders when first played instead.
      Log::Warning(std::string("AudioSystem: no clip render thread (") + e.what() +
                   "); sounds render when first played");
      std::lock_guard lock(mutex_);
      queue_.clear();
      stopped_ = true;
      return;
    }
  }
  wake_.notify_one();
}

void ClipRenderThread::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    stopped_ = true;
    queue_.clear();
  }
  wake_.notify_one();
  // Joined outside the lock, since Run needs the mutex to see stopping_. A second Stop finds
  // nothing to join.
  if (thread_.joinable()) thread_.join();
}

size_t ClipRenderThread::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void ClipRenderThread::Run() {
  while (true) {
    AudioClipPtr clip;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      clip = queue_.front().lock();
      queue_.pop_front();
    }
    // Rendering happens with the mutex released, so Queue and pending do not wait for it.
    if (clip) clip->EnsureRendered();
  }
}

}  // namespace platform
