#pragma once

#include "SVxcFaceResult.h"
#include "VxcFaceTrackerGeometry.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

// Identities carried from one set of face boxes to the next by overlap: intersection over union,
// with areas (right - left) x (bottom - top) and 0 when either is empty. A pair where one box holds
// the other (borders included) but overlaps it by less than containThreshold is a face found inside
// another, or around it, not the same face: it ends the scan of the box that met it.

// Box index -> identity: each box in order takes the unused track with the highest ratio (the first
// in identity order on a tie) when that ratio is above matchThreshold.
void matchDetectionsToTracks(const std::vector<SVxcFaceBox>& boxes, const std::map<std::uint64_t, SVxcFaceBox>& tracks,
    float matchThreshold, float containThreshold, std::map<std::size_t, std::uint64_t>* result);

// Current face index -> previous face index, for run mode 1: each previous face in order takes the
// unmatched current face with the highest ratio above 0.25, the containment threshold being 0.52.
std::map<std::size_t, std::size_t> matchFacesByOverlap(
    const std::vector<SVxcFaceResult>& previous, const std::vector<SVxcFaceResult>& current);
