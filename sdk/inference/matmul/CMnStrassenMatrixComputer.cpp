/*
 * Plans a packed matrix product as a list of work items and later runs them in order. encodeLevel
 * cuts the matrices into quarters and replaces eight half-size products by seven plus additions,
 * recursing for each until encodeDirect records a plain tiled product. Encoding computes no matrix
 * values: it plans scratch and records closures over raw pointers, so the matrix memory must stay
 * in place until OnExecute has run. The X and Y scratch and the quarters of C hold several
 * intermediates in turn, so the order of the items is part of the algorithm.
 */
#include "CMnStrassenMatrixComputer.h"

#include "CMnDynamicScratch.h"
#include "CMnKernels.h"
#include "CMnThreadPool.h"
#include "MnMatMulTileShape.h"
#include "SMnCoreKernels.h"
#include "SMnMatrixKernels.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace {

// The fewest 4-column blocks that are a whole number of hP-column blocks.
int strassenC4UnitsOfPack(int hP)
{
    // hP = 4 gives 1. hP = 6 gives 12 / 4 = 3: a cut after 3 C4 blocks (12 columns) also falls
    // between whole B blocks, after the second.
    return std::lcm(4, hP) / 4;
}

using StrassenCombine
    = void (*)(float*, const float*, const float*, std::size_t, std::size_t, std::size_t, std::size_t, std::size_t);

// dst = x op y, block row by block row; thread t of `threads` takes rows t, t + threads, ...
void strassenCombineRows(StrassenCombine op, const SMnPackedMatrix& dst, const SMnPackedMatrix& x,
    const SMnPackedMatrix& y, int thread, int threads)
{
    const auto width = static_cast<std::size_t>(dst.rowFloats() / 4);
    // Threads write disjoint block rows, and dst may be x or y itself. Each call handles one block
    // row, so the strides are 0 and the height is 1.
    for (int r = thread; r < dst.blocks; r += threads)
        op(dst.data + static_cast<long>(r) * dst.pitch, x.data + static_cast<long>(r) * x.pitch,
            y.data + static_cast<long>(r) * y.pitch, width, 0, 0, 0, 1);
}

} // namespace

CMnStrassenMatrixComputer::CMnStrassenMatrixComputer(CMnCpuBackend* backend, bool multiThread, int depthLimit)
    : m_depthLimit(depthLimit)
    , m_multiThread(multiThread)
    , m_backend(backend)
{
}

int CMnStrassenMatrixComputer::taskCount() const
{
    return m_multiThread ? m_backend->threadCount() : 1;
}

void CMnStrassenMatrixComputer::record(EWork kind, std::function<void(int)> function)
{
    // The closures divide rows by the taskCount() seen while encoding, so the same count is stored
    // for the run; fewer tasks would leave rows undone.
    m_workList.push_back({ std::move(function), taskCount(), kind });
}

CMnErrorCode CMnStrassenMatrixComputer::OnEncode(const std::vector<CMnTensor*>& inputs,
    const std::vector<CMnTensor*>& outputs, const std::vector<float>& postParameters)
{
    auto matrix = [](const CMnTensor& tensor) {
        return SMnPackedMatrix { tensor.host<float>(), tensor.extent(0), tensor.extent(1), tensor.extent(2),
            tensor.stride(0) };
    };
    const float* bias = inputs.size() > 2 ? inputs[2]->host<float>() : nullptr;
    return encodeBlocks(matrix(*inputs[0]), matrix(*inputs[1]), matrix(*outputs[0]), bias,
        postParameters.size() == 4 ? postParameters.data() : nullptr);
}

CMnErrorCode CMnStrassenMatrixComputer::encodeBlocks(
    const SMnPackedMatrix& a, const SMnPackedMatrix& b, const SMnPackedMatrix& c, const float* bias, const float* post)
{
    return encodeLevel(a, b, c, bias, 0, post);
}

void CMnStrassenMatrixComputer::OnExecute() const
{
    // Later items read what earlier ones wrote, so parallel work stays inside one item.
    for (const SWorkItem& item : m_workList) {
        if (item.taskCount == 1)
            item.function(0);
        else
            m_backend->pool().runTask({ item.function, item.taskCount });
    }
}

CMnErrorCode CMnStrassenMatrixComputer::encodeLevel(const SMnPackedMatrix& a, const SMnPackedMatrix& b,
    const SMnPackedMatrix& c, const float* bias, int depth, const float* post)
{
    const SMnMatMulTileShape tile = matMulTileShape(m_backend);
    const int e = a.rows;
    const int lC4 = a.blocks;
    const int hC4 = c.blocks;
    const int l = b.rows;
    const int k = strassenC4UnitsOfPack(tile.h);
    // Half of the whole tiles, in rows: e = 50 with tiles of 12 gives 4 tiles, eSub = 24 and
    // eRemain = 2.
    const int eSub = ((e / tile.e) / 2) * tile.e;
    const int lSub = lC4 / 2;
    // With hC4 = 16 and k = 3 this gives hSub = 6 and hRemain = 4; with tile.h = 6, bh is then 24
    // / 6 = 4 blocks.
    const int hSub = ((hC4 / k) / 2) * k;
    const int bh = 4 * hSub / tile.h;
    const int eRemain = e - 2 * eSub;
    const int hRemain = hC4 - 2 * hSub;
    // Depth gets no remainder strip as rows and columns do, so l must split into two halves of
    // whole groups of 4. l = 12 would leave one group over and goes direct.
    if (depth >= m_depthLimit || eSub == 0 || hSub == 0 || l % 8 != 0)
        return encodeDirect(a, b, c, bias, post);
    // 64 bits: the products of large layers pass 2^31.
    const std::int64_t saved = static_cast<std::int64_t>(e / tile.e)
        * (4LL * tile.e * (hSub + lSub) + static_cast<std::int64_t>(bh) * tile.h * 4 * lSub);
    // The additions have to cost less than the product they replace. With tiles of 12 x 4, e =
    // 480, l = 512 and hC4 = 128, saved is 2867200 and extra 1406976, so the level splits; with e
    // = 48, l = 64 and hC4 = 16 it is 7168 against 18816, and it does not.
    const double extra
        = 1.5 * ((16.0 * lSub * bh * tile.h + 16.0 * eSub * lSub) + 28.0 * static_cast<double>(eSub) * hSub);
    if (static_cast<double>(saved) - extra <= 0)
        return encodeDirect(a, b, c, bias, post);

    // Both are held until this level returns, because the nested products planned below must not
    // be given the same memory.
    CMnDynamicScratch xMemory(m_backend, { std::max(lSub, hSub), eSub, 4 });
    CMnDynamicScratch yMemory(m_backend, { bh, 4 * lSub, tile.h });
    if (!xMemory.valid() || !yMemory.valid())
        return CMnErrorCode::OutOfMemory;
    // X serves first as the A-side operand, then as the home of M1.
    const SMnPackedMatrix xa { xMemory.data(), lSub, eSub, 4, eSub * 4 };
    const SMnPackedMatrix xc { xMemory.data(), hSub, eSub, 4, eSub * 4 };
    const SMnPackedMatrix y { yMemory.data(), bh, 4 * lSub, tile.h, 4 * lSub * tile.h };
    // Moving right skips whole blocks, so it uses the parent's pitch; moving down skips rows
    // inside each block. The quarters are views into a, b and c, not copies.
    const long aRight = static_cast<long>(lSub) * a.pitch, aDown = 4L * eSub;
    const long bRight = static_cast<long>(bh) * b.pitch, bDown = 4L * lSub * tile.h;
    const long cRight = static_cast<long>(hSub) * c.pitch, cDown = 4L * eSub;
    const SMnPackedMatrix a11 = a.part(0, lSub, eSub), a12 = a.part(aRight, lSub, eSub),
                          a21 = a.part(aDown, lSub, eSub), a22 = a.part(aRight + aDown, lSub, eSub);
    const SMnPackedMatrix b11 = b.part(0, bh, 4 * lSub), b12 = b.part(bRight, bh, 4 * lSub),
                          b21 = b.part(bDown, bh, 4 * lSub), b22 = b.part(bRight + bDown, bh, 4 * lSub);
    const SMnPackedMatrix c11 = c.part(0, hSub, eSub), c12 = c.part(cRight, hSub, eSub),
                          c21 = c.part(cDown, hSub, eSub), c22 = c.part(cRight + cDown, hSub, eSub);
    const SMnMatrixKernels& kernels = *m_backend->matrixKernels();
    const StrassenCombine add = kernels.matrixAddC4;
    const StrassenCombine sub = kernels.matrixSubC4;
    const int threads = taskCount();
    // Partial products get neither bias nor clamp: they are only terms of later sums, and a clamp
    // here would change the result.
    auto product = [&](const SMnPackedMatrix& pa, const SMnPackedMatrix& pb, const SMnPackedMatrix& pc) {
        return encodeLevel(pa, pb, pc, nullptr, depth + 1, nullptr);
    };
    auto combine = [&](StrassenCombine opA, SMnPackedMatrix dstA, SMnPackedMatrix xA, SMnPackedMatrix yA,
                       StrassenCombine opB, SMnPackedMatrix dstB, SMnPackedMatrix xB, SMnPackedMatrix yB) {
        // Both halves run in one item with no wait between them, so the second must not read what
        // the first writes. The matrix descriptors are captured by value, as the item outlives
        // this call.
        record(EWork::Combine, [=](int t) {
            if (opA)
                strassenCombineRows(opA, dstA, xA, yA, t, threads);
            if (opB)
                strassenCombineRows(opB, dstB, xB, yB, t, threads);
        });
    };
    const SMnPackedMatrix none {};

    // M7 = (A11 - A21)(B22 - B12). Traced with single numbers, A = 1 2 / 3 4 and B = 5 6 / 7 8,
    // this is -2 * 2 = -4.
    combine(sub, xa, a11, a21, sub, y, b22, b12);
    if (const CMnErrorCode code = product(xa, y, c21); code != CMnErrorCode::NoError)
        return code;
    // M5 = (A21 + A22)(B12 - B11) = 7 * 1 = 7. X and Y keep these sums for the next step.
    combine(add, xa, a21, a22, sub, y, b12, b11);
    if (const CMnErrorCode code = product(xa, y, c22); code != CMnErrorCode::NoError)
        return code;
    // M6 = (X - A11)(B22 - Y) = 6 * 7 = 42, updating both operands in place.
    combine(sub, xa, xa, a11, sub, y, b22, y);
    if (const CMnErrorCode code = product(xa, y, c12); code != CMnErrorCode::NoError)
        return code;
    // M3 = (A12 - X) B22 = -4 * 8 = -32. This is the last use of X as an operand.
    combine(sub, xa, a12, xa, nullptr, none, none, none);
    if (const CMnErrorCode code = product(xa, b22, c11); code != CMnErrorCode::NoError)
        return code;
    // M1 = A11 B11 = 5 may now overwrite X; Y must survive, as it is needed once more.
    if (const CMnErrorCode code = product(a11, b11, xc); code != CMnErrorCode::NoError)
        return code;
    // With M1 in X and M3, M5, M6, M7 in C11, C22, C12, C21: U5 into C12, U7 into C22, U3 into C21.
    record(EWork::Combine, [=](int t) {
        const int floats = c11.rowFloats();
        for (int r = t; r < hSub; r += threads) {
            const long at = static_cast<long>(r) * c.pitch;
            const float* m1 = xc.data + static_cast<long>(r) * xc.pitch;
            for (int i = 0; i < floats; ++i) {
                // In the example u2 = 5 + 42 = 47 and u3 = 47 - 4 = 43.
                const float u2 = m1[i] + c12.data[at + i];
                const float u3 = u2 + c21.data[at + i];
                // C12 = 47 + 7 - 32 = 22 is final. It must be formed before the next line changes
                // C22, which still holds M5.
                c12.data[at + i] = u2 + c22.data[at + i] + c11.data[at + i];
                // C22 = 7 + 43 = 50 is final.
                c22.data[at + i] += u3;
                c21.data[at + i] = u3;
            }
        }
        // Y becomes B22 - B12 + B11 - B21 (here 0) for the next product. It shares no memory with
        // C, so it can go in the same item.
        strassenCombineRows(sub, y, y, b21, t, threads);
    });
    // C11 is free again, since M3 has been added into C12.
    if (const CMnErrorCode code = product(a22, y, c11); code != CMnErrorCode::NoError)
        return code;
    // C21 = 43 - 4 * 0 = 43 is final, and C11 is free for A12 B21 = 14.
    combine(sub, c21, c21, c11, nullptr, none, none, none);
    if (const CMnErrorCode code = product(a12, b21, c11); code != CMnErrorCode::NoError)
        return code;
    // C11 = 14 + 5 = 19 completes the four quarters.
    combine(add, c11, c11, xc, nullptr, none, none, none);
    // Bias and clamp go once over the recombined quarters only; the strips below receive theirs
    // inside encodeDirect.
    if (post && bias) {
        const SMnPackedMatrix split = c.part(0, 2 * hSub, 2 * eSub);
        const std::array<float, 4> parameters { post[0], post[1], post[2], post[3] };
        record(EWork::Post, [=](int t) {
            for (int block = t; block < split.blocks; block += threads) {
                float* row = split.data + static_cast<long>(block) * split.pitch;
                CMnKernels::addBiasWithPost(
                    row, row, bias + 4L * block, static_cast<std::size_t>(split.rows), 0, 0, 1, parameters.data());
            }
        });
    }
    // The columns right of the quarters, for the split rows only. The bias moves on by 2 * hSub
    // blocks of 4 floats.
    if (hRemain > 0) {
        const CMnErrorCode code = encodeDirect(a.part(0, lC4, 2 * eSub), b.part(2 * bRight, b.blocks - 2 * bh, l),
            c.part(2 * cRight, hRemain, 2 * eSub), bias ? bias + 8L * hSub : nullptr, post);
        if (code != CMnErrorCode::NoError)
            return code;
    }
    // The rows below the quarters, across all columns, so the corner shared with the column strip
    // is computed just once.
    if (eRemain > 0)
        return encodeDirect(a.part(8L * eSub, lC4, eRemain), b, c.part(8L * eSub, hC4, eRemain), bias, post);
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnStrassenMatrixComputer::encodeDirect(
    const SMnPackedMatrix& a, const SMnPackedMatrix& b, const SMnPackedMatrix& c, const float* bias, const float* post)
{
    const SMnMatMulTileShape tile = matMulTileShape(m_backend);
    const int e = a.rows;
    const int l = b.rows;
    const int threads = taskCount();
    // One packed tile of A per thread, l depths of tile.e rows; the shorter tail fits in it too.
    CMnDynamicScratch tiles(m_backend, { threads, l, tile.e });
    if (!tiles.valid())
        return CMnErrorCode::OutOfMemory;
    float* cache = nullptr;
    int cacheStride = 0;
    if (tile.h % 4 != 0) {
        // Handed back at once: the pool keeps the planned memory for the run.
        const CMnDynamicScratch columns(
            m_backend, { threads, (c.blocks + strassenC4UnitsOfPack(tile.h)) * tile.e * 4 });
        if (!columns.valid())
            return CMnErrorCode::OutOfMemory;
        cache = columns.data();
        cacheStride = columns.stride();
    }
    const int tileCount = e / tile.e;
    const int tail = e % tile.e;
    // Pitches are in bytes: the row length of the packed tail, depth, columns, C pitch, 0, and the
    // gap after each B block. For a half-depth view with l = 16, 4 lanes and pitch 128 the gap is
    // 4 * (128 - 64) = 256 bytes.
    const std::array<std::size_t, 6> parameters { 4 * static_cast<std::size_t>(tail), static_cast<std::size_t>(l),
        static_cast<std::size_t>(std::min(tile.h * b.blocks, 4 * c.blocks)), 4 * static_cast<std::size_t>(c.pitch), 0,
        4 * static_cast<std::size_t>(b.pitch - l * b.lanes) };
    const float* biasData = bias != c.data ? bias : nullptr;
    const std::array<float, 4> postParameters
        = post ? std::array<float, 4> { post[0], post[1], post[2], post[3] } : std::array<float, 4> {};
    const bool hasPost = post != nullptr;
    const SMnCoreKernels* kernels = m_backend->floatKernels();
    float* tileData = tiles.data();
    const int tileStride = tiles.stride();
    // Packing steps by the pitch of a, not its row count, because a quarter's blocks lie as far
    // apart as those of the whole matrix.
    const int aStrideC4 = a.pitch / 4;
    record(EWork::Direct, [=](int t) {
        float* packed = tileData + static_cast<long>(t) * tileStride;
        float* columns = cache ? cache + static_cast<long>(t) * cacheStride : nullptr;
        // The pointer is taken inside the closure so that it refers to the closure's own copy of
        // the array; one taken while encoding would dangle by the time the item runs.
        const float* postData = hasPost ? postParameters.data() : nullptr;
        for (int x = t; x < tileCount; x += threads) {
            kernels->packMatMulA(packed, a.data + 4L * tile.e * x, static_cast<std::size_t>(tile.e),
                static_cast<std::size_t>(l), static_cast<std::size_t>(aStrideC4));
            kernels->packedMatMul(
                c.data + 4L * tile.e * x, packed, b.data, parameters.data(), columns, postData, biasData);
        }
        // Exactly one task takes the tail, after its own whole tiles, so it can reuse its packing
        // buffer.
        if (t == threads - 1 && tail > 0) {
            kernels->packMatMulA(packed, a.data + 4L * tile.e * tileCount, static_cast<std::size_t>(tail),
                static_cast<std::size_t>(l), static_cast<std::size_t>(aStrideC4));
            kernels->packedMatMulRemain(c.data + 4L * tile.e * tileCount, packed, b.data,
                static_cast<std::size_t>(tail), parameters.data(), columns, postData, biasData);
        }
    });
    return CMnErrorCode::NoError;
}
