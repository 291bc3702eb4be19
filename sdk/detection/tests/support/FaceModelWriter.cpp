/*
 * Serialises an SFaceModelFile into a finished flatbuffer. writeFaceModel settles once whether the
 * main networks are scrambled, then builds the child tables through the helpers, which zip the
 * networks and turn absent values into zero offsets. Those offsets go into the root table last,
 * because flatbuffers cannot start a vector, string or table while another table is open.
 */
#include "FaceModelWriter.h"

#include "FaceModel_generated.h"
#include "SegmentModelWriter.h"

#include <algorithm>
#include <tuple>

namespace {

using FaceBuilder = flatbuffers::FlatBufferBuilder;

bool faceFileLeavesOut(const SFaceModelFile& file, const char* field)
{
    return std::find(file.leaveOut.begin(), file.leaveOut.end(), field) != file.leaveOut.end();
}

flatbuffers::Offset<flatbuffers::Vector<std::uint8_t>> facePayload(
    FaceBuilder& builder, const std::vector<std::uint8_t>& net, bool scramble)
{
    // The archive is built first and then scrambled, so its headers are covered as well as the
    // network.
    std::vector<std::uint8_t> payload = writeStoredZip(net);
    if (scramble)
        scrambleNetworkPayload(&payload);
    return builder.CreateVector(payload);
}

flatbuffers::Offset<flatbuffers::Vector<float>> faceFloats(FaceBuilder& builder, const std::vector<float>& values)
{
    // A zero offset makes flatbuffers omit the field, so a reader finds no vector rather than an
    // empty one.
    return values.empty() ? 0 : builder.CreateVector(values);
}

// The fields every network table starts with after its name and version.
struct SFaceNetFields {
    flatbuffers::Offset<flatbuffers::Vector<std::uint8_t>> model;
    flatbuffers::Offset<flatbuffers::Vector<float>> mean;
    flatbuffers::Offset<flatbuffers::Vector<float>> scale;
    std::vector<flatbuffers::Offset<flatbuffers::String>> names;
};

// The returned names have nameCount entries however many the net supplies, so callers can index
// them without a check. A detector with one name gets that string and two zero offsets, which
// leave the fields out.
SFaceNetFields faceNetFields(FaceBuilder& builder, const SFaceModelNet& net, bool scramble, std::size_t nameCount)
{
    SFaceNetFields fields { facePayload(builder, net.net, scramble), faceFloats(builder, net.mean),
        faceFloats(builder, net.scale), {} };
    for (std::size_t index = 0; index < nameCount; ++index) {
        const bool named = index < net.names.size() && !net.names[index].empty();
        fields.names.push_back(named ? builder.CreateString(net.names[index]) : 0);
    }
    return fields;
}

flatbuffers::Offset<VxcFace::DetectorNet> writeFaceDetector(
    FaceBuilder& builder, const SFaceModelNet& net, bool scramble, const SFaceModelFile& file)
{
    // Both detectors come through here and get the same requested input size from the file.
    const SFaceNetFields f = faceNetFields(builder, net, scramble, 3);
    return VxcFace::CreateDetectorNet(builder, 0, 0, f.model, f.mean, f.scale, f.names[0], f.names[1], f.names[2], 0,
        file.inputDim0, file.inputDim1);
}

flatbuffers::Offset<VxcFace::LandmarkNet> writeFaceLandmark(FaceBuilder& builder, const SFaceModelNet& net, bool scramble)
{
    const SFaceNetFields f = faceNetFields(builder, net, scramble, 5);
    // The fifth name does not follow the fourth: the argument between them stays 0.
    return VxcFace::CreateLandmarkNet(builder, 0, 0, f.model, f.mean, f.scale, f.names[0], f.names[1], f.names[2],
        f.names[3], 0, f.names[4]);
}

flatbuffers::Offset<VxcFace::TrackerNet> writeFaceTracker(FaceBuilder& builder, const SFaceModelNet& net, bool scramble)
{
    const SFaceNetFields f = faceNetFields(builder, net, scramble, 3);
    return VxcFace::CreateTrackerNet(builder, 0, 0, f.model, f.mean, f.scale, f.names[0], f.names[1], f.names[2]);
}

flatbuffers::Offset<VxcFace::PriorBoxes> writeFacePriors(FaceBuilder& builder, const std::vector<float>& values)
{
    // Unlike faceFloats, this writes an empty list as a present vector of length zero, so priors
    // that are merely empty differ from priors left out.
    return VxcFace::CreatePriorBoxes(builder, 0, 0, builder.CreateVector(values));
}

bool faceModelScrambled(const SFaceModelFile& file)
{
    // An explicit choice overrides both type and version.
    if (file.scrambling != EFaceScrambling::ByVersion)
        return file.scrambling == EFaceScrambling::Always;
    if (file.type == "240")
        return true;
    const bool pointType = file.type.empty() || file.type == "106";
    // Tuples compare from the left: 1.1.2 is below the limit, while 1.1.3, 1.2.0 and the default
    // 2.0.0 reach it. Types other than these and "240" are left unscrambled.
    return pointType && std::make_tuple(file.major, file.minor, file.patch) >= std::make_tuple(1, 1, 3);
}

} // namespace

std::vector<std::uint8_t> writeFaceModel(const SFaceModelFile& file)
{
    FaceBuilder builder;
    const bool scramble = faceModelScrambled(file);
    // Leaving the version out does not change the scrambling, which still follows the three
    // numbers in file.
    const auto version = file.withVersion
        ? VxcFace::CreateModelVersion(builder, file.major, file.minor, file.patch)
        : 0;
    // These three are governed by leaveOut instead of by their contents: a detector with an empty
    // net is still written, around an archive of no bytes.
    const auto dt = faceFileLeavesOut(file, "dt") ? 0 : writeFaceDetector(builder, file.detector, scramble, file);
    const auto lm = faceFileLeavesOut(file, "lm") ? 0 : writeFaceLandmark(builder, file.landmark, scramble);
    const auto pr = faceFileLeavesOut(file, "pr") ? 0 : writeFacePriors(builder, file.priors);
    const auto tk = file.tracker.net.empty() ? 0 : writeFaceTracker(builder, file.tracker, scramble);
    const auto pr1 = file.priors1.empty() ? 0 : writeFacePriors(builder, file.priors1);
    const auto type = file.type.empty() ? 0 : builder.CreateString(file.type);
    // Scrambled whatever the version, the type or the scrambling setting say, even with Never.
    const auto extra = file.extraLandmark.net.empty() ? 0 : writeFaceLandmark(builder, file.extraLandmark, true);
    const auto dt1 = file.detector1.net.empty() ? 0 : writeFaceDetector(builder, file.detector1, scramble, file);
    builder.Finish(VxcFace::CreateFaceModel(builder, 0, version, dt, lm, pr, tk, pr1, type, extra, dt1));
    return { builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize() };
}
