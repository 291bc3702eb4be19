#pragma once

#include "CMnExecution.h"
#include "CMnTensor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

// The small executions of the Cast op, each one pass over input 0's flat elements into output 0 on
// the calling thread; the creator has checked the element types.

// Float to a 32-bit integer, truncated toward zero; outside the 32-bit range and NaN give
// -2147483648, the processor's integer-indefinite result, where a plain C++ conversion is undefined.
inline std::int32_t castTruncatedInt32(float value)
{
    if (!(value > -2147483904.0f && value < 2147483648.0f))
        return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

template <typename Source, typename Destination> Destination castElement(Source value)
{
    if constexpr (std::is_same_v<Source, float> && std::is_integral_v<Destination>) {
        // To 8 bits the integer wraps modulo 256.
        return static_cast<Destination>(static_cast<std::uint32_t>(castTruncatedInt32(value)));
    } else if constexpr (std::is_same_v<Source, std::int32_t> && sizeof(Destination) == 1) {
        return static_cast<Destination>(static_cast<std::uint32_t>(value));
    } else {
        return static_cast<Destination>(value);
    }
}

// Non-zero to 1, as 32-bit integers, for any 4-byte input. The counts come from the byte sizes, so
// that an output of another element size is never overrun.
class Bit32ToBool : public CMnExecution {
public:
    using CMnExecution::CMnExecution;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override
    {
        const std::uint32_t* source = inputs[0]->host<std::uint32_t>();
        std::int32_t* destination = outputs[0]->host<std::int32_t>();
        const std::int64_t count = std::min<std::int64_t>(inputs[0]->size() / 4, outputs[0]->size() / 4);
        for (std::int64_t i = 0; i < count; ++i)
            destination[i] = source[i] != 0 ? 1 : 0;
        return CMnErrorCode::NoError;
    }
};

// Input and output of one element type: the bytes, when the sizes agree; 10 otherwise.
class CopyExecution : public CMnExecution {
public:
    using CMnExecution::CMnExecution;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override
    {
        if (inputs[0]->size() != outputs[0]->size())
            return CMnErrorCode::InputDataError;
        std::memcpy(outputs[0]->host(), inputs[0]->host(), static_cast<std::size_t>(inputs[0]->size()));
        return CMnErrorCode::NoError;
    }
};

template <typename Source, typename Destination> class CastDataType : public CMnExecution {
public:
    using CMnExecution::CMnExecution;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override
    {
        const Source* source = inputs[0]->host<Source>();
        Destination* destination = outputs[0]->host<Destination>();
        const std::int64_t count
            = std::min<std::int64_t>(inputs[0]->size() / sizeof(Source), outputs[0]->size() / sizeof(Destination));
        for (std::int64_t i = 0; i < count; ++i)
            destination[i] = castElement<Source, Destination>(source[i]);
        return CMnErrorCode::NoError;
    }
};
