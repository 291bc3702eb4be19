#include "VxPlatformFloatingPoint.h"
#include "VxPlatformThread.h"

#include <gtest/gtest.h>

#include <xmmintrin.h>

namespace {

constexpr unsigned kFastMathModes = 0x8040; // flush-to-zero and denormals-are-zero
constexpr unsigned kStatusFlags = 0x3F; // set by the arithmetic itself

bool subnormalSurvives()
{
    volatile double tiny = 1e-310;
    volatile double half = tiny / 2;
    return tiny > 0.0 && half > 0.0;
}

// Puts the test thread's register back whatever a case left in it.
class VxPlatformFloatingPointTest : public testing::Test {
protected:
    void TearDown() override { _mm_setcsr(m_saved); }

    static void enterFastMathModes() { _mm_setcsr(_mm_getcsr() | kFastMathModes); }

private:
    const unsigned m_saved = _mm_getcsr();
};

TEST_F(VxPlatformFloatingPointTest, ClearingRestoresSubnormalsAndKeepsTheRest)
{
    enterFastMathModes();
    ASSERT_FALSE(subnormalSurvives());
    const unsigned others = _mm_getcsr() & ~(kFastMathModes | kStatusFlags);
    VxPlatformClearFlushToZero();
    EXPECT_EQ(_mm_getcsr() & ~kStatusFlags, others);
    EXPECT_TRUE(subnormalSurvives());
}

TEST_F(VxPlatformFloatingPointTest, ThreadsStartWithoutTheirCreatorsFastMathModes)
{
    enterFastMathModes();
    bool survived = false;
    auto thread = CVxPlatformThread::createSuspended(
        [](void* argument) { *static_cast<bool*>(argument) = subnormalSurvives(); }, &survived, 0);
    ASSERT_TRUE(thread);
    thread->resume();
    ASSERT_TRUE(thread->wait(CVxPlatformThread::WaitForever));
    EXPECT_TRUE(survived);
}

TEST_F(VxPlatformFloatingPointTest, AFlushToZeroScopePutsTheRegisterBack)
{
    for (const bool startFast : { false, true }) {
        VxPlatformClearFlushToZero();
        if (startFast)
            enterFastMathModes();
        const unsigned before = _mm_getcsr() & ~kStatusFlags;
        {
            const CVxPlatformFlushToZeroScope scope;
            EXPECT_FALSE(subnormalSurvives());
        }
        EXPECT_EQ(_mm_getcsr() & ~kStatusFlags, before) << startFast;
    }
}

} // namespace
