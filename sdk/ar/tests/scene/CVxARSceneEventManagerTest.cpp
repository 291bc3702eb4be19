/*
 * Plays scripted frames of faces and times through a loaded scene and checks which triggers act,
 * and when. The effects are observed from outside, through sounds played, the disabled state of
 * sub-effects, a particle log and animation lists. A test loads its scene with Use, evaluates
 * frames in order of time and then reads the result; tests that run several scenes unload one
 * before the next so that no counts or last values carry over. The final test measures memory
 * allocations instead of behaviour.
 */
#include "ARSceneContextTest.h"
#include "AllocationCounter.h"
#include "CVxARSceneEffect3D.h"
#include "RecordingParticleEffect.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// The sound serves as a probe: a trigger that plays it makes a firing visible as a frame time.
const char* const kSound = "<sound name='s' source='s.wav'/>";

using Faces = std::vector<SARSceneTestFace>;

// Turns a script of frames into the list of times at which something fired, so a case can state
// its expectation as plain numbers.
class CVxARSceneEventManagerTest : public ARSceneContextTest {
protected:
    // The times of the frames after which a sound played.
    std::vector<std::int32_t> FiringTimes(const std::vector<std::pair<std::int32_t, Faces>>& frames)
    {
        std::vector<std::int32_t> fired;
        for (const auto& [time, faces] : frames) {
            Evaluate(time, faces);
            // A frame is recorded once however many sounds it played. The sounds are read after
            // every frame so that none is credited to a later one.
            if (!Played().empty())
                fired.push_back(time);
        }
        return fired;
    }
};

// Builds one frame per value, each with a single face of id 1. The id must stay the same, because
// a rise or fall is judged against the last value of the same face.
std::vector<std::pair<std::int32_t, Faces>> Blinks(const std::vector<std::pair<std::int32_t, float>>& values)
{
    std::vector<std::pair<std::int32_t, Faces>> steps;
    for (const auto& [time, value] : values)
        steps.push_back({ time, { { 1, { { "blink", value } } } } });
    return steps;
}

TEST_F(CVxARSceneEventManagerTest, FaceActionsFireWhereTheirModeSaysAndNotWithinTheMinimumInterval)
{
    // With a threshold of 0.5, actInc and actDec fire on the frame that crosses it, while
    // actGreaterThan and actLessThan fire on every frame beyond it. In the first script 0.6 at
    // time 1 is a crossing and 0.7 at time 2 is not, so actInc gives 1 and 4 where actGreaterThan
    // gives 1, 2 and 4. With the interval of 1000, the rise at 1200 comes 800 after the firing at
    // 400 and is suppressed. The rise at 2000 fires, so a suppressed rise does not restart the
    // interval.
    const struct {
        const char* event;
        std::vector<std::pair<std::int32_t, float>> values;
        std::vector<std::int32_t> fired;
    } cases[] = {
        { "type='actInc'", { { 0, 0.2f }, { 1, 0.6f }, { 2, 0.7f }, { 3, 0.3f }, { 4, 0.9f } }, { 1, 4 } },
        { "type='actGreaterThan'", { { 0, 0.2f }, { 1, 0.6f }, { 2, 0.7f }, { 3, 0.3f }, { 4, 0.9f } }, { 1, 2, 4 } },
        { "type='actDec'", { { 0, 0.2f }, { 1, 0.6f }, { 2, 0.7f }, { 3, 0.3f }, { 4, 0.9f } }, { 3 } },
        { "type='actLessThan'", { { 0, 0.2f }, { 1, 0.6f }, { 2, 0.7f }, { 3, 0.3f }, { 4, 0.9f } }, { 0, 3 } },
        { "type='actInc' minInterval='1000'",
            { { 0, 0.2f }, { 400, 0.6f }, { 800, 0.3f }, { 1200, 0.9f }, { 1700, 0.3f }, { 2000, 0.8f } },
            { 400, 2000 } },
        // The second frame at 10 is ignored: its 0.9 does not become the last value.
        { "type='actInc'", { { 10, 0.2f }, { 10, 0.9f }, { 5, 0.9f }, { 20, 0.9f } }, { 20 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        Use(std::string(kSound) + "<eventTable><event " + c.event
            + " actType='blink' threshold='0.5'><trigger type='playSound' target='s'/></event></eventTable>");
        EXPECT_EQ(FiringTimes(Blinks(c.values)), c.fired);
        // Each case starts its times near 0 again. Without a fresh scene those frames would not be
        // later than the last one seen and would be ignored.
        Unload();
    }
}

TEST_F(CVxARSceneEventManagerTest, TimersTickFromTheirTimeByTheirPeriodUpToTheirCount)
{
    std::vector<std::pair<std::int32_t, Faces>> everyTenth;
    for (std::int32_t time = 0; time <= 4000; time += 100)
        everyTenth.push_back({ time, {} });
    // The gap from 400 to 2600 passes over the due times 500, 1500 and 2500 in one step.
    const std::vector<std::pair<std::int32_t, Faces>> jump { { 0, {} }, { 400, {} }, { 2600, {} }, { 2700, {} } };
    const struct {
        const char* timer;
        // A reference is enough, since both frame lists are declared before the cases and outlive
        // them.
        const std::vector<std::pair<std::int32_t, Faces>>& frames;
        std::vector<std::int32_t> fired;
    } cases[] = {
        { "time='500' period='1000' count='3'", everyTenth, { 500, 1500, 2500 } },
        { "time='500' period='1000'", everyTenth, { 500, 1500, 2500, 3500 } },
        { "time='500'", everyTenth, { 500 } },
        { "time='500' period='1000' count='3'", jump, { 2600 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timer);
        Use(std::string(kSound) + "<eventTable><event type='timer' " + c.timer
            + "><trigger type='playSound' target='s'/></event></eventTable>");
        EXPECT_EQ(FiringTimes(c.frames), c.fired);
        Unload();
    }
}

TEST_F(CVxARSceneEventManagerTest, AFaceThatLeavesFiresItsVanishingAndReadsItsActionsAsZero)
{
    Use("<sound name='gone' source='gone.wav'/><sound name='shut' source='shut.wav'/><eventTable>"
        "<event type='faceVanishing'><trigger type='playSound' target='gone'/></event>"
        "<event type='actDec' actType='blink' threshold='0.5'><trigger type='playSound' target='shut'/></event>"
        "</eventTable>");
    // The blink of 0.8 sets the last value above the threshold, so that the later drop to zero
    // counts as a fall.
    Evaluate(100, { { 4, { { "blink", 0.8f } } } });
    EXPECT_TRUE(Played().empty());
    Evaluate(200);
    // Face 4 is missing from this frame, so its blink goes from 0.8 to 0 and crosses 0.5
    // downwards. Both events fire in the same frame, in the order in which the table lists them.
    EXPECT_EQ(Played(), (std::vector<std::string> { "gone", "shut" }));
    Evaluate(300);
    // Neither event repeats while the face stays away: vanishing happens once, and a value that is
    // already 0 does not fall again.
    EXPECT_TRUE(Played().empty());
}

TEST_F(CVxARSceneEventManagerTest, ATimedTriggerWaitsForItsTimeoutAndAFreshFiringReplacesIt)
{
    const std::string scene = std::string(kSound)
        + "<eventTable><event type='actInc' actType='blink' threshold='0.5'>"
          "<trigger type='playSound' target='s' timeout='2000'/></event></eventTable>";
    Use(scene);
    // Fired at 1000 with a timeout of 2000, the trigger is due at 3000. It stays silent at 2999,
    // acts at exactly 3000 and does not act again at 3100.
    EXPECT_EQ(FiringTimes(Blinks({ { 1000, 0.9f }, { 2000, 0.1f }, { 2999, 0.1f }, { 3000, 0.1f }, { 3100, 0.1f } })),
        (std::vector<std::int32_t> { 3000 }));
    Unload();
    Use(scene);
    // The drop at 2000 makes the 0.9 at 2500 a fresh rise, which moves the due time from 3000 to
    // 4500. The silence at 3000 shows that the first firing was replaced, not kept beside the new
    // one.
    EXPECT_EQ(FiringTimes(Blinks({ { 1000, 0.9f }, { 2000, 0.1f }, { 2500, 0.9f }, { 3000, 0.1f }, { 4400, 0.1f },
                                        { 4500, 0.1f } })),
        (std::vector<std::int32_t> { 4500 }));
}

TEST_F(CVxARSceneEventManagerTest, AnIndexedTriggerActsOnTheOccurrencesItNames)
{
    // The ticks at 100 to 700 are occurrences 0 to 6. Index '1,2' takes 1, 3 and 5, which are the
    // times 200, 400 and 600.
    Use(std::string(kSound)
        + "<eventTable><event type='timer' time='100' period='100'><trigger type='playSound' target='s' "
          "index='1,2'/></event></eventTable>");
    std::vector<std::pair<std::int32_t, Faces>> frames;
    for (std::int32_t time = 100; time <= 700; time += 100)
        frames.push_back({ time, {} });
    EXPECT_EQ(FiringTimes(frames), (std::vector<std::int32_t> { 200, 400, 600 }));
}

// The second firing switches the sub-effect on: counted per face for a per-target sub-effect of
// the event's object type, over all faces otherwise.
TEST_F(CVxARSceneEventManagerTest, AnIndexCountsPerObjectOnlyForAPerTargetSubEffectOfTheEventsType)
{
    // Both sub-effects start disabled, so the frame that carries the selected firing shows up as a
    // change of state.
    Use("<effect2D name='own' source='a.xml' targetObjectType='humanFace' perTargetStateControl='1' disable='1'/>"
        "<effect2D name='all' source='b.xml' disable='1'/><eventTable><event type='actInc' actType='blink' "
        "threshold='0.5'><trigger type='fxOn' target='own' index='1'/><trigger type='fxOn' target='all' "
        "index='1'/></event></eventTable>");
    Evaluate(100, { { 1, { { "blink", 0.9f } } }, { 2, {} } });
    // This is face 2's first firing but the second over both faces, so 'all' switches on while
    // 'own' stays off for either face. Face 1 has no blink here, which lets its next one count as
    // a new rise.
    Evaluate(200, { { 1, {} }, { 2, { { "blink", 0.9f } } } });
    // The id -1 asks for the state that is shared by all faces.
    EXPECT_FALSE(context->effectState(CVxString("all"), -1)->disabled) << "the second firing over both faces";
    EXPECT_TRUE(context->effectState(CVxString("own"), 1)->disabled);
    EXPECT_TRUE(context->effectState(CVxString("own"), 2)->disabled);
    Evaluate(300, { { 1, { { "blink", 0.9f } } }, { 2, {} } });
    EXPECT_FALSE(context->effectState(CVxString("own"), 1)->disabled) << "face 1's second firing";
    EXPECT_TRUE(context->effectState(CVxString("own"), 2)->disabled);
}

TEST_F(CVxARSceneEventManagerTest, ANestedChainAdvancesOneLevelPerFiringAndStartsAgainAfterItsLast)
{
    // Face 2 emerges at 0, its lips part at 1000, and the timer then runs 3000 from that moment,
    // so the sound comes at 4000.
    Use(std::string(kSound)
        + "<eventTable><event type='faceEmerging'><event type='actInc' actType='lipsPart' threshold='0.5'>"
          "<event type='timer' time='3000'><trigger type='playSound' target='s'/></event></event></event>"
          "</eventTable>");
    std::vector<std::pair<std::int32_t, Faces>> frames;
    // The frames run to 9000 on purpose: had the mouth opening at 6000 advanced the chain, its
    // timer would fire at 9000. The face never leaves, so it does not emerge a second time and the
    // restarted chain stays at its first level.
    for (std::int32_t time = 0; time <= 9000; time += 500) {
        // The mouth opens at 1000 and at 6000; a chain that is not at that level ignores it.
        const float lips = time == 1000 || time == 6000 ? 0.9f : 0.1f;
        frames.push_back({ time, { { 2, { { "lipsPart", lips } } } } });
    }
    EXPECT_EQ(FiringTimes(frames), (std::vector<std::int32_t> { 4000 }));
}

TEST_F(CVxARSceneEventManagerTest, SchedulersDrawTheirTriggersAndObjectsThroughThePicker)
{
    // The three sub-effects are per face and start disabled, so the state of each name on each
    // face shows exactly what a scheduler switched on.
    const std::string effects = "<effect2D name='a' source='a.xml' targetObjectType='humanFace' "
                                "perTargetStateControl='1' disable='1'/><effect2D name='b' source='b.xml' "
                                "targetObjectType='humanFace' perTargetStateControl='1' disable='1'/><effect2D "
                                "name='c' source='c.xml' targetObjectType='humanFace' perTargetStateControl='1' "
                                "disable='1'/>";
    // With randomOne a single draw of 1 picks 'b' for both faces. With randomOneForEachObject each
    // face has its own draw: 2 gives face 1 'c' and 0 gives face 2 'a'. In the last case the draw
    // of 1 picks the second face, which then gets all three triggers.
    const struct {
        const char* modes;
        std::deque<std::int32_t> draws;
        std::vector<const char*> onForFace1;
        std::vector<const char*> onForFace2;
    } cases[] = {
        { "targetObjectScheduleMode='all' targetObjectType='humanFace' triggerScheduleMode='randomOne'", { 1 }, { "b" },
            { "b" } },
        { "targetObjectScheduleMode='all' targetObjectType='humanFace' triggerScheduleMode='randomOneForEachObject'",
            { 2, 0 }, { "c" }, { "a" } },
        { "targetObjectScheduleMode='randomOne' targetObjectType='humanFace' triggerScheduleMode='all'", { 1 }, {},
            { "a", "b", "c" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modes);
        Use(effects + "<eventTable><event type='timer' time='100'><triggerScheduler " + c.modes
            + "><trigger type='fxOn' target='a'/><trigger type='fxOn' target='b'/><trigger type='fxOn' target='c'/>"
              "</triggerScheduler></event></eventTable>");
        // The picker consumes its draws, so it works on a copy and leaves the case untouched.
        std::deque<std::int32_t> draws = c.draws;
        std::vector<std::int32_t> counts;
        // The picker belongs to the manager of the current context, so it is set after Use. It
        // refers to locals of this loop pass, and the scene is unloaded before they go out of
        // scope.
        context->eventManager()->setPicker([&](std::int32_t count) {
            counts.push_back(count);
            const std::int32_t draw = draws.front();
            draws.pop_front();
            return draw;
        });
        Evaluate(100, { { 1, {} }, { 2, {} } });
        // An empty queue proves that as many draws were taken as the case lists.
        EXPECT_TRUE(draws.empty());
        for (const auto& [id, on] : { std::make_pair(1, c.onForFace1), std::make_pair(2, c.onForFace2) }) {
            for (const char* name : { "a", "b", "c" }) {
                // The names are compared as strings because comparing the char pointers would
                // compare addresses.
                const bool expected = std::find_if(on.begin(), on.end(), [name](const char* n) {
                    return std::string(n) == name;
                }) != on.end();
                EXPECT_EQ(!context->effectState(CVxString(name), id)->disabled, expected) << name << " face " << id;
            }
        }
        Unload();
    }
}

TEST_F(CVxARSceneEventManagerTest, AnEmitterTriggerFollowsEachFaceWithItsOwnParticleSystem)
{
    std::vector<std::string>& log = particleLog;
    // The recording effect has to be registered before the scene is loaded, since loading already
    // writes to the log.
    host.effects["particle"] = RecordingParticleEffect(log);
    Use("<particle name='p' source='p.xml' targetObjectType='undefined'><emitter name='e1' enabled='1'/></particle><eventTable>"
        "<event type='faceEmerging'><trigger type='emitterOn' target='p' emitter='e1'/></event>"
        "<event type='timer' time='300'><trigger type='emitterOff' target='p' emitter='e1'/></event></eventTable>");
    // The emitter enabled in the markup is switched on at load for no face, which is logged under
    // id -1.
    EXPECT_EQ(log, (std::vector<std::string> { "-1 e1 on" }));
    log.clear();
    Evaluate(100, { { 5, {} } });
    Evaluate(200, { { 5, {} }, { 8, {} } });
    // The first face needs no new particle system. The second makes the effect add a child, and
    // that child must exist before its emitter is switched on, hence the order of the last two
    // entries.
    EXPECT_EQ(log, (std::vector<std::string> { "5 e1 on", "child 1", "8 e1 on" }));
    log.clear();
    Evaluate(300, { { 5, {} }, { 8, {} } });
    // The timer has no face of its own, yet its trigger reaches the system of each face present.
    EXPECT_EQ(log, (std::vector<std::string> { "5 e1 off", "8 e1 off" }));
}

TEST_F(CVxARSceneEventManagerTest, AChangedAnimationStartsFromWhenItsSubEffectWasSwitchedOn)
{
    Use("<effect3D name='e' source='e.xml' animation='head:nod' perTargetStateControl='1' disable='1'/><eventTable>"
        "<event type='actInc' actType='blink' threshold='0.5'><trigger type='fxOn' target='e'/></event>"
        "<event type='actInc' actType='lipsPart' threshold='0.5'><trigger type='changeAnimation' target='e' "
        "animation='head:shake'/></event></eventTable>");
    Evaluate(3000, { { 3, {} }, { 4, {} } });
    // Face 3 is switched on here at 4000. Face 4 is left out so that it stays disabled throughout.
    Evaluate(4000, { { 3, { { "blink", 0.9f } } }, { 4, {} } });
    Evaluate(6000, { { 3, { { "lipsPart", 0.9f } } }, { 4, { { "lipsPart", 0.9f } } } });
    const auto* effect = static_cast<const CVxARSceneEffect3D*>(Sub("e"));
    // Returns -1 unless the list exists and holds just the new animation, so a list that was not
    // replaced cannot pass by chance.
    const auto startOf = [&](std::int32_t id) {
        const VxARSceneAnimationList* list = context->animationList(effect, id);
        return list && list->size() == 1 && list->front().animationName == CVxString("shake") ? list->front().start
                                                                                               : -1;
    };
    // The start is the time since the sub-effect was switched on: 6000 - 4000 = 2000.
    EXPECT_EQ(startOf(3), 2000);
    // Face 4 was never switched on, so its start is the full 6000. It is not counted from the
    // first frame at 3000, which would give 3000.
    EXPECT_EQ(startOf(4), 6000);
}

// Twenty faces come and go in groups of five for 9,000 frames, then 10,000 new ids arrive forty at
// a time for the last 1,000 frames; each group stays for two frames. The second frame of a group
// sees no new object and fires nothing, so it allocates nothing; what the others allocate grows
// with the ids seen. Every state stays and is evaluated each frame, so the ids come late to keep
// the run short.
TEST_F(CVxARSceneEventManagerTest, FramesThatFireNothingAllocateNothingAndStateGrowsWithTheIdsSeen)
{
    // Without a working counter the zero below would prove nothing, so the test is skipped.
    if (!AllocationCounter::available())
        GTEST_SKIP() << "the sanitizer owns the allocator";
    Use(std::string(kSound)
        + "<effect3D name='e' source='e.xml' perTargetStateControl='1'/><eventTable>"
          "<event type='actInc' actType='blink' threshold='0.5'><trigger type='playSound' target='s'/></event>"
          "<event type='faceVanishing'><trigger type='fxOff' target='e'/></event></eventTable>");
    constexpr std::int32_t kFrames = 10000;
    constexpr std::int32_t kLateFrames = 1000;
    constexpr std::int32_t kLateIds = 10000;
    // 10000 / (1000 / 2) = 20 new ids per group, with a group lasting two frames.
    constexpr std::int32_t kLateGroup = kLateIds / (kLateFrames / 2);
    std::size_t allocations = 0;
    std::size_t quietAllocations = 0;
    for (std::int32_t frame = 0; frame < kFrames; ++frame) {
        const std::int32_t late = frame - (kFrames - kLateFrames);
        const std::int32_t size = late < 0 ? 5 : kLateGroup;
        // Early groups cycle through ids 0 to 19: frames 2 and 3 start at 5, frames 8 and 9 at 0
        // again. Late groups continue from 20 without reuse: frame 9002 has late = 2 and starts at
        // 40.
        const std::int32_t first = late < 0 ? (frame / 2) % 4 * 5 : 20 + late / 2 * kLateGroup;
        detection.faces.resize(std::size_t(size));
        posedFaces.resize(std::size_t(size));
        for (std::int32_t i = 0; i < size; ++i) {
            detection.faces[std::size_t(i)].id = first + i;
            posedFaces[std::size_t(i)] = first + i;
        }
        // The counter starts after the face lists have been resized and filled, so the test's own
        // allocations are not counted.
        const AllocationCounter counter;
        // The time grows by one per frame, because a frame that is not later than the last would
        // be ignored and measure nothing.
        context->evaluateEvents({ 10 + frame, &detection, &posedFaces });
        (frame % 2 == 1 ? quietAllocations : allocations) += counter.count();
    }
    EXPECT_EQ(quietAllocations, 0u);
    // A few records per id and event, and the pair lists of the firings.
    EXPECT_LT(allocations, std::size_t(kLateIds) * 20 + std::size_t(kFrames) * 40);
}

} // namespace
