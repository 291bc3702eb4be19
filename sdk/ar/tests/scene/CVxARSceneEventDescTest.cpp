/*
 * Loads small XML event tables and checks the event, trigger and scheduler descriptions built from
 * them: kinds, defaults, clamped values, inheritance, dropped elements and logged messages. The
 * fixture wraps event markup in an event table, keeps the loaded description alive and hands back
 * a typed pointer to the one event or trigger of interest. Such a pointer lasts until the fixture
 * loads its next description, so a test finishes with one before asking for another. Many tests
 * run a table of cases and compare the log text as well as the result, since some bad input is
 * reported and some is dropped silently.
 */
#include "ARSceneTest.h"
#include "CVxARSceneEventKinds.h"
#include "CVxARSceneTriggerDesc.h"
#include "CVxARSceneTriggerScheduler.h"

namespace {

class CVxARSceneEventDescTest : public ARSceneTest {
protected:
    // The description of an event table after the sub-effects.
    std::unique_ptr<CVxARSceneDescription> Events(const std::string& events, const std::string& effects = "")
    {
        // The sub-effects come first in the text, ahead of the table whose triggers name them.
        // With no effects given, a trigger's target names nothing in the scene.
        return Load(effects + "<eventTable>" + events + "</eventTable>");
    }
    // The one top-level event of the table.
    template <typename Kind> const Kind* OnlyEvent(const std::string& event, const std::string& effects = "")
    {
        // The member takes over the description because the caller gets a raw pointer into it.
        // Assigning here destroys the previous description, and with it whatever an earlier call
        // returned.
        m_description = Events(event, effects);
        if (m_description->events().size() != 1)
            return nullptr;
        // A different event class also yields null, so one ASSERT_TRUE in a test covers both the
        // number of events and their type.
        return dynamic_cast<const Kind*>(m_description->events().front().get());
    }
    // The one trigger of a "faceEmerging" event.
    template <typename Kind> const Kind* OnlyTrigger(const std::string& trigger, const std::string& effects = "")
    {
        const auto* event
            = OnlyEvent<CVxARSceneEventDesc>("<event type='faceEmerging'>" + trigger + "</event>", effects);
        // An entry holds either a trigger or a scheduler. A target list such as 'a|b' becomes a
        // scheduler, so it gives null here and has to be read through OnlyEvent.
        if (!event || event->triggers.size() != 1 || event->triggers.front().isScheduler)
            return nullptr;
        return dynamic_cast<const Kind*>(event->triggers.front().trigger.get());
    }

    std::unique_ptr<CVxARSceneDescription> m_description;
};

// 'a' and 'b' come out as per-face effects (object type 0) although they use different attributes
// for it, while 'c' belongs to hands. This gives the tests one pair with a common object type and
// one without.
const char* const kFaceEffects = "<effect3D name='a' source='a.xml' perFaceStateControl='1'/>"
                                 "<effect3D name='b' source='b.xml' perTargetStateControl='1'/>"
                                 "<effect2D name='c' source='c.xml' targetObjectType='humanHand'/>";

} // namespace

TEST_F(CVxARSceneEventDescTest, EventTypes)
{
    struct SCase {
        const char* type;
        EVxARSceneEventKind kind;
        std::int32_t objectType;
    };
    // The object types are 0 for a face, 1 for a hand and -1 for none. A timer at the top level
    // has no object to follow, hence -1.
    const SCase cases[] = {
        { "actInc", EVxARSceneEventKind::FaceAction, 0 },
        { "actLessThan", EVxARSceneEventKind::FaceAction, 0 },
        { "gestureOff", EVxARSceneEventKind::Gesture, 1 },
        { "faceEmerging", EVxARSceneEventKind::FaceEmerging, 0 },
        { "faceVanishing", EVxARSceneEventKind::FaceVanishing, 0 },
        { "timer", EVxARSceneEventKind::Timer, -1 },
    };
    for (const SCase& c : cases) {
        // The markup carries actType and gestureType for every kind, so the cases also show that
        // an attribute a kind has no use for does no harm and logs nothing. The minInterval of -4
        // must come out as 0.
        const auto* event = OnlyEvent<CVxARSceneEventDesc>(
            std::string("<event type='") + c.type + "' actType='blink' gestureType='ok' minInterval='-4'/>");
        ASSERT_TRUE(event) << c.type;
        EXPECT_EQ(event->kind, c.kind) << c.type;
        EXPECT_EQ(event->targetObjectType(), c.objectType) << c.type;
        // At the top level an event is per target exactly when it has an object type. A nested
        // timer gets both from its parent instead.
        EXPECT_EQ(event->isPerTarget(), c.objectType != -1) << c.type;
        EXPECT_EQ(event->minInterval, 0) << c.type;
        EXPECT_EQ(event->parent, nullptr);
    }
    const auto gesture
        = Events("<event type='gestureOff' gestureType='ok'/><event type='gestureOn' gestureType='666'/>");
    const auto* off = dynamic_cast<const CVxARSceneGestureEventDesc*>(gesture->events()[0].get());
    const auto* on = dynamic_cast<const CVxARSceneGestureEventDesc*>(gesture->events()[1].get());
    ASSERT_TRUE(off && on);
    EXPECT_FALSE(off->on);
    EXPECT_TRUE(on->on);
    EXPECT_EQ(on->gestureType, 11);
    EXPECT_EQ(on->detectorIndex(), 11);
    // The flag is one bit at the detector index: 1 shifted left by 11 is 0x800.
    EXPECT_EQ(registry.gestureDetectorFlag(on->detectorIndex()), 0x800u);
    EXPECT_EQ(TakeLogged(), "");
}

TEST_F(CVxARSceneEventDescTest, InvalidEventsAreDroppedWithTheirContent)
{
    struct SCase {
        const char* event;
        const char* logged;
    };
    // Names are matched with their case, so 'actinc' and 'OK' are refused where 'actInc' and 'ok'
    // pass. Each case expects a single message: the content of a refused event goes with it and
    // adds no messages of its own. A missing type is reported as an empty name.
    const SCase cases[] = {
        { "<event type='actinc' actType='blink'><trigger type='fxOn' target='x'/></event>",
            "Invalid event type: actinc\n" },
        { "<event/>", "Invalid event type: \n" },
        { "<event type='actInc' actType='smile'><trigger type='fxOn' target='x'/></event>",
            "Invalid face action type: smile\n" },
        { "<event type='gestureOn' gestureType='OK'><event type='timer'/></event>", "Invalid gesture type: OK\n" },
    };
    for (const SCase& c : cases) {
        EXPECT_TRUE(Events(c.event)->events().empty()) << c.event;
        EXPECT_EQ(TakeLogged(), c.logged) << c.event;
    }
    // An unknown element in the table is skipped without taking its neighbours along.
    EXPECT_EQ(Events("<other/><event type='timer'/>")->events().size(), 1u);
}

TEST_F(CVxARSceneEventDescTest, FaceActionThresholds)
{
    struct SCase {
        const char* threshold;
        float expected;
    };
    // A number outside 0 to 1 is clamped, so 1.7 gives 1 and -0.2 gives 0. A missing, empty or
    // unreadable threshold falls back to 0.5 rather than to 0. The null entry leaves the attribute
    // out, which differs from the empty string, where it is present without a value.
    const SCase cases[]
        = { { nullptr, 0.5f }, { "1.7", 1.0f }, { "-0.2", 0.0f }, { "abc", 0.5f }, { "0.25", 0.25f }, { "", 0.5f } };
    for (const SCase& c : cases) {
        const std::string threshold = c.threshold ? std::string(" threshold='") + c.threshold + "'" : std::string();
        const auto* event
            = OnlyEvent<CVxARSceneFaceActionEventDesc>("<event type='actDec' actType='blink'" + threshold + "/>");
        ASSERT_TRUE(event);
        // Exact comparison works because 0, 0.25, 0.5 and 1 have exact float representations.
        EXPECT_EQ(event->threshold, c.expected) << threshold;
        EXPECT_EQ(event->mode, EVxARSceneFaceActionMode::ActDec);
        EXPECT_EQ(event->actType, 17);
        // The action type and the detector index are separate numberings: blink is 17 in the first
        // and 0 in the second. The detector index is the one that selects a flag bit.
        EXPECT_EQ(event->detectorIndex(), 0);
    }
}

TEST_F(CVxARSceneEventDescTest, TimersTakeTheirTargetsFromTheEnclosingEvent)
{
    // The parent is a hand event (type 1). The nested timer adopts that type, while the two face
    // events (type 0) conflict with it and are dropped with one message each, which leaves one
    // child out of three.
    const auto* gesture = OnlyEvent<CVxARSceneGestureEventDesc>(
        "<event type='gestureOn' gestureType='palm'><event type='timer' time='100' period='-1' count='3' "
        "minInterval='7'>"
        "<event type='timer'/></event><event type='faceEmerging'/><event type='actInc' actType='blink'/></event>");
    ASSERT_TRUE(gesture);
    EXPECT_EQ(TakeLogged(), "Mismatch object type between 0 and 1\nMismatch object type between 0 and 1\n");
    ASSERT_EQ(gesture->children.size(), 1u);
    const auto* timer = dynamic_cast<const CVxARSceneTimerEventDesc*>(gesture->children[0].get());
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->parent, gesture);
    EXPECT_TRUE(timer->perTarget);
    EXPECT_EQ(timer->objectType, 1);
    EXPECT_EQ(timer->time, 100);
    // A negative period becomes 0, while the valid time, count and interval beside it are kept as
    // written.
    EXPECT_EQ(timer->period, 0);
    EXPECT_EQ(timer->count, 3);
    EXPECT_EQ(timer->minInterval, 7);
    ASSERT_EQ(timer->children.size(), 1u);
    // The innermost timer reaches the hand type through the timer around it, so inheritance runs
    // down more than one level.
    EXPECT_EQ(timer->children[0]->targetObjectType(), 1);
    EXPECT_TRUE(timer->children[0]->isPerTarget());

    // Loading this table frees the previous one, so gesture and timer must not be used from here
    // on.
    const auto* face = OnlyEvent<CVxARSceneEventDesc>("<event type='faceVanishing'><event type='timer'/></event>");
    ASSERT_TRUE(face);
    ASSERT_EQ(face->children.size(), 1u);
    EXPECT_EQ(face->children[0]->targetObjectType(), 0);
    // A top-level timer has nothing to pass on. Its type stays -1, and a face event below it is a
    // mismatch (0 against -1) rather than a source for the timer's type.
    const auto* top = OnlyEvent<CVxARSceneTimerEventDesc>("<event type='timer'><event type='faceEmerging'/></event>");
    ASSERT_TRUE(top);
    EXPECT_FALSE(top->perTarget);
    EXPECT_EQ(top->objectType, -1);
    EXPECT_TRUE(top->children.empty());
    EXPECT_EQ(TakeLogged(), "Mismatch object type between 0 and -1\n");
}

TEST_F(CVxARSceneEventDescTest, TriggerKinds)
{
    // The index '2,3' splits into a first occurrence and a step. The negative timeout becomes 0,
    // and the target's object type and per-target state are taken from effect 'a'.
    const auto* fxOff = OnlyTrigger<CVxARSceneToggleFxDesc>(
        "<trigger type='fxOff' target='a' index='2,3' timeout='-5'/>", kFaceEffects);
    ASSERT_TRUE(fxOff);
    EXPECT_FALSE(fxOff->on);
    EXPECT_EQ(fxOff->indexFirst, 2);
    EXPECT_EQ(fxOff->indexStep, 3);
    EXPECT_EQ(fxOff->timeout, 0);
    EXPECT_EQ(fxOff->targetObjectType, 0);
    EXPECT_TRUE(fxOff->targetPerTarget);
    EXPECT_FALSE(fxOff->multiTarget);

    const auto* emitter
        = OnlyTrigger<CVxARSceneToggleEmitterDesc>("<trigger type='emitterOn' target='p' emitter='e1'/>");
    ASSERT_TRUE(emitter);
    EXPECT_TRUE(emitter->on);
    EXPECT_EQ(emitter->emitter, CVxString("e1"));
    // No sub-effect named 'p' is loaded here. The trigger is still kept, with no object type, so
    // an unknown target is not a reason to drop it.
    EXPECT_EQ(emitter->targetObjectType, -1);

    // The doubled colon does not produce an empty animation name, and the third part is ignored:
    // 'head::nod:x' reads as object 'head' and animation 'nod'.
    const auto* animation = OnlyTrigger<CVxARSceneChangeAnimationDesc>(
        "<trigger type='changeAnimation' target='a' animation='head::nod:x' timeout='250'/>", kFaceEffects);
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->objectName, CVxString("head"));
    EXPECT_EQ(animation->animationName, CVxString("nod"));
    EXPECT_EQ(animation->timeout, 250);

    const auto* sound = OnlyTrigger<CVxARScenePlaySoundDesc>("<trigger type='playSound' target='s' numLoops='-3'/>");
    ASSERT_TRUE(sound);
    // A negative loop count passes through unchanged, unlike a negative timeout.
    EXPECT_EQ(sound->numLoops, -3);
    const auto* music = OnlyTrigger<CVxARSceneToggleMusicDesc>("<trigger type='stopMusic' target='m' numLoops='2'/>");
    ASSERT_TRUE(music);
    EXPECT_FALSE(music->on);
    EXPECT_EQ(music->numLoops, 2);
    EXPECT_EQ(TakeLogged(), "");
}

TEST_F(CVxARSceneEventDescTest, TriggersThatCannotActAreDropped)
{
    struct SCase {
        const char* trigger;
        const char* logged;
    };
    // An empty target and an unknown type are logged, but a changeAnimation without both names or
    // an emitter trigger without an emitter disappears silently. The last case lacks the target as
    // well and still logs nothing, so the missing emitter takes precedence over the missing
    // target.
    const SCase cases[] = {
        { "<trigger type='playSound'/>", "Trigger target is empty!\n" },
        { "<trigger type='FxOn' target='a'/>", "Invalid trigger type: FxOn\n" },
        { "<trigger type='changeAnimation' target='a' animation='head'/>", "" },
        { "<trigger type='changeAnimation' target='a'/>", "" },
        { "<trigger type='emitterOff' target='a'/>", "" },
        { "<trigger type='emitterOff'/>", "" },
    };
    for (const SCase& c : cases) {
        const auto* event
            = OnlyEvent<CVxARSceneEventDesc>(std::string("<event type='timer'>") + c.trigger + "</event>");
        // The event outlives its trigger: an event left without triggers is still a valid event.
        ASSERT_TRUE(event) << c.trigger;
        EXPECT_TRUE(event->triggers.empty()) << c.trigger;
        EXPECT_EQ(TakeLogged(), c.logged) << c.trigger;
    }
}

TEST_F(CVxARSceneEventDescTest, ATargetListBecomesASchedulerOfClones)
{
    // The four triggers cover two face effects, a face and a hand effect, a list with an empty
    // second name, and two unknown names.
    const auto* event = OnlyEvent<CVxARSceneEventDesc>(
        "<event type='faceEmerging'><trigger type='fxOn' target='a|b' timeout='9'/><trigger type='fxOn' target='a|c'/>"
        "<trigger type='fxOn' target='a|'/><trigger type='fxOn' target='x|y'/></event>",
        kFaceEffects);
    ASSERT_TRUE(event);
    ASSERT_EQ(event->triggers.size(), 4u);
    const SVxARSceneTriggerEntry& pair = event->triggers[0];
    ASSERT_TRUE(pair.isScheduler);
    // In a scheduler entry the plain trigger pointer is null, so isScheduler has to be looked at
    // before either pointer is used.
    EXPECT_FALSE(pair.trigger);
    const CVxARSceneTriggerScheduler& scheduler = *pair.scheduler;
    // These modes belong to schedulers made from a target list. One written as an element starts
    // from All and Inherit instead.
    EXPECT_EQ(scheduler.triggerScheduleMode, EVxARSceneTriggerScheduleMode::RandomOneForEachObject);
    EXPECT_EQ(scheduler.targetObjectScheduleMode, EVxARSceneTargetObjectScheduleMode::All);
    EXPECT_EQ(scheduler.targetObjectType, 0);
    ASSERT_EQ(scheduler.entries.size(), 2u);
    const char* const names[] = { "a", "b" };
    for (std::size_t i = 0; i < 2; ++i) {
        const auto* clone = dynamic_cast<const CVxARSceneToggleFxDesc*>(scheduler.entries[i].trigger.get());
        ASSERT_TRUE(clone);
        // The clones differ in their target. The switch direction and the timeout of 9 are copied
        // from the trigger that held the list.
        EXPECT_EQ(clone->target, CVxString(names[i]));
        EXPECT_TRUE(clone->on);
        EXPECT_EQ(clone->timeout, 9);
        EXPECT_TRUE(clone->targetPerTarget);
        EXPECT_EQ(clone->targetObjectType, 0);
    }
    // A face effect and a hand effect follow no common type.
    EXPECT_EQ(event->triggers[1].scheduler->targetObjectType, -1);
    // With one real name there is nothing to choose between, so no scheduler is made. The target
    // keeps its bar and as 'a|' matches no sub-effect, which explains the object type of -1.
    const auto& single = event->triggers[2];
    ASSERT_FALSE(single.isScheduler);
    EXPECT_EQ(single.trigger->target, CVxString("a|"));
    EXPECT_EQ(single.trigger->targetObjectType, -1);
    EXPECT_EQ(event->triggers[3].scheduler->entries.size(), 2u);
    EXPECT_EQ(event->triggers[3].scheduler->targetObjectType, -1);
}

TEST_F(CVxARSceneEventDescTest, Schedulers)
{
    // A scheduler that ends up with no entries is dropped at any level shown here: the one holding
    // an unknown element inside the outer scheduler, and the last one, whose trigger has a bad
    // type.
    const auto* event = OnlyEvent<CVxARSceneEventDesc>(
        "<event type='timer'><triggerScheduler triggerScheduleMode='randomOne' targetObjectScheduleMode='randomOne' "
        "targetObjectType='humanHand'><trigger type='fxOn' target='a'/><triggerScheduler><trigger type='fxOff' "
        "target='b|c'/></triggerScheduler><triggerScheduler><other/></triggerScheduler></triggerScheduler>"
        "<triggerScheduler triggerScheduleMode='random'><trigger type='fxOn' target='a'/></triggerScheduler>"
        "<triggerScheduler><unknown/><trigger type='bad' target='a'/></triggerScheduler></event>",
        kFaceEffects);
    ASSERT_TRUE(event);
    EXPECT_EQ(TakeLogged(), "Invalid trigger type: bad\n");
    ASSERT_EQ(event->triggers.size(), 2u);
    const CVxARSceneTriggerScheduler& outer = *event->triggers[0].scheduler;
    EXPECT_EQ(outer.triggerScheduleMode, EVxARSceneTriggerScheduleMode::RandomOne);
    EXPECT_EQ(outer.targetObjectScheduleMode, EVxARSceneTargetObjectScheduleMode::RandomOne);
    // The type written on the scheduler stands, even though its first trigger targets a face
    // effect.
    EXPECT_EQ(outer.targetObjectType, 1);
    ASSERT_EQ(outer.entries.size(), 2u);
    EXPECT_FALSE(outer.entries[0].isScheduler);
    const CVxARSceneTriggerScheduler& inner = *outer.entries[1].scheduler;
    ASSERT_EQ(inner.entries.size(), 1u);
    // The list 'b|c' inside a scheduler adds a further level: inner has one entry, which is itself
    // a scheduler of two clones.
    EXPECT_EQ(inner.entries[0].scheduler->entries.size(), 2u);
    const CVxARSceneTriggerScheduler& plain = *event->triggers[1].scheduler;
    // The unknown mode 'random' falls back to All without a message.
    EXPECT_EQ(plain.triggerScheduleMode, EVxARSceneTriggerScheduleMode::All);
    EXPECT_EQ(plain.targetObjectScheduleMode, EVxARSceneTargetObjectScheduleMode::Inherit);
    EXPECT_EQ(plain.targetObjectType, -1);
}

TEST_F(CVxARSceneEventDescTest, IndexSelectsOccurrences)
{
    struct SCase {
        const char* index;
        std::vector<int> fires; // of occurrences 0 to 9
    };
    // A step of 0, given or implied, selects a single occurrence. A negative first index is raised
    // to 0 before stepping, so '-5,2' selects 0, 2, 4, 6 and 8; stepping from -5 itself would hit
    // the odd numbers. Empty parts are skipped, which makes ',,4,' the same as '4'.
    const SCase cases[] = {
        { nullptr, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 } },
        { "0", { 0 } },
        { "2", { 2 } },
        { "2,3", { 2, 5, 8 } },
        { "1,0", { 1 } },
        { "-5,2", { 0, 2, 4, 6, 8 } },
        { ",,4,", { 4 } },
    };
    for (const SCase& c : cases) {
        const std::string index = c.index ? std::string(" index='") + c.index + "'" : std::string();
        const auto* trigger = OnlyTrigger<CVxARSceneTriggerDesc>("<trigger type='fxOn' target='a'" + index + "/>");
        ASSERT_TRUE(trigger) << index;
        std::vector<int> fires;
        for (int n = 0; n < 10; ++n) {
            if (trigger->matchesIndex(n))
                fires.push_back(n);
        }
        EXPECT_EQ(fires, c.fires) << index;
    }
}

TEST_F(CVxARSceneEventDescTest, RequiredDetectorFlagsComeFromTopLevelEvents)
{
    // The events nested under blink, 'four' and the timer add no bits to the two masks, though
    // they name detectors of their own. Jaw drop is at the top level, yet the face mask stays at
    // the 0x1 of blink's detector index 0.
    const auto description
        = Events("<event type='actInc' actType='blink'><event type='actInc' actType='lipsPart'/></event>"
                 "<event type='actDec' actType='jawDrop'/><event type='gestureOn' gestureType='ok'/>"
                 "<event type='gestureOff' gestureType='four'><event type='gestureOn' gestureType='fist'/></event>"
                 "<event type='timer'><event type='actInc' actType='tongueOutward'/></event>");
    EXPECT_EQ(description->requiredFaceActionFlags(), 0x1u);
    EXPECT_EQ(description->requiredGestureFlags(), 0x10001u);
    const auto all = Events("<event type='actInc' actType='lipCornerPuller'/><event type='actInc' actType='headYaw'/>"
                            "<event type='actInc' actType='tongueOutward'/>");
    // 0xA4 is 0x80 + 0x20 + 0x04, one bit for each of the three actions.
    EXPECT_EQ(all->requiredFaceActionFlags(), 0xA4u);
    EXPECT_EQ(all->requiredGestureFlags(), 0u);
}

TEST_F(CVxARSceneEventDescTest, DeepNestingIsCutWithAWarning)
{
    // One hundred timers are opened before the first is closed, so each lies inside the one
    // before.
    std::string events;
    for (int i = 0; i < 100; ++i)
        events += "<event type='timer'><trigger type='fxOn' target='a'/>";
    for (int i = 0; i < 100; ++i)
        events += "</event>";
    const auto description = Events(events);
    const std::string logged = TakeLogged();
    EXPECT_NE(logged.find("AR scene: an event nested more than 64 deep is dropped"), std::string::npos) << logged;
    ASSERT_EQ(description->events().size(), 1u);
    int depth = 0;
    for (const CVxARSceneEventDesc* event = description->events()[0].get(); !event->children.empty();
         event = event->children[0].get())
        ++depth;
    // The walk counts steps between events, not events: 63 steps link the 64 levels that are kept.
    EXPECT_EQ(depth, 63);

    // Every scheduler holds a trigger of its own, so none could be dropped for being empty and the
    // depth limit is what cuts the chain.
    std::string schedulers = "<event type='timer'>";
    for (int i = 0; i < 100; ++i)
        schedulers += "<triggerScheduler><trigger type='fxOn' target='a'/>";
    for (int i = 0; i < 100; ++i)
        schedulers += "</triggerScheduler>";
    const auto nested = Events(schedulers + "</event>");
    EXPECT_NE(
        TakeLogged().find("AR scene: a trigger scheduler nested more than 64 deep is dropped"), std::string::npos);
    // The surrounding event survives when the schedulers inside it are cut.
    ASSERT_EQ(nested->events().size(), 1u);
}
