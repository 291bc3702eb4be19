// VxcDecodeHandOutputs on arbitrary outputs and parameters: the input's first bytes give the
// decoding parameters, the resize layout and each output's grid; the rest are the outputs' float
// values, shared out so that no view claims more values than there are. Refusals are logged and
// give no hands. No crash, no read outside the values.
#include "VxcHandInference.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

class FuzzDecodeReader {
public:
    FuzzDecodeReader(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    // Small signed values, so that valid geometries turn up often.
    int smallInt()
    {
        const int value = m_offset < m_size ? static_cast<std::int8_t>(m_data[m_offset]) : 0;
        ++m_offset;
        return value;
    }

    std::vector<float> rest()
    {
        const std::size_t start = std::min(m_offset, m_size);
        std::vector<float> values((m_size - start) / sizeof(float));
        if (!values.empty())
            std::memcpy(values.data(), m_data + start, values.size() * sizeof(float));
        return values;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_offset = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzDecodeReader reader(data, size);
    HandNetParams params;
    params.classCount = reader.smallInt() % 8;
    params.keypointCount = reader.smallInt() % 8;
    params.outputCount = reader.smallInt() % 4;
    params.anchorsPerOutput = reader.smallInt() % 4;
    params.objectThreshold = static_cast<float>(reader.smallInt()) / 100.0f;
    params.classThreshold = static_cast<float>(reader.smallInt()) / 100.0f;
    params.overlapThreshold = static_cast<float>(reader.smallInt()) / 100.0f;
    params.multiLabel = reader.smallInt() % 2 == 0;
    const int anchorLists = reader.smallInt() % 4;
    for (int list = 0; list < anchorLists; ++list) {
        params.anchors.emplace_back();
        const int anchors = reader.smallInt() % 4;
        for (int anchor = 0; anchor < anchors; ++anchor)
            params.anchors.back().push_back({ reader.smallInt(), reader.smallInt() });
    }
    ResizeLayout layout;
    layout.sourceWidth = reader.smallInt() * 8;
    layout.sourceHeight = reader.smallInt() * 8;
    layout.rotationCode = reader.smallInt() % 5;
    layout.rotatedWidth = reader.smallInt() * 8;
    layout.rotatedHeight = reader.smallInt() * 8;
    layout.scaledWidth = reader.smallInt() * 8;
    layout.scaledHeight = reader.smallInt() * 8;
    layout.targetWidth = reader.smallInt() * 4;
    layout.targetHeight = reader.smallInt() * 4;
    layout.leftPadding = reader.smallInt();
    layout.topPadding = reader.smallInt();
    const int outputCount = reader.smallInt() % 4;
    std::vector<std::int32_t> grids;
    for (int output = 0; output < 2 * outputCount; ++output)
        grids.push_back(reader.smallInt() % 16);
    const std::vector<float> values = reader.rest();
    std::vector<VxcHandOutputView> outputs;
    const std::size_t share = outputCount > 0 ? values.size() / static_cast<std::size_t>(outputCount) : 0;
    for (int output = 0; output < outputCount; ++output) {
        outputs.push_back({ values.data() + share * static_cast<std::size_t>(output), grids[2 * output],
            grids[2 * output + 1], static_cast<std::int32_t>(share) });
    }
    VxcDecodeHandOutputs(outputs, params, layout);
    return 0;
}
