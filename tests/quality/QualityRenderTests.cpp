// What a quality change does to the real frame: anti-aliasing smooths edges, a lower render
// resolution draws the scene at a fraction of the screen and scales it up. Drawn offscreen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/FrameworkTestSupport.h"
#include "framework/core/FrameworkTypes.h"
#include "platform/core/Screen.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "quality/GameEngineQuality.h"
#include "quality/QualityRenderBridge.h"
#include "quality/RegisterQualityTypes.h"

namespace kickabout::test {
namespace {

using Q = GameEngineQuality;

class QualityFrames : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;
  void SetUp() override {
    dataDir_ = MakeTempDataDir();
    runtime_ =
        std::make_unique<Runtime>(RuntimeOptions{.dataDir = dataDir_, .fixedFrameTime = 0.02f});
    RegisterFrameworkTypes();
    RegisterQualityTypes();
    platform::RegisterRenderTypes();
    runtime_->CreateEmptyScene("Frames");
    platform::RenderOptions o;
    o.mode = platform::RenderOptions::Mode::Offscreen;
    o.width = kWidth;
    o.height = kHeight;
    if (!platform::StartRendering(*runtime_, o) || !platform::RenderSystem::Get()->hasGL())
      GTEST_SKIP() << "no GL context on this machine";
    Screen::SetSize(kWidth, kHeight);
    GameObject& cam = runtime_->CreateGameObject("Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<platform::Camera>()->backgroundColor = platform::Color::black();
    // A white box turned by 20 degrees: long slanted edges.
    GameObject& box = runtime_->CreateGameObject("Box");
    box.transform().SetLocalRotation(platform::Quaternion::Euler(0, 0, 20));
    box.transform().SetLocalScale({3, 3, 1});
    auto* mr = box.AddComponent<platform::MeshRenderer>();
    mr->mesh = platform::MeshKind::Box;
    mr->material.color = platform::Color::white();
    mr->material.lit = false;
  }
  void TearDown() override {
    runtime_.reset();
    unsetenv("KICKABOUT_TV");
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
  // Pixels that are neither background nor box: the blended edge.
  int EdgePixels() {
    runtime_->RunFrame();
    runtime_->RunFrame();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(platform::RenderSystem::Get()->ReadPixels(rgba, w, h));
    EXPECT_EQ(w, kWidth) << "the finished frame keeps the screen size";
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
      if (rgba[i] > 25 && rgba[i] < 230) ++n;
    return n;
  }
  std::string dataDir_;
  std::unique_ptr<Runtime> runtime_;
};

TEST_F(QualityFrames, LevelsAndResolutionsChangeTheFrameAtOnce) {
  Q* q = Q::Instance();
  ASSERT_NE(q, nullptr);
  q->SetQualityLevel(0);
  q->ApplyResolution(Q::QualityResolution::High);
  EXPECT_FLOAT_EQ(QualityRenderBridge::renderScale(), 1.0f) << "High draws at full size";
  if (!QualityRenderBridge::SetAntiAliasing(0))
    GTEST_SKIP() << "this renderer has no run-time quality switches";

  const int sharp = EdgePixels();
  q->SetQualityLevel(2);  // 4 samples
  EXPECT_EQ(QualityRenderBridge::antiAliasing(), 4);
  const int smooth = EdgePixels();
  EXPECT_GT(smooth, sharp * 3 + 200) << "multisampling blends the slanted edges";

  struct Case {
    Q::QualityResolution resolution;
    float scale;
  };
  const Case cases[] = {{Q::QualityResolution::Medium, 0.75f}, {Q::QualityResolution::Low, 0.5f}};
  q->SetQualityLevel(0);
  for (const Case& c : cases) {
    q->ApplyResolution(c.resolution);
    EXPECT_FLOAT_EQ(QualityRenderBridge::renderScale(), c.scale);
    EXPECT_GT(EdgePixels(), sharp + 100) << "scaled up, the edges soften";
  }
  q->ApplyResolution(Q::QualityResolution::High);
  EXPECT_FLOAT_EQ(QualityRenderBridge::renderScale(), 1.0f);
  EXPECT_LT(EdgePixels(), sharp + 50) << "back at full size";
}

TEST_F(QualityFrames, FirstStartOnAProcessorDrawnGLStartsLowWithoutMultisampling) {
  // A fresh data folder: nothing stored, so the service chooses by device class. Mesa's
  // llvmpipe (what CI and machines without a graphics chip have) draws every sample on the
  // processor; a graphics chip keeps the desktop's default.
  Q* q = Q::Instance();
  ASSERT_NE(q, nullptr);
  platform::RenderSystem* rs = platform::RenderSystem::Get();
  const bool software = rs->softwareRasterizer();
  SCOPED_TRACE(rs->rendererName());
  EXPECT_EQ(software, rs->rendererName().find("llvmpipe") != std::string::npos ||
                          rs->rendererName().find("softpipe") != std::string::npos);
  if (software) {
    EXPECT_EQ(q->GetQualityLevel(), static_cast<int>(Q::QualityLevel::Low));
    EXPECT_EQ(q->GetResolution(), Q::QualityResolution::High) << "full size: the HUD stays sharp";
    EXPECT_EQ(QualityRenderBridge::antiAliasing(), 0) << "no multisampling on the processor";
  } else {
    EXPECT_EQ(q->GetQualityLevel(), static_cast<int>(q->defaultQualitySettingAndroid.qualityLevel));
  }
}

}  // namespace
}  // namespace kickabout::test
