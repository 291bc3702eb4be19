#pragma once

#include <cstdint>

// The 64-bit feature word given with each model file and accumulated by a detector. It falls in
// three groups: the model type, sub-features that only one model type keeps, and the tracking mode
// with the model variant.
namespace VxHumanFeature {

constexpr std::uint64_t FaceLandmarks = 0x1;
constexpr std::uint64_t FaceSubFeature = 0x2; // kept only when the model type is exactly FaceLandmarks
constexpr std::uint64_t AvatarExpression = 0x4;
constexpr std::uint64_t ModeVideo = 0x8; // mode 0
constexpr std::uint64_t ModeImage = 0x10; // mode 1: no tracking state survives a call
constexpr std::uint64_t VariantA = 0x20;
constexpr std::uint64_t VariantB = 0x40;
constexpr std::uint64_t PersonSegmentation = 0x100; // mask kinds 0 (person) and 2 (half body)
constexpr std::uint64_t Hands = 0x200;
constexpr std::uint64_t HandSubFeature = 0x400; // kept only when the model type is exactly Hands
constexpr std::uint64_t SecondFaceDetector = 0x2000; // for region detection
constexpr std::uint64_t SkySegmentation = 0x4000; // mask kind 1
constexpr std::uint64_t ModeTrackedVideo = 0x8000; // mode 2
constexpr std::uint64_t AcceptedWithoutModel = 0x10000;

// 0x80, 0x800 and 0x1000 belong to the type mask without any handler: unsupported everywhere.
constexpr std::uint64_t ModelTypeMask = 0x15b85;
constexpr std::uint64_t SubFeatureMask = 0x402;
constexpr std::uint64_t ModeAndVariantMask = 0xa078;
constexpr std::uint64_t ModeMask = ModeVideo | ModeImage | ModeTrackedVideo;
constexpr std::uint64_t VariantMask = VariantA | VariantB;

} // namespace VxHumanFeature

// Flags as a model is registered with them: mode 0 when no mode bit is set, variant 0x20 when no
// variant bit is.
std::uint64_t VxNormalizeModelFlags(std::uint64_t flags);
