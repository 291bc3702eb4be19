#pragma once

#include "CQelOglContext.h"
#include "CVxOpenGLContext.h"
#include "CVxOpenGLFunctionTable.h"
#include "LoggerTest.h"

#include <memory>

// A back end over a new GL context made with the creation flags (EVxOpenGLContextFlag); null when
// either fails. It is current at the GL level only.
inline std::unique_ptr<CQelOglContext> MakeTestOglContext(std::int32_t flags = 0)
{
    auto glContext = std::make_unique<CVxOpenGLContext>(1);
    if (!glContext->create(false, flags))
        return nullptr;
    SQelOglContextInitParams params;
    params.device.reset(CQelDevice::Create(QelDeviceOpenGL));
    params.glContext = glContext.release();
    return std::unique_ptr<CQelOglContext>(static_cast<CQelOglContext*>(CQelContext::Create(&params, 0)));
}

// A real OpenGL back end on llvmpipe over surfaceless EGL, current on the test's thread, with the
// logger fixture to read what it logs.
class OglContextTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        context = MakeOglContext();
        ASSERT_NE(context, nullptr);
        ASSERT_TRUE(context->MakeCurrent());
    }
    void TearDown() override
    {
        if (context)
            context->DoneCurrent();
        context.reset();
        LoggerTest::TearDown();
    }

    static std::unique_ptr<CQelOglContext> MakeOglContext(std::int32_t flags = 0) { return MakeTestOglContext(flags); }

    CVxOpenGLFunctionTable& gl() const { return *context->GL(); }

    std::unique_ptr<CQelOglContext> context;
};
