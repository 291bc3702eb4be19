#include "CQelSampler.h"

bool operator==(const SQelSamplerKey& a, const SQelSamplerKey& b)
{
    return a.filter == b.filter && a.secondFilter == b.secondFilter && a.mipFilter == b.mipFilter && a.wrapS == b.wrapS
        && a.wrapT == b.wrapT && a.wrapR == b.wrapR && a.compare == b.compare;
}

std::size_t SQelSamplerKeyHash::operator()(const SQelSamplerKey& key) const
{
    // FNV-1a over the seven values: they are small codes, so every bit of each must reach the hash.
    const std::int32_t values[]
        = { key.filter, key.secondFilter, key.mipFilter, key.wrapS, key.wrapT, key.wrapR, key.compare };
    std::uint64_t hash = 14695981039346656037ull;
    for (std::int32_t value : values) {
        hash ^= std::uint32_t(value);
        hash *= 1099511628211ull;
    }
    return std::size_t(hash);
}

CQelSampler::CQelSampler(CQelContext* context, const SQelSamplerKey& key)
    : CQelResource(context)
    , m_key(key)
{
}
