#pragma once

#include "CMnCpuPadding_p.h"
#include "CMnTensor.h"

// Padding of a packed 4-dimensional tensor of 32-bit elements. Without channel padding the packed
// data is padded in place of its stored order (batch, channel blocks, height, width, 4 lanes);
// channel padding goes through dense NCHW copies of input and output.
class CMnCpuPaddingPacked : public CMnExecution {
public:
    CMnCpuPaddingPacked(CMnBackend* backend, MnNet::PadValueMode mode);

    // The codes of CMnCpuPadding; 1 when the copies are refused.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    // The converters' code when a layout change fails.
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    CMnErrorCode resizeConverted(const std::vector<CMnTensor*>& inputs, CMnTensor& output);

    MnNet::PadValueMode m_mode;
    // Set once a resize pads the channels; it stays set.
    bool m_converts = false;
    CMnRefPtr<CMnCpuPadding> m_dense;
    // Without conversion: views of the packed buffers in their stored order, the copies otherwise.
    CMnRefPtr<CMnTensor> m_inputCopy;
    CMnRefPtr<CMnTensor> m_outputCopy;
    std::vector<CMnTensor*> m_denseInputs;
    std::vector<CMnTensor*> m_denseOutputs;
};
