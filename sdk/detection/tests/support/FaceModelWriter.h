#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Face model files written for the tests, the fuzz target's seeds and the benchmark: the networks
// zipped, scrambled where the version and type say so, inside the face container's schema.

struct SFaceModelNet {
    std::vector<std::uint8_t> net;
    std::vector<float> mean;
    std::vector<float> scale;
    // Empty names are left out of the file.
    std::vector<std::string> names;
};

// ByVersion scrambles the main networks as the loader expects for the version and type; the others
// make files a loader must refuse.
enum class EFaceScrambling { ByVersion, Always, Never };

struct SFaceModelFile {
    bool withVersion = true;
    int major = 2;
    int minor = 0;
    int patch = 0;
    // Empty: no type field.
    std::string type = "106";
    // Empty nets are left out, except the detector, landmark network and priors, which every file
    // has unless leaveOut names them ("dt", "lm", "pr").
    SFaceModelNet detector;
    SFaceModelNet landmark;
    SFaceModelNet tracker;
    SFaceModelNet extraLandmark;
    SFaceModelNet detector1;
    std::vector<float> priors;
    std::vector<float> priors1;
    std::vector<std::string> leaveOut;
    // The detector's requested input size; 0 leaves the fields out.
    int inputDim0 = 0;
    int inputDim1 = 0;
    EFaceScrambling scrambling = EFaceScrambling::ByVersion;
};

std::vector<std::uint8_t> writeFaceModel(const SFaceModelFile& file);
