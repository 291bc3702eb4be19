#include "CMnCpuBinaryInt.h"

#include "MnBinaryOpLoop_p.h"
#include "VxcLog.h"

#include <cstdint>
#include <limits>

namespace {

using std::int32_t;

constexpr CMnElementType kBinaryInt32 { CMnElementType::SignedInt, 32, 1 };
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

// Two's complement arithmetic without the undefined overflow of signed C++ integers.
int32_t wrapped(std::uint32_t value)
{
    return static_cast<int32_t>(value);
}

int32_t truncatedQuotient(int32_t x, int32_t y)
{
    if (y == 0)
        return 0;
    if (x == kIntMin && y == -1)
        return kIntMin;
    return x / y;
}

int32_t truncatedRemainder(int32_t x, int32_t y)
{
    if (y == 0 || y == -1)
        return 0;
    return x % y;
}

int32_t flooredQuotient(int32_t x, int32_t y)
{
    const int32_t q = truncatedQuotient(x, y);
    return truncatedRemainder(x, y) != 0 && ((x < 0) != (y < 0)) ? q - 1 : q;
}

// Takes the sign of y.
int32_t flooredRemainder(int32_t x, int32_t y)
{
    const int32_t r = truncatedRemainder(x, y);
    return r != 0 && ((r < 0) != (y < 0)) ? r + y : r;
}

} // namespace

CMnCpuBinaryInt::CMnCpuBinaryInt(CMnBackend* backend, int code)
    : CMnExecution(backend)
    , m_code(code)
{
}

CMnErrorCode CMnCpuBinaryInt::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    if (inputs.size() < 2 || outputs.empty() || inputs[0]->elementType() != kBinaryInt32
        || inputs[1]->elementType() != kBinaryInt32 || outputs[0]->elementType() != kBinaryInt32) {
        VxcLogf("CpuBinary: the int32 operation needs two int32 inputs and an int32 output!");
        return CMnErrorCode::SizeError;
    }
    return binaryOperandsFit(*inputs[0], *inputs[1], *outputs[0]) ? CMnErrorCode::NoError : CMnErrorCode::SizeError;
}

CMnErrorCode CMnCpuBinaryInt::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& a = *inputs[0];
    const CMnTensor& b = *inputs[1];
    CMnTensor& o = *outputs[0];
    auto arithmetic = [&](auto f) { binaryOpLoop<int32_t, int32_t>(a, b, o, f); };
    auto comparison = [&](auto f) { binaryCompareLoop<int32_t>(a, b, o, f); };
    using U = std::uint32_t;
    switch (m_code) {
    case 0:
        arithmetic([](int32_t x, int32_t y) { return wrapped(U(x) + U(y)); });
        break;
    case 1:
        arithmetic([](int32_t x, int32_t y) { return wrapped(U(x) - U(y)); });
        break;
    case 2:
        arithmetic([](int32_t x, int32_t y) { return wrapped(U(x) * U(y)); });
        break;
    case 7:
        arithmetic(truncatedQuotient);
        break;
    case 8:
        arithmetic([](int32_t x, int32_t y) { return y < x ? y : x; });
        break;
    case 9:
        arithmetic([](int32_t x, int32_t y) { return y > x ? y : x; });
        break;
    case 10:
        comparison([](int32_t x, int32_t y) { return x > y; });
        break;
    case 11:
        comparison([](int32_t x, int32_t y) { return x >= y; });
        break;
    case 12:
        comparison([](int32_t x, int32_t y) { return x < y; });
        break;
    case 13:
        arithmetic(flooredQuotient);
        break;
    case 14:
        arithmetic([](int32_t x, int32_t y) {
            const U d = U(x) - U(y);
            return wrapped(d * d);
        });
        break;
    case 15:
        comparison([](int32_t x, int32_t y) { return x == y; });
        break;
    case 16:
        comparison([](int32_t x, int32_t y) { return x <= y; });
        break;
    case 17:
        arithmetic(flooredRemainder);
        break;
    case 19:
        arithmetic(truncatedRemainder);
        break;
    case 21:
        comparison([](int32_t x, int32_t y) { return x != 0 || y != 0; });
        break;
    case 22:
        comparison([](int32_t x, int32_t y) { return x != y; });
        break;
    default:
        break;
    }
    return CMnErrorCode::NoError;
}
