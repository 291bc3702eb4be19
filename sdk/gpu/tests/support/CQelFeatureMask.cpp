#include "CQelFeatureMask.h"

#include "QelFeatureMask_p.h"

#include <gtest/gtest.h>

CQelFeatureMask::CQelFeatureMask(const std::vector<std::int32_t>& features)
    : m_previous(QelMaskedFeatures())
{
    std::uint64_t mask = m_previous;
    for (const std::int32_t feature : features) {
        EXPECT_TRUE(feature >= 0 && feature < 64) << "feature " << feature << " cannot be turned off";
        if (feature >= 0 && feature < 64)
            mask |= std::uint64_t(1) << feature;
    }
    QelSetMaskedFeatures(mask);
}

CQelFeatureMask::~CQelFeatureMask()
{
    QelSetMaskedFeatures(m_previous);
}
