#pragma once
// Names of the files the launcher checks, writes and starts, all in the current directory.
#include "platform/package_files.h"

namespace launcher {

inline constexpr auto& kRendererProgram = platform::kRendererProgram;
constexpr char kSvgaLogoFile[] = "logosvga.pic";
constexpr char kVgaLogoProgram[] = "logovga.pic";
inline constexpr auto& kFrontEndArchive = platform::kFrontEndArchive;
inline constexpr auto& kMachineFile = platform::kMachineFile;
inline constexpr auto& kPathFile = platform::kPackagePathFile;
inline constexpr auto& kTimeFile = platform::kElapsedTimeFile;
inline constexpr auto& kEnvironmentFile = platform::kEnvironmentFile;
inline constexpr auto& kFirstOverlay = platform::kFirstOverlay;
inline constexpr int kOverlayCount = platform::kOverlayCount;

// Removes "kld.tmp" and "chemin.tmp", as every stop after they were written does.
void removeParameterFiles();

}  // namespace launcher
