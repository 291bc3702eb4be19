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
