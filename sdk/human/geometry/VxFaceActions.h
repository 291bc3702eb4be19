#pragma once

#include "SVxHumanDetectionData.h"

#include <vector>

// Face action 1 of every face with a fitted 106-point mesh: the lips' opening over the distance of
// the eyes, times 1.2; the 240-point mouth gives the opening when it was fitted.
void VxFaceMouthOpenness(SVxHumanDetectionData& result);
// Face action 7 of every face: expression coefficient 57.
void VxFaceCopyExpressionAction(SVxHumanDetectionData& result);
// True when either eye's openness history (at least 6 values) dropped sharply: the largest drop
// exceeds the value after it or half the value before it.
bool VxBlinkInHistory(const std::vector<float>& left, const std::vector<float>& right);
// True when the last angle exceeds the history's minimum (taken with 180) by more than 10 degrees.
bool VxRisesInHistory(const std::vector<float>& history);
// 1 minus the mean score of the mouth landmarks 84 to 103; 1 without scores.
float VxLandmarkScoreDeficit(const SVxFaceDetection& face);
