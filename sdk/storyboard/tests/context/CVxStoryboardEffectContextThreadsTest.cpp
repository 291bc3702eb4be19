/*
 * Puts the shared description table and one context's instance contexts under use from several
 * threads. Four loaders first race to load one file, and they are joined before the results are
 * compared. Four askers then request the instance contexts of the same elements while a setter
 * thread writes named values and the main thread takes snapshots of them. Pointer equality and the
 * table sizes show that nothing was made twice.
 */
#include "CVxStoryboardEffectContext.h"

#include "CVxStoryboardTrack.h"
#include "StoryboardContextTesting.h"
#include "StoryboardFilterTesting.h"
#include "StoryboardLogTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using CVxStoryboardEffectContextThreadsTest = StoryboardLogTest;

// Uses of one effect object load one file on threads of their own, then ask one context for the
// instance contexts of its elements together, while another thread sets and reads named values.
TEST_F(CVxStoryboardEffectContextThreadsTest, ThreadsShareOneFileAndOneContextsInstanceContexts)
{
    const CVxComPtr<CTestEffectDescriptor> blur
        = CTestEffectDescriptor::create("fast blur", EffectShape(VxVideoEffectGpu | VxVideoEffectUsesContext));
    const CVxComPtr<CSubEffectsDescriptor> descriptor = CSubEffectsDescriptor::create(blur.get());
    StoryboardFiles files;
    std::string effects;
    for (int i = 0; i < 8; ++i)
        effects += "<effect name=\"fastBlur\"><animation paramName=\"radius\"><key time=\"0\" value=\"1\" "
                   "curveMode=\"inQuad\"/><key time=\"500\" value=\"9\"/></animation></effect>";
    const CVxString path = files.write(
        "shared.xml", StoryboardDocument("<track source=\"a.png\" width=\"10\" height=\"10\">" + effects + "</track>"));
    CVxStoryboardDescParser parser;
    constexpr int kThreads = 4;
    std::vector<CVxComPtr<CVxStoryboardEffectContext>> contexts;
    for (int i = 0; i < kThreads; ++i)
        contexts.emplace_back(new CVxStoryboardEffectContext(descriptor.get()));

    std::vector<std::thread> loaders;
    // The index is captured by value because the loop changes it while threads run. The vector is
    // already complete, so no thread sees it grow.
    for (int i = 0; i < kThreads; ++i)
        loaders.emplace_back([&, i] { contexts[std::size_t(i)]->LoadStoryboardDescriptionFile(&parser, path); });
    for (std::thread& loader : loaders)
        loader.join();
    ASSERT_EQ(parser.sharedDescriptions().Size(), 1u);
    EXPECT_EQ(parser.sharedDescriptions().UseCount(path), kThreads);
    CVxStoryboardDescription* shared = contexts[0]->description();
    for (const auto& context : contexts)
        EXPECT_EQ(context->description(), shared);

    CVxStoryboardEffectContext& first = *contexts[0];
    const auto& elements = shared->entries.at(0).track->filters;
    std::atomic<bool> asking { true };
    // No ASSERT may stand between here and the join: it would return early, and destroying a
    // joinable thread ends the process.
    std::thread setter([&] {
        for (int round = 0; asking.load(); ++round) {
            first.SetNamedValue(CVxString("round"), round);
            first.GetNamedValue(CVxString("round"));
        }
    });
    std::vector<std::thread> askers;
    // Sized before the threads start; each asker appends only to its own inner vector, so no lock
    // is needed.
    std::vector<std::vector<CVxStoryboardEffectInstanceContext*>> answers(kThreads);
    for (int i = 0; i < kThreads; ++i) {
        askers.emplace_back([&, i] {
            for (int round = 0; round < 50; ++round) {
                for (const auto& element : elements)
                    answers[std::size_t(i)].push_back(first.instanceContexts()->GetInstanceContext(element.get()));
            }
        });
    }
    for (int round = 0; round < 100; ++round)
        first.SnapshotNamedValues();
    for (std::thread& asker : askers)
        asker.join();
    // The setter is stopped only after the askers are done, so it runs alongside them throughout.
    asking = false;
    setter.join();

    EXPECT_EQ(first.instanceContexts()->Size(), elements.size());
    for (const auto& answer : answers) {
        // Each list holds 50 rounds of 8 pointers in element order, so equal indexes mean the same
        // element.
        for (std::size_t i = 0; i < answer.size(); ++i)
            EXPECT_EQ(answer[i], answers[0][i]);
    }
    for (const auto& context : contexts)
        context->Cleanup(nullptr, nullptr, nullptr);
    EXPECT_EQ(parser.sharedDescriptions().Size(), 0u);
}

} // namespace
