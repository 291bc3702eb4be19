#pragma once

#include "CQelResource.h"

#include <cstddef>
#include <cstdint>

enum EQelFilter : std::int32_t { QelFilterNearest = 1, QelFilterLinear = 2 };
enum EQelMipFilter : std::int32_t { QelMipNone = 0, QelMipNearest = 1, QelMipLinear = 2 };
enum EQelWrap : std::int32_t { QelWrapClampToEdge = 0, QelWrapRepeat = 1, QelWrapMirroredRepeat = 2 };
// Compare codes, shared with the depth and stencil tests of pipelines.
enum EQelCompare : std::int32_t {
    QelCompareNever = 0,
    QelCompareLess = 1,
    QelCompareEqual = 2,
    QelCompareLessOrEqual = 3,
    QelCompareGreater = 4,
    QelCompareNotEqual = 5,
    QelCompareGreaterOrEqual = 6,
    QelCompareAlways = 7,
};

// The seven values that make a sampler; a compare of 0 (never) on a sampler means no comparison.
struct SQelSamplerKey {
    std::int32_t filter = QelFilterNearest;
    std::int32_t secondFilter = QelFilterNearest;
    std::int32_t mipFilter = QelMipNone;
    std::int32_t wrapS = QelWrapClampToEdge;
    std::int32_t wrapT = QelWrapClampToEdge;
    std::int32_t wrapR = QelWrapClampToEdge;
    std::int32_t compare = 0;
};

bool operator==(const SQelSamplerKey& a, const SQelSamplerKey& b);

struct SQelSamplerKeyHash {
    std::size_t operator()(const SQelSamplerKey& key) const;
};

// Sampling state of one context; usually shared through the context's cache (GetSampler).
class CQelSampler : public CQelResource {
public:
    std::int32_t GetResourceType() const override { return QelResourceSampler; }
    const SQelSamplerKey& GetKey() const { return m_key; }

protected:
    CQelSampler(CQelContext* context, const SQelSamplerKey& key);

private:
    SQelSamplerKey m_key;
};
