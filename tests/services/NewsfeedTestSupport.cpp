/*
 * Serves a newsfeed configuration and its images over local HTTP, so the newsfeed code can be run
 * against known content. The constructor fills a table of files, and Serve adds to it or replaces
 * entries. Start turns that table into routes and then writes the configuration from the spec,
 * since its addresses need the port the server was given. Changes to the files therefore have to
 * come before Start.
 */
#include "NewsfeedTestSupport.h"

#include <vector>

#include "platform/net/WebImage.h"
#include "platform/render/Texture.h"

namespace kickabout::test {

std::string SolidPng(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
  // Four bytes per pixel, with full opacity: 64 by 36 takes 9216 bytes. If the texture or the
  // encoding fails, the result is an empty string.
  std::vector<uint8_t> px(static_cast<std::size_t>(w * h * 4));
  for (std::size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = 255;
  }
  auto texture = platform::Texture::FromPixels(w, h, px.data());
  auto bytes = texture ? platform::EncodeWebImage(*texture, platform::ImageEncoding::Png) : std::nullopt;
  return bytes ? *bytes : std::string();
}

NewsfeedServer::NewsfeedServer() {
  Serve("/land.png", SolidPng(64, 36, 200, 60, 40));
  Serve("/port.png", SolidPng(36, 64, 40, 60, 200));
  // Announced as a PNG but holding plain text, so the download succeeds and decoding the image
  // does not.
  Serve("/broken.png", "this is no picture", "image/png");
  Serve("/analytics", "ok", "text/plain");
}

void NewsfeedServer::Serve(const std::string& path, std::string body, std::string type) {
  files_[path] = {std::move(body), std::move(type)};
}

namespace {
std::string Key(const std::string& k, const std::string& v) { return "<key>" + k + "</key><string>" + v + "</string>"; }
std::string Escape(const std::string& s) {
  std::string out;
  // Only the ampersand and the less-than sign are replaced, which is enough for text between tags.
  for (char c : s) out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
  return out;
}
}  // namespace

std::string NewsfeedServer::ConfigFor(const NewsfeedSpec& spec) const {
  std::string feeds;
  for (const FeedSpec& f : spec.feeds) {
    feeds += "<dict><key>Enabled</key>" + std::string(f.enabled ? "<true/>" : "<false/>") + Key("Name", Escape(f.name)) +
             Key("Link", Escape(f.link));
    // Empty optional fields leave their key out altogether, whereas name and link are written even
    // when empty.
    if (!f.linkAnalytics.empty()) feeds += Key("LinkAnalytics", server_.Url(f.linkAnalytics));
    if (!f.landscapePath.empty()) feeds += Key("ImageURLLandscape", server_.Url(f.landscapePath));
    if (!f.portraitPath.empty()) feeds += Key("ImageURLPortrait", server_.Url(f.portraitPath));
    if (!f.landscapeFile.empty()) feeds += Key("ImageLocalFileNameLandscape", Escape(f.landscapeFile));
    if (!f.portraitFile.empty()) feeds += Key("ImageLocalFileNamePortrait", Escape(f.portraitFile));
    feeds += "</dict>";
  }
  // The extra text of the spec is inserted as it stands, so it must be complete keys and values
  // that fit inside the Newsfeed dictionary.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
         "<key>Pricing</key><dict><key>AppIsFreeOnAppStore</key><true/></dict>"
         "<key>Newsfeed</key><dict><key>Enabled</key><true/>" +
         Key("ShowLocations", spec.showLocations) + Key("HideLocations", spec.hideLocations) +
         "<key>ShowEverySeconds</key><integer>" + std::to_string(spec.showEverySeconds) + "</integer>" + spec.extra +
         "<key>Feeds</key><array>" + feeds + "</array></dict></dict></plist>\n";
}

bool NewsfeedServer::Start(const NewsfeedSpec& spec) {
  // The handler reads the configuration when a request arrives, which is why the route can be set
  // up before the text exists. It also holds this object's address, so the object must stay in
  // place while serving.
  server_.server().Get("/config.plist", [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(config_, "application/xml");
  });
  for (const auto& [path, file] : files_) {
    // Each handler keeps its own copies, so later changes to the table do not affect what is
    // served.
    const std::string body = file.first, type = file.second;
    server_.server().Get(path, [body, type](const httplib::Request&, httplib::Response& res) {
      res.set_content(body, type);
    });
  }
  // Anything else: 404 (httplib's default). The document names the port, known once bound;
  // nothing asks for it before the test starts the services.
  if (!server_.Start()) return false;
  config_ = ConfigFor(spec);
  return true;
}

}  // namespace kickabout::test
