#pragma once
namespace frontend {

// The front end's twelve overlays, unpacked by the launcher beside the first one.
constexpr int kFrontEndOverlay = 0;      // proc000.ovl: this program
constexpr int kReaderOverlay = 1;        // proc001.ovl: the text reader (reports, help)
constexpr int kListHelpOverlay = 2;      // proc002.ovl: help of the scene list
constexpr int kFormHelpOverlay = 3;      // proc003.ovl: help of the render options
constexpr int kPicturesHelpOverlay = 4;  // proc004.ovl: help of pictures, reports and tools
constexpr int kFirstTemplateOverlay = 5; // proc005.ovl .. proc010.ovl: templates of new scenes
constexpr int kTemplateCount = 6;
constexpr int kNamesOverlay = 11;        // proc011.ovl: names of processors and video cards

}  // namespace frontend
