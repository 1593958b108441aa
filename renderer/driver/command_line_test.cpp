/*
 * Checks the command line parser by running short argument lists through it and comparing the
 * options, overrides and scene name that come out. The parse helper starts each run from
 * default-constructed structures, so the cases do not affect each other and an untouched field
 * shows its default. Larger groups of inputs are tables of cases, whose failure messages name the
 * input.
 */
#include "renderer/driver/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace renderer {

namespace {

struct Parsed {
  RenderOptions options;
  CommandOverrides overrides;
  // Held as a string so that the comparisons look at the text and not at pointers.
  std::string sceneName;
};

Parsed parse(std::vector<const char*> arguments) {
  // The parser skips element 0 as the program name; without this entry it would pass over the
  // first real argument.
  arguments.insert(arguments.begin(), "KALEID.386");
  Parsed parsed;
  parsed.sceneName = parseCommandLine(static_cast<int>(arguments.size()), arguments.data(), parsed.options,
                                      parsed.overrides);
  return parsed;
}

TEST(CommandLine, FlagsSetTheirOptions) {
  const Parsed parsed = parse({"-O", "-R", "-T", "-X", "-Z", "-c", "-g", "-p", "-r", "-v"});
  const RenderOptions& o = parsed.options;
  EXPECT_EQ(o.noShadows, 1);
  EXPECT_EQ(o.noRefraction, 1);
  EXPECT_EQ(o.noTextures, 1);
  EXPECT_EQ(o.noReflection, 1);
  EXPECT_EQ(o.launcherMode, 1);
  EXPECT_EQ(o.resumeRender, 1);
  EXPECT_EQ(o.colourPreview, 0);
  EXPECT_EQ(o.previewLineMarker, 0);
  EXPECT_EQ(o.writeReport, 0);
  EXPECT_EQ(o.showPreview, 0);
  // None of the flags above touches this one, so it shows the default; -l is the option that
  // clears it.
  EXPECT_EQ(o.redisplayOnResume, 1);
  EXPECT_EQ(parsed.sceneName, "");
}

TEST(CommandLine, LastSceneNameWinsAndValuesAreNotNames) {
  // "12" comes after "temple", so it would become the scene name if -e did not consume it.
  const Parsed parsed = parse({"crypta", "-d", "7", "-M", "2", "3", "temple", "-e", "12"});
  EXPECT_EQ(parsed.sceneName, "temple");
  EXPECT_EQ(parsed.overrides.depthLimit, 7);
  EXPECT_EQ(parsed.overrides.objectsPerEnvelope, 12);
  EXPECT_EQ(parsed.options.gifPaletteMode, 2);
  EXPECT_EQ(parsed.options.gifDitherMode, 3);
}

TEST(CommandLine, AntialiasDigitDependsOnLauncherModeWhenRead) {
  struct Case {
    std::vector<const char*> arguments;
    int mode;
  };
  // The -1 rows expect the override's default, since a missing or unknown digit assigns nothing.
  // In the third case -Z comes too late: the digit was already read with the other numbering.
  const Case cases[] = {
      {{"-a", "3"}, 1},       {{"-Z", "-a", "3"}, 3}, {{"-a", "3", "-Z"}, 1}, {{"-a", "1"}, 0},
      {{"-a", "2"}, 2},       {{"-a", "4"}, 3},       {{"-Z", "-a", "0"}, 0}, {{"-Z", "-a", "1"}, 2},
      {{"-Z", "-a", "2"}, 1}, {{"-a", "0"}, -1},      {{"-a", "x", "s"}, -1}, {{"-Z", "-a", "4"}, -1},
      {{"-a"}, -1},
  };
  for (const Case& c : cases) {
    const Parsed parsed = parse(c.arguments);
    EXPECT_EQ(parsed.overrides.antialias, c.mode) << c.arguments.size() << " " << c.arguments.back();
  }
  EXPECT_EQ(parse({"-a", "x", "s"}).sceneName, "s");  // the value is consumed all the same
}

TEST(CommandLine, OutputFormatsOutsideTheAcceptedOnesGiveTheNativePicture) {
  struct Case {
    const char* value;
    int format;
  };
  // The whole number is judged, not its first digit, so "10" is refused. "8x" reads as 8 because
  // digits stop at the 'x', while "abc" reads as 0 and falls back to 1.
  const Case cases[] = {{"1", 1}, {"2", 2}, {"3", 1}, {"4", 4}, {"5", 5}, {"6", 6}, {"7", 7},
                        {"8", 8}, {"9", 9}, {"0", 1}, {"10", 1}, {"-2", 1}, {"abc", 1}, {"8x", 8}};
  for (const Case& c : cases) EXPECT_EQ(parse({"-f", c.value}).options.outputFormat, c.format) << c.value;
}

TEST(CommandLine, PictureSizeTooLargeForThePreviewTurnsItOff) {
  struct Case {
    const char* width;
    const char* height;
    int showPreview;
  };
  // 1024 x 768 is the largest size that keeps the preview. Each dimension counts by itself, so a
  // height of 800 turns it off even with width 0.
  const Case cases[] = {{"1280", "1024", 0}, {"0", "500", 1}, {"0", "800", 0}, {"1024", "768", 1},
                        {"1025", "10", 0},   {"640", "769", 0}};
  for (const Case& c : cases) {
    const Parsed parsed = parse({"-i", c.width, c.height});
    EXPECT_EQ(parsed.options.showPreview, c.showPreview) << c.width << "x" << c.height;
    EXPECT_EQ(parsed.overrides.width, argumentNumber(c.width));
    EXPECT_EQ(parsed.overrides.height, argumentNumber(c.height));
  }
}

TEST(CommandLine, LinesOptionReadsNegativeValuesAndStopsRedisplay) {
  // "-1" starts with a dash but follows -l, so it is taken as a value and not as an option.
  const Parsed parsed = parse({"-l", "-1", "50", "scene"});
  EXPECT_EQ(parsed.overrides.firstLine, -1);
  EXPECT_EQ(parsed.overrides.lastLine, 50);
  EXPECT_EQ(parsed.options.redisplayOnResume, 0);
  EXPECT_EQ(parsed.sceneName, "scene");
}

TEST(CommandLine, ThreadOptionTakesItsCountAndItsValue) {
  EXPECT_EQ(parse({"scene"}).options.threadCount, 0);  // one per processor
  const Parsed four = parse({"-j", "4", "scene"});
  EXPECT_EQ(four.options.threadCount, 4);
  EXPECT_EQ(four.sceneName, "scene");
  EXPECT_EQ(parse({"-j", "1"}).options.threadCount, 1);
  // The value is consumed even when it is no count, and then asks for the default.
  const Parsed word = parse({"-j", "deux", "scene"});
  EXPECT_EQ(word.options.threadCount, 0);
  EXPECT_EQ(word.sceneName, "scene");
}

TEST(CommandLine, UnknownLettersAndLoneDashTakeNoValue) {
  // "one" and "two" both count as names and the later wins. In "-Wide" only the unknown 'W' is
  // looked at; the letters after it do not act as options.
  const Parsed parsed = parse({"-q", "one", "-", "two", "-Wide"});
  EXPECT_EQ(parsed.sceneName, "two");
  const Parsed defaults;
  EXPECT_EQ(parsed.options.outputFormat, defaults.options.outputFormat);
  EXPECT_EQ(parsed.options.showPreview, defaults.options.showPreview);
}

TEST(CommandLine, MissingValuesAtTheEndKeepTheDefaults) {
  EXPECT_EQ(parse({"-i", "640"}).overrides.height, 0);
  EXPECT_EQ(parse({"-l"}).overrides.firstLine, -1);
  EXPECT_EQ(parse({"-l"}).options.redisplayOnResume, 0);
  // The fallback for -M is the current setting, so the missing second value leaves the default 1
  // while the first is stored as 4.
  EXPECT_EQ(parse({"-M", "4"}).options.gifDitherMode, 1);
  EXPECT_EQ(parse({"-M", "4"}).options.gifPaletteMode, 4);
  EXPECT_EQ(parse({"-d"}).overrides.depthLimit, 0);
}

TEST(CommandLine, NumbersAreReadTheWayAtoiReadsThem) {
  struct Case {
    const char* text;
    int value;
  };
  // Covers blanks, signs, trailing text, a sign without digits and both limits. The lowest value
  // is written as a subtraction because 2147483648 does not fit in an int before the minus is
  // applied.
  const Case cases[] = {{"42", 42},        {"  -17", -17},   {"+8", 8},         {"12abc", 12},
                        {"abc", 0},        {"", 0},          {"-", 0},          {"2147483647", 2147483647},
                        {"99999999999", 2147483647},         {"-99999999999", -2147483647 - 1}};
  for (const Case& c : cases) EXPECT_EQ(argumentNumber(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace

}  // namespace renderer
