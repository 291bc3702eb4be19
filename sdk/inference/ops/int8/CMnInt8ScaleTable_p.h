#pragma once

#include "CMnStaticTensor.h"
#include "NetModel_generated.h"

// One scale per channel of a quantised tensor, padded with zeros to a multiple of 4 so that a C4
// unit reads one vector of scales; static storage of the backend.
class CMnInt8ScaleTable {
public:
    CMnInt8ScaleTable(CMnBackend* backend, const MnNet::QuantizedFloatParam& parameters);

    // False when the backend refused the storage.
    bool valid() const { return m_table.valid(); }
    int count() const { return m_count; }
    const float* scales() const { return m_table.host<float>(); }

private:
    const int m_count;
    CMnStaticTensor m_table;
};

// The table of a quantisation when it holds at least `channels` scales; null after a log line
// naming the op otherwise.
const MnNet::QuantizedFloatParam* int8Quantization(
    const MnNet::Op* op, const MnNet::QuantizedFloatParam* parameters, int channels);
