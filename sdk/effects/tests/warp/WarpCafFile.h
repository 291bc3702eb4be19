#pragma once

#include <QImage>
#include <QString>

#include <vector>

// The warps read their maps from animations too: writes the frames, all of the first one's size,
// as a ".caf" file of PNG pictures at kWarpCafFramesPerSecond. False when it cannot be written.
constexpr int kWarpCafFramesPerSecond = 25;
bool WriteWarpCafFile(const QString& path, const std::vector<QImage>& frames);
