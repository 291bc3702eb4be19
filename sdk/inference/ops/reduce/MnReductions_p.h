#pragma once

#include "CMnReduction_p.h"

// The seven reductions. Float sums and means split the outside rows over the pool; Any and All read
// floats by the int32 rules (above 0; equal to 0) and write 1 or 0.

class SumReduce : public Reduction {
public:
    using Reduction::Reduction;
    void OnReduceInt32(
        const std::int32_t* source, std::int32_t* destination, int inside, int outside, int axisSize) const override;
    void OnReduceFloat(const float* source, float* destination, int inside, int outside, int axisSize) const override;
};

// Int32 means round toward zero.
class MeanReduce : public Reduction {
public:
    using Reduction::Reduction;
    void OnReduceInt32(
        const std::int32_t* source, std::int32_t* destination, int inside, int outside, int axisSize) const override;
    void OnReduceFloat(const float* source, float* destination, int inside, int outside, int axisSize) const override;
};

class MaxReduce : public Reduction {
public:
    using Reduction::Reduction;
    void OnReduceInt32(
        const std::int32_t* source, std::int32_t* destination, int inside, int outside, int axisSize) const override;
    void OnReduceFloat(const float* source, float* destination, int inside, int outside, int axisSize) const override;
};

class MinReduce : public Reduction {
public:
    using Reduction::Reduction;
    void OnReduceInt32(
        const std::int32_t* source, std::int32_t* destination, int inside, int outside, int axisSize) const override;
    void OnReduceFloat(const float* source, float* destination, int inside, int outside, int axisSize) const override;
};

class ProdReduce : public Reduction {
public:
    using Reduction::Reduction;
    void OnReduceInt32(
        const std::int32_t* source, std::int32_t* destination, int inside, int outside, int axisSize) const override;
    void OnReduceFloat(const float* source, float* destination, int inside, int outside, int axisSize) const override;
};

class AnyReduce : public Reduction {
public:
    using Reduction::Reduction;
    void OnReduceInt32(
        const std::int32_t* source, std::int32_t* destination, int inside, int outside, int axisSize) const override;
    void OnReduceFloat(const float* source, float* destination, int inside, int outside, int axisSize) const override;
};

class AllReduce : public Reduction {
public:
    using Reduction::Reduction;
    void OnReduceInt32(
        const std::int32_t* source, std::int32_t* destination, int inside, int outside, int axisSize) const override;
    void OnReduceFloat(const float* source, float* destination, int inside, int outside, int axisSize) const override;
};
