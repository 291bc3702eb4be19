#pragma once

#include <atomic>
#include <cstdint>

class CVxByteArray;

// What an effect that draws on detected faces or people says when no detection model of the kind
// it needs is loaded: one warning per effect instance, however many frames then show the input as
// it was.
//
// Any thread may ask; the line is written once.
class CVxModelNotLoadedNotice {
public:
    // Whether a model of any of the types (the feature word's model-type bits) is loaded into a
    // detector of the selector's registry, which effects take from their creation flag; when none
    // is, says so the first time.
    bool modelLoaded(const CVxByteArray& effectName, bool selector, std::uint64_t modelTypes);
    // Says once that the effect's model is not loaded.
    void report(const CVxByteArray& effectName);

private:
    std::atomic_flag m_told = ATOMIC_FLAG_INIT;
};

// Whether the selector's registry has a model of any of the types loaded; false without a registry.
bool VxDetectionModelLoaded(bool selector, std::uint64_t modelTypes);

// The model-type bits the effects ask for.
namespace VxDetectionModel {
constexpr std::uint64_t Faces = 0x1;
constexpr std::uint64_t PersonMasks = 0x100;
constexpr std::uint64_t Hands = 0x200;
constexpr std::uint64_t SkyMasks = 0x4000;

// The model of a segmentation kind: 1 the sky, any other a person or half body.
constexpr std::uint64_t ofSegmentType(std::int64_t segmentType)
{
    return segmentType == 1 ? SkyMasks : PersonMasks;
}
} // namespace VxDetectionModel
