#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Face networks written for the tests, the fuzz target's seeds and the benchmark, with the engine's
// model builder. Trained weights do not exist here: the networks answer constants or a sum that is
// worked out by hand.

struct SFaceNetOutput {
    std::string name;
    std::vector<float> values;
};

// Input inputName (1 x channels x height x width); each output a zero-weight 1x1 convolution strided
// over the whole picture, so that its bias comes out as values whatever the picture holds.
std::vector<std::uint8_t> writeConstantFaceNet(
    const std::string& inputName, int width, int height, int channels, const std::vector<SFaceNetOutput>& outputs);

// The square a tracker network written by writeSquareTrackerNet answers for: on a black picture
// (luma black) a white square (luma white) that fills squareFraction of the crop's width and height.
// The crop is cropSide pixels wide in the frame.
struct SSquareTrackerLayout {
    int inputSide = 32;
    float squareFraction = 1.0f / 1.15f;
    float cropSide = 0.0f;
    float black = 0.0f;
    float white = 255.0f;
    // Scales the centroid's distance from the crop's centre, and moves the answer by shift pixels.
    float gain = 1.0f;
    float shift = 0.0f;
    // The face score: the white mass over the square's, so that a crop without the square loses it;
    // otherwise always 1.
    bool scoreByMass = false;
};

// A tracker network ("input_data", one channel, normalised as (luma - 127.5) / 128) whose box output
// "y_bbox_pred" gives where the square lies in the crop: its centre is the centroid of the white
// mass (a strided convolution over the whole input that averages the positions), its sides half the
// square's fraction away from it. The score output "y_cls_prob" is (0, 1, 0), or (0, mass, 0).
std::vector<std::uint8_t> writeSquareTrackerNet(const SSquareTrackerLayout& layout);

// A detector ("data", 1 x 3 x side x side, to be normalised to 0..1) over cell x cell windows, stride
// pixels apart (0: cell, a grid of cells; cell and side are multiples of stride): "scores" gives each window (0, gain x its mean red),
// "boxes" zero regressions, both window by window in row order, so that a detection is the prior of
// a bright window.
std::vector<std::uint8_t> writeBrightCellDetectorNet(int side, int cell, float gain, int stride = 0);
