// "particle" on the real OpenGL back end: small systems against the processor's reference of their
// quads, the tail fade, the half-float gain, an attached context drawn in the chain and the 16-bit
// index path.
#include "CQelFeatureMask.h"
#include "CVxParticleSubEmitter.h"
#include "CVxParticleSystemContext.h"
#include "GpuEffectTest.h"
#include "ParticleQuadReference.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>

namespace {

// The tests that feed pictures of this size get a scale of 1 from scene units to pixels, so the
// scene's centre is pixel (64, 48) and an offset in the description is an offset in pixels.
constexpr int kSceneWidth = 128;
constexpr int kSceneHeight = 96;
// Effect times are in microseconds, while life spans in the descriptions are in milliseconds and
// the tail fade is in seconds.
constexpr std::int64_t kSecond = 1000000;

// Render draws a description with the effect and then builds the reference from the very particles
// the context holds afterwards. The comparison therefore checks how the particles are drawn, not
// where or when they were emitted.
class CVxParticleSystemRenderTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // One opaque colour across the whole sprite makes the place a quad samples irrelevant, so
        // the colour drawn comes from the emitter and its tables alone.
        QImage sprite(8, 8, QImage::Format_RGBA8888);
        sprite.fill(Qt::white);
        ASSERT_TRUE(sprite.save(folder.filePath("white.png")));
    }

    struct SRendered {
        SCpuImage picture;
        SParticleReference reference;
    };

    // Tests fill this by position, as in { emitter, time }, so the emitters and the time must stay
    // the first two fields. The other defaults describe an 8-bit frame without gain, fade or
    // children.
    struct SFrame {
        std::string emitters;
        std::int64_t time = 600 * 1000;
        bool halfFloat = false;
        float gain = 1;
        double tailFade = 0;
        // The end handed to SetTimes, from which the tail fade counts back. The lowest 64-bit
        // value stands for an effect without an end.
        std::int64_t end = 10 * kSecond;
        // What the fade leaves of the particles at the time.
        float opacity = 1;
        // The number of contexts attached before the resources are loaded. Each adds its own draws
        // to the reference.
        int children = 0;
        // The particles one draw reaches.
        std::size_t drawn = std::size_t(-1);
    };

    // The effect drawn at 0 and then at the frame's time over a grey picture, and the reference of
    // that frame.
    SRendered Render(const SFrame& frame)
    {
        const std::string& emitters = frame.emitters;
        const std::int64_t time = frame.time;
        VxSetLogToFile(true);
        const CVxComPtr<IVxVideoEffect> effect = CreateEffect("particle");
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        // Parameter 110 takes the description as text, 120 the folder its sprites are found in and
        // 130 the length of the tail fade in seconds.
        settings->SetStringParam(110,
            CVxString(("<particleSystem sceneWidth=\"128\" sceneHeight=\"96\">" + emitters + "</particleSystem>").c_str()));
        settings->SetStringParam(120, CVxString(folder.path().toUtf8().constData()));
        settings->SetFloatParam(130, frame.tailFade);
        settings->SetSdrToHdrRgbGain(frame.gain);
        IVxEffectContext* made = nullptr;
        EXPECT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
        const CVxComPtr<IVxEffectContext> context(made);
        // The effect's calls take the interface, but the emitters, their particles and the
        // children can only be reached through the concrete class.
        auto* particles = dynamic_cast<CVxParticleSystemContext*>(made);
        for (int i = 0; i < frame.children; ++i) {
            IVxParticleSystemEffectContext* child = nullptr;
            EXPECT_TRUE(particles->CreateChild(&child));
            // The parent keeps its own reference, so the child is still found by SnapshotChildren
            // below after this one is given back.
            child->Release();
        }
        EXPECT_EQ(effect->LoadContextResources(made, settings.get(), nullptr), VxResultSuccess);
        const SCpuImage grey(kSceneWidth, kSceneHeight, RgbaF { 0.25f, 0.25f, 0.25f, 1 });
        const CVxComPtr<IVxVideoFrame> input = frame.halfFloat ? HalfFloatFrameOf(grey) : FrameOf(grey);
        CVxComPtr<IVxVideoFrame> output;
        // Both frames go through the same context, so what the frame at 0 started carries on into
        // the second. The output is overwritten on the way, and only the picture at the frame's
        // time is compared.
        for (std::int64_t at : { std::int64_t(0), time }) {
            settings->SetTimes(at, 0, frame.end);
            // Starting from failure means that a render which never sets the result fails the
            // check too.
            VxResult result = VxResultFailure;
            output = RenderOnUnion(effect.get(), { input.get() }, settings.get(), made, &result);
            EXPECT_EQ(result, VxResultSuccess);
        }
        // The draws hold plain pointers to particles and render states inside the contexts. They
        // are gathered after the last frame, so that they show the state it was drawn from, and
        // used up before Cleanup.
        std::vector<SParticleDraw> draws = DrawsOf(*particles);
        // The order of the draws is the order of blending in the reference, so a child's come
        // after all of the parent's.
        for (const CVxComPtr<CVxParticleSystemContext>& child : particles->SnapshotChildren()) {
            for (SParticleDraw& draw : DrawsOf(*child))
                draws.push_back(draw);
        }
        // The limit applies to each draw on its own. The minimum keeps resize from growing a list
        // with null particles: a draw of 24 stays at 24 under the default limit, and one of 12000
        // becomes 10922 when that is the limit.
        for (SParticleDraw& draw : draws)
            draw.particles.resize(std::min(draw.particles.size(), frame.drawn));
        // Only a half-float output takes the gain.
        const float gain = frame.halfFloat ? std::max(frame.gain, 1.0f) : 1.0f;
        // The reference takes seconds cut to whole milliseconds: 600000 becomes 600 and then 0.6,
        // and a rest below a millisecond is lost in the integer division. Read is called only when
        // there is an output.
        SRendered rendered { output ? Read(output.get()) : SCpuImage(),
            DrawParticleReference(grey, draws, float(time / 1000) / 1000.0f, frame.opacity, gain) };
        made->Cleanup(nullptr, nullptr, nullptr);
        return rendered;
    }

    // Lists one draw for each emitter, followed at once by one for each of its sub-emitter groups,
    // in the order the reference has to blend them. An emitter without particles still gives an
    // empty draw.
    static std::vector<SParticleDraw> DrawsOf(CVxParticleSystemContext& context)
    {
        std::vector<SParticleDraw> draws;
        for (const auto& emitter : context.emitters()) {
            SParticleDraw own { &emitter->renderState(), {} };
            for (const auto& particle : emitter->particles())
                own.particles.push_back(particle.get());
            draws.push_back(own);
            for (const auto& group : emitter->subEmitterGroups()) {
                // All instances of a group share the group's render state, so their particles are
                // joined into a single draw in the order of the instances.
                SParticleDraw sub { &group->renderState, {} };
                for (const auto& instance : group->emitters) {
                    for (const auto& particle : instance->particles())
                        sub.particles.push_back(particle.get());
                }
                draws.push_back(sub);
            }
        }
        return draws;
    }

    // Compares the certain pixels; answers how many particles' worth of picture differ.
    static int Mismatches(const SRendered& rendered, float tolerance)
    {
        const SCpuImage& a = rendered.picture;
        const SCpuImage& b = rendered.reference.picture;
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        // The loop indexes both pictures with one counter, so it must not run on different sizes.
        // The answer -1 also fails the callers' comparison with 0.
        if (a.width != b.width || a.height != b.height)
            return -1;
        int mismatches = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i) {
            // The reference marks pixels whose value it can't settle, and a difference there says
            // nothing about the effect.
            if (rendered.reference.uncertain[i])
                continue;
            // Leaving at the first channel that is off counts a pixel once, however many of its
            // channels differ.
            for (int k = 0; k < 4; ++k) {
                if (std::fabs(a.pixels[i][std::size_t(k)] - b.pixels[i][std::size_t(k)]) > tolerance) {
                    ++mismatches;
                    break;
                }
            }
        }
        return mismatches;
    }

    // Looks at the reference, not at the effect's picture, and shows that there was something to
    // compare: two untouched grey pictures would match perfectly. Red and blue are enough for the
    // colours used here. The moving emitter's blue of 0.25 equals the background, but its red of 1
    // stands out.
    static int Drawn(const SRendered& rendered)
    {
        int changed = 0;
        for (const RgbaF& pixel : rendered.reference.picture.pixels)
            changed += std::fabs(pixel[0] - 0.25f) > 0.02f || std::fabs(pixel[2] - 0.25f) > 0.02f ? 1 : 0;
        return changed;
    }

    // Each test gets its own fixture and so its own folder, which is deleted with its sprites when
    // the fixture goes.
    QTemporaryDir folder;
};

// Attributes only, without the element around them, so that each test can add its own beside them.
// The life of 1000 ms outlasts the default frame at 600 ms, so that frame holds particles at
// various points of the first 0.6 of their life.
const char* const kMovingEmitter = "emitRate=\"40\" lifeSpan=\"1000\" size=\"10\" endSize=\"4\" width=\"60\" height=\"40\""
                                   " source=\"white.png\" color=\"1,0.5,0.25,1\"";
// Covers both ways of giving a direction: the velocity by angle and magnitude, the acceleration by
// coordinates.
const char* const kMotion = "<velocity angle=\"30\" magnitude=\"20\"/><acceleration type=\"point\" x=\"0\" y=\"-10\"/>";

TEST_F(CVxParticleSystemRenderTest, SmallSystemsDrawTheQuadsOfTheirBirthRecords)
{
    struct SCase {
        const char* name;
        std::string emitter;
    };
    // Key times are percentages of a particle's life. One that is 0.6 of the way through has an
    // opacity near 0.52, a size factor near 1.6 and a colour near 0.4, 0, 0.6.
    const std::string animations = "<animation name=\"opacity\"><key time=\"0\" value=\"1\"/><key time=\"100\" value=\"0.2\"/>"
                                   "</animation><animation name=\"size\"><key time=\"0\" value=\"1\"/><key time=\"100\""
                                   " value=\"2\"/></animation><animation name=\"color\"><key time=\"0\" value=\"1,0,0,1\"/>"
                                   "<key time=\"100\" value=\"0,0,1,1\"/></animation>";
    // The case without an entryEffect relies on the default, which is the fade. The life tables
    // turn the entry effect off, so that only the tables change opacity and size over the life.
    // The second of the two emitters is half transparent, so the order of drawing shows where they
    // overlap.
    const SCase cases[] = {
        { "rotation", std::string("<emitter rotation=\"30\" rotationVelocity=\"90\" autoRotation=\"1\" ") + kMovingEmitter + ">"
                + kMotion + "</emitter>" },
        { "fade in and out", std::string("<emitter ") + kMovingEmitter + ">" + kMotion + "</emitter>" },
        { "scale in and out", std::string("<emitter entryEffect=\"scale\" ") + kMovingEmitter + ">" + kMotion + "</emitter>" },
        { "life tables", std::string("<emitter entryEffect=\"none\" ") + kMovingEmitter + ">" + kMotion + animations + "</emitter>" },
        { "two emitters", std::string("<emitter ") + kMovingEmitter + "/><emitter offsetX=\"30\" emitRate=\"25\""
                " size=\"14\" source=\"white.png\" alpha=\"0.5\"/>" },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SRendered rendered = Render({ c.emitter });
        EXPECT_GT(Drawn(rendered), 200);
        // Channels run from 0 to 1, so the tolerance is three steps of an 8-bit channel, while no
        // certain pixel at all may exceed it.
        EXPECT_EQ(Mismatches(rendered, 3.0f / 255), 0);
    }
}

TEST_F(CVxParticleSystemRenderTest, TheTailFadeAndTheHalfFloatGainScaleTheParticles)
{
    const std::string emitter = std::string("<emitter ") + kMovingEmitter + ">" + kMotion + "</emitter>";
    struct SFade {
        const char* name;
        double duration;
        std::int64_t time;
        std::int64_t end;
        float opacity;
    };
    // The expected opacity is the time left divided by the fade, which is cut to the effect's
    // length, and it stays at 1 before the fade begins. Half a second of one gives 0.5, 1.5
    // seconds left of one gives 1, and 0.6 of 1.5 gives 0.4.
    const SFade fades[] = {
        // A one-second fade before the end at 10 s, half way through at 9.5 s.
        { "half way", 1, 9500 * 1000, 10 * kSecond, 0.5f },
        { "before the fade", 1, 8500 * 1000, 10 * kSecond, 1 },
        // Two seconds on an effect of one and a half: from the start, 0.6 of the way at 0.9 s.
        { "longer than the effect", 2, 900 * 1000, 1500 * 1000, 0.4f },
        { "no end", 1, 9500 * 1000, std::numeric_limits<std::int64_t>::min(), 1 },
    };
    for (const SFade& fade : fades) {
        SCOPED_TRACE(fade.name);
        SFrame fading { emitter, fade.time };
        fading.tailFade = fade.duration;
        fading.end = fade.end;
        fading.opacity = fade.opacity;
        const SRendered faded = Render(fading);
        EXPECT_GT(Drawn(faded), 100);
        EXPECT_EQ(Mismatches(faded, 3.0f / 255), 0);
    }

    // Render passes the gain of 2 to the effect in both halves of this check. Its reference uses 2
    // for the half-float frame and 1 for the 8-bit one.
    SFrame gained { emitter };
    gained.gain = 2;
    gained.halfFloat = true;
    const SRendered doubled = Render(gained);
    EXPECT_GT(Drawn(doubled), 200);
    EXPECT_EQ(Mismatches(doubled, 4.0f / 255), 0);
    // Only the format changes here. The gain is still 2, so a back end that applied it to 8-bit
    // output would draw particles brighter than the reference.
    gained.halfFloat = false;
    EXPECT_EQ(Mismatches(Render(gained), 3.0f / 255), 0) << "8-bit output ignores the gain";
}

TEST_F(CVxParticleSystemRenderTest, AnAttachedContextDrawsOverItsParent)
{
    const std::string emitter = std::string("<emitter ") + kMovingEmitter + ">" + kMotion + "</emitter>";
    SFrame frame { emitter };
    // With one child the reference blends the child's quads after the parent's, so a child drawn
    // beneath its parent would give mismatches where their quads overlap.
    frame.children = 1;
    const SRendered chained = Render(frame);
    EXPECT_GT(Drawn(chained), 200);
    EXPECT_EQ(Mismatches(chained, 3.0f / 255), 0);
}

TEST_F(CVxParticleSystemRenderTest, TheFileWinsOverTheTextAndWithoutEitherTheInputIsCopied)
{
    // The two descriptions differ only in their offset, so the place of the white square tells
    // which one was used: -40 puts it around x = 24 and 40 around x = 104.
    const auto system = [](int offsetX) {
        return "<particleSystem sceneWidth=\"128\" sceneHeight=\"96\"><emitter offsetX=\"" + std::to_string(offsetX)
            + "\" emitRate=\"40\" lifeSpan=\"1000\" size=\"10\" entryEffect=\"none\" source=\"white.png\"/>"
              "</particleSystem>";
    };
    QFile file(folder.filePath("left.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(system(-40).c_str());
    // QFile buffers what is written, so the file has to be closed before the effect reads it.
    file.close();
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("particle");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    // No resource folder: the sprite is found beside the file.
    settings->SetStringParam(100, CVxString(folder.filePath("left.xml").toUtf8().constData()));
    settings->SetStringParam(110, CVxString(system(40).c_str()));
    IVxEffectContext* made = nullptr;
    ASSERT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
    const CVxComPtr<IVxEffectContext> context(made);
    const SCpuImage grey(kSceneWidth, kSceneHeight, RgbaF { 0.25f, 0.25f, 0.25f, 1 });
    const CVxComPtr<IVxVideoFrame> input = FrameOf(grey);
    // Each call starts again at time 0 on the same context, so the second one also takes the
    // context back in time.
    const auto render = [&]() {
        CVxComPtr<IVxVideoFrame> output;
        for (std::int64_t at : { std::int64_t(0), 600 * std::int64_t(1000) }) {
            settings->SetTimes(at, 0, 10 * kSecond);
            VxResult result = VxResultFailure;
            output = RenderOnUnion(effect.get(), { input.get() }, settings.get(), made, &result);
            EXPECT_EQ(result, VxResultSuccess);
        }
        return output ? Read(output.get()) : SCpuImage();
    };
    const SCpuImage both = render();
    // The size is checked first because a failed render gives an empty image, which the pixel
    // reads below must not touch.
    ASSERT_EQ(both.width, kSceneWidth);
    EXPECT_GT(both.at(24, 48)[0], 0.9f);
    EXPECT_NEAR(both.at(104, 48)[0], 0.25f, 2.0f / 255);

    // The context has already drawn the file's system. Emptying both parameters must make it drop
    // that system, not go on drawing it.
    settings->SetStringParam(100, CVxString());
    settings->SetStringParam(110, CVxString());
    const SCpuImage neither = render();
    ASSERT_EQ(neither.pixels.size(), grey.pixels.size());
    for (std::size_t i = 0; i < grey.pixels.size(); ++i)
        ASSERT_NEAR(neither.pixels[i][0], 0.25f, 2.0f / 255) << i;
    made->Cleanup(nullptr, nullptr, nullptr);
}

TEST_F(CVxParticleSystemRenderTest, ASpriteChangedOnDiskShowsOnlyAfterTheCachesAreDropped)
{
    // Writes over the same file each time, so the path in the description stays the same while the
    // content changes. A failed save ends only this lambda, not the test.
    const auto paint = [&](Qt::GlobalColor colour) {
        QImage sprite(8, 8, QImage::Format_RGBA8888);
        sprite.fill(colour);
        ASSERT_TRUE(sprite.save(folder.filePath("sprite.png")));
    };
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("particle");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    settings->SetStringParam(110,
        CVxString("<particleSystem sceneWidth=\"128\" sceneHeight=\"96\"><emitter emitRate=\"40\" lifeSpan=\"1000\""
                  " size=\"10\" entryEffect=\"none\" source=\"sprite.png\"/></particleSystem>"));
    settings->SetStringParam(120, CVxString(folder.path().toUtf8().constData()));
    IVxEffectContext* made = nullptr;
    ASSERT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
    const CVxComPtr<IVxEffectContext> context(made);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(SCpuImage(kSceneWidth, kSceneHeight, RgbaF { 0, 0, 0, 1 }));
    std::int64_t at = 0;
    // Every call draws 100 ms after the one before, so the system only moves forward and no
    // restart hides what is kept. The emitter has no offset, which puts its particles over the
    // pixel read here.
    const auto centre = [&]() {
        settings->SetTimes(at, 0, 10 * kSecond);
        at += 100 * 1000;
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderOnUnion(effect.get(), { input.get() }, settings.get(), made, &result);
        EXPECT_EQ(result, VxResultSuccess);
        return output ? Read(output.get()).at(64, 48) : RgbaF {};
    };
    paint(Qt::red);
    // The frame at time 0 only starts the system, so its colour isn't checked. The next one, at
    // 100 ms, is.
    centre();
    EXPECT_GT(centre()[0], 0.9f);
    paint(Qt::green);
    const RgbaF kept = centre();
    EXPECT_GT(kept[0], 0.9f) << "the decoded sprite is kept";
    // The context and its settings stay as they are, so the green of the next frame can only come
    // from reading the file again.
    effect->ReleaseCachedResources();
    const RgbaF reloaded = centre();
    EXPECT_LT(reloaded[0], 0.1f);
    EXPECT_GT(reloaded[1], 0.9f);
    made->Cleanup(nullptr, nullptr, nullptr);
}

// A 128 x 96 scene on a 256 x 96 picture takes its width at twice the size and overflows the top
// and bottom.
TEST_F(CVxParticleSystemRenderTest, TheSceneCoversThePictureKeepingItsAspect)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("particle");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    // The scale is the larger of 256 / 128 and 96 / 96, which is 2. The offset of 32 becomes 64
    // pixels to the right, and -12 becomes 24 pixels down, as the scene's y axis points up.
    settings->SetStringParam(110,
        CVxString("<particleSystem sceneWidth=\"128\" sceneHeight=\"96\"><emitter offsetX=\"32\" offsetY=\"-12\""
                  " emitRate=\"40\" lifeSpan=\"1000\" size=\"10\" entryEffect=\"none\" source=\"white.png\"/>"
                  "</particleSystem>"));
    settings->SetStringParam(120, CVxString(folder.path().toUtf8().constData()));
    IVxEffectContext* made = nullptr;
    ASSERT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
    const CVxComPtr<IVxEffectContext> context(made);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(SCpuImage(256, 96, RgbaF { 0, 0, 0, 1 }));
    CVxComPtr<IVxVideoFrame> output;
    for (std::int64_t at : { std::int64_t(0), 500 * std::int64_t(1000) }) {
        settings->SetTimes(at, 0, 10 * kSecond);
        VxResult result = VxResultFailure;
        output = RenderOnUnion(effect.get(), { input.get() }, settings.get(), made, &result);
        EXPECT_EQ(result, VxResultSuccess);
    }
    ASSERT_TRUE(output);
    const SCpuImage picture = Read(output.get());
    ASSERT_EQ(picture.width, 256);
    // The particle's centre at (128 + 64, 48 + 24), its square 20 pixels wide.
    for (const auto& [x, y] : { std::pair { 184, 72 }, std::pair { 200, 72 }, std::pair { 192, 64 }, std::pair { 192, 80 } })
        EXPECT_GT(picture.at(x, y)[0], 0.9f) << x << "," << y;
    // The square covers x from 182 to 202 and y from 62 to 82. These points lie about three pixels
    // outside and the ones above about two inside, so a blurred edge decides none of them.
    for (const auto& [x, y] : { std::pair { 179, 72 }, std::pair { 205, 72 }, std::pair { 192, 59 }, std::pair { 192, 85 } })
        EXPECT_LT(picture.at(x, y)[0], 0.1f) << x << "," << y;
    made->Cleanup(nullptr, nullptr, nullptr);
}

// The AR scene lets children go from its own thread; their GPU objects go on the render thread.
TEST_F(CVxParticleSystemRenderTest, ChildrenLetGoOnAnotherThreadReleaseTheirGpuObjectsWithTheNextFrame)
{
    // The records checked at the end are read back from the log file, so logging to it has to be
    // on before anything is drawn.
    VxSetLogToFile(true);
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("particle");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    settings->SetStringParam(110, CVxString(("<particleSystem sceneWidth=\"128\" sceneHeight=\"96\"><emitter "
                                                + std::string(kMovingEmitter) + "/></particleSystem>")
                                                .c_str()));
    settings->SetStringParam(120, CVxString(folder.path().toUtf8().constData()));
    IVxEffectContext* made = nullptr;
    ASSERT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
    const CVxComPtr<IVxEffectContext> context(made);
    auto* particles = dynamic_cast<CVxParticleSystemContext*>(made);
    ASSERT_NE(particles, nullptr);
    IVxParticleSystemEffectContext* child = nullptr;
    ASSERT_TRUE(particles->CreateChild(&child));
    // The test keeps no reference of its own, so it doesn't hold the child alive when KeepChildren
    // lets it go.
    child->Release();
    ASSERT_EQ(effect->LoadContextResources(made, settings.get(), nullptr), VxResultSuccess);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(SCpuImage(kSceneWidth, kSceneHeight, RgbaF { 0, 0, 0, 1 }));
    const auto render = [&](std::int64_t time) {
        settings->SetTimes(time, 0, 10 * kSecond);
        VxResult result = VxResultFailure;
        EXPECT_TRUE(RenderOnUnion(effect.get(), { input.get() }, settings.get(), made, &result));
        EXPECT_EQ(result, VxResultSuccess);
    };
    render(0);
    render(500 * 1000);
    // Makes sure the child owns a GPU buffer before it is let go, as otherwise there would be
    // nothing to release and the test would prove nothing.
    ASSERT_TRUE(particles->SnapshotChildren().front()->emitters().front()->renderState().vertexBuffer);
    // An empty list keeps no child. Joining at once means that nothing runs at the same time as
    // the next frame, so the only thing tested is which thread lets go.
    std::thread scene([particles] { particles->KeepChildren({}); });
    scene.join();
    EXPECT_EQ(particles->GetChildCount(), 0);
    render(600 * 1000);
    made->Cleanup(nullptr, nullptr, nullptr);
    // Read after Cleanup, so a release on the wrong thread is found whether it came with the frame
    // or with the clean-up.
    for (const std::string& record : fileRecordsSoFar())
        EXPECT_EQ(record.find("wrong thread"), std::string::npos) << record;
}

TEST_F(CVxParticleSystemRenderTest, EveryDocumentOfTheDescriptionCorpusRenders)
{
    QImage sprite(6, 6, QImage::Format_RGBA8888);
    sprite.fill(Qt::white);
    for (const char* name : { "a.png", "b.png", "c.png", "s.png", "t.png", "m.png" })
        ASSERT_TRUE(sprite.save(folder.filePath(name)));
    const QDir corpus(TARNELO_PARTICLE_CORPUS);
    const QStringList names = corpus.entryList(QDir::Files);
    // A wrong path also gives an empty list, and the loop below would then pass without drawing
    // anything.
    ASSERT_FALSE(names.isEmpty());
    const SCpuImage grey(kSceneWidth, kSceneHeight, RgbaF { 0.25f, 0.25f, 0.25f, 1 });
    const CVxComPtr<IVxVideoFrame> input = FrameOf(grey);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Each document gets a new effect and context, so no particles or sprites of the one
        // before can help it or disturb it. Only success and the presence of an output are checked
        // here, not the picture.
        const CVxComPtr<IVxVideoEffect> effect = CreateEffect("particle");
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        settings->SetStringParam(110, CVxString(file.readAll().constData()));
        settings->SetStringParam(120, CVxString(folder.path().toUtf8().constData()));
        IVxEffectContext* made = nullptr;
        ASSERT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
        const CVxComPtr<IVxEffectContext> context(made);
        // Forward, a jump far ahead and a seek back.
        for (const std::int64_t time : { 0, 400000, 900000, 6000000, 300000 }) {
            settings->SetTimes(time, 0, 10 * kSecond);
            VxResult result = VxResultFailure;
            EXPECT_TRUE(RenderOnUnion(effect.get(), { input.get() }, settings.get(), made, &result));
            EXPECT_EQ(result, VxResultSuccess);
        }
        made->Cleanup(nullptr, nullptr, nullptr);
    }
}

// Without 32-bit indices one draw reaches only the first 10922 particles.
TEST_F(CVxParticleSystemRenderTest, SixteenBitIndicesDrawTheFirstParticlesOfALargeSystem)
{
    // Held in a named variable so that the mask lasts until the end of the test and covers
    // everything Render does.
    const CQelFeatureMask noUint32Indices({ 15 });
    // The maximum of 12000 lies above the 10922 that one draw reaches, so there are particles to
    // leave out. The low alpha lets lower layers show through, so quads drawn or missing beneath
    // others can still change a pixel.
    const std::string emitter = "<emitter emitRate=\"40000\" lifeSpan=\"5000\" maximumEmitted=\"12000\" size=\"3\""
                                " width=\"120\" height=\"90\" entryEffect=\"none\" source=\"white.png\" alpha=\"0.25\"/>";
    SFrame frame { emitter, 400 * 1000 };
    frame.drawn = 10922;
    EXPECT_EQ(Mismatches(Render(frame), 3.0f / 255), 0);
}

} // namespace
