/*
 * Tests RollingTextModel, which holds the rolling text window's controls and limits each one to
 * its range. It publishes them through the atomics of its RollingTextChannel and copies the size
 * factors into the preview's text options. Values move between the model and a SettingsFile
 * through ReadTextWindowSettings and WriteTextWindowSettings. Play loads the chosen font through
 * the loader given to the constructor. Once the font and the quick channel are both present, it
 * starts a player on the PlayHost.
 */
#include "live/rolling_text_model.hpp"

#include <gtest/gtest.h>

#include "live/rolling_text_layout.hpp"
#include "output/simulated_driver.hpp"
#include "support/fake_glyph_source.hpp"

namespace ravix {
namespace {

using namespace std::chrono_literals;

TEST(RollingTextModel, ControlsAreLimitedToTheirRangesAndPublished) {
  RollingTextModel model;
  // Each case pairs a setter with the atomic it must publish to and the value expected after
  // limiting.
  struct Case {
    void (RollingTextModel::*set)(std::int32_t);
    std::int32_t value;
    const std::atomic<std::int32_t>& published;
    std::int32_t expected;
  };
  const RollingTextChannel& channel = *model.channel;
  // Ranges shown here: width factor at least 1, height factor at most 20, roll step at most 64,
  // stay time at least 0, window count at least 1.
  const Case cases[] = {
      {&RollingTextModel::SetWidthFactor, 0, channel.widthFactor, 1},
      {&RollingTextModel::SetWidthFactor, 7, channel.widthFactor, 7},
      {&RollingTextModel::SetHeightFactor, 25, channel.heightFactor, 20},
      {&RollingTextModel::SetRollStep, 70, channel.rollStep, 64},
      {&RollingTextModel::SetStayTime, -1, channel.stayTicks, 0},
      {&RollingTextModel::SetStayTime, 100, channel.stayTicks, 100},
      {&RollingTextModel::SetWindowCount, 0, channel.windowCount, 1},
  };
  for (const Case& c : cases) {
    (model.*c.set)(c.value);
    EXPECT_EQ(c.published.load(), c.expected) << c.value;
  }
  // The factors are the preview's as well.
  EXPECT_EQ(model.text.options.widthFactor, 7);
  EXPECT_EQ(model.text.options.heightFactor, 20);
  // A width factor of 7 gives a character size of 36.
  EXPECT_EQ(RollingTextModel::CharacterSize(7), 36);

  LiveState live;
  // The large-size choice goes to both the live settings and the preview options; TakeLargeSize
  // copies it back from the live settings.
  model.SetLargeSize(live, true);
  EXPECT_EQ(live.settings.textLargeSize, 1);
  EXPECT_TRUE(model.text.options.largeSize);
  live.settings.textLargeSize = 0;
  model.TakeLargeSize(live);
  EXPECT_FALSE(model.text.options.largeSize);
}

TEST(RollingTextModel, ControlValuesGoThroughTheSettingsLinesBeyond49) {
  SettingsFile settings;
  // A fresh settings file yields the initial positions, here a stay time of 2.
  EXPECT_EQ(ReadTextWindowSettings(settings).stayTime, 2);  // a fresh file: initial positions
  settings.SetSettingsValue(kSettingTextStayTime, 300);     // limited to the slider's range
  settings.SetSettingsValue(kSettingTextRollStep, 9);
  settings.SetSettingsValue(kSettingTextFineFactor, 7);
  RollingTextModel model;
  model.SetValues(ReadTextWindowSettings(settings));
  // The stored 300 reaches the channel as 100.
  EXPECT_EQ(model.channel->stayTicks, 100);
  EXPECT_EQ(model.channel->rollStep, 9);
  EXPECT_EQ(model.text.options.fine, 7);

  model.SetHeightFactor(6);
  SettingsFile saved;
  // The saved file puts a label line just before each value; window count 4 is the initial
  // position, since it was never changed.
  WriteTextWindowSettings(saved, model.Values());
  EXPECT_EQ(saved.SettingsLine(kSettingTextHeightFactor - 1), "Charactor height factor");
  EXPECT_EQ(saved.SettingsValue(kSettingTextHeightFactor), 6);
  EXPECT_EQ(saved.SettingsValue(kSettingTextStayTime), 100);
  EXPECT_EQ(saved.SettingsValue(kSettingTextWindowCount), 4);
}

TEST(RollingTextModel, PlayNeedsTheQuickPlayerAndTheFontAndStartsTheChosenPlayer) {
  SimulatedDriver driver(1);
  ControllerBus bus(driver, 0us);
  LiveState live;
  PlayHost host(live, bus);
  RollingTextModel model([](const std::string& family, Status& status) {
    if (family == "missing") {
      status = Status::Failure("no font found for missing");
      return std::unique_ptr<GlyphOutlineSource>();
    }
    auto font = std::make_unique<testing::FakeGlyphSource>();
    font->reference = GlyphMetrics{128, 128, 0};
    font->glyphs['T'] = {{{10, 10}, {}}};
    return std::unique_ptr<GlyphOutlineSource>(std::move(font));
  });
  std::string shown;
  const auto showStatus = [&](const std::string& text) { shown = text; };

  // Without a quick channel, Play fails.
  EXPECT_FALSE(model.Play(host, live, {}, showStatus));
  model.quick = std::make_shared<QuickPlayChannel>();
  model.text.fontFamily = "missing";
  // A font that cannot be loaded returns the loader's error, starts nothing and leaves the status
  // text unchanged.
  EXPECT_EQ(model.Play(host, live, {}, showStatus).error(), "no font found for missing");
  EXPECT_FALSE(host.Running());
  EXPECT_EQ(shown, "");

  model.text.fontFamily = "any";
  model.verticalRoll = true;
  PlayButtons buttons;
  buttons.paused = true;
  // With verticalRoll the vertical start text is shown, and the paused button is copied into the
  // live control.
  ASSERT_TRUE(model.Play(host, live, buttons, showStatus));
  EXPECT_EQ(shown, kVerticalTextStartText);
  EXPECT_TRUE(live.control.paused);
  EXPECT_TRUE(host.Running());
  EXPECT_TRUE(host.StopAndWait());
}

}  // namespace
}  // namespace ravix
