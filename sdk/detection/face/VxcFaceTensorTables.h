#pragma once

#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

// The built-in tensor names, detector input sizes and landmark normalisations of face models whose
// files leave them out, keyed by model version. The tables are built before main and never written
// afterwards, so any thread reads them without a lock.

struct SVxcModelVersion {
    int major = 0;
    int minor = 0;
    int patch = 0;
};

inline bool operator<(const SVxcModelVersion& a, const SVxcModelVersion& b)
{
    return std::tie(a.major, a.minor, a.patch) < std::tie(b.major, b.minor, b.patch);
}

using VxcFaceNameTable = std::map<SVxcModelVersion, std::vector<std::string>>;
using VxcFaceSizeTable = std::map<SVxcModelVersion, std::array<int, 2>>;
// Mean of channels 0, 1, 2, then their scale.
using VxcFaceNormTable = std::map<SVxcModelVersion, std::array<float, 6>>;

// The row of exactly this version, or null.
template <typename Value>
const Value* lookupExact(const std::map<SVxcModelVersion, Value>& table, const SVxcModelVersion& version)
{
    const auto row = table.find(version);
    return row == table.end() ? nullptr : &row->second;
}

// The row of exactly this version, else the highest version's; null only for an empty table.
template <typename Value>
const Value* lookupOrLatest(const std::map<SVxcModelVersion, Value>& table, const SVxcModelVersion& version)
{
    if (const Value* exact = lookupExact(table, version))
        return exact;
    return table.empty() ? nullptr : &table.rbegin()->second;
}

// Landmark type 0 is the "106" model type, 1 the "240" one; any other value reads as 0.

// Input, box output, score output.
const VxcFaceNameTable& VxcFaceDetectorNameTable(int landmarkType);
const VxcFaceSizeTable& VxcFaceDetectorSizeTable(int landmarkType);
// Type 0: input, points, angles, point score. Type 1 (versions 1.0.0 to 1.0.2): input, points,
// extra points, angles.
const VxcFaceNameTable& VxcFaceLandmarkNameTable(int landmarkType);
const VxcFaceNormTable& VxcFaceLandmarkNormTable(int landmarkType);
// Type 1 from version 1.0.3: the main network (input, points, point score, angles) and the
// extra-point network (input, extra points).
const VxcFaceNameTable& VxcFaceMainLandmarkNameTable();
const VxcFaceNormTable& VxcFaceMainLandmarkNormTable();
const VxcFaceNameTable& VxcFaceExtraLandmarkNameTable();
const VxcFaceNormTable& VxcFaceExtraLandmarkNormTable();
// Input, box output, score output and, in some rows, a landmark output.
const VxcFaceNameTable& VxcFaceTrackerNameTable(int landmarkType);

// The tracker's names: its version's row whole, or the highest row's first three names only.
std::vector<std::string> VxcFaceTrackerNames(int landmarkType, const SVxcModelVersion& version);
