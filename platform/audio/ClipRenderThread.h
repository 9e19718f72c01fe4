#pragma once
// A background thread that renders deferred clips (AudioClip::FromRecipeDeferred) in the order
// they were queued, so loading a scene does not wait for its sounds. It holds clips weakly: a
// clip nobody keeps any more is skipped. A clip needed before the thread reaches it is rendered
// by whoever needs it (AudioClip::EnsureRendered), and the thread then finds it done.
//
// Owned by the AudioSystem. Queue and Stop are for one owning thread (the main thread); the
// thread starts with the first queued clip and ends in Stop or the destructor, dropping what
// is still queued.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio/AudioClip.h"

namespace platform {

class ClipRenderThread {
 public:
  ClipRenderThread() = default;
  ~ClipRenderThread();
  ClipRenderThread(const ClipRenderThread&) = delete;
  ClipRenderThread& operator=(const ClipRenderThread&) = delete;

  /// Queues a clip for rendering; a clip already rendered is left alone. After Stop, nothing
  /// is queued (the clip still renders when first needed).
  void Queue(const AudioClipPtr& clip);
  /// Drops the queue, lets the clip being rendered finish, and joins the thread.
  void Stop();
  /// Clips queued and not yet taken by the thread.
  size_t pending() const;

 private:
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::weak_ptr<const AudioClip>> queue_;
  bool stopping_ = false;
  bool stopped_ = false;
  std::thread thread_;
};

}  // namespace platform
