#pragma once
// What the tests of showing a picture share: the scripted platform in a temporary folder, a
// 2 MB VESA card kept in memory for reading back, the picture card over it, and a default
// configuration without texts, list or twiddle, whose modes the test chooses.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "platform/card/pc_video.h"
#include "platform/keyboard.h"
#include "tests/support/testing.h"
#include "videocard/config_file.h"
#include "viewer/display/picture_card.h"
#include "viewer/display/show_picture.h"

namespace viewer {

class ShownPictureTesting : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::useScriptedPlatform();
    platform::VideoCardSetting setting;
    setting.chip = platform::VideoChip::VesaBios;
    setting.memoryKb = 2048;
    machine_ = platform::createVideoMachine(setting);
    platform::keepVideoInMemory(*machine_);
    usePictureMachine(card_, *machine_);
    config_ = videocard::viewerDefaultConfig();
    config_.display = 0;
    config_.list = 0;
    config_.twiddle = 0;
  }
  void TearDown() override {
    releasePictureMemory(card_);
    dropPictureMachine(card_);
    platform::resetKeyboard();
  }

  void useModes(std::initializer_list<videocard::ModeEntry> modes) {
    config_.modeCount = 0;
    for (const videocard::ModeEntry& mode : modes) config_.modes[config_.modeCount++].entry = mode;
  }

  std::uint32_t pixel(int x, int y) const { return platform::readPixel(*machine_, x, y); }
  platform::VideoModeState mode() const { return platform::videoModeState(*machine_); }

  testsupport::TemporaryDirectory directory_;
  platform::VideoMachineHandle machine_;
  PictureCard card_;
  videocard::ViewerConfig config_;
  ShowPictureOptions options_;
};

}  // namespace viewer
