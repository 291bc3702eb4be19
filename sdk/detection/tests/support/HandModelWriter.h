#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Hand and avatar model files written for the tests, the fuzz targets' seeds and the benchmark.

// "data" (1 x 3 x side x side) -> a 1x1 convolution with that stride, so that channel k of a cell of
// the ((side - 1) / stride + 1)^2 grid is redWeights[k] x the red input of the cell's first pixel +
// bias[k] (no red weights: bias alone) -> the output in NHWC.
std::vector<std::uint8_t> writeConstantGridNet(int side, int stride, const std::vector<float>& bias,
    const std::vector<float>& redWeights = {}, const std::string& outputName = "out");

// The same grid beside a branch whose run fails on a picture whose first pixel is bright red, and
// succeeds on a dark one.
std::vector<std::uint8_t> writeConstantGridNetFailingOnBright(
    int side, int stride, const std::vector<float>& bias, const std::string& outputName = "out");

struct SHandNetFile {
    std::vector<std::uint8_t> net;
    std::vector<float> mean { 0.0f };
    std::vector<float> scale { 1.0f / 255.0f };
    std::string inputName = "data";
    std::vector<std::string> outputNames { "out" };
    int classCount = 1;
    int keypointCount = 3;
    int anchorsPerOutput = 1;
    std::vector<int> anchors { 64, 64 };
};

struct SHandModelFile {
    SHandNetFile detector;
    SHandNetFile tracker;
    bool withTrackerPayload = true;
    // Off: the zip archives are stored as they are.
    bool scramble = true;
};

std::vector<std::uint8_t> writeHandModel(const SHandModelFile& file);

// The inverse of the avatar loader's descrambling.
void scrambleAvatarPayload(std::vector<std::uint8_t>* bytes);

struct SAvatarModelFile {
    std::vector<std::uint8_t> net;
    std::string type = "zv-face-avatar";
    std::vector<float> mean { 0.0f, 0.0f, 0.0f };
    std::vector<float> scale { 1.0f / 255.0f, 1.0f / 255.0f, 1.0f / 255.0f };
    std::string inputName = "data";
    std::vector<std::string> outputNames { "out" };
    // Off: the zip archive is scrambled with the network payload scheme instead.
    bool avatarScrambling = true;
};

std::vector<std::uint8_t> writeAvatarModel(const SAvatarModelFile& file);

// Writes bytes to a new file under the system's temporary folder and returns its path.
std::string writeTemporaryModel(const std::vector<std::uint8_t>& bytes, const std::string& stem);
