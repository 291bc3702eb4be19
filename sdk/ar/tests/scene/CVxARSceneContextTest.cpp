/*
 * Follows a scene context through its life: a path is loaded into a shared description, its
 * sub-effects get states, animation lists and contexts of their own, events are evaluated against
 * them, and Cleanup ends it all. Use gives the context a scene, Sub finds one of its sub-effects,
 * and the host supplies the effects that the sub-effects need. A target of -1 asks for what is
 * shared by all targets, other numbers for one face or object. Descriptions belong to the registry
 * and are counted, so several tests end by checking that the path can no longer be acquired.
 */
#include "ARSceneContextTest.h"
#include "CVxARSceneDescription.h"
#include "CVxARSceneEffect3D.h"
#include "RecordingParticleEffect.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using CVxARSceneContextTest = ARSceneContextTest;

// Writes each entry as object:animation@start so that whole lists can be compared at once. A
// missing list gives the single word none, which keeps it apart from a list that exists but is
// empty.
std::vector<std::string> Entries(const VxARSceneAnimationList* list)
{
    std::vector<std::string> entries;
    if (!list)
        return { "none" };
    for (const SVxARSceneAnimationEntry& entry : *list)
        entries.push_back(
            entry.objectName.toStdString() + ":" + entry.animationName.toStdString() + "@" + std::to_string(entry.start));
    return entries;
}

TEST_F(CVxARSceneContextTest, ThePathLoadsOnceUntilARefreshAsksAgain)
{
    // Set to true beforehand, so the check shows that the call wrote false and did not merely
    // leave the flag alone.
    bool changed = true;
    context->loadDescription(&host, CVxString(), &changed);
    EXPECT_FALSE(changed) << "nothing to release on a new context";
    Use("<effect2D name='a' source='a.xml'/>", &changed);
    EXPECT_TRUE(changed);
    const CVxString path = context->descriptionPath();
    context->loadDescription(&host, path, &changed);
    EXPECT_FALSE(changed);
    // The argument is a set of bits: 2 leaves the description as it is, 1 makes the next load of
    // the same path read it again.
    context->Refresh(2);
    context->loadDescription(&host, path, &changed);
    EXPECT_FALSE(changed) << "bit 1 reloads makeup, not the description";
    context->Refresh(1);
    context->loadDescription(&host, path, &changed);
    EXPECT_TRUE(changed);
    ASSERT_NE(context->description(), nullptr);
    EXPECT_NE(Sub("a"), nullptr);

    // An empty path lets the description go, and that counts as a change because there was one to
    // release.
    context->loadDescription(&host, CVxString(), &changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(context->description(), nullptr);
    EXPECT_EQ(registry.descriptions().acquire(path), nullptr) << "the last use went back to the registry";
}

TEST_F(CVxARSceneContextTest, SharedAnimationListsChangeAsTheirTriggersSay)
{
    Use("<effect3D name='e' source='e.xml' animation='head:nod'/><effect3D name='f' source='f.xml' "
        "animation='arm:wave' perTargetStateControl='1'/><effect2D name='flat' source='flat.xml'/>");
    const auto* shared = static_cast<const CVxARSceneEffect3D*>(Sub("e"));
    const auto* perTarget = static_cast<const CVxARSceneEffect3D*>(Sub("f"));
    // Without perTargetStateControl one list serves every target, so asking for target 9 and for
    // -1 gives the same entries.
    EXPECT_EQ(Entries(context->animationList(shared, 9)), (std::vector<std::string> { "head:nod@0" }));
    context->changeAnimation(CVxString("e"), { 9 }, CVxString("head"), CVxString("shake"), 1200);
    EXPECT_EQ(Entries(context->animationList(shared, -1)), (std::vector<std::string> { "head:shake@1200" }));
    // The object already plays shake, so asking again at 3000 does not restart it and its start
    // stays 1200. The file names no tail, so that object is added as a new entry.
    context->changeAnimation(CVxString("e"), { 9 }, CVxString("head"), CVxString("shake"), 3000);
    context->changeAnimation(CVxString("e"), { 9 }, CVxString("tail"), CVxString("wag"), 3000);
    EXPECT_EQ(Entries(context->animationList(shared, -1)),
        (std::vector<std::string> { "head:shake@1200", "tail:wag@3000" }));

    // With perTargetStateControl a list exists only for a real target; -1 gives none. A target
    // that no trigger has touched starts from the file's animation at time 0.
    EXPECT_EQ(Entries(context->animationList(perTarget, -1)), (std::vector<std::string> { "none" }));
    EXPECT_EQ(Entries(context->animationList(perTarget, 7)), (std::vector<std::string> { "arm:wave@0" }));
    context->changeAnimation(CVxString("f"), { 7, 8 }, CVxString("arm"), CVxString("drop"), 50);
    EXPECT_EQ(Entries(context->animationList(perTarget, 8)), (std::vector<std::string> { "arm:drop@50" }));
    EXPECT_EQ(Entries(context->animationList(perTarget, 6)), (std::vector<std::string> { "arm:wave@0" }));

    // Empties the log, so that the message below is the only one compared.
    TakeLogged();
    context->changeAnimation(CVxString("flat"), { 7 }, CVxString("arm"), CVxString("drop"), 50);
    EXPECT_EQ(TakeLogged(), "Invalid effect3D name: flat\n");
}

TEST_F(CVxARSceneContextTest, SwitchingASubEffectOnRecordsWhenItFirstWentOn)
{
    Use("<effect2D name='a' source='a.xml' targetObjectType='humanFace' perTargetStateControl='1' disable='1'/>"
        "<effect2D name='b' source='b.xml'/>");
    // A state kept per target cannot be found without a target, and an unknown name gives null
    // too, so callers have to check the pointer.
    EXPECT_EQ(context->effectState(CVxString("a"), -1), nullptr);
    EXPECT_EQ(context->effectState(CVxString("missing"), 3), nullptr);
    context->setEffectDisabled(CVxString("a"), { 3 }, false, 500);
    // The sub-effect is already on for face 3, so the second call keeps the enable time at 500
    // instead of moving it to 900.
    context->setEffectDisabled(CVxString("a"), { 3 }, false, 900);
    const SVxARSceneEffectState* three = context->effectState(CVxString("a"), 3);
    ASSERT_NE(three, nullptr);
    EXPECT_FALSE(three->disabled);
    EXPECT_EQ(three->enableTime, 500);
    EXPECT_TRUE(context->effectState(CVxString("a"), 4)->disabled) << "another face keeps the file's state";

    // A shared state is one object, whichever target is asked for.
    SVxARSceneEffectState* shared = context->effectState(CVxString("b"), 3);
    EXPECT_EQ(shared, context->effectState(CVxString("b"), -1));
    context->setEffectDisabled(CVxString("b"), { 1, 2 }, true, 700);
    EXPECT_TRUE(shared->disabled);
    // The states are made anew from the file, so the pointer kept in shared is not used past this
    // line and both states are looked up again. Sub-effect a is off once more because of its
    // disable='1'.
    context->Reset(nullptr, nullptr, nullptr);
    EXPECT_FALSE(context->effectState(CVxString("b"), -1)->disabled) << "a reset rebuilds the states";
    EXPECT_TRUE(context->effectState(CVxString("a"), 3)->disabled);
}

TEST_F(CVxARSceneContextTest, AThreeDSubEffectWithoutContextIsReportedAndSkipped)
{
    EXPECT_FALSE(context->areThreeDContextsPreloaded()) << "no description";
    Use("<effect3D name='e' source='e.xml'/>");
    TakeLogged();
    // A sub-effect without a context is logged and then passed over, so it does not hold the
    // answer at false.
    EXPECT_TRUE(context->areThreeDContextsPreloaded());
    EXPECT_EQ(TakeLogged(), "Invalid context for effect e\n");
    ASSERT_NE(context->subEffectContexts(Sub("e")), nullptr);
    EXPECT_TRUE(context->subEffectContexts(Sub("e"))->empty());
}

TEST_F(CVxARSceneContextTest, SubEffectContextsHearTheFrameworksCallsAndGoWithTheirDescription)
{
    std::vector<std::string>& log = particleLog;
    // Has to be in place before Use, because the sub-effect contexts are made from the host's
    // effects when the scene loads.
    host.effects["particle"] = RecordingParticleEffect(log);
    const std::string scene = "<particle name='p' source='p.xml'/>";
    Use(scene);
    ASSERT_EQ(context->subEffectContexts(Sub("p"))->size(), 1u);
    context->Reset(nullptr, nullptr, nullptr);
    context->ReleaseCachedResources(nullptr, nullptr, nullptr);
    EXPECT_EQ(log, (std::vector<std::string> { "reset", "cached" }));
    log.clear();
    // Makes the following Use read the scene again even if its path is the same.
    context->Refresh(1);
    Use(scene + "<particle name='q' source='q.xml'/>");
    // Only the old context of p is cleaned up. The new description gets new contexts for both p
    // and q, and they have heard nothing yet.
    EXPECT_EQ(log, (std::vector<std::string> { "cleanup" })) << "a reloaded description's contexts are new";
    log.clear();
    context->Cleanup(nullptr, nullptr, nullptr);
    // The second call finds no contexts left, so the log holds one cleanup for p and one for q,
    // not four.
    context->Cleanup(nullptr, nullptr, nullptr);
    EXPECT_EQ(log, (std::vector<std::string> { "cleanup", "cleanup" })) << "each of the two, once";
}

TEST_F(CVxARSceneContextTest, InternalKindsGetTheirDefaultsAndKeepAnEmptyListOnceMade)
{
    context->ensureDefaultEffect(CVxARSceneContext::kSkinColor);
    ASSERT_NE(context->defaultEffect(CVxARSceneContext::kSkinColor), nullptr);
    EXPECT_EQ(context->defaultEffect(CVxARSceneContext::kSkinColor)->kind, EVxARSceneEffectKind::SkinColor);
    EXPECT_EQ(context->defaultEffect(CVxARSceneContext::kMakeup), nullptr);
    // Null means that the list was not made yet, while an empty list means that it was made and
    // the host had no effect to offer. The difference keeps a missing effect from being looked for
    // again.
    EXPECT_EQ(context->internalContexts(CVxARSceneContext::kMakeup), nullptr);
    context->ensureInternalContexts(&host, CVxARSceneContext::kMakeup);
    ASSERT_NE(context->internalContexts(CVxARSceneContext::kMakeup), nullptr);
    EXPECT_TRUE(context->internalContexts(CVxARSceneContext::kMakeup)->empty()) << "the host has no makeup";
    context->Refresh(2);
    EXPECT_FALSE(context->isCustomAvatarPreloaded());
}

TEST_F(CVxARSceneContextTest, AResetKeepsTheEventClockAndAReleaseEndsTheEvents)
{
    Use("<sound name='s' source='s.wav'/><eventTable><event type='timer' time='100'>"
        "<trigger type='playSound' target='s'/></event></eventTable>");
    Evaluate(100);
    EXPECT_EQ(Played(), (std::vector<std::string> { "s" }));
    // The contexts are reset but the events keep their state, so a timer that fired at 100 stays
    // silent at 100 and at 150. Only restartEvents lets it fire again.
    context->Reset(nullptr, nullptr, nullptr);
    Evaluate(100);
    Evaluate(150);
    EXPECT_TRUE(Played().empty()) << "the timer fired once for this clock";
    context->restartEvents();
    Evaluate(100);
    EXPECT_EQ(Played(), (std::vector<std::string> { "s" }));

    // After this the context takes no new scene: a later Use reports no change, and evaluating or
    // restarting events without a manager does nothing.
    context->Cleanup(nullptr, nullptr, nullptr);
    EXPECT_EQ(context->eventManager(), nullptr);
    EXPECT_EQ(context->description(), nullptr);
    // Whatever the effect still asks afterwards loads and evaluates nothing.
    bool changed = true;
    Use("<sound name='t' source='t.wav'/><eventTable><event type='timer'><trigger type='playSound' target='t'/>"
        "</event></eventTable>",
        &changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(context->description(), nullptr);
    Evaluate(1);
    context->restartEvents();
    Evaluate(2);
    EXPECT_TRUE(Played().empty());
}

// Contexts of several uses load one path at the same moment, each on a thread of its own: every one
// ends up with the registered description, and giving them back leaves the registry empty.
TEST_F(CVxARSceneContextTest, UsesThatLoadAPathAtOnceShareTheRegisteredDescription)
{
    const CVxString path = files.Write("scene/shared.arscene", "<arscene><effect2D name='a' source='a.xml'/></arscene>");
    constexpr int kUses = 6;
    // Which thread registers the path first varies from run to run, so the race is tried ten
    // times. Each round has to leave the registry empty, or the next one would find the path
    // already loaded.
    for (int round = 0; round < 10; ++round) {
        std::vector<std::unique_ptr<CARSceneTestHost>> hosts;
        std::vector<CVxComPtr<CVxARSceneContext>> uses;
        for (int i = 0; i < kUses; ++i) {
            // Every use has a host of its own; the registry is the only thing the threads share.
            hosts.push_back(std::make_unique<CARSceneTestHost>(registry));
            uses.emplace_back(new CVxARSceneContext(nullptr));
        }
        std::mutex mutex;
        std::condition_variable started;
        bool go = false;
        std::vector<std::thread> threads;
        for (int i = 0; i < kUses; ++i) {
            threads.emplace_back([&, i] {
                {
                    std::unique_lock<std::mutex> lock(mutex);
                    // The condition covers a thread that gets here after notify_all: it sees go
                    // already set and does not wait for a wake-up that has passed.
                    started.wait(lock, [&] { return go; });
                }
                uses[std::size_t(i)]->loadDescription(hosts[std::size_t(i)].get(), path);
            });
        }
        {
            const std::lock_guard<std::mutex> lock(mutex);
            go = true;
        }
        started.notify_all();
        for (std::thread& thread : threads)
            thread.join();
        // Comparing pointers shows that a thread which lost the race dropped its own copy and took
        // the registered one.
        for (const auto& use : uses)
            EXPECT_EQ(use->description(), uses.front()->description()) << "round " << round;
        for (const auto& use : uses)
            use->Cleanup(nullptr, nullptr, nullptr);
        EXPECT_EQ(registry.descriptions().acquire(path), nullptr);
        EXPECT_EQ(TakeLogged().find("Invalid object!!!"), std::string::npos);
    }
}

} // namespace
