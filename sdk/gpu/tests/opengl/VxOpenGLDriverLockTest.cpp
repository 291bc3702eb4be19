// On llvmpipe the process's GL calls go one at a time under the driver lock: a call made while
// another thread holds it returns only after that thread let go, but for a fence wait.
#include "VxOpenGLDriverLock.h"
#include "OglContextTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

// Long against any of the calls below, so that a call that does not wait returns well within it.
constexpr std::chrono::milliseconds kHold(300);

// Whether the call, made on this thread while another thread holds the lock for kHold, returned
// only after that thread let go.
bool returnsAfterTheHolderLetGo(const std::function<void()>& call)
{
    std::atomic<bool> held { false };
    std::atomic<bool> letGo { false };
    std::thread holder([&] {
        const CVxOpenGLDriverLock lock;
        held = true;
        std::this_thread::sleep_for(kHold);
        letGo = true;
    });
    while (!held)
        std::this_thread::yield();
    call();
    const bool after = letGo;
    holder.join();
    return after;
}

class VxOpenGLDriverLockTest : public OglContextTest { };

TEST_F(VxOpenGLDriverLockTest, OnASoftwareRendererEveryCallButAFenceWaitWaitsForTheHolder)
{
    ASSERT_TRUE(VxOpenGLDriverCallsSerialised()) << "llvmpipe's calls are serialised";
    const GLsync fence = gl().glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    ASSERT_NE(fence, nullptr);
    gl().glFlush();
    const GLenum waited = gl().glClientWaitSync(fence, 0, GLuint64(-1));
    ASSERT_TRUE(waited == GL_ALREADY_SIGNALED || waited == GL_CONDITION_SATISFIED) << waited;
    CVxOpenGLContext* glContext = context->GetGLContext();
    const struct {
        const char* name;
        std::function<void()> call;
        bool waits;
    } cases[] = {
        { "a query", [&] { gl().glGetError(); }, true },
        { "a flush", [&] { gl().glFlush(); }, true },
        { "an optional entry",
            [&] { context->GetOptionalEntryPoints().invalidateFramebuffer(GL_FRAMEBUFFER, 0, nullptr); }, true },
        { "letting the context go", [&] { glContext->doneCurrent(); }, true },
        { "making it current", [&] { glContext->makeCurrent(); }, true },
        { "a nested lock's call",
            [&] {
                const CVxOpenGLDriverLock outer;
                gl().glGetError();
            },
            true },
        { "waiting for a signalled fence", [&] { gl().glClientWaitSync(fence, 0, GLuint64(-1)); }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(returnsAfterTheHolderLetGo(c.call), c.waits) << c.name;
    gl().glDeleteSync(fence);
}

} // namespace
