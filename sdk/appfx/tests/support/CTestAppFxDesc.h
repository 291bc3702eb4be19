#pragma once

// Test-only descriptor class whose declarations a test writes, over a built-in test descriptor.

#include "CTestEffectDescriptor.h"
#include "CVxAppFxDesc.h"

#include <functional>
#include <utility>

class CTestAppFxDesc final : public CVxAppFxDesc {
public:
    explicit CTestAppFxDesc(std::function<void(CTestAppFxDesc&)> declare = {}, bool isVideo = true)
        : m_declare(std::move(declare))
        , m_isVideo(isVideo)
    {
    }
    CVxByteArray getName() const override { return "Test Fx"; }
    bool isVideoFx() const override { return m_isVideo; }

protected:
    void declareParams() override
    {
        if (m_declare)
            m_declare(*this);
    }

private:
    std::function<void(CTestAppFxDesc&)> m_declare;
    bool m_isVideo;
};
