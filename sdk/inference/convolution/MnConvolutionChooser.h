#pragma once

#include <cstddef>
#include <vector>

class CMnBackend;
class CMnExecution;
class CMnTensor;
namespace MnNet {
struct Convolution2DCommon;
struct Op;
} // namespace MnNet

// Makes one float convolution algorithm from the op's common table and its checked weights and bias.
using CMnConvolutionAlgorithmMaker = CMnExecution* (*)(const MnNet::Convolution2DCommon* common, CMnBackend* backend,
    const float* weights, std::size_t weightCount, const float* bias, std::size_t biasCount);

// A new float convolution execution for the op, or null after a log line: more than one input, an
// internal quantization, a missing or short weight or bias, or more than one group are refused.
CMnExecution* createConvolutionExecution(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
    const MnNet::Op* op, CMnBackend* backend);

// The algorithm for a checked table: the 1x1 product; else Winograd when the layer is eligible, the
// backend is not in low-memory mode and a block size pays for these shapes; else the tiled
// convolution.
CMnExecution* createConvolutionUnit(const CMnTensor& input, const CMnTensor& output, CMnBackend* backend,
    const MnNet::Convolution2DCommon* common, const float* weights, std::size_t weightCount, const float* bias,
    std::size_t biasCount);

// Tests of the creator's front end stand a naive executor in for the chosen algorithm; null gives the
// choice back.
void setConvolutionAlgorithmForTesting(CMnConvolutionAlgorithmMaker maker);
