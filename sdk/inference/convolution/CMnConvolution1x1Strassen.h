#pragma once

#include "CMnCpuConvolution.h"
#include "CMnStaticTensor.h"
#include "CMnStrassenMatrixComputer.h"
#include "SMnPackedMatrix.h"

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

// A 1x1 convolution of any stride and padding as the matrix product of the weights and the input
// pixels, split into units (pixel windows or output channel blocks) that each own a single-threaded
// multiplier and run side by side. Batches, padding and strides first gather the input into a dense
// matrix and copy the product back.
class CMnConvolution1x1Strassen : public CMnCpuConvolution {
public:
    // weights in [oc][ic] order; oc is biasCount.
    CMnConvolution1x1Strassen(const MnNet::Convolution2DCommon* common, CMnBackend* backend, const float* weights,
        std::size_t weightCount, const float* bias, std::size_t biasCount);

    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

    // The plan of the last resize, for tests: one multiplier per unit that got work.
    std::vector<const CMnStrassenMatrixComputer*> unitComputers() const;

private:
    struct SUnit {
        SMnPackedMatrix input, weight, output;
        const float* bias = nullptr;
        CMnRefPtr<CMnStrassenMatrixComputer> computer;
    };

    CMnErrorCode encodeUnits(const SMnPackedMatrix& input, const SMnPackedMatrix& output, int threads);
    std::function<void(const float*, float*)> makeGather(const CMnTensor& input, const CMnTensor& output) const;

    const int m_inputChannels;
    const int m_outputChannels;
    CMnStaticTensor m_packedWeight;
    CMnStaticTensor m_paddedBias;
    std::array<float, 4> m_postParameters {};
    std::vector<SUnit> m_units;
    // Planned at resize; null when the input is multiplied in place.
    float* m_gatheredInput = nullptr;
    float* m_gatheredOutput = nullptr;
    std::function<void(const float*, float*)> m_gather;
    int m_batch = 1;
    int m_outputPlane = 0;
};
