/*
 * Checks an effect instance from its first defaults to its detachment: storing checked values,
 * passing variables to linked instances, describing its state, filling effect settings and giving
 * up its effect context. A value is taken from what was stored on the instance, failing that from
 * a preset in the description, and failing that from the built-in default. The fixture offers one
 * description and instance made from a test built-in effect; tests that need presets or another
 * kind of effect build their own. Detaching is final, as no context is made after it, and a video
 * instance destroyed without it logs a warning.
 */
#include "CVxAppFxInstance.h"
#include "CTestAppFxDesc.h"
#include "CVxExpressionVarCtx.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "IVxEffectContextReleaser.h"
#include "IVxEffectSettings.h"
#include "LoggerTest.h"
#include "VxMakeAspectRatioPath.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Built-in float 100 in [0, 5], menu 200 of three items, int 300 in [0, 10], bool 500, string 600.
CVxComPtr<CTestEffectDescriptor> builtinDescriptor(std::uint32_t flags)
{
    // Contexts are switched on so that getEffectObject has something to give. The flags are left
    // to the caller because video and sound cases pass different ones.
    STestEffectShape shape;
    shape.flags = flags;
    shape.hasContexts = true;
    shape.declare = [](CTestEffectDescriptor& d) {
        d.DeclareFloatParam(100, 1.0, 0.0, 5.0);
        d.DeclareMenuParam(200, 0, 3);
        d.DeclareIntParam(300, 4, 0, 10);
        d.DeclareBooleanParam(500, 0);
        d.DeclareStringParam(600, VxStringParamPath, "");
    };
    return CTestEffectDescriptor::create("test fx", shape);
}

// Each pair is an item's id and its display text. The two differ in case, which lets a test tell
// whether a lookup goes by the id.
const SVxAppFxMenuItemText kSideItems[] = { { "left", "Left" }, { "middle", "Middle" }, { "right", "Right" } };

void declareAll(CTestAppFxDesc& d)
{
    d.declareParam("Radius", {}, 100);
    d.declareParam("Caption ScaleX", {}, 100);
    d.declareParam("Count", {}, 300);
    d.declareParam("Enable MultiSample", {}, 500);
    d.declareParam("File", {}, 600);
    // The items stand in index order: index 0 reads as left, the value a new instance gives, and
    // index 2 as right.
    d.declareMenuParam("Side", {}, 200, kSideItems, -1);
}

class CVxAppFxInstanceTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        VxSetLogToFile(true);
        ASSERT_TRUE(m_desc.initFromBuiltinDescriptor(m_builtin.get()));
        m_instance = m_desc.createInstance();
    }
    void TearDown() override
    {
        // A test may have detached the instance already. A second detach does nothing, so no check
        // is needed here.
        m_instance->detachEffect(nullptr);
        LoggerTest::TearDown();
    }
    // Searches all records since the last clear, not just the newest, so a message from an earlier
    // step of the test counts as well. It can show that something was logged; tests that expect
    // silence look at fileRecords() themselves.
    bool logged(const std::string& text) const
    {
        for (const std::string& record : fileRecords())
            if (record.find(text) != std::string::npos)
                return true;
        return false;
    }

    CVxComPtr<CTestEffectDescriptor> m_builtin = builtinDescriptor(VxVideoEffectUsesContext);
    CTestAppFxDesc m_desc { declareAll };
    CVxRefPtr<CVxAppFxInstance> m_instance;
};

TEST_F(CVxAppFxInstanceTest, ReadsDefaultsOfANewInstance)
{
    EXPECT_EQ(m_instance->getFilterIntensity(), 1.0f);
    EXPECT_FALSE(m_instance->isRegional());
    EXPECT_EQ(m_instance->getRegionalFeatherWidth(), 5.0f);
    EXPECT_EQ(m_instance->getIntParam("Count"), 4);
    EXPECT_EQ(m_instance->getMenuParam("Side"), CVxString("left"));
    // Reading defaults must stay silent. This is checked before the unknown name below, which
    // gives 0 and leaves a record.
    EXPECT_TRUE(fileRecords().empty());
    EXPECT_EQ(m_instance->getFloatParam("Nothing"), 0.0);
    EXPECT_TRUE(logged("Invalid parameter id Nothing for Test Fx"));
}

TEST_F(CVxAppFxInstanceTest, ChecksStoredValuesAgainstTheDefinition)
{
    // A number outside the range is accepted and brought to the nearest limit, so 99 becomes 10.
    m_instance->setIntParam("Count", 99);
    EXPECT_EQ(m_instance->getIntParam("Count"), 10);
    m_instance->setFloatParam("Radius", 2.5);
    // A value of another type is refused, not converted: 2.5 has to survive, where a conversion of
    // true would have left 1.
    m_instance->setBoolParam("Radius", true);
    EXPECT_TRUE(logged("Parameter type mismatch for Test Fx"));
    EXPECT_EQ(m_instance->getFloatParam("Radius"), 2.5);
}

TEST_F(CVxAppFxInstanceTest, MapsTheMisspeltLegacyNames)
{
    // The first pair writes by the correct name and reads by the misspelt one, the second pair
    // does the reverse, so both setters and getters have to map the name.
    m_instance->setBoolParam("Enable MultiSample", true);
    EXPECT_TRUE(m_instance->getBoolParam("Enable MutliSample"));
    m_instance->setFloatParam("Caption SacleX", 2.0);
    EXPECT_EQ(m_instance->getFloatParam("Caption ScaleX"), 2.0);
}

TEST_F(CVxAppFxInstanceTest, PresetsStandBetweenDefaultsAndStoredValues)
{
    // The preset 3 takes the place of the built-in default 4, and the stored 7 then takes the
    // place of the preset.
    SVxFxParamVal three;
    three.type = VxParamTypeInt;
    three.value.intValue = 3;
    CTestAppFxDesc desc([&](CTestAppFxDesc& d) { d.declareParam("Count", {}, 300, &three); });
    ASSERT_TRUE(desc.initFromBuiltinDescriptor(m_builtin.get()));
    const CVxRefPtr<CVxAppFxInstance> instance = desc.createInstance();
    EXPECT_EQ(instance->getIntParam("Count"), 3);
    instance->setIntParam("Count", 7);
    EXPECT_EQ(instance->getIntParam("Count"), 7);
    instance->detachEffect(nullptr);
}

// An exchange stores what a set would and gives back what a read would have given before it.
TEST_F(CVxAppFxInstanceTest, AnExchangeGivesBackTheValueItReplaces)
{
    SVxFxParamVal three;
    three.type = VxParamTypeInt;
    three.value.intValue = 3;
    CTestAppFxDesc desc([&](CTestAppFxDesc& d) {
        d.declareParam("Count", {}, 300, &three);
        d.declareParam("Radius", {}, 100);
    });
    ASSERT_TRUE(desc.initFromBuiltinDescriptor(m_builtin.get()));
    const CVxRefPtr<CVxAppFxInstance> instance = desc.createInstance();
    // Builds int and float values only; for any other type the number would land in the float
    // field.
    const auto typed = [](std::int32_t type, double number) {
        SVxFxParamVal value;
        value.type = type;
        if (type == VxParamTypeInt)
            value.value.intValue = std::int32_t(number);
        else
            value.value.floatValue = number;
        return value;
    };
    const auto number = [](const SVxFxParamVal& value) {
        return value.type == VxParamTypeInt ? double(value.value.intValue) : value.value.floatValue;
    };
    // The cases run in order on one instance and lean on each other: the second finds the 7 stored
    // by the first, and the fourth finds the 2.5 stored by the third. Moving or removing a case
    // changes what the later ones should expect.
    const struct {
        const char* what;
        const char* name;
        SVxFxParamVal value;
        bool stored;
        double before;
        double after;
    } cases[] = {
        { "the preset before any value", "Count", typed(VxParamTypeInt, 7), true, 3, 7 },
        { "the stored value, the new one clamped", "Count", typed(VxParamTypeInt, 99), true, 7, 10 },
        { "the default before any value", "Radius", typed(VxParamTypeFloat, 2.5), true, 1.0, 2.5 },
        { "nothing for a value of another type", "Radius", typed(VxParamTypeInt, 4), false, -1, 2.5 },
        { "nothing for an undeclared name", "Nothing", typed(VxParamTypeFloat, 4), false, -1, 0 },
    };
    for (const auto& c : cases) {
        // Starts at -1, which no case stores, so a refused exchange can be seen to have left the
        // output untouched.
        SVxFxParamVal previous = typed(VxParamTypeFloat, -1);
        EXPECT_EQ(instance->exchangeParamValue(c.name, c.value, &previous), c.stored) << c.what;
        EXPECT_EQ(number(previous), c.before) << c.what;
        // A case whose name can't be read must have 0 as its last number. The declared parameters
        // all expect something else, so a failed read of one of them doesn't pass unnoticed.
        SVxFxParamVal now;
        if (instance->getParamValue(c.name, &now))
            EXPECT_EQ(number(now), c.after) << c.what;
        else
            EXPECT_EQ(c.after, 0) << c.what;
    }
    instance->detachEffect(nullptr);
}

TEST_F(CVxAppFxInstanceTest, MenusByIndexAndById)
{
    // An index past the end goes to the last item, 2 of three. The int getter gives a menu's
    // index, the menu getter its id.
    m_instance->setMenuParamIndex("Side", 99);
    EXPECT_EQ(m_instance->getIntParam("Side"), 2);
    EXPECT_EQ(m_instance->getMenuParam("Side"), CVxString("right"));
    m_instance->setMenuParam("Side", "middle");
    EXPECT_EQ(m_instance->getMenuParam("Side"), CVxString("middle"));
    // With a capital this is the display text and not the id, so it is refused and the earlier
    // choice stays.
    m_instance->setMenuParam("Side", "Middle");
    EXPECT_TRUE(logged("Invalid menu item id Middle"));
    EXPECT_EQ(m_instance->getMenuParam("Side"), CVxString("middle"));
    // An int parameter has no items to name, so the read gives an empty string and a log record.
    EXPECT_TRUE(m_instance->getMenuParam("Count").isEmpty());
    EXPECT_TRUE(logged("Invalid menu id Count for Test Fx"));
}

TEST_F(CVxAppFxInstanceTest, ExpressionVariablesReachLinkedInstances)
{
    const CVxRefPtr<CVxAppFxInstance> item = m_desc.createInstance();
    m_instance->addLinkedInstance(item.get());
    // Linking the same instance a second time must do no harm.
    m_instance->addLinkedInstance(item.get());
    // Without variables there is no context at all, so callers have to be ready for null.
    EXPECT_EQ(m_instance->createExprVarContext().get(), nullptr);
    // A variable with an empty name is dropped, which is why the context below holds 1 variable
    // and not 2.
    m_instance->setExprVar("", CVxVariant(1));
    m_instance->setExprVar("speed", CVxVariant(2.0));
    EXPECT_EQ(item->getExprVar("speed").toDouble(), 2.0);
    EXPECT_FALSE(m_instance->getExprVar("").isValid());
    const CVxRefPtr<CVxExpressionVarCtx> context = m_instance->createExprVarContext();
    ASSERT_NE(context.get(), nullptr);
    EXPECT_EQ(context->variables().size(), 1u);
    m_instance->removeExprVar("speed");
    EXPECT_FALSE(m_instance->getExprVar("speed").isValid());
    item->detachEffect(nullptr);
}

// Two keyframes, the curve into the second one bent by control points at the height.
void bentKeyframes(CVxAppFxInstance& fx, double height)
{
    fx.setFloatParamAtTime("Radius", 1.0, 0);
    fx.setFloatParamAtTime("Radius", 2.5, 2000000);
    const double backward[2] = { -500000.0, height };
    const double forward[2] = { 500000.0, height };
    // Comes last because control points need an existing keyframe to attach to.
    fx.setKeyFrameControlPoint("Radius", 2000000, backward, forward);
}

TEST_F(CVxAppFxInstanceTest, DescribesItsStateSoThatInstancesThatRenderApartReadApart)
{
    const auto describe = [](const CVxAppFxInstance& instance) {
        CVxByteArray state;
        EXPECT_TRUE(instance.describeState(&state));
        return state;
    };
    const CVxByteArray untouched = describe(*m_instance);
    // Several edits differ in one aspect only, so a description that leaves it out makes two of
    // them equal. Both curves, for example, have the same keyframe times and values as the entry
    // above them, and only their control points set them apart.
    const struct {
        const char* name;
        std::function<void(CVxAppFxInstance&)> edit;
    } edits[] = {
        { "a number", [](CVxAppFxInstance& fx) { fx.setFloatParam("Radius", 2.5); } },
        { "another number", [](CVxAppFxInstance& fx) { fx.setFloatParam("Radius", 2.75); } },
        { "a menu", [](CVxAppFxInstance& fx) { fx.setMenuParam("Side", CVxString("right")); } },
        { "a text", [](CVxAppFxInstance& fx) { fx.setStringParam("File", CVxString("/media/a.png")); } },
        { "a keyframe", [](CVxAppFxInstance& fx) { fx.setFloatParamAtTime("Radius", 2.5, 1000000); } },
        { "a keyframe later",
            [](CVxAppFxInstance& fx) {
                fx.setFloatParamAtTime("Radius", 1.0, 0);
                fx.setFloatParamAtTime("Radius", 2.5, 2000000);
            } },
        { "a curve", [](CVxAppFxInstance& fx) { bentKeyframes(fx, 2.5); } },
        { "a curve bent further", [](CVxAppFxInstance& fx) { bentKeyframes(fx, 3.0); } },
        { "an expression variable", [](CVxAppFxInstance& fx) { fx.setExprVar("speed", CVxVariant(2.0)); } },
    };
    std::vector<CVxByteArray> states;
    // Each edit is made on two fresh instances, whose states must agree with each other and differ
    // from the untouched one. The state is also compared with those of the earlier edits, so by
    // the end every pair of edits has been compared.
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        const CVxRefPtr<CVxAppFxInstance> edited = m_desc.createInstance();
        e.edit(*edited);
        const CVxRefPtr<CVxAppFxInstance> alike = m_desc.createInstance();
        e.edit(*alike);
        const CVxByteArray state = describe(*edited);
        EXPECT_EQ(describe(*alike), state);
        EXPECT_NE(state, untouched);
        for (const CVxByteArray& other : states)
            EXPECT_NE(state, other);
        states.push_back(state);
        edited->detachEffect(nullptr);
        alike->detachEffect(nullptr);
    }

    // A mask is an object, which no description holds.
    const CVxRefPtr<CVxMaskGeneratorRegionInfo> region(new CVxMaskGeneratorRegionInfo);
    // The failure has to be reported, since instances with different masks could otherwise pass
    // for equal.
    m_instance->setRegionData(region.get());
    CVxByteArray state;
    EXPECT_FALSE(m_instance->describeState(&state));
}

TEST_F(CVxAppFxInstanceTest, FillsSettingsFromPresetsValuesAndCommonParameters)
{
    CTestAppFxDesc desc([](CTestAppFxDesc& d) {
        d.declareParam("Count", {}, 300);
        // These two values go straight to the built-in ids 600 and 100, for which this description
        // declares no names. The last argument makes the difference seen below: the path marked
        // true is adapted to the aspect ratio, while the radius simply replaces the default of 1
        // with 4.
        SVxFxParamVal path;
        path.type = VxParamTypeString;
        path.stringValue = "fx/desc.xml";
        d.checkParamValue(600, path, true);
        SVxFxParamVal radius;
        radius.type = VxParamTypeFloat;
        radius.value.floatValue = 4.0;
        d.checkParamValue(100, radius, false);
    });
    ASSERT_TRUE(desc.initFromBuiltinDescriptor(m_builtin.get()));
    const CVxRefPtr<CVxAppFxInstance> instance = desc.createInstance();
    instance->setIntParam("Count", 8);
    instance->setFilterIntensity(0.25f);
    instance->setRegional(true);
    CVxRefPtr<CVxMaskGeneratorRegionInfo> region(new CVxMaskGeneratorRegionInfo);
    instance->setRegionData(region.get());
    // One variable is enough for the settings to receive a variable context.
    instance->setExprVar("x", CVxVariant(1));

    IVxEffectSettings* raw = nullptr;
    ASSERT_EQ(m_builtin->CreateEffectSettings(&raw), VxResultSuccess);
    const CVxComPtr<IVxEffectSettings> settings(raw);
    // The aspect ratio has to be set before the values are applied, as the path depends on it:
    // kind 2 turns fx/desc.xml into fx/desc9v16.xml.
    settings->SetAspectRatioKind(2);
    instance->applyToSettings(settings.get());
    EXPECT_EQ(settings->GetIntParam(300), 8);
    EXPECT_EQ(settings->GetFloatParam(100), 4.0);
    EXPECT_EQ(settings->GetStringParam(600), CVxString("fx/desc9v16.xml"));
    EXPECT_EQ(settings->GetFilterIntensity(), 0.25f);
    EXPECT_TRUE(settings->GetRegionEnabled());
    CVxRefCountedObjBase* info = nullptr;
    // The getter hands out a reference of its own, which is released after the comparison; without
    // that the region would leak.
    settings->GetRegionInfo(&info);
    EXPECT_EQ(info, region.get());
    if (info)
        info->release();
    EXPECT_NE(dynamic_cast<CVxExpressionVarCtx*>(settings->GetExpressionVarContext()), nullptr);
    // Null settings must be accepted and ignored.
    instance->applyToSettings(nullptr);
    instance->detachEffect(nullptr);
}

TEST_F(CVxAppFxInstanceTest, AspectRatioPathsPutTheSuffixBeforeTheExtension)
{
    // Kind 0 leaves the path as it is. For other kinds the last dot counts: taking the first one
    // would find the directory's and give a/b1v1.c/fx.xml.
    EXPECT_EQ(makeAspectRatioPath("a/b.c/fx.xml", 0), CVxString("a/b.c/fx.xml"));
    EXPECT_EQ(makeAspectRatioPath("a/b.c/fx.xml", 1), CVxString("a/b.c/fx1v1.xml"));
    EXPECT_EQ(makeAspectRatioPath("fx.xml", 6), CVxString("fx9v18.xml"));
    // A kind without a suffix leaves the path alone and logs nothing. A path that needs a suffix
    // but has no dot is also returned unchanged, but with a record, so the log is checked for
    // silence before that call.
    EXPECT_EQ(makeAspectRatioPath("fx.xml", 9), CVxString("fx.xml"));
    EXPECT_TRUE(fileRecords().empty());
    EXPECT_EQ(makeAspectRatioPath("nodot", 2), CVxString("nodot"));
    EXPECT_TRUE(logged("Failed to find dot character!"));
}

TEST_F(CVxAppFxInstanceTest, ContextsAreMadeOnRequestUntilDetached)
{
    CVxComPtr<IVxEffectContext> context;
    // With false the call only looks for an existing context and leaves the pointer null. With
    // true it makes one at the first request and gives the same one at the next.
    m_instance->getEffectObject(&context, false);
    EXPECT_EQ(context.get(), nullptr);
    m_instance->getEffectObject(&context, true);
    ASSERT_NE(context.get(), nullptr);
    // This plain pointer can still be read after the detach below because context keeps its own
    // reference.
    auto* test = dynamic_cast<CTestEffectContext*>(context.get());
    ASSERT_NE(test, nullptr);
    CVxComPtr<IVxEffectContext> again;
    m_instance->getEffectObject(&again, true);
    EXPECT_EQ(again.get(), context.get());

    // The first detach cleans the context up and the second finds nothing to do. From then on a
    // request with true gives null too, so a late caller can't bring a context back.
    m_instance->detachEffect(nullptr);
    EXPECT_EQ(test->cleanups, 1);
    m_instance->detachEffect(nullptr);
    EXPECT_EQ(test->cleanups, 1);
    m_instance->getEffectObject(&again, true);
    EXPECT_EQ(again.get(), nullptr);
}

// Stands for the streaming context that detaches an instance, with or without an engine.
class CRecordingReleaser : public IVxEffectContextReleaser {
public:
    explicit CRecordingReleaser(bool hasEngine)
        : m_hasEngine(hasEngine)
    {
    }
    // True tells the instance that the context has been taken over and mustn't be cleaned up by
    // the caller; false leaves that to the detaching thread. The offer is recorded either way.
    bool releaseEffectContext(IVxEffectContext* context) override
    {
        handed.push_back(context);
        return m_hasEngine;
    }

    // Plain pointers that own nothing, so a test has to keep its own reference to the context
    // while it compares them.
    std::vector<IVxEffectContext*> handed;

private:
    bool m_hasEngine;
};

// The engine may be rendering with a video effect's context while the GUI thread detaches it, so
// the context goes to the engine, which releases it on its thread; the detaching thread releases
// it only when there is no engine to go to. Sound effects never go there.
TEST_F(CVxAppFxInstanceTest, DetachingHandsAVideoEffectsContextToTheOwnersEngine)
{
    enum EOwner { None, WithEngine, WithoutEngine };
    // Being offered the context and taking it are separate matters, hence two expectations. An
    // owner without an engine is offered it and declines, so handed is true and yet one cleanup
    // happens here.
    struct SCase {
        const char* name;
        bool video;
        EOwner owner;
        bool handed;
        int cleanupsHere;
    };
    const SCase cases[] = {
        { "video, no owner", true, None, false, 1 },
        { "video, owner with an engine", true, WithEngine, true, 0 },
        { "video, owner without an engine", true, WithoutEngine, true, 1 },
        { "sound, owner with an engine", false, WithEngine, false, 1 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CVxComPtr<CTestEffectDescriptor> builtin = builtinDescriptor(c.video ? 0x4u : 0x2u);
        // The second argument chooses between a video effect and, when false, a sound effect. No
        // parameters are declared, as only the context matters here.
        CTestAppFxDesc desc({}, c.video);
        ASSERT_TRUE(desc.initFromBuiltinDescriptor(builtin.get()));
        const CVxRefPtr<CVxAppFxInstance> instance = desc.createInstance();
        // The context must be made before the detach, or there would be nothing to hand over.
        CVxComPtr<IVxEffectContext> context;
        instance->getEffectObject(&context, true);
        auto* test = dynamic_cast<CTestEffectContext*>(context.get());
        ASSERT_NE(test, nullptr);
        CRecordingReleaser owner(c.owner == WithEngine);
        instance->detachEffect(c.owner == None ? nullptr : &owner);
        EXPECT_EQ(owner.handed, c.handed ? std::vector<IVxEffectContext*> { context.get() } : std::vector<IVxEffectContext*> {});
        // With an engine the count stays 0 because this releaser only notes the context and never
        // cleans it up.
        EXPECT_EQ(test->cleanups, c.cleanupsHere);
        // Once only.
        instance->detachEffect(&owner);
        // In the case without an owner, one is offered only at this second detach and still gets
        // nothing, as the context is already gone.
        EXPECT_EQ(owner.handed.size(), c.handed ? 1u : 0u);
        EXPECT_EQ(test->cleanups, c.cleanupsHere);
    }
}

TEST_F(CVxAppFxInstanceTest, WarnsOfVideoInstancesDestroyedAttached)
{
    // The returned reference is dropped at the end of the statement, so the instance is destroyed
    // at once while still attached.
    m_desc.createInstance();
    EXPECT_TRUE(logged("A CVxAppFxInstance object was not destroyed before destruction!"));
    // The video warning has to go first, or the check for silence after the sound instance would
    // find it.
    fileRecords().clear();
    CTestAppFxDesc audio({}, false);
    ASSERT_TRUE(audio.initFromBuiltinDescriptor(builtinDescriptor(0).get()));
    audio.createInstance();
    EXPECT_TRUE(fileRecords().empty());
}

} // namespace
