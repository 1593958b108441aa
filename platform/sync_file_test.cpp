/*
 * Tries syncFile on a temporary file, on a device that is always full and on one that discards its
 * input.
 */
#include "platform/sync_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SyncFileTest, WrittenBytesAreInTheFileAfterTheSync) {
  std::FILE* writer = std::tmpfile();
  ASSERT_NE(writer, nullptr);
  ASSERT_GE(std::fputs("twelve bytes", writer), 0);
  EXPECT_TRUE(platform::syncFile(writer));
  std::rewind(writer);
  // Zeroed and longer than the text, so the bytes read back end in a null.
  char back[16] = {};
  EXPECT_EQ(std::fread(back, 1, sizeof back, writer), 12u);
  EXPECT_EQ(std::string(back), "twelve bytes");
  std::fclose(writer);
}

TEST(SyncFileTest, ADeviceThatRefusesTheBytesIsAFailure) {
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  // The short text stays in the stream's buffer, so the error appears only at the flush inside
  // syncFile.
  std::fputs("held in the buffer until the sync", full);
  EXPECT_FALSE(platform::syncFile(full));
  std::fclose(full);
}

TEST(SyncFileTest, ADeviceWithoutCacheSyncsAtOnce) {
  std::FILE* null = std::fopen("/dev/null", "wb");
  ASSERT_NE(null, nullptr);
  std::fputs("gone", null);
  EXPECT_TRUE(platform::syncFile(null));
  std::fclose(null);
}

}  // namespace
