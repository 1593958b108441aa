#pragma once
// The names by which the programs of the package find each other and hand over: the programs,
// the parameter files between the launcher, the renderer and the front end, and the viewer's
// configuration. All in the current (package) directory. One list, so that no two programs
// can disagree on a name.

namespace platform {

inline constexpr char kLauncherProgram[] = "kaleid";
inline constexpr char kRendererProgram[] = "KALEID.386";
inline constexpr char kViewerProgram[] = "vuelix.exe";
inline constexpr char kSetupProgram[] = "vuelix.ovl";
inline constexpr char kFrontEndArchive[] = "kaleid.bin";
inline constexpr char kFirstOverlay[] = "proc000.ovl";
inline constexpr int kOverlayCount = 12;  // proc000.ovl .. proc011.ovl

inline constexpr char kMachineFile[] = "kld.tmp";        // launcher -> renderer, front end
inline constexpr char kPackagePathFile[] = "chemin.tmp"; // launcher -> renderer, front end
inline constexpr char kEnvironmentFile[] = "kaleid.env"; // search list and output folder
inline constexpr char kElapsedTimeFile[] = "temps.tmp";  // renderer -> front end
inline constexpr char kGifDoneFile[] = "gif.tmp";        // renderer -> front end, after a GIF
inline constexpr char kViewerConfigFile[] = "vuelix.cfg"; // setup tool -> viewer

}  // namespace platform
