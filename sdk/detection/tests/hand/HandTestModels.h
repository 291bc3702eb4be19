#pragma once

#include "HandModelWriter.h"

#include <cmath>
#include <vector>

// Hand networks of a 320 x 320 input and a one-cell grid, whose constant outputs decode to known
// hands: centre and size come from the anchors and the sigmoids of the box logits.

constexpr int kHandTestSide = 320;

inline float handTestLogit(float probability)
{
    return std::log(probability / (1.0f - probability));
}

struct SHandTestAnchor {
    // Upright network pixels; the box is anchorWidth x anchorHeight around it.
    float centreX;
    float centreY;
    int anchorWidth;
    int anchorHeight;
    float objectLogit;
    // Key points relative to the anchor size (x = anchorWidth * value).
    float keyPoints[6];
};

constexpr std::size_t kHandTestAnchorValues = 12;

// Each anchor's 12 values in turn (box, 3 key points, objectness, one class).
inline std::vector<float> handTestBias(const std::vector<SHandTestAnchor>& anchors, bool onlyOnBright)
{
    std::vector<float> bias;
    for (const SHandTestAnchor& anchor : anchors) {
        // centre = (2 s - 0.5) * 320 on the only cell.
        bias.push_back(handTestLogit((anchor.centreX / kHandTestSide + 0.5f) / 2.0f));
        bias.push_back(handTestLogit((anchor.centreY / kHandTestSide + 0.5f) / 2.0f));
        // size = anchor * 4 s^2 = anchor for s = 0.5.
        bias.push_back(0.0f);
        bias.push_back(0.0f);
        bias.insert(bias.end(), anchor.keyPoints, anchor.keyPoints + 6);
        bias.push_back(onlyOnBright ? anchor.objectLogit - 8.0f : anchor.objectLogit);
        bias.push_back(6.0f);
    }
    return bias;
}

// One anchor a hand. onlyOnBright: the hands are there when the picture's first pixel is bright
// red, and gone when it is dark.
inline SHandNetFile handTestNet(const std::vector<SHandTestAnchor>& anchors, bool onlyOnBright = false)
{
    SHandNetFile file;
    const std::vector<float> bias = handTestBias(anchors, onlyOnBright);
    std::vector<float> redWeights(bias.size(), 0.0f);
    file.anchors.clear();
    for (std::size_t index = 0; index < anchors.size(); ++index) {
        // Inputs are in [0, 1]; the weight lifts the objectness.
        redWeights[(index + 1) * kHandTestAnchorValues - 2] = onlyOnBright ? 8.0f : 0.0f;
        file.anchors.push_back(anchors[index].anchorWidth);
        file.anchors.push_back(anchors[index].anchorHeight);
    }
    file.net = writeConstantGridNet(kHandTestSide, kHandTestSide, bias, redWeights);
    file.anchorsPerOutput = static_cast<int>(anchors.size());
    return file;
}

// Three side-by-side hands, best first.
inline std::vector<SHandTestAnchor> threeHandTestAnchors()
{
    return {
        { 60.0f, 160.0f, 80, 200, 4.0f, { 0.25f, 0.5f, 0.5f, 0.25f, 0.75f, 0.75f } },
        { 160.0f, 160.0f, 80, 200, 3.5f, { 1.0f, 0.5f, 1.5f, 0.25f, 1.75f, 0.75f } },
        { 260.0f, 160.0f, 80, 200, 3.0f, { 2.5f, 0.5f, 3.0f, 0.25f, 3.25f, 0.75f } },
    };
}

// A tracker that finds the hand where its crop put it: the crop's margins are 7.5% a side, so the
// hand fills 1 / 1.15 of the stretched crop.
inline SHandNetFile handTestTrackerNet(bool onlyOnBright)
{
    const int side = static_cast<int>(kHandTestSide / 1.15f);
    return handTestNet({ { 160.0f, 160.0f, side, side, 4.0f, { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f } } }, onlyOnBright);
}

inline SHandModelFile threeHandTestModel(bool onlyOnBright = false)
{
    SHandModelFile file;
    file.detector = handTestNet(threeHandTestAnchors(), onlyOnBright);
    file.tracker = handTestTrackerNet(onlyOnBright);
    return file;
}

// The three hands on every picture, but the detector's run fails when the first pixel is bright red.
inline SHandModelFile detectorFailingOnBrightHandTestModel()
{
    SHandModelFile file = threeHandTestModel();
    file.detector.net = writeConstantGridNetFailingOnBright(
        kHandTestSide, kHandTestSide, handTestBias(threeHandTestAnchors(), false));
    return file;
}
