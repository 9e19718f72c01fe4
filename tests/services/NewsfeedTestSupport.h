#pragma once
// A loopback server with a remote configuration that switches the newsfeed on, the feed's
// pictures (landscape, portrait, a broken one) and an analytics address, for the newsfeed tests
// and the gallery tool.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/LoopbackServer.h"

namespace kickabout::test {

struct FeedSpec {
  std::string name = "Promo";
  bool enabled = true;
  std::string link = "https://example.org/promo";
  std::string linkAnalytics;   // a path on the server, or ""
  std::string landscapePath = "/land.png";
  std::string portraitPath;    // "" = no portrait picture
  std::string landscapeFile = "promo_land.png";
  std::string portraitFile = "promo_port.png";
};

struct NewsfeedSpec {
  std::string showLocations = "Menu";
  std::string hideLocations;
  int showEverySeconds = 3600;
  /// Extra <key>/<value> pairs inside "Newsfeed" (close button settings).
  std::string extra;
  std::vector<FeedSpec> feeds = {FeedSpec{}};
};

/// An RGBA picture of w x h in one colour, as PNG bytes.
std::string SolidPng(int w, int h, unsigned char r, unsigned char g, unsigned char b);

class NewsfeedServer {
 public:
  NewsfeedServer();
  /// Serves `spec` as "/config.plist"; false when the server did not start.
  bool Start(const NewsfeedSpec& spec);
  /// Adds or replaces a file served at `path` (before Start).
  void Serve(const std::string& path, std::string body, std::string type = "image/png");
  std::string ConfigUrl() const { return server_.Url("/config.plist"); }
  std::string Url(const std::string& path) const { return server_.Url(path); }
  int Hits(const std::string& path) { return server_.Hits(path); }

  /// The configuration document for `spec` with picture addresses on this server.
  std::string ConfigFor(const NewsfeedSpec& spec) const;

 private:
  LoopbackServer server_;
  std::map<std::string, std::pair<std::string, std::string>> files_;
  std::string config_;
};

}  // namespace kickabout::test
