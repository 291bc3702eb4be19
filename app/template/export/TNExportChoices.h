#pragma once

#include <QString>

#include <cstdint>

// What the export dialog's choices mean: the bitrate table by resolution and quality, the frame
// rates and containers, the size estimate and the height handed to the compile.

// The bitrate in bits per second of the resolution and quality entries; writes the resolution's
// short side. An unknown entry gives 30000000 (an unknown resolution leaves shortSide alone).
int exportBitrate(int resolutionIndex, int qualityIndex, int* shortSide);
// The sound's bitrate of every export, in bits per second.
constexpr int kExportAudioBitrate = 128000;
// 24, 25, 30, 50 or 60; 30 for any other entry.
int exportFrameRate(int frameRateIndex);
// ".mov" for entry 1, else ".mp4".
QString exportSuffix(int formatIndex);
// The bytes a video bitrate and the sound's give over the duration.
std::int64_t estimatedSizeBytes(int videoBitrate, std::int64_t durationUs);
// That size as "4.5 G", "114 M" or "732.4 KB".
QString estimatedSizeText(int videoBitrate, std::int64_t durationUs);
// "1min23.4s", "25s", "0s".
QString exportDurationText(std::int64_t durationUs);
// The output height: the short side, or for a portrait timeline the height that gives it as width.
int exportCompileHeight(int shortSide, std::uint32_t width, std::uint32_t height);
// The compile flags of an export in hardware or in software encoding.
std::int32_t exportCompileFlags(bool hardEncoding);
// What keeps a name from naming the export's file (the name and the container's suffix) in the
// folder: no name; spaces alone (of any kind), which no one can tell from no name in a list of
// files; a '/' or a zero character; dots alone, which name the folder itself or the one above it,
// or a hidden file; more bytes than a file name may have on the folder's disk (or than a whole
// path may have); or a folder whose path leaves room for no name at all.
enum class ETNExportNameProblem { None, Empty, OnlySpaces, Separator, OnlyDots, TooLong, FolderTooLong };
struct STNExportNameCheck {
    ETNExportNameProblem problem = ETNExportNameProblem::None;
    // For TooLong: how many characters the name must lose to fit.
    int charactersOver = 0;
};
STNExportNameCheck checkExportName(const QString& name, const QString& folder, const QString& suffix);
