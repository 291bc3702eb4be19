#pragma once

#include "CRecordingQelContext.h"
#include "LoggerTest.h"
#include "QelTextureFormat.h"
#include "RecordingQelResources.h"

#include <memory>
#include <set>

// A recording context made current on the test's thread, with the logger fixture to read what the
// checks log. Tests that need other features make their own context with MakeContext.
class QelContextTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        context = MakeContext({ QelFeatureDesktopGL, QelFeatureInstancing, QelFeatureFullNonPowerOfTwo,
            QelFeatureComputeShaders, QelFeatureBaseVertex });
    }
    void TearDown() override
    {
        if (context)
            context->DoneCurrent();
        context.reset();
        LoggerTest::TearDown();
    }

    static std::unique_ptr<CRecordingQelContext> MakeContext(std::set<std::int32_t> features)
    {
        auto made = std::make_unique<CRecordingQelContext>(std::move(features));
        made->MakeCurrent();
        made->TakeCalls();
        return made;
    }

    CVxRefPtr<CQelTexture> MakeTexture(
        std::int32_t format = 0, SQelSize size = { 64, 32 }, std::uint32_t usage = 0, std::int32_t samples = 1) const
    {
        return CVxRefPtr<CQelTexture>(context->CreateTexture(format, size, samples, usage));
    }
    CVxRefPtr<CQelBuffer> MakeBuffer(std::int32_t size, std::uint32_t usage = QelBufferUniform) const
    {
        return CVxRefPtr<CQelBuffer>(context->CreateBuffer(usage, QelMemoryDynamic, size));
    }

    std::unique_ptr<CRecordingQelContext> context;
};
