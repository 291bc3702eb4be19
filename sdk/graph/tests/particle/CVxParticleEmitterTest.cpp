/*
 * Drives particle emitters through chosen times and checks the sub-steps, births, deaths, bursts
 * and replays that result. Emitter descriptions are written as XML attributes, parsed by the
 * shared fixture and kept there, while a stub context supplies the seed, pause state, scales and
 * motion. The first advance of an emitter just sets its clock, so the tests start with one advance
 * and measure what the following ones do. Where sub-emitters matter, AdvanceTree is used in place
 * of Advance. Several checks compare particle state exactly, which works because the seed is
 * fixed.
 */
#include "CVxParticleEmitter.h"
#include "CVxParticleSubEmitter.h"
#include "ParticleTest.h"

#include <map>
#include <tuple>
#include <vector>

namespace {

// Answers from plain public fields, so a test can change the conditions between two advances.
// Pausing applies to the emitter named "e" alone, which lets sub-emitters with another name go on
// while their owner is held. The scales and the motion ignore the name, and the motion ignores the
// time as well.
class EmitterTestContext : public IVxParticleEmitterContext {
public:
    std::uint32_t ParticleSeed() const override { return seed; }
    bool IsEmitterPaused(const CVxString& name) const override { return paused && name == CVxString("e"); }
    float EmitterRateScale(const CVxString&) const override { return rateScale; }
    float EmitterSizeScale(const CVxString&) const override { return sizeScale; }
    SMotion EmitterMotion(const CVxString&, float) const override { return motion; }

    std::uint32_t seed = 0x80000007u;
    bool paused = false;
    float rateScale = 1;
    float sizeScale = 1;
    SMotion motion;
};

// Records the sub-steps it is given.
class RecordingEmitter : public CVxParticleEmitter {
public:
    using CVxParticleEmitter::CVxParticleEmitter;
    struct SStep {
        std::int32_t dt, time, flags;
    };
    // Notes the arguments and then runs the real step, so a recorded emitter behaves like an
    // ordinary one and the log shows how Advance cut up the time.
    void Update(std::int32_t dtMs, std::int32_t timeMs, std::int32_t flags, std::int32_t burstCount,
        const CVxString& resourceFolder) override
    {
        steps.push_back({ dtMs, timeMs, flags });
        CVxParticleEmitter::Update(dtMs, timeMs, flags, burstCount, resourceFolder);
    }
    std::vector<SStep> steps;
};

using ParticleState = std::tuple<float, float, float, float, float, float, float, float, float, float, int, int, int,
    int, float, float, int, int>;

// Flattens a particle into a tuple so that whole states compare with ==. The floats are compared
// exactly, so the smallest drift between two runs shows. A new particle field has to be added here
// and in ParticleState, otherwise the replay test does not see it.
ParticleState particleState(const SVxParticle& p)
{
    return ParticleState { p.position[0], p.position[1], p.velocity[0], p.velocity[1], p.acceleration[0],
        p.acceleration[1], p.birthTime, p.lifeTime, p.startSize, p.endSize, p.color[0], p.color[1], p.color[2],
        p.color[3], p.angle, p.angularVelocity, p.autoRotation, p.spriteIndex };
}

// Every live particle of the emitter and of its sub-emitter instances.
std::vector<ParticleState> treeState(const CVxParticleEmitter& emitter)
{
    // Order counts: the emitter's own particles come first, then those of each sub-emitter
    // instance, group by group. Two runs match only if they also hold their particles in the same
    // order.
    std::vector<ParticleState> states;
    for (const auto& particle : emitter.particles())
        states.push_back(particleState(*particle));
    for (const auto& group : emitter.subEmitterGroups()) {
        for (const auto& sub : group->emitters) {
            for (const ParticleState& state : treeState(*sub))
                states.push_back(state);
        }
    }
    return states;
}

class CVxParticleEmitterTest : public ParticleTest {
protected:
    // The emitter of a description with one emitter.
    template <typename Emitter = CVxParticleEmitter>
    std::unique_ptr<Emitter> Make(const std::string& attributes, const std::string& children = "")
    {
        // The emitter gets a raw pointer into the parsed description, so the description is stored
        // in the fixture, where it outlives the emitters a test creates. The vector holds
        // unique_ptrs, so growing it does not move the descriptions themselves.
        descriptions.push_back(ReadEmitter(attributes, children));
        EXPECT_EQ(descriptions.back()->emitters.size(), 1u) << attributes;
        return std::make_unique<Emitter>(&context, descriptions.back()->emitters[0].get());
    }

    EmitterTestContext context;
    std::vector<std::unique_ptr<SVxParticleSystemDesc>> descriptions;
    const CVxString folder;
};

TEST_F(CVxParticleEmitterTest, TheFirstAdvanceStartsAndLaterOnesRunFiveMillisecondSteps)
{
    auto emitter = Make<RecordingEmitter>("");
    // This call starts the clock at 100 without simulating, and repeating the same time also runs
    // no step.
    emitter->Advance(100, 3, folder);
    EXPECT_EQ(emitter->lastTimeMs(), 100);
    EXPECT_TRUE(emitter->steps.empty());
    emitter->Advance(100, 3, folder);
    EXPECT_TRUE(emitter->steps.empty());
    emitter->Advance(112, 3, folder);
    ASSERT_EQ(emitter->steps.size(), 3u);
    // The 12 ms from 100 to 112 split into 5, 5 and a remainder of 2. Just the last step carries
    // the caller's flags 3; the steps before it have the lowest bit cleared and run with 2.
    const int expected[3][3] = { { 5, 105, 2 }, { 5, 110, 2 }, { 2, 112, 3 } };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(emitter->steps[std::size_t(i)].dt, expected[i][0]);
        EXPECT_EQ(emitter->steps[std::size_t(i)].time, expected[i][1]);
        EXPECT_EQ(emitter->steps[std::size_t(i)].flags, expected[i][2]);
    }
}

TEST_F(CVxParticleEmitterTest, SeeksAndJumpsReSimulateFromAtMostTwoLivesBack)
{
    struct SSeek {
        std::int32_t from, to, firstStep;
    };
    // lifeSpan 1 s and variation 0.5 s: the longest life is 1500 ms.
    const SSeek seeks[] = { { 0, 10000, 7505 }, { 10000, 2000, 5 }, { 10000, 4000, 1505 }, { 100, 1600, 105 } };
    for (const SSeek& seek : seeks) {
        auto emitter = Make<RecordingEmitter>("lifeSpan=\"1000\" lifeSpanVariation=\"500\"");
        emitter->Advance(0, 3, folder);
        emitter->Advance(seek.from, 3, folder);
        // Dropping the steps that led to the starting time makes front() the first step of the
        // seek itself.
        emitter->steps.clear();
        emitter->Advance(seek.to, 3, folder);
        ASSERT_FALSE(emitter->steps.empty());
        EXPECT_EQ(emitter->steps.front().time, seek.firstStep) << seek.from << " to " << seek.to;
        EXPECT_EQ(emitter->steps.back().time, seek.to);
        EXPECT_EQ(emitter->steps.back().flags, 3);
    }
}

TEST_F(CVxParticleEmitterTest, BirthsSpreadOverTheirStepAndFollowTheRate)
{
    // 600 a second times 0.005 s gives 3 births in the one step from 995 to 1000. They are spread
    // over the step with both ends included, 2.5 ms apart.
    auto emitter = Make("emitRate=\"600\" lifeSpan=\"5000\"");
    emitter->Advance(995, 3, folder);
    emitter->Advance(1000, 3, folder);
    ASSERT_EQ(emitter->particles().size(), 3u);
    EXPECT_FLOAT_EQ(emitter->particles()[0]->birthTime, 0.995f);
    EXPECT_FLOAT_EQ(emitter->particles()[1]->birthTime, 0.9975f);
    EXPECT_FLOAT_EQ(emitter->particles()[2]->birthTime, 1.0f);

    // Each 5 ms step adds 10 * 0.005 = 0.05 birth. After 95 ms, 19 steps have gathered 0.95, which
    // is too little for a particle; after 105 ms it is 1.05. The test avoids 100 ms, where
    // rounding decides whether the sum has reached 1.
    auto slow = Make("emitRate=\"10\" lifeSpan=\"5000\"");
    slow->Advance(0, 3, folder);
    slow->Advance(95, 3, folder);
    EXPECT_TRUE(slow->particles().empty());
    slow->Advance(105, 3, folder);
    EXPECT_EQ(slow->particles().size(), 1u) << "0.05 a step makes one particle in the 20th or 21st step";

    // The context doubles the rate of 100 to 200 a second, so half a second gives about 100
    // births. One either way is allowed for rounding in the accumulator.
    context.rateScale = 2;
    auto scaled = Make("name=\"e\" emitRate=\"100\" lifeSpan=\"5000\"");
    scaled->Advance(0, 3, folder);
    scaled->Advance(500, 3, folder);
    EXPECT_NEAR(double(scaled->particles().size()), 100, 1);
}

TEST_F(CVxParticleEmitterTest, ParticlesDieAtTheEndOfTheirLife)
{
    auto emitter = Make("emitRate=\"200\" lifeSpan=\"100\"");
    emitter->Advance(0, 3, folder);
    emitter->Advance(500, 3, folder);
    for (const auto& particle : emitter->particles())
        EXPECT_LT(0.5f, particle->birthTime + particle->lifeTime - 0.001f);
    // At 200 births a second and a life of 0.1 s, about 20 particles live at any one time once the
    // emitter has run for longer than one life.
    EXPECT_NEAR(double(emitter->particles().size()), 20, 2);
}

TEST_F(CVxParticleEmitterTest, BirthValuesClampAndScale)
{
    context.sizeScale = 2;
    // The scaled size is 0.1 * 2 = 0.2, which is raised to the minimum of 1. With no endSize
    // given, the end size equals the start size. Colour 2 is cut to 255, -1 to 0, and 0.5 * 255 =
    // 127.5 is truncated to 127; alpha 0.5 ends at 127 in the same way.
    auto emitter = Make("name=\"e\" emitRate=\"1000\" lifeSpan=\"1\" size=\"0.1\" color=\"2,0.5,-1,1\" alpha=\"0.5\"");
    emitter->Advance(0, 3, folder);
    emitter->Advance(5, 3, folder);
    ASSERT_FALSE(emitter->particles().empty());
    const SVxParticle& p = *emitter->particles()[0];
    EXPECT_EQ(p.lifeTime, 0.001f);
    EXPECT_EQ(p.startSize, 1);
    EXPECT_EQ(p.endSize, 1);
    EXPECT_EQ(p.color[0], 255);
    EXPECT_EQ(p.color[1], 127);
    EXPECT_EQ(p.color[2], 0);
    EXPECT_EQ(p.color[3], 127);

    // The context's size scale applies to both ends: 10 becomes 20 and an explicit endSize of 3
    // becomes 6.
    auto sized = Make("name=\"e\" emitRate=\"1000\" size=\"10\" endSize=\"3\"");
    sized->Advance(0, 3, folder);
    sized->Advance(5, 3, folder);
    EXPECT_EQ(sized->particles()[0]->startSize, 20);
    EXPECT_EQ(sized->particles()[0]->endSize, 6);
}

TEST_F(CVxParticleEmitterTest, MaximumEmittedAndPausingHoldBirthsBack)
{
    // Without the limit, 100 ms at 1000 a second would give about 100 particles. The life of 10 s
    // rules out deaths as the reason for the low count.
    auto capped = Make("emitRate=\"1000\" lifeSpan=\"10000\" maximumEmitted=\"5\"");
    capped->Advance(0, 3, folder);
    capped->Advance(100, 3, folder);
    EXPECT_EQ(capped->particles().size(), 5u);

    context.paused = true;
    auto paused = Make("name=\"e\" emitRate=\"1000\" lifeSpan=\"20\"", "<subEmitter source=\"s.png\" burstMode=\"1\"/>");
    paused->Advance(0, 3, folder);
    paused->Advance(100, 3, folder);
    EXPECT_TRUE(paused->particles().empty());
    context.paused = false;
    // One 5 ms step at 1000 a second makes 5 births. If the paused time had been saved up, the
    // emitter would release about a hundred particles at once here.
    paused->Advance(105, 3, folder);
    EXPECT_EQ(paused->particles().size(), 5u) << "the accumulator stayed at 0 while paused";
}

TEST_F(CVxParticleEmitterTest, SpritesCycleOrDrawFromTheGenerator)
{
    auto cycling = Make("emitRate=\"1000\" source=\"a.png,b.png,c.png\" lifeSpan=\"1000\"");
    cycling->Advance(0, 3, folder);
    cycling->Advance(5, 3, folder);
    std::vector<int> indices;
    for (const auto& particle : cycling->particles())
        indices.push_back(particle->spriteIndex);
    // Five births in one step go through the three sprites in order and wrap around after the
    // last, with no random draw.
    EXPECT_EQ(indices, std::vector<int>({ 0, 1, 2, 0, 1 }));

    auto random = Make(
        "emitRate=\"1000\" source=\"a.png,b.png,c.png\" randomSource=\"1\" lifeSpan=\"1000\" lifeSpanVariation=\"500\"");
    auto single = Make("emitRate=\"1000\" lifeSpan=\"1000\" lifeSpanVariation=\"500\"");
    // Both emitters use the same seed, the same times and the same life attributes, so a
    // difference between them comes from the extra sprite draw.
    for (CVxParticleEmitter* emitter : { random.get(), single.get() }) {
        emitter->Advance(0, 3, folder);
        emitter->Advance(100, 3, folder);
    }
    std::map<int, int> counts;
    for (const auto& particle : random->particles())
        ++counts[particle->spriteIndex];
    EXPECT_EQ(counts.size(), 3u);
    // One more draw per particle moves everything drawn after the sprite.
    EXPECT_NE(random->particles()[1]->lifeTime, single->particles()[1]->lifeTime);
    // The first particle's life is drawn before its sprite, so it is still the same in both
    // emitters. Reordering the draws at birth would change this and every replayed scene.
    EXPECT_EQ(random->particles()[0]->lifeTime, single->particles()[0]->lifeTime);
}

TEST_F(CVxParticleEmitterTest, ABurstFiresOnceAtItsLifeThresholdAndKillsItsParticle)
{
    auto emitter = Make("name=\"e\" emitRate=\"1\" lifeSpan=\"1000\" offsetX=\"40\"",
        "<velocity type=\"point\" x=\"10\"/>"
        "<subEmitter source=\"s.png\" burstMode=\"1\" burstCount=\"4\" maximumEmitted=\"3\" width=\"-1\" height=\"-1\" "
        "lifeSpan=\"5000\"><condition threshold=\"50\"/></subEmitter>");
    CVxParticleEmitter::AdvanceTree(emitter.get(), 0, folder);
    // At one birth a second there is a single particle after 1010 ms, born around the one-second
    // mark.
    CVxParticleEmitter::AdvanceTree(emitter.get(), 1010, folder);
    ASSERT_EQ(emitter->particles().size(), 1u);
    // Pausing "e" stops further parents, so the next advance deals with this one particle. The
    // sub-emitter has no such name and may still emit.
    context.paused = true;
    // The parent's values are copied because the burst removes the particle during the next
    // advance, and the reference to it must not be read after that.
    SVxParticle parent;
    const SVxParticle& living = *emitter->particles()[0];
    std::copy(living.position, living.position + 2, parent.position);
    std::copy(living.velocity, living.velocity + 2, parent.velocity);
    parent.birthTime = living.birthTime;
    parent.lifeTime = living.lifeTime;
    parent.startSize = living.startSize;
    parent.endSize = living.endSize;
    CVxParticleEmitter::AdvanceTree(emitter.get(), 1700, folder);
    EXPECT_TRUE(emitter->particles().empty()) << "the burst killed its particle";
    ASSERT_EQ(emitter->subEmitterGroups()[0]->emitters.size(), 1u);
    const CVxParticleSubEmitter& burst = *emitter->subEmitterGroups()[0]->emitters[0];
    EXPECT_EQ(burst.parent(), nullptr);
    ASSERT_EQ(burst.particles().size(), 3u) << "the lower of the burst count and the maximum";
    const float fired = burst.particles()[0]->birthTime;
    // The first burst particle is born at the start of the sub-step that fires. The threshold of
    // 50 percent must therefore be reached by the end of that 5 ms step, but not yet at its start.
    // The small tolerance absorbs float rounding.
    EXPECT_GE(fired + 0.005f - parent.birthTime, 0.5f * parent.lifeTime - 1e-5);
    EXPECT_LT(fired - parent.birthTime, 0.5f * parent.lifeTime);
    const float age = fired - parent.birthTime;
    for (const auto& particle : burst.particles()) {
        EXPECT_LE(particle->birthTime, fired + 0.005f) << "all in the one sub-step";
        // With width and height -1 the births stay within the parent's own square: its position at
        // the moment of firing, plus or minus half of its size at that age.
        EXPECT_NEAR(particle->position[0], parent.PositionX(age), parent.Size(age) / 2 + 1e-4);
        EXPECT_NEAR(particle->position[1], parent.PositionY(age), parent.Size(age) / 2 + 1e-4);
    }
    // The burst particles live for 5 s from about 1.5 s on, so at 8 s none is left. An instance
    // without a parent and without particles is then removed from its group.
    CVxParticleEmitter::AdvanceTree(emitter.get(), 8000, folder);
    EXPECT_TRUE(emitter->subEmitterGroups()[0]->emitters.empty()) << "orphaned and empty";
}

TEST_F(CVxParticleEmitterTest, RectangleConditionsFireOnTouchAndEllipsesNever)
{
    // A 16-unit particle at rest at x = 0: its square spans -8 .. 8.
    const std::string touching = "<condition mode=\"rectangle\" left=\"8\" right=\"20\" bottom=\"-1\" top=\"1\"/>";
    // Touching counts as overlap: an edge at 8 meets the square's edge at 8 and fires, while 8.01
    // leaves a gap. The ellipse surrounds the particle completely and still does not fire.
    const std::string apart = "<condition mode=\"rectangle\" left=\"8.01\" right=\"20\" bottom=\"-1\" top=\"1\"/>";
    const std::string ellipse = "<condition mode=\"ellipse\" left=\"-100\" right=\"100\" bottom=\"-100\" top=\"100\"/>";
    const std::pair<std::string, bool> cases[] = { { touching, true }, { apart, false }, { ellipse, false } };
    for (const auto& c : cases) {
        auto emitter = Make("emitRate=\"200\" lifeSpan=\"1000\"", "<subEmitter source=\"s.png\">" + c.first + "</subEmitter>");
        CVxParticleEmitter::AdvanceTree(emitter.get(), 0, folder);
        CVxParticleEmitter::AdvanceTree(emitter.get(), 20, folder);
        EXPECT_EQ(!emitter->subEmitterGroups()[0]->emitters.empty(), c.second) << c.first;
    }
}

TEST_F(CVxParticleEmitterTest, EveryShapeAndAnimationWithABurstReplaysAfterASeekBack)
{
    // Between them the five emitters use the rectangle outline, mirrored line, filled and outlined
    // ellipse, and a mask whose image is missing. The first also adds animations, variations and a
    // burst, so most of the random draws take part in the replay.
    descriptions.push_back(Read(System(
        "<emitter name=\"r\" width=\"40\" height=\"30\" emitRate=\"150\" lifeSpan=\"700\" lifeSpanVariation=\"300\" "
        "source=\"a.png,b.caf\" color=\"1,0.5,0.2,1\" colorVariation=\"0.3\" alphaVariation=\"0.2\" rotation=\"30\" "
        "rotationVariation=\"10\" rotationVelocity=\"45\" sizeVariation=\"4\" endSize=\"3\" velocityFromMovement=\"0.5\">"
        "<velocity angle=\"90\" angleVariation=\"20\" magnitude=\"50\" magnitudeVariation=\"10\"/>"
        "<acceleration type=\"point\" y=\"-30\" yVariation=\"5\"/><shape type=\"rectangle\" fill=\"0\"/>"
        "<animation name=\"color\"><key time=\"0\" value=\"1,1,1,1\"/><key time=\"100\" value=\"0,0,0,0\"/></animation>"
        "<animation name=\"opacity\"><key time=\"50\" value=\"0.5\"/></animation>"
        "<animation name=\"size\"><key time=\"0\" value=\"1\"/><key time=\"100\" value=\"2\"/></animation>"
        "<subEmitter source=\"s.png\" burstMode=\"1\" burstCount=\"6\" lifeSpan=\"400\" width=\"-1\" height=\"-1\">"
        "<velocity type=\"point\" xVariation=\"20\" yVariation=\"20\"/><condition threshold=\"60\"/></subEmitter>"
        "</emitter>"
        "<emitter width=\"50\" height=\"10\" emitRate=\"90\" randomSource=\"1\" source=\"a.png,b.png,c.png\">"
        "<shape type=\"line\" mirrored=\"1\"/></emitter>"
        "<emitter source=\"a.png\" width=\"30\" height=\"30\" emitRate=\"70\" autoRotation=\"1\"><shape type=\"ellipse\"/></emitter>"
        "<emitter source=\"a.png\" width=\"30\" height=\"30\" emitRate=\"70\"><shape type=\"ellipse\" fill=\"false\"/></emitter>"
        "<emitter source=\"a.png\" width=\"30\" height=\"30\" emitRate=\"70\"><shape type=\"mask\" mask=\"missing.png\"/></emitter>")));
    const SVxParticleSystemDesc& description = *descriptions.back();
    ASSERT_EQ(description.emitters.size(), 5u);
    context.motion.hasPosition = true;
    context.motion.x = 5;
    context.motion.y = -5;
    // Builds fresh emitters for every run, so the two runs share nothing but the descriptions and
    // the context. The state is taken once, after the last time.
    auto run = [&](std::vector<std::int32_t> times) {
        std::vector<std::vector<ParticleState>> states;
        for (const auto& emitterDescription : description.emitters) {
            CVxParticleEmitter emitter(&context, emitterDescription.get());
            for (std::int32_t time : times)
                CVxParticleEmitter::AdvanceTree(&emitter, time, folder);
            states.push_back(treeState(emitter));
        }
        return states;
    };
    const auto forward = run({ 0, 300, 600, 900, 1200, 1500, 1600 });
    // Both runs end at 1600, but this one overshoots to 1900 and returns to 1500 first. The result
    // must not depend on that route, so the births after a restart have to come out as they did in
    // the first pass.
    const auto seeked = run({ 0, 700, 1400, 1900, 1500, 1600 });
    ASSERT_EQ(forward.size(), seeked.size());
    for (std::size_t i = 0; i < forward.size(); ++i) {
        // Two empty lists would compare as equal, so each emitter must first prove that it still
        // has particles. This covers the emitter with the missing mask too.
        EXPECT_FALSE(forward[i].empty()) << "emitter " << i;
        EXPECT_EQ(forward[i], seeked[i]) << "emitter " << i;
    }
}

TEST_F(CVxParticleEmitterTest, LiveParticlesAreCappedWithOneError)
{
    // The rate asks for 2000000000 * 0.005 = 10000000 births in each step, ten times the limit.
    auto emitter = Make("emitRate=\"2000000000\" lifeSpan=\"10000\"");
    emitter->Advance(0, 3, folder);
    emitter->Advance(10, 3, folder);
    EXPECT_EQ(emitter->particles().size(), std::size_t(CVxParticleEmitter::kMaximumLiveParticles));
    const std::string logged = TakeLogged();
    EXPECT_NE(logged.find("at most 1000000 live particles"), std::string::npos);
    // Equal first and last positions mean that the message occurs once, although two 5 ms steps
    // ran into the limit.
    EXPECT_EQ(logged.find("live particles"), logged.rfind("live particles"));
}

} // namespace
