#include "CVxStoryboardExpression.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Expressions are made on any thread: the first ones made at once share the built-in names, which
// are filled once, and each evaluates its own generators.
TEST(CVxStoryboardExpressionThreads, ThreadsCreateAndEvaluateTheirOwnExpressions)
{
    std::atomic<bool> go { false };
    std::atomic<int> wrong { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < 200; ++i) {
                const auto expression
                    = CVxStoryboardExpression::Create(CVxByteArray("max(C_PI * TIME, random(1)) + wiggle(2, 1) * 0"),
                        CVxStoryboardExpression::StableRandom);
                VxExprBuiltinVars builtins;
                SetExpressionBuiltinVar(builtins, VxExprVarTime, t + i);
                if (!expression || expression->Evaluate({ &builtins, nullptr }).toDouble() < 3.14159 * (t + i))
                    ++wrong;
            }
        });
    }
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
