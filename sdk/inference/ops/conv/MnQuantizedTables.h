#pragma once

#include "CMnStaticTensor.h"
#include "NetModel_generated.h"

#include <cstdint>
#include <vector>

// The per-channel bias (int32) and scale (float) of an int8 convolution in static storage, each
// padded with zeros to a multiple of 4 channels.
struct SQuantizedChannelTables {
    SQuantizedChannelTables(CMnBackend* backend, const MnNet::QuantizedFloatParam& quantized, int outputCount);
    bool valid() const { return bias.valid() && scale.valid(); }

    CMnStaticTensor bias;
    CMnStaticTensor scale;
};

// False, after a log line naming the op, without the symmetric quantization table or with its
// weight, bias or scale arrays shorter than `weightCount` and the output channels.
bool hasQuantizedTables(const MnNet::Op* op, const MnNet::Convolution2D& convolution, std::int64_t weightCount);
