#pragma once
// Names of the files the launcher checks, writes and starts, all in the current directory.

constexpr char kRendererProgram[] = "KALEID.386";
constexpr char kSvgaLogoFile[] = "logosvga.pic";
constexpr char kVgaLogoProgram[] = "logovga.pic";
constexpr char kFrontEndArchive[] = "kaleid.bin";
constexpr char kMachineFile[] = "kld.tmp";
constexpr char kPathFile[] = "chemin.tmp";
constexpr char kTimeFile[] = "temps.tmp";
constexpr char kEnvironmentFile[] = "kaleid.env";
constexpr char kFirstOverlay[] = "proc000.ovl";
constexpr int kOverlayCount = 12;  // proc000.ovl .. proc011.ovl

// Removes "kld.tmp" and "chemin.tmp", as every stop after they were written does.
void removeParameterFiles();
