#include "CMnCpuResizeCommon.h"

#include "CMnThreadPool.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr CMnElementType kResizeFloat { CMnElementType::Float, 32, 1 };
constexpr CMnElementType kResizeInt { CMnElementType::SignedInt, 32, 1 };

int resizeClamp(long value, int extent)
{
    return static_cast<int>(std::clamp<long>(value, 0, extent - 1));
}

// The blocks of one batch and where a block's plane starts.
struct SResizePlanes {
    const float* input;
    float* output;
    int blocks;
    long inPlane;
    long outPlane;
    int inW, inH, outW, outH;

    SResizePlanes(const CMnTensor& in, CMnTensor& out, int batch)
        : input(in.host<float>() + static_cast<long>(batch) * in.stride(0))
        , output(out.host<float>() + static_cast<long>(batch) * out.stride(0))
        , blocks((in.extent(1) + 3) / 4)
        , inPlane(static_cast<long>(in.extent(2)) * in.extent(3) * 4)
        , outPlane(static_cast<long>(out.extent(2)) * out.extent(3) * 4)
        , inW(in.extent(3))
        , inH(in.extent(2))
        , outW(out.extent(3))
        , outH(out.extent(2))
    {
    }
    const float* inputRow(int block, int y) const { return input + block * inPlane + static_cast<long>(y) * inW * 4; }
    float* outputRow(int block, int y) const { return output + block * outPlane + static_cast<long>(y) * outW * 4; }
};

// Line slots tagged with the source row they hold, so that consecutive output rows share the
// horizontal pass of a source row.
template <int Slots> class CResizeLineSlots {
public:
    explicit CResizeLineSlots(float* memory, int units)
        : m_memory(memory)
        , m_units(units)
    {
        m_rows.fill(-1);
    }
    // The slots holding `rows` in order, filling missing ones with fill(row, slot memory).
    template <typename Fill> std::array<const float*, Slots> claim(const std::array<int, Slots>& rows, Fill fill)
    {
        std::array<bool, Slots> claimed {};
        std::array<const float*, Slots> found {};
        for (int k = 0; k < Slots; ++k) {
            int slot = -1;
            for (int s = 0; s < Slots && slot < 0; ++s) {
                if (m_rows[s] == rows[k])
                    slot = s;
            }
            if (slot < 0) {
                for (int s = 0; s < Slots && slot < 0; ++s) {
                    if (!claimed[s])
                        slot = s;
                }
                m_rows[slot] = rows[k];
                fill(rows[k], m_memory + static_cast<long>(slot) * m_units * 4);
            }
            claimed[slot] = true;
            found[k] = m_memory + static_cast<long>(slot) * m_units * 4;
        }
        return found;
    }

private:
    float* m_memory;
    int m_units;
    std::array<int, Slots> m_rows;
};

// The cubic convolution kernel with a = -0.75, weights for the four taps around a fraction t.
std::array<float, 4> cubicWeights(float t)
{
    const auto kernel = [](double d) {
        if (d <= 1)
            return 1.25 * d * d * d - 2.25 * d * d + 1;
        return -0.75 * d * d * d + 3.75 * d * d - 6 * d + 3;
    };
    const double f = t;
    return { static_cast<float>(kernel(1 + f)), static_cast<float>(kernel(f)), static_cast<float>(kernel(1 - f)),
        static_cast<float>(kernel(2 - f)) };
}

// The bicubic source coordinate; an output extent of 1 samples coordinate 0.
float cubicCoordinate(int i, int out, int in)
{
    if (out <= 1)
        return 0.0F;
    return static_cast<float>(i) / static_cast<float>(out - 1) * static_cast<float>(in) - 0.5F;
}

struct SCubicTaps {
    std::array<int, 4> positions;
    std::array<float, 4> weights;
};

SCubicTaps cubicTaps(int i, int out, int in)
{
    const float x = cubicCoordinate(i, out, in);
    const int xi = static_cast<int>(x);
    const auto fraction = static_cast<float>(x - std::floor(static_cast<double>(x)));
    return { { resizeClamp(xi - 1, in), resizeClamp(xi, in), resizeClamp(xi + 1, in), resizeClamp(xi + 2, in) },
        cubicWeights(fraction) };
}

bool reserveResizeTable(CMnBackend& backend, CMnTensor& table, int count, CMnElementType type)
{
    table.setDimensions(1);
    table.setExtent(0, count);
    table.setElementType(type);
    table.computeStrides();
    return backend.OnAcquireBuffer(&table, CMnStorageType::DynamicSeparate);
}

} // namespace

CMnCpuResizeCommon::CMnCpuResizeCommon(CMnBackend* backend)
    : CMnExecution(backend)
    , m_widthPositions(CMnTensor::createDevice({ 1, 1, 1, 1 }, kResizeInt, CMnDimensionFormat::NCHW))
    , m_widthFactors(CMnTensor::createDevice({ 1, 1, 1, 1 }, kResizeFloat, CMnDimensionFormat::NCHW))
    , m_heightPositions(CMnTensor::createDevice({ 1, 1, 1, 1 }, kResizeInt, CMnDimensionFormat::NCHW))
    , m_heightFactors(CMnTensor::createDevice({ 1, 1, 1, 1 }, kResizeFloat, CMnDimensionFormat::NCHW))
    , m_lineBuffer(CMnTensor::createDevice({ 1, 1, 1, 1 }, kResizeFloat, CMnDimensionFormat::NCHW))
{
}

bool CMnCpuResizeCommon::planesFit(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const auto fits = [](const CMnTensor* t) {
        return t && t->dimensions() == 4 && t->format() == CMnDimensionFormat::NC4HW4 && t->elementType() == kResizeFloat;
    };
    return !inputs.empty() && !outputs.empty() && fits(inputs[0]) && fits(outputs[0])
        && inputs[0]->extent(0) == outputs[0]->extent(0) && inputs[0]->extent(1) == outputs[0]->extent(1)
        && inputs[0]->elementCount() > 0;
}

CMnErrorCode CMnCpuResizeCommon::planBilinear(
    const CMnTensor& input, const CMnTensor& output, const CoordinateRule& column, const CoordinateRule& row)
{
    CMnBackend& storage = *backend();
    const int outW = output.extent(3);
    const int outH = output.extent(2);
    if (!reserveResizeTable(storage, *m_widthPositions, 2 * outW, kResizeInt)
        || !reserveResizeTable(storage, *m_widthFactors, outW, kResizeFloat)
        || !reserveResizeTable(storage, *m_heightPositions, 2 * outH, kResizeInt)
        || !reserveResizeTable(storage, *m_heightFactors, outH, kResizeFloat)
        || !reserveResizeTable(storage, *m_lineBuffer, outW * cpu().threadCount() * 8, kResizeFloat))
        return CMnErrorCode::OutOfMemory;
    if (!storage.OnReleaseBuffer(m_lineBuffer.get(), CMnStorageType::DynamicSeparate))
        return CMnErrorCode::OutOfMemory;
    const auto fill = [](CMnTensor& positions, CMnTensor& factors, int count, int extent, const CoordinateRule& rule) {
        for (int i = 0; i < count; ++i) {
            const float c = rule(i);
            const auto f = static_cast<long>(std::floor(static_cast<double>(c)));
            factors.host<float>()[i] = c - static_cast<float>(f);
            positions.host<std::int32_t>()[2 * i] = resizeClamp(f, extent);
            positions.host<std::int32_t>()[2 * i + 1] = resizeClamp(f + 1, extent);
        }
    };
    fill(*m_widthPositions, *m_widthFactors, outW, input.extent(3), column);
    fill(*m_heightPositions, *m_heightFactors, outH, input.extent(2), row);
    return CMnErrorCode::NoError;
}

void CMnCpuResizeCommon::nearestC4(const CMnTensor& input, CMnTensor& output, float widthScale, float heightScale) const
{
    const int inW = input.extent(3);
    const int inH = input.extent(2);
    std::vector<int> columns(static_cast<std::size_t>(output.extent(3)));
    for (std::size_t j = 0; j < columns.size(); ++j)
        columns[j] = resizeClamp(
            static_cast<long>(std::floor(static_cast<double>(static_cast<float>(j) * widthScale))), inW);
    for (int n = 0; n < input.extent(0); ++n) {
        const SResizePlanes planes(input, output, n);
        cpu().pool().runTask({ [&](int z) {
                                  for (int i = 0; i < planes.outH; ++i) {
                                      const int y = resizeClamp(static_cast<long>(std::floor(
                                                                    static_cast<double>(static_cast<float>(i) * heightScale))),
                                          inH);
                                      const float* source = planes.inputRow(z, y);
                                      float* target = planes.outputRow(z, i);
                                      for (int j = 0; j < planes.outW; ++j)
                                          std::copy_n(source + columns[static_cast<std::size_t>(j)] * 4, 4, target + j * 4);
                                  }
                              },
            planes.blocks });
    }
}

void CMnCpuResizeCommon::bilinearC4(const CMnTensor& input, CMnTensor& output) const
{
    const int threads = cpu().threadCount();
    const std::int32_t* columns = m_widthPositions->host<std::int32_t>();
    const float* columnFactors = m_widthFactors->host<float>();
    const std::int32_t* rows = m_heightPositions->host<std::int32_t>();
    const float* rowFactors = m_heightFactors->host<float>();
    float* lines = m_lineBuffer->host<float>();
    for (int n = 0; n < input.extent(0); ++n) {
        const SResizePlanes planes(input, output, n);
        cpu().pool().runTask({ [&](int t) {
                                  for (int z = t; z < planes.blocks; z += threads) {
                                      CResizeLineSlots<2> slots(lines + static_cast<long>(t) * 8 * planes.outW, planes.outW);
                                      const auto horizontal = [&](int y, float* slot) {
                                          const float* source = planes.inputRow(z, y);
                                          for (int x = 0; x < planes.outW; ++x) {
                                              const float fx = columnFactors[x];
                                              const float* a = source + columns[2 * x] * 4;
                                              const float* b = source + columns[2 * x + 1] * 4;
                                              for (int lane = 0; lane < 4; ++lane)
                                                  slot[x * 4 + lane] = a[lane] * (1 - fx) + b[lane] * fx;
                                          }
                                      };
                                      for (int i = 0; i < planes.outH; ++i) {
                                          const auto found = slots.claim({ rows[2 * i], rows[2 * i + 1] }, horizontal);
                                          const float fy = rowFactors[i];
                                          float* target = planes.outputRow(z, i);
                                          for (int k = 0; k < planes.outW * 4; ++k)
                                              target[k] = found[0][k] * (1 - fy) + found[1][k] * fy;
                                      }
                                  }
                              },
            threads });
    }
}

void CMnCpuResizeCommon::cubicC4(const CMnTensor& input, CMnTensor& output) const
{
    const int outW = output.extent(3);
    std::vector<SCubicTaps> columns;
    for (int j = 0; j < outW; ++j)
        columns.push_back(cubicTaps(j, outW, input.extent(3)));
    for (int n = 0; n < input.extent(0); ++n) {
        const SResizePlanes planes(input, output, n);
        cpu().pool().runTask({ [&](int z) {
                                  std::vector<float> memory(static_cast<std::size_t>(outW) * 4 * 4);
                                  CResizeLineSlots<4> slots(memory.data(), outW);
                                  const auto horizontal = [&](int y, float* slot) {
                                      const float* source = planes.inputRow(z, y);
                                      for (int x = 0; x < outW; ++x) {
                                          const SCubicTaps& taps = columns[static_cast<std::size_t>(x)];
                                          for (int lane = 0; lane < 4; ++lane) {
                                              float sum = 0;
                                              for (int k = 0; k < 4; ++k)
                                                  sum += taps.weights[k] * source[taps.positions[k] * 4 + lane];
                                              slot[x * 4 + lane] = sum;
                                          }
                                      }
                                  };
                                  for (int i = 0; i < planes.outH; ++i) {
                                      const SCubicTaps taps = cubicTaps(i, planes.outH, planes.inH);
                                      const auto found = slots.claim(taps.positions, horizontal);
                                      float* target = planes.outputRow(z, i);
                                      for (int k = 0; k < outW * 4; ++k) {
                                          float sum = 0;
                                          for (int r = 0; r < 4; ++r)
                                              sum += taps.weights[r] * found[r][k];
                                          target[k] = sum;
                                      }
                                  }
                              },
            planes.blocks });
    }
}
