#pragma once

#include "CMnTensor.h"
#include "MnBroadcastGeometry.h"

#include <cstdint>

// The element loop of the binary operators, one instance per operation and element type: single
// elements and equal shapes run as straight loops, only real broadcasting walks the strides. f gets
// the element of input 0 first.

// False, after a log line, when the loop would read or write outside one of the three tensors: an
// operand that does not line up with the output (extent 1 or the output's), or an output smaller than
// what the single-element and equal-shape forms write.
bool binaryOperandsFit(const CMnTensor& a, const CMnTensor& b, const CMnTensor& output);

inline bool binarySameShape(const CMnTensor& a, const CMnTensor& b)
{
    if (a.dimensions() != b.dimensions())
        return false;
    for (int i = 0; i < a.dimensions(); ++i) {
        if (a.extent(i) != b.extent(i))
            return false;
    }
    return true;
}

template <typename In, typename Out, typename F>
void binaryOpLoop(const CMnTensor& a, const CMnTensor& b, CMnTensor& output, F f)
{
    const In* x = a.host<In>();
    const In* y = b.host<In>();
    Out* o = output.host<Out>();
    const std::int64_t na = a.elementCount();
    const std::int64_t nb = b.elementCount();
    if (na == 1) {
        for (std::int64_t i = 0; i < nb; ++i)
            o[i] = f(x[0], y[i]);
        return;
    }
    if (nb == 1) {
        for (std::int64_t i = 0; i < na; ++i)
            o[i] = f(x[i], y[0]);
        return;
    }
    if (binarySameShape(a, b)) {
        for (std::int64_t i = 0; i < na; ++i)
            o[i] = f(x[i], y[i]);
        return;
    }
    int e[kMnBroadcastDimensions];
    int so[kMnBroadcastDimensions];
    int sa[kMnBroadcastDimensions];
    int sb[kMnBroadcastDimensions];
    computeBroadcastGeometry(e, so, sa, sb, a, b, output);
    for (int i5 = 0; i5 < e[5]; ++i5)
        for (int i4 = 0; i4 < e[4]; ++i4)
            for (int i3 = 0; i3 < e[3]; ++i3)
                for (int i2 = 0; i2 < e[2]; ++i2)
                    for (int i1 = 0; i1 < e[1]; ++i1)
                        for (int i0 = 0; i0 < e[0]; ++i0) {
                            const std::int64_t oa = std::int64_t { i0 } * sa[0] + std::int64_t { i1 } * sa[1]
                                + std::int64_t { i2 } * sa[2] + std::int64_t { i3 } * sa[3]
                                + std::int64_t { i4 } * sa[4] + std::int64_t { i5 } * sa[5];
                            const std::int64_t ob = std::int64_t { i0 } * sb[0] + std::int64_t { i1 } * sb[1]
                                + std::int64_t { i2 } * sb[2] + std::int64_t { i3 } * sb[3]
                                + std::int64_t { i4 } * sb[4] + std::int64_t { i5 } * sb[5];
                            const std::int64_t oo = std::int64_t { i0 } * so[0] + std::int64_t { i1 } * so[1]
                                + std::int64_t { i2 } * so[2] + std::int64_t { i3 } * so[3]
                                + std::int64_t { i4 } * so[4] + std::int64_t { i5 } * so[5];
                            o[oo] = f(x[oa], y[ob]);
                        }
}

// The comparisons: 1 or 0 as 32-bit integers.
template <typename In, typename F>
void binaryCompareLoop(const CMnTensor& a, const CMnTensor& b, CMnTensor& output, F f)
{
    binaryOpLoop<In, std::int32_t>(a, b, output, [f](In x, In y) { return f(x, y) ? 1 : 0; });
}
