/*
 * Runs the filter manager over recording filters and effects, then reads from their recorded calls
 * what was drawn, from which image and with which rectangles. For an element the manager finds the
 * filter, asks whether it is an identity, has an output made and lets the filter draw; the result
 * feeds the next one. Calls and behaviours are static state of CRecordingFilter, so behaviours are
 * set before a chain runs and calls are taken or cleared between steps. Registrations that replace
 * a class must exist before the manager is created. The second fixture adds a current context and
 * a texture for the pan and zoom ahead of the filters.
 */
#include "CVxStoryboardFilterManager.h"

#include "CQelContext.h"
#include "CQelDevice.h"
#include "CRecordingQelContext.h"
#include "CVxVector4D.h"
#include "IVxStoryboardPluginFilterDefs.h"
#include "StoryboardChainTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

const SVxStoryboardResourceFolder kFolder { CVxString("/package/"), false };
// Left, top, right and bottom with y pointing up, so top is larger than bottom. The rectangle is
// 100 by 50 about the origin, the size of the 100x50 test frame at one unit per pixel.
const SVxRectF kBounding { -50, 25, 50, -25 };

class CVxStoryboardFilterManagerTest : public StoryboardChainTest {
protected:
    // The chain of the elements over the input.
    CVxComPtr<IVxVideoFrame> chain(
        const std::vector<CVxStoryboardParamSet*>& list, IVxVideoFrame* input, const SVxRectF* secondRect = nullptr)
    {
        CVxComPtr<IVxVideoFrame> out;
        // The time 250, the gain 1.5 and the scene scale 2 come back in the recorded calls: a
        // bounding 100 wide reaches the filters as 200 wide.
        m_manager->ApplyFilters(list, m_cache.get(), 250, 1.5f, 2, kFolder, input, kBounding, secondRect, &out);
        return out;
    }
    CVxComPtr<IVxVideoFrame> geometryChain(const std::vector<CVxStoryboardParamSet*>& list, IVxVideoFrame* input)
    {
        CVxComPtr<IVxVideoFrame> out;
        m_manager->ApplyFiltersWithGeometry(list, m_cache.get(), 250, 1.5f, 2, kFolder, 4096, input, &out);
        return out;
    }

    static SVxRectF boundingOf(IVxVideoFrame* frame)
    {
        const CVxVector4D value = frame->GetProperty("scene-bounding").toVector4();
        return { value.x, value.y, value.z, value.w };
    }
};

void expectRect(const SVxRectF& actual, const SVxRectF& expected)
{
    EXPECT_FLOAT_EQ(actual.left, expected.left);
    EXPECT_FLOAT_EQ(actual.top, expected.top);
    EXPECT_FLOAT_EQ(actual.right, expected.right);
    EXPECT_FLOAT_EQ(actual.bottom, expected.bottom);
}

// A class that makes no filter, in the place of the real "sharpen".
std::unique_ptr<CVxStoryboardBaseFilter> makeNothing(const CVxStoryboardEffectDef*, IVxVideoEffectResourceManager*)
{
    return nullptr;
}

TEST_F(CVxStoryboardFilterManagerTest, TheManagerMakesTheFiltersItHasClassesForAndSaysWhichItCannot)
{
    const CVxStoryboardFilterRegistration noSharpen("sharpen", makeNothing);
    // Set ahead of the creation below, because the manager initialises its filters while it is
    // being made and the failure is already in the log afterwards.
    CRecordingFilter::Behaviours()["dirBlur"].initSucceeds = false;
    m_manager = CreateStoryboardFilterManager(m_owner->effect(), m_parser.registry(), m_resources.get());
    const std::string log = takeLog();
    EXPECT_THAT(log, HasSubstr("Failed to create effect sharpen"));
    EXPECT_THAT(log, HasSubstr("Failed to init effect dirBlur"));
    EXPECT_EQ(m_manager->FindFilter(CVxString("dirBlur")), nullptr);
    // A class the table has no row for is never asked for.
    EXPECT_EQ(m_manager->FindFilter(CVxString("edgeGlow")), nullptr);
    ASSERT_NE(m_manager->FindFilter(CVxString("fastBlur")), nullptr);
    EXPECT_EQ(m_manager->FindFilter(CVxString("fastBlur"))->owner(), m_owner->effect());

    // The list holds names, not filters: dirBlur stays in it although its init failed, and
    // PrepareResources below has to pass over such a name.
    EXPECT_THAT(m_manager->warmUpList(),
        ElementsAre(CVxString("lut"), CVxString("gaussianBlur"), CVxString("wrapping"), CVxString("fastBlur"),
            CVxString("dirBlur"), CVxString("spiralBlur"), CVxString("chromaticAberration"), CVxString("zoomBlur")));
    CRecordingFilter::TakeCalls();
    m_manager->PrepareResources();
    EXPECT_THAT(CRecordingFilter::TakeCalls(),
        ElementsAre("lut:prepare", "gaussianBlur:prepare", "wrapping:prepare", "fastBlur:prepare"));
    m_manager->ReleaseCachedResources();
    EXPECT_EQ(CRecordingFilter::TakeCalls().size(), 4u);
}

TEST_F(CVxStoryboardFilterManagerTest, AChainWithoutElementsHandsBackItsInput)
{
    makeManager();
    const CVxComPtr<IVxVideoFrame> input = TestFrame(100, 50);
    EXPECT_EQ(chain({}, input.get()).get(), input.get());
    EXPECT_EQ(geometryChain({}, input.get()).get(), input.get());
    CVxComPtr<IVxVideoFrame> out;
    // Without an instance context cache the elements are not run at all: the input comes back and
    // no filter is even asked whether it is an identity.
    m_manager->ApplyFilters(
        elements("<effect name=\"fastBlur\"/>"), nullptr, 0, 1, 1, kFolder, input.get(), kBounding, nullptr, &out);
    EXPECT_EQ(out.get(), input.get());
    EXPECT_TRUE(CRecordingFilter::Calls().empty());
}

// Each filter draws the image the one before drew; the first that fails stops the chain, which
// keeps the image made before it.
TEST_F(CVxStoryboardFilterManagerTest, AChainRunsItsFiltersInTurnAndStopsAtTheFirstFailure)
{
    makeManager();
    CRecordingFilter::Behaviours()["gaussianBlur"].renders = false;
    const CVxComPtr<IVxVideoFrame> input = TestFrame(100, 50);
    const SVxRectF second { 0, 10, 20, 0 };
    const CVxComPtr<IVxVideoFrame> out
        = chain(elements("<effect name=\"fastBlur\"/><effect name=\"gaussianBlur\"/><effect name=\"lut\"/>"),
            input.get(), &second);
    // A filter is recorded twice, first for the identity question and then for the drawing.
    // fastBlur gives entries 0 and 1, gaussianBlur 2 and 3, and lut adds none because the chain
    // stopped before it.
    const std::vector<SRecordedFilterCall> calls = CRecordingFilter::Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1].operation, "render");
    EXPECT_EQ(calls[1].input.get(), input.get());
    EXPECT_EQ(calls[3].filter, "gaussianBlur");
    EXPECT_EQ(calls[3].input.get(), calls[1].output.get());
    EXPECT_EQ(out.get(), calls[1].output.get());
    for (const SRecordedFilterCall& call : calls) {
        EXPECT_EQ(call.time, 250);
        EXPECT_EQ(call.folder, "/package/");
        // The bounding grown by the scene scale about its centre, the second rectangle likewise.
        expectRect(call.info.outputRect, { -100, 50, 100, -50 });
        // The second rectangle is 20 by 10 about (10, 5). Doubled about that point it becomes 40
        // by 20, hence -10 to 30 and 15 to -5; scaling about the origin would give 0 to 40 and 20
        // to 0.
        expectRect(call.info.inputRect, { -10, 15, 30, -5 });
    }
    EXPECT_FLOAT_EQ(calls[1].info.hdrGain, 1.5f);
    // The folder is lent to a filter for the run and is gone afterwards, also when a later filter
    // fails, so a filter shared by elements carries no folder into the next chain.
    EXPECT_TRUE(m_manager->FindFilter(CVxString("fastBlur"))->resourceFolder().folder.isEmpty());
    expectRect(boundingOf(input.get()), kBounding);
    expectRect(boundingOf(out.get()), kBounding);
}

TEST_F(CVxStoryboardFilterManagerTest, IdentityMissingAndUnknownFiltersPassTheImageOn)
{
    const CVxStoryboardFilterRegistration noSharpen("sharpen", makeNothing);
    makeManager();
    CRecordingFilter::Behaviours()["fastBlur"].identity = true;
    const CVxComPtr<IVxVideoFrame> input = TestFrame(100, 50);
    // Three elements that draw nothing for three reasons: an identity, a name without a class and
    // a class whose maker returned null. The chain goes on past them, unlike after a failed
    // drawing.
    EXPECT_EQ(
        chain(elements("<effect name=\"fastBlur\"/><effect name=\"edgeGlow\"/><effect name=\"sharpen\"/>"), input.get())
            .get(),
        input.get());
    EXPECT_THAT(CRecordingFilter::TakeCalls(), ElementsAre("fastBlur:identity"));
    EXPECT_TRUE(m_resources->allocator->made.empty());
    const std::string log = takeLog();
    EXPECT_THAT(log, HasSubstr("Failed to find filter effect edgeGlow"));
    EXPECT_THAT(log, HasSubstr("Failed to find filter effect sharpen"));

    // A wrapped effect that asks for a context the descriptor cannot make leaves its element
    // without an instance context.
    const CVxComPtr<CTestEffectDescriptor> needy
        = CTestEffectDescriptor::create("fast blur", EffectShape(VxVideoEffectGpu | VxVideoEffectUsesContext, false));
    m_cache = std::make_unique<CVxStoryboardInstanceContextCache>(
        false,
        [&](const CVxByteArray&, IVxEffectDescriptor** out) {
            // The pointer stored through out carries a reference that the receiver releases, so
            // one is added here; without it the descriptor would be released once too often.
            needy->AddRef();
            *out = needy.get();
        },
        m_vars.get());
    EXPECT_EQ(chain(elements("<effect name=\"fastBlur\"/>"), input.get()).get(), input.get());
    EXPECT_THAT(takeLog(), HasSubstr("Missing storyboard effect instance context!"));
    EXPECT_TRUE(CRecordingFilter::Calls().empty());
}

TEST_F(CVxStoryboardFilterManagerTest, AnOutputThatCannotBeMadeStopsTheChain)
{
    makeManager();
    const CVxComPtr<IVxVideoFrame> input = TestFrame(100, 50);
    m_resources->allocator->fails = true;
    // The allocation comes after the identity question and before the drawing. When it fails the
    // chain ends with the image it has, here the input, and lut is not even asked.
    EXPECT_EQ(chain(elements("<effect name=\"fastBlur\"/><effect name=\"lut\"/>"), input.get()).get(), input.get());
    EXPECT_THAT(CRecordingFilter::TakeCalls(), ElementsAre("fastBlur:identity"));
    EXPECT_TRUE(m_manager->FindFilter(CVxString("fastBlur"))->resourceFolder().folder.isEmpty());
}

// In the chain of text tracks a filter sets the size of its output; one whose wrapped effect needs
// equal positions first gets its input resized to that size.
TEST_F(CVxStoryboardFilterManagerTest, TheGeometryChainGivesEachFilterTheSizeItAsksFor)
{
    // "lut" draws into any size: its wrapped effect does not ask for equal positions.
    const CVxComPtr<CRecordingEffect> lut = CRecordingEffect::Create("lut", m_resources.get());
    m_owner->effect()->SetSubEffect(CVxByteArray("lut"), lut->effect());
    m_resources->resizer = CRecordingEffect::Create("gpu_resizer", nullptr);
    makeManager();
    CRecordingFilter::Behaviours()["lut"].outputPosition = SVxImagePosition { 140, 90, 0, 0 };
    CRecordingFilter::Behaviours()["fastBlur"].outputPosition = SVxImagePosition { 160, 100, 0, 0 };
    const CVxComPtr<IVxVideoFrame> input = TestFrame(100, 50);
    const CVxComPtr<IVxVideoFrame> out
        = geometryChain(elements("<effect name=\"lut\"/><effect name=\"fastBlur\"/>"), input.get());
    ASSERT_NE(out.get(), nullptr);
    SVxImagePosition position = {};
    out->GetImagePosition(&position);
    EXPECT_EQ(position.width, 160u);
    EXPECT_EQ(position.height, 100u);
    const std::vector<SRecordedFilterCall>& calls = CRecordingFilter::Calls();
    // Three calls for each of the two filters here, the drawing last, so entry 2 is lut's drawing
    // and entry 5 is fastBlur's.
    ASSERT_EQ(calls.size(), 6u);
    // Both rectangles are centred on the origin and as large as their frames: 140x90 gives -70 to
    // 70 and 45 to -45, the 100x50 input -50 to 50 and 25 to -25.
    expectRect(calls[2].info.outputRect, { -70, 45, 70, -45 });
    expectRect(calls[2].info.inputRect, { -50, 25, 50, -25 });
    // The resizer brought the lut's output to the blur's size before the blur drew.
    ASSERT_EQ(m_resources->resizer->calls.size(), 1u);
    EXPECT_EQ(m_resources->resizer->calls[0].inputs[0].get(), calls[2].output.get());
    EXPECT_EQ(calls[5].input.get(), m_resources->resizer->calls[0].output.get());
    // The bounding goes back to scene units: 160x100 pixels at scale 2 are 80 by 50 units, so 40
    // and 25 on either side of the centre.
    expectRect(boundingOf(out.get()), { -40, 25, 40, -25 });

    // Unlike ApplyFilters, this chain gives null when a step fails; it does not fall back on lut's
    // 140x90 image.
    m_resources->resizer->renderResult = VxResultFailure;
    EXPECT_EQ(geometryChain(elements("<effect name=\"lut\"/><effect name=\"fastBlur\"/>"), input.get()).get(), nullptr);

    CRecordingFilter::Behaviours()["lut"].geometryFails = true;
    EXPECT_EQ(geometryChain(elements("<effect name=\"lut\"/>"), input.get()).get(), nullptr);
    EXPECT_THAT(takeLog(), HasSubstr("Failed to calculate output image position for lut"));
}

class CTypedDevice : public CQelDevice {
public:
    explicit CTypedDevice(std::int32_t type)
        : CQelDevice(type)
    {
    }
};

// Adds the definition of one plug-in filter, "plugin:fake", to the registries built meanwhile.
class CFakePluginFilterDefs : public IVxStoryboardPluginFilterDefs {
public:
    // Installs itself for its own lifetime: a registry built while the object exists gets the
    // definition, one built before or after does not.
    CFakePluginFilterDefs() { VxInstallStoryboardPluginFilterDefs(this); }
    ~CFakePluginFilterDefs() override { VxInstallStoryboardPluginFilterDefs(nullptr); }
    void AddPluginFilterDefs(CVxStoryboardParamRegistry& registry) override
    {
        registry.RegisterEffectDef(std::make_unique<CVxStoryboardEffectDef>(
            CVxStoryboardEffectDef::kPluginIndex, VxStoryboardFilter, CVxString("plugin:fake"), false));
    }
};

// The alternative allocator serves plug-in filters on the one device type that needs it, which
// this platform never has: a recording context of that type stands in.
TEST_F(CVxStoryboardFilterManagerTest, PluginFiltersDrawIntoTheAlternativeAllocatorsFramesOnDeviceType1)
{
    // The order matters: the definitions have to be installed before the parser builds its
    // registry. The fixture's own parser is older than this object and so does not know the
    // plug-in filter.
    CFakePluginFilterDefs plugins;
    CVxStoryboardDescParser parser;
    m_manager = CreateStoryboardFilterManager(m_owner->effect(), parser.registry(), m_resources.get());
    ASSERT_NE(m_manager->FindFilter(CVxString("plugin:fake")), nullptr);
    const CVxComPtr<CTestEffectDescriptor> pluginEffect
        = CTestEffectDescriptor::create("plugin video fx", EffectShape(VxVideoEffectGpu | VxVideoEffectUsesContext));
    m_cache = std::make_unique<CVxStoryboardInstanceContextCache>(
        false,
        [&](const CVxByteArray& name, IVxEffectDescriptor** out) {
            *out = nullptr;
            if (name == CVxByteArray("plugin video fx")) {
                pluginEffect->AddRef();
                *out = pluginEffect.get();
            }
        },
        m_vars.get(),
        [](CVxStoryboardParamSet* set, IVxEffectContext* context, CVxExpressionVarCtx* vars) {
            // Replaces the default way of making instance contexts, which for a plug-in element
            // needs the host's plug-in; here there is no host.
            return std::make_unique<CVxStoryboardEffectInstanceContext>(set, context, vars);
        });
    const std::string document = "<storyboard sceneWidth=\"10\" sceneHeight=\"10\"><track source=\"a.png\" "
                                 "width=\"10\" height=\"10\"><effect name=\"plugin:fake\"/></track></storyboard>";
    CVxXmlStreamReader reader(CVxString::fromUtf8(document.c_str()));
    while (reader.readNext() != CVxXmlStreamReader::StartElement) { }
    const std::unique_ptr<CVxStoryboardDescription> description = parser.CreateDescription(reader, 0);
    const std::vector<CVxStoryboardParamSet*> list { description->entries.at(0).track->filters.at(0).get() };
    const CVxComPtr<IVxVideoFrame> input = TestFrame(10, 10);
    m_resources->alternativeAllocator.reset(new CTestFrameAllocator);

    const struct {
        std::int32_t deviceType;
        bool alternative;
    } cases[] = { { 0, false }, { 1, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deviceType);
        CVxRefPtr<CQelDevice> device(new CTypedDevice(c.deviceType));
        CRecordingQelContext context(device.get());
        CQelContext* previous = CQelContext::SetCurrent(&context);
        const CVxComPtr<IVxVideoFrame> out = chain(list, input.get());
        // Restored before the assertions: a failing ASSERT returns at once and would otherwise
        // leave a pointer to the local context current.
        CQelContext::SetCurrent(previous);
        ASSERT_NE(out.get(), nullptr);
        EXPECT_EQ(m_resources->alternativeAllocator->made.size(), c.alternative ? 1u : 0u);
        m_resources->alternativeAllocator->made.clear();
    }
    CRecordingFilter::Calls().clear();
    // The manager is a member and would outlive the local parser, whose registry owns the
    // definitions its filters point to, so it goes first.
    m_manager.reset();
}

TEST_F(CVxStoryboardFilterManagerTest, BlendingModesMapOneToOneAndTheCompositorGetsThemAtFullOpacity)
{
    makeManager();
    // The two ends of the accepted range, 0 and 18, map to themselves; the first value past it,
    // 19, is logged and falls back to 0.
    EXPECT_EQ(m_manager->MapBlendingMode(0), 0);
    EXPECT_EQ(m_manager->MapBlendingMode(18), 18);
    EXPECT_EQ(m_manager->MapBlendingMode(19), 0);
    EXPECT_THAT(takeLog(), HasSubstr("Invalid storyboard blending mode 19"));

    const CVxComPtr<IVxVideoFrame> layers[] = { TestFrame(10, 10), TestFrame(10, 10) };
    IVxVideoFrame* const inputs[] = { layers[0].get(), layers[1].get() };
    const CVxComPtr<IVxVideoFrame> output = TestFrame(10, 10);
    EXPECT_FALSE(m_manager->Composite(inputs, 2, 40, { 0, 3 }, output.get()));
    SRecordingEffectShape shape;
    shape.maxInputs = 2;
    // Composite writes the blending modes into array -100 and the opacities into array -200, one
    // entry for each layer, so the recording effect declares both.
    shape.declare = [](CTestEffectDescriptor& descriptor) {
        descriptor.DeclareIntArrayParam(-100);
        descriptor.DeclareFloatArrayParam(-200);
    };
    m_resources->compositor = CRecordingEffect::Create("gpu_compositor", nullptr, shape);
    ASSERT_TRUE(m_manager->Composite(inputs, 2, 40.7, { 0, 3 }, output.get()));
    const SRecordedEffectCall& call = m_resources->compositor->calls.at(0);
    IVxEffectSettings* settings = call.settings.get();
    ASSERT_EQ(settings->GetIntArrayCount(-100), 2u);
    EXPECT_EQ(settings->GetIntArrayElement(-100, 1), 3u);
    EXPECT_EQ(settings->GetFloatArrayElement(-200, 0), 1.0f);
    EXPECT_EQ(settings->GetFloatArrayElement(-200, 1), 1.0f);
    std::int64_t current = 0, start = 0, end = 0;
    settings->GetTimes(&current, &start, &end);
    // The time 40.7 is cut down to 40 rather than rounded to 41, and the end is the largest 64-bit
    // value, which leaves the span open-ended.
    EXPECT_EQ(current, 40);
    EXPECT_EQ(end, INT64_MAX);
    // A compositor that fails is reported to the caller rather than leaving its output undrawn.
    m_resources->compositor->renderResult = VxResultFailure;
    EXPECT_FALSE(m_manager->Composite(inputs, 2, 40, { 0, 3 }, output.get()));
}

TEST_F(CVxStoryboardFilterManagerTest, DisplayRotationTurnsTheFrameUprightOrGivesNothing)
{
    makeManager();
    const CVxComPtr<IVxVideoFrame> frame = TestFrame(1920, 1080);
    CVxComPtr<IVxVideoFrame> out;
    m_manager->ApplyDisplayRotation(frame.get(), &out);
    EXPECT_EQ(out.get(), frame.get());
    m_resources->resizer = CRecordingEffect::Create("gpu_resizer", nullptr);
    const struct {
        // Counted in quarter turns: 2 keeps width and height, 1 and 3 swap them, so 1920x1080
        // becomes 1080x1920.
        int rotation;
        unsigned width;
        unsigned height;
    } cases[] = { { 2, 1920, 1080 }, { 1, 1080, 1920 }, { 3, 1080, 1920 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        frame->SetDisplayRotation(c.rotation);
        m_manager->ApplyDisplayRotation(frame.get(), &out);
        ASSERT_NE(out.get(), nullptr);
        SVxImagePosition position = {};
        out->GetImagePosition(&position);
        EXPECT_EQ(position.width, c.width);
        EXPECT_EQ(position.height, c.height);
        EXPECT_EQ(out->GetDisplayRotation(), 0);
    }
    // With pixels twice as wide as high, 100x50 shows as 200 by 50. Turned, that is 50 by 200,
    // which takes 25 columns of such wide pixels and 200 rows.
    const CVxComPtr<IVxVideoFrame> wide = TestFrame(100, 50, { 2, 1 });
    wide->SetDisplayRotation(1);
    m_manager->ApplyDisplayRotation(wide.get(), &out);
    SVxImagePosition turned = {};
    out->GetImagePosition(&turned);
    EXPECT_EQ(turned.width, 25u);
    EXPECT_EQ(turned.height, 200u);
    // A turned frame the resizer did not draw is not handed on.
    m_resources->resizer->renderResult = VxResultFailure;
    // The frame still has rotation 3 from the loop and out held a turned frame before, so the null
    // below is the result of this call.
    m_manager->ApplyDisplayRotation(frame.get(), &out);
    EXPECT_EQ(out.get(), nullptr);
}

// Adds what the input path needs: a current context, a texture as the source and a recording 2D
// transform from which the pan and zoom can be read.
class CVxStoryboardInputFiltersTest : public CVxStoryboardFilterManagerTest {
protected:
    void SetUp() override
    {
        CVxStoryboardFilterManagerTest::SetUp();
        SRecordingEffectShape shape;
        shape.declare = [](CTestEffectDescriptor& descriptor) {
            for (std::int32_t id : { 100, 200, 400, 500, 600, 700 })
                descriptor.DeclareFloatParam(id, 0, -100000, 100000);
        };
        m_resources->transform2D = CRecordingEffect::Create("gpu_transform2d", nullptr, shape);
        makeManager();
        ASSERT_TRUE(m_context.MakeCurrent());
        m_texture.reset(m_context.CreateTexture(0, { 200, 100 }, 1, 0));
    }
    // The frames over the texture go while its context is current.
    void TearDown() override
    {
        // The recorded calls keep references to frames, so both lists are emptied first; resetting
        // m_texture alone would leave those frames holding on to the texture.
        CRecordingFilter::Calls().clear();
        m_resources->transform2D->calls.clear();
        m_texture.reset();
        m_context.DoneCurrent();
        CVxStoryboardFilterManagerTest::TearDown();
    }

    // The image motion of a 20x10 scene unit track over two seconds.
    static SVxStoryboardImageMotion motion(std::uint32_t mode)
    {
        SVxStoryboardImageMotion record;
        record.enabled = true;
        record.mode = mode;
        record.width = 20;
        record.height = 10;
        record.duration = 2000;
        // 20x10 units at 4 pixels each make the 80x40 target that the tests expect.
        record.pixelsPerUnit = 4;
        return record;
    }

    CVxComPtr<IVxVideoFrame> run(const SVxStoryboardImageMotion* imageMotion, double time)
    {
        CVxComPtr<IVxVideoFrame> out;
        m_manager->ApplyInputFilters(elements("<effect name=\"fastBlur\"/>"), m_cache.get(), time, 1, 4, kFolder,
            m_texture.get(), kBounding, nullptr, imageMotion, &out);
        return out;
    }

    // Looks at the latest transform, so there must have been one: back() on an empty list is
    // undefined.
    double transformParam(std::int32_t id) const
    {
        return m_resources->transform2D->calls.back().settings->GetFloatParam(id);
    }

    CRecordingQelContext m_context;
    CVxRefPtr<CQelTexture> m_texture;
};

TEST_F(CVxStoryboardInputFiltersTest, ZoomsMoveBetweenTheFittedAndATenthLargerScale)
{
    // The 200x100 source fitted into the 80x40 target: 0.4.
    const struct {
        std::uint32_t mode;
        double time;
        // Both sides fit at 0.4, 80/200 and 40/100, and a tenth more is 0.44. Mode 0 goes from 0.4
        // to 0.44, mode 1 the other way, and half of the 2000 duration gives the mean, 0.42.
        double scale;
    } cases[] = { { 0, 0, 0.4 }, { 0, 2000, 0.44 }, { 1, 0, 0.44 }, { 1, 2000, 0.4 }, { 0, 1000, 0.42 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode * 10000 + c.time);
        const SVxStoryboardImageMotion record = motion(c.mode);
        const CVxComPtr<IVxVideoFrame> out = run(&record, c.time);
        ASSERT_NE(out.get(), nullptr);
        EXPECT_NEAR(transformParam(100), c.scale, 1e-6);
        EXPECT_NEAR(transformParam(200), c.scale, 1e-6);
        SVxImagePosition position = {};
        m_resources->transform2D->calls.back().output.get()->GetImagePosition(&position);
        EXPECT_EQ(position.width, 80u);
        EXPECT_EQ(position.height, 40u);
    }
}

TEST_F(CVxStoryboardInputFiltersTest, RegionMotionMapsTheRegionsOntoTheTarget)
{
    SVxStoryboardImageMotion record = motion(2);
    // Left, top, right and bottom, with each axis running from -1 to 1 and y up: this is the right
    // half. Start and end are equal, so the time 500 has no influence.
    const float right[4] = { 0, 1, 1, -1 };
    std::copy(std::begin(right), std::end(right), record.startRegion);
    std::copy(std::begin(right), std::end(right), record.endRegion);
    ASSERT_NE(run(&record, 500).get(), nullptr);
    // The right half of the source (100x100 pixels centred at x 50) onto 80x40.
    EXPECT_NEAR(transformParam(100), 0.8, 1e-6);
    // The axes are scaled apart: 80/100 gives 0.8 across and 40/100 gives 0.4 down, so a region of
    // another shape is stretched to fill the target.
    EXPECT_NEAR(transformParam(200), 0.4, 1e-6);
    // 400 is the region's centre in source pixels from the middle, 0.5 of the half width 100; 600
    // moves it back by the same 50, unscaled, to the target's centre.
    EXPECT_NEAR(transformParam(400), 50, 1e-4);
    EXPECT_NEAR(transformParam(600), -50, 1e-4);
}

// The pan and zoom that is not drawn leaves the image as it was, for the filters to take.
TEST_F(CVxStoryboardInputFiltersTest, AnUndrawnMoveKeepsTheImageAndTheBoundingFollowsADrawnOne)
{
    const SVxStoryboardImageMotion record = motion(0);
    const CVxComPtr<IVxVideoFrame> moved = run(&record, 0);
    ASSERT_NE(moved.get(), nullptr);
    // Entry 0 is the identity question, entry 1 the drawing. It is copied, since the list is
    // cleared further down.
    const SRecordedFilterCall blur = CRecordingFilter::Calls().at(1);
    EXPECT_EQ(blur.input.get(), m_resources->transform2D->calls.back().output.get());
    // The 200x100 image became 80x40 about the same centre: the bounding shrinks alike.
    expectRect(boundingOf(blur.input.get()), { -20, 10, 20, -10 });

    CRecordingFilter::Calls().clear();
    m_resources->transform2D->renderResult = VxResultFailure;
    ASSERT_NE(run(&record, 0).get(), nullptr);
    const SRecordedFilterCall kept = CRecordingFilter::Calls().at(1);
    SVxImagePosition position = {};
    kept.input.get()->GetImagePosition(&position);
    EXPECT_EQ(position.width, 200u);
    expectRect(boundingOf(kept.input.get()), kBounding);
}

TEST(EffectListsHaveSameStateTest, ListsCompareInPairsInOrder)
{
    CVxStoryboardParamRegistry registry(false);
    CVxStoryboardParamSet blur(&registry);
    blur.SetEffectDef(registry.FindEffectDef(CVxString("fastBlur")));
    CVxStoryboardParamSet lut(&registry);
    lut.SetEffectDef(registry.FindEffectDef(CVxString("lut")));
    EXPECT_TRUE(EffectListsHaveSameState({}, 0, {}, 5, nullptr));
    EXPECT_TRUE(EffectListsHaveSameState({ &blur, &lut }, 0, { &blur, &lut }, 5, nullptr));
    EXPECT_FALSE(EffectListsHaveSameState({ &blur, &lut }, 0, { &lut, &blur }, 5, nullptr));
    // Lists of different length are unequal even where the pairs they share match.
    EXPECT_FALSE(EffectListsHaveSameState({ &blur }, 0, { &blur, &lut }, 5, nullptr));
}

} // namespace
