#pragma once
// Multicast event with typed arguments. Handlers may add or remove handlers (themselves
// included) while the event is being raised; a handler added during a raise is first called on
// the next raise, a handler removed during a raise is not called afterwards.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

/// Identifies one subscription. 0 is never a valid token.
using EventToken = unsigned long long;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken Add(Handler handler) {
    EventToken t = ++nextToken_;
    entries_.push_back({t, std::make_shared<Handler>(std::move(handler))});
    return t;
  }
  void Remove(EventToken token) {
    for (auto& e : entries_)
      if (e.token == token) e.handler.reset();
    if (raising_ == 0) Compact();
  }
  void Clear() {
    for (auto& e : entries_) e.handler.reset();
    if (raising_ == 0) entries_.clear();
  }
  size_t Count() const {
    size_t n = 0;
    for (auto& e : entries_) n += e.handler ? 1 : 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }

  void Invoke(Args... args) {
    ++raising_;
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      std::shared_ptr<Handler> h = entries_[i].handler;  // keeps it alive if removed meanwhile
      if (h) (*h)(args...);
    }
    if (--raising_ == 0) Compact();
  }

 private:
  struct Entry {
    EventToken token;
    std::shared_ptr<Handler> handler;
  };
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
  }
  std::vector<Entry> entries_;
  EventToken nextToken_ = 0;
  int raising_ = 0;
};

/// Removes its subscription when destroyed; for components that subscribe while they live.
class Subscription {
 public:
  Subscription() = default;
  template <class... Args>
  Subscription(Event<Args...>& ev, typename Event<Args...>::Handler h)
      : remove_([&ev, t = ev.Add(std::move(h))] { ev.Remove(t); }) {}
  Subscription(Subscription&& o) noexcept : remove_(std::move(o.remove_)) { o.remove_ = nullptr; }
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      remove_ = std::move(o.remove_);
      o.remove_ = nullptr;
    }
    return *this;
  }
  ~Subscription() { Reset(); }
  void Reset() {
    if (remove_) remove_();
    remove_ = nullptr;
  }

 private:
  std::function<void()> remove_;
};

}  // namespace platform
