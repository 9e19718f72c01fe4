#pragma once
// A content folder in which one scene and one template are the fuzzer's input, beside every
// real scene, template and asset of the game; and a fresh runtime with all the game's types
// for each input. Scene and template inputs load through the real file path (size and nesting
// checks, JSON errors, the loader's limits) and then play a few physics frames.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {
class Runtime;
}

namespace kickabout::fuzz {

class FuzzWorld {
 public:
  /// Builds the content overlay once per process (under the temporary folder).
  static FuzzWorld& Get();

  /// Writes `text` as scenes/Fuzz.json and templates/Fuzz.json, then in a fresh runtime loads
  /// the scene, instantiates the template and runs `frames` frames of 0.02 s. Returns true when
  /// the scene load was accepted (its file was readable).
  bool Play(std::string_view text, int frames = 20);
  /// As Play, with `inspect` called on the runtime after the frames (before it goes), and the
  /// template instantiated only when `instantiate` is set.
  bool Play(std::string_view text, int frames, bool instantiate,
            const std::function<void(platform::Runtime&)>& inspect);

  const std::filesystem::path& contentDir() const { return content_; }
  const std::filesystem::path& dataDir() const { return data_; }

 private:
  FuzzWorld();
  std::filesystem::path root_, content_, data_;
};

}  // namespace kickabout::fuzz
