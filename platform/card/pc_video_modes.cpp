// The video modes each chip's BIOS knows: its own extended modes (set through function 0 or
// the chip's vendor mode call) and the VESA modes of a VESA BIOS.
#include <span>

#include "platform/card/pc_video_state.h"

namespace platform {

namespace {

struct ChipModes {
  VideoChip chip;
  std::span<const BiosMode> modes;
};

constexpr BiosMode kAheadAModes[] = {{0x71, 800, 600, 4, 100},
                                     {0x74, 1024, 768, 4, 128},
                                     {0x60, 640, 400, 8, 640},
                                     {0x61, 640, 480, 8, 640},
                                     {0x62, 800, 600, 8, 800}};
constexpr BiosMode kAheadBModes[] = {{0x71, 800, 600, 4, 100}, {0x74, 1024, 768, 4, 128},
                                     {0x60, 640, 400, 8, 640}, {0x61, 640, 480, 8, 640},
                                     {0x62, 800, 600, 8, 800}, {0x63, 1024, 768, 8, 1024}};
constexpr BiosMode kAtiModes[] = {
    {0x54, 800, 600, 4, 100},   {0x55, 1024, 768, 4, 128},  {0x61, 640, 400, 8, 640},
    {0x62, 640, 480, 8, 640},   {0x63, 800, 600, 8, 800},   {0x64, 1024, 768, 8, 1024},
    {0x72, 640, 480, 15, 1280}, {0x73, 800, 600, 15, 1600}, {0x75, 640, 480, 24, 2048}};
constexpr BiosMode kChipsModes[] = {{0x70, 800, 600, 4, 100},
                                    {0x72, 1024, 768, 4, 128},
                                    {0x78, 640, 400, 8, 640},
                                    {0x79, 640, 480, 8, 640},
                                    {0x7b, 800, 600, 8, 800}};
constexpr BiosMode kEverexModes[] = {{0x02, 800, 600, 4, 100},   {0x20, 1024, 768, 4, 128},
                                     {0x21, 1280, 1024, 4, 160}, {0x14, 640, 400, 8, 640},
                                     {0x15, 512, 480, 8, 512},   {0x30, 640, 480, 8, 640},
                                     {0x31, 800, 600, 8, 800}};
constexpr BiosMode kOakModes[] = {{0x52, 800, 600, 4, 100},   {0x56, 1024, 768, 4, 128},
                                  {0x58, 1280, 1024, 4, 160}, {0x53, 640, 480, 8, 640},
                                  {0x54, 800, 600, 8, 800},   {0x59, 1024, 768, 8, 1024},
                                  {0x5b, 640, 400, 15, 1280}, {0x5c, 640, 480, 15, 1280}};
constexpr BiosMode kGenoaModes[] = {{0x79, 800, 600, 4, 100}, {0x5f, 1024, 768, 4, 128},
                                    {0x7e, 640, 400, 8, 640}, {0x5c, 640, 480, 8, 640},
                                    {0x5d, 720, 512, 8, 720}, {0x5e, 800, 600, 8, 800}};
constexpr BiosMode kNcrModes[] = {
    {0x58, 800, 600, 4, 100},   {0x5d, 1024, 768, 4, 128},   {0x67, 1280, 1024, 4, 160},
    {0x5e, 640, 400, 8, 640},   {0x5f, 640, 480, 8, 640},    {0x5c, 800, 600, 8, 800},
    {0x61, 1024, 768, 8, 1024}, {0x6a, 1280, 1024, 8, 1280}, {0x71, 640, 480, 15, 1280},
    {0x72, 800, 600, 15, 1600}, {0x78, 640, 480, 16, 1280},  {0x79, 800, 600, 16, 1600}};
constexpr BiosMode kParadiseModes[] = {
    {0x58, 800, 600, 4, 100},   {0x5d, 1024, 768, 4, 128}, {0x64, 1280, 1024, 4, 160},
    {0x5e, 640, 400, 8, 640},   {0x5f, 640, 480, 8, 640},  {0x5c, 800, 600, 8, 800},
    {0x60, 1024, 768, 8, 1024}, {0x68, 320, 200, 15, 640}, {0x61, 640, 400, 15, 1280},
    {0x62, 640, 480, 15, 1280}, {0x63, 800, 600, 15, 1600}};
constexpr BiosMode kTridentModes[] = {{0x5b, 800, 600, 4, 100},   {0x5f, 1024, 768, 4, 128},
                                      {0x5c, 640, 400, 8, 640},   {0x5d, 640, 480, 8, 640},
                                      {0x5e, 800, 600, 8, 800},   {0x62, 1024, 768, 8, 1024},
                                      {0x74, 640, 480, 15, 1280}, {0x76, 800, 600, 15, 1600},
                                      {0x75, 640, 480, 16, 1280}, {0x77, 800, 600, 16, 1600}};
constexpr BiosMode kTsengModes[] = {{0x29, 800, 600, 4, 100},   {0x37, 1024, 768, 4, 128},
                                    {0x3d, 1280, 1024, 4, 160}, {0x2d, 640, 350, 8, 640},
                                    {0x2e, 640, 480, 8, 640},   {0x30, 800, 600, 8, 800},
                                    {0x38, 1024, 768, 8, 1024}};
constexpr BiosMode kEt4000Modes[] = {{0x29, 800, 600, 4, 100},   {0x37, 1024, 768, 4, 128},
                                     {0x3d, 1280, 1024, 4, 160}, {0x2d, 640, 350, 8, 640},
                                     {0x2f, 640, 400, 8, 640},   {0x2e, 640, 480, 8, 640},
                                     {0x30, 800, 600, 8, 800},   {0x38, 1024, 768, 8, 1024}};
constexpr BiosMode kVideo7Modes[] = {{0x62, 800, 600, 4, 100}, {0x65, 1024, 768, 4, 128},
                                     {0x66, 640, 400, 8, 640}, {0x67, 640, 480, 8, 640},
                                     {0x69, 800, 600, 8, 800}, {0x6a, 1024, 768, 8, 1024}};
constexpr BiosMode kCirrusModes[] = {
    {0x58, 800, 600, 4, 100},   {0x5d, 1024, 768, 4, 128},  {0x6c, 1280, 1024, 4, 160},
    {0x5f, 640, 480, 8, 640},   {0x5c, 800, 600, 8, 800},   {0x60, 1024, 768, 8, 1024},
    {0x66, 640, 480, 15, 1280}, {0x67, 800, 600, 15, 1600}, {0x6f, 320, 200, 16, 640},
    {0x64, 640, 480, 16, 1280}, {0x65, 800, 600, 16, 1600}, {0x70, 320, 200, 24, 960},
    {0x71, 640, 480, 24, 2048}};
constexpr BiosMode kCompaqModes[] = {{0x2e, 640, 480, 8, 1024}};
// Set through function 4F02h, though the BIOS answers no other VESA call.
constexpr BiosMode kS3Modes[] = {{0x102, 800, 600, 4, 100},   {0x104, 1024, 768, 4, 128},
                                 {0x106, 1280, 1024, 4, 160}, {0x201, 640, 480, 8, 640},
                                 {0x203, 800, 600, 8, 800},   {0x205, 1024, 768, 8, 1024},
                                 {0x301, 640, 480, 15, 1280}, {0x211, 640, 480, 16, 1280},
                                 {0x214, 800, 600, 16, 1600}, {0x21a, 1280, 1024, 16, 2560},
                                 {0x220, 640, 480, 24, 2048}};
constexpr BiosMode kSpeedstarModes[] = {{0x5e, 640, 400, 8, 640},   {0x5f, 640, 480, 8, 640},
                                        {0x5c, 800, 600, 8, 800},   {0x60, 1024, 768, 8, 1024},
                                        {0x62, 640, 480, 15, 1280}, {0x63, 800, 600, 15, 1600},
                                        {0x72, 640, 480, 24, 1920}};
constexpr BiosMode kRealtekModes[] = {{0x25, 640, 400, 8, 640},
                                      {0x26, 640, 480, 8, 640},
                                      {0x27, 800, 600, 8, 800},
                                      {0x28, 1024, 768, 8, 1024},
                                      {0x37, 1280, 1024, 8, 1280}};

constexpr ChipModes kChipModes[] = {{VideoChip::AheadA, kAheadAModes},
                                    {VideoChip::AheadB, kAheadBModes},
                                    {VideoChip::Ati, kAtiModes},
                                    {VideoChip::ChipsTechnologies, kChipsModes},
                                    {VideoChip::Everex, kEverexModes},
                                    {VideoChip::Oak, kOakModes},
                                    {VideoChip::Genoa, kGenoaModes},
                                    {VideoChip::Ncr, kNcrModes},
                                    {VideoChip::Paradise, kParadiseModes},
                                    {VideoChip::Trident, kTridentModes},
                                    {VideoChip::TridentSecondKind, kTridentModes},
                                    {VideoChip::Tseng, kTsengModes},
                                    {VideoChip::TsengEt4000, kEt4000Modes},
                                    {VideoChip::Video7, kVideo7Modes},
                                    {VideoChip::CirrusLogic, kCirrusModes},
                                    {VideoChip::Compaq, kCompaqModes},
                                    {VideoChip::S3, kS3Modes},
                                    {VideoChip::Speedstar24X, kSpeedstarModes},
                                    {VideoChip::Realtek3106, kRealtekModes}};

// The VESA 1.2 modes, with packed lines.
constexpr BiosMode kVesaModes[] = {
    {0x100, 640, 400, 8, 640},     {0x101, 640, 480, 8, 640},    {0x102, 800, 600, 4, 100},
    {0x103, 800, 600, 8, 800},     {0x104, 1024, 768, 4, 128},   {0x105, 1024, 768, 8, 1024},
    {0x106, 1280, 1024, 4, 160},   {0x107, 1280, 1024, 8, 1280}, {0x110, 640, 480, 15, 1280},
    {0x111, 640, 480, 16, 1280},   {0x112, 640, 480, 24, 1920},  {0x113, 800, 600, 15, 1600},
    {0x114, 800, 600, 16, 1600},   {0x115, 800, 600, 24, 2400},  {0x116, 1024, 768, 15, 2048},
    {0x117, 1024, 768, 16, 2048},  {0x118, 1024, 768, 24, 3072}, {0x119, 1280, 1024, 15, 2560},
    {0x11a, 1280, 1024, 16, 2560}, {0x11b, 1280, 1024, 24, 3840}};

const BiosMode* findIn(std::span<const BiosMode> modes, std::uint16_t number) {
  for (const BiosMode& mode : modes)
    if (mode.number == number) return &mode;
  return nullptr;
}

}  // namespace

const BiosMode* findChipMode(VideoChip chip, std::uint16_t number) {
  for (const ChipModes& entry : kChipModes)
    if (entry.chip == chip) return findIn(entry.modes, number);
  return nullptr;
}

bool hasVesaBios(const VideoMachine& machine) { return machine.setting.vesaBios; }

// The card known only by its VESA BIOS moves its window in 4 KB steps; VESA BIOSes of the
// other chips in 64 KB steps.
int vesaGranularityKb(const VideoMachine& machine) {
  return machine.setting.chip == VideoChip::VesaBios ? 4 : 64;
}

bool vesaModeFits(const VideoMachine& machine, const BiosMode& mode) {
  const long planes = mode.bitsPerPixel == 4 ? 4 : 1;
  return static_cast<long>(mode.height) * mode.bytesPerLine * planes <=
         static_cast<long>(machine.memory.size());
}

const BiosMode* findVesaMode(const VideoMachine& machine, std::uint16_t number) {
  if (!hasVesaBios(machine)) return nullptr;
  return findIn(kVesaModes, number & 0x7fff);
}

int vesaModeList(const VideoMachine& machine, const BiosMode** modes, int capacity) {
  if (!hasVesaBios(machine)) return 0;
  int count = 0;
  for (const BiosMode& mode : kVesaModes)
    if (count < capacity) modes[count++] = &mode;
  return count;
}

}  // namespace platform
