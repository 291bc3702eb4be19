#pragma once

#include <cstdint>

// The enumerations and small records of the engine's tensor.

// Formats 0 and 1 keep the channel last, 2 and 3 first; NC4HW4 stores channels in blocks of 4.
enum class CMnDimensionFormat : std::uint8_t { NHWC = 0, NHWC4 = 1, NCHW = 2, NC4HW4 = 3, Unknown = 4 };

inline bool isChannelLast(CMnDimensionFormat format)
{
    return format == CMnDimensionFormat::NHWC || format == CMnDimensionFormat::NHWC4;
}

enum class CMnTensorUsage : std::uint8_t { Normal = 0, Input = 1, Output = 2, Constant = 3, Trainable = 4 };

// Static buffers live as long as the backend's memory plan; dynamic ones are planned and reused
// between executions, the separate kind apart from the shared plan.
enum class CMnStorageType : int { Static = 0, Dynamic = 1, DynamicSeparate = 2 };

enum class CMnHandleType : std::uint8_t { None = 0, String = 1 };

struct CMnElementType {
    enum Code : std::uint8_t { SignedInt = 0, UnsignedInt = 1, Float = 2, Handle = 3 };

    std::uint8_t code = Float;
    std::uint8_t bits = 32;
    std::uint16_t lanes = 1;

    // Lanes do not enter any size.
    int bytes() const { return (bits + 7) / 8; }
    bool operator==(const CMnElementType& other) const
    {
        return code == other.code && bits == other.bits && lanes == other.lanes;
    }
    bool operator!=(const CMnElementType& other) const { return !(*this == other); }
};

struct CMnTensorDimension {
    std::int32_t extent = 0;
    // In elements.
    std::int32_t stride = 0;
};

// Maps the model's data-format number; an unknown number logs and gives the unknown format.
CMnDimensionFormat dimensionFormatFromModel(int modelFormat);
