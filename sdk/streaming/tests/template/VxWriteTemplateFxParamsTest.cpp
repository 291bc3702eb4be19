/*
 * Sets parameters on effect instances, writes them with VxWriteTemplateFxParams and checks what a
 * clip built from that text holds. Data goes from an instance through written into the clip
 * children handed to buildClip, which writes, parses and builds a template, and the copy's
 * instance is then asked for its values. The tests cover particle emitter paths, plain and
 * keyframed parameters, mask regions, variables and file names, and the shorter output for basic
 * and packaged effects.
 */
#include "TemplateTimelineTesting.h"

#include "CVxAppFxInstance.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoFx.h"
#include "CVxProjVideoTrack.h"
#include "CVxVariant.h"
#include "CVxXmlStreamWriter.h"
#include "IVxEffectContext.h"
#include "IVxParticleSystemEffectContext.h"
#include "NumericLocale.h"
#include "VxWriteTemplateFxParams.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Effect instances of a clip written as templates write them, read back by the template reader and
// set on a new clip by the timeline builder.
class WriteFxParamsTest : public TemplateTimelineTest {
protected:
    // The clip of a timeline built from a template of one clip with the clip's children given.
    CVxProjVideoClip* buildClip(const std::string& clipChildren)
    {
        // Each call overwrites the same tpl folder, while the timelines built earlier stay.
        // still.png is copied although no clip plays it, because a file parameter such as Alpha
        // File is looked up in this folder.
        writeTemplate("tpl", "",
            "<videoTracks><videoTrack><videos><video source='f1' inPoint='0' outPoint='3000000' trimOut='3000000'>"
                + clipChildren + "</video></videos></videoTrack></videoTracks>",
            "<footage id='f1' name='clip.mp4'/>", { "clip.mp4", "still.png" });
        SVxTemplateDesc desc = parsed("tpl");
        timelines.push_back(build(desc));
        if (!timelines.back())
            return nullptr;
        return dynamic_cast<CVxProjVideoClip*>(timelines.back()->getVideoTrackByIndex(0)->getClipByIndex(0));
    }
    // With either flag set, menu choices and variables are left out; with both false the changed
    // parameters are written in full. A null instance gives an empty string.
    static std::string written(CVxAppFxInstance* instance, bool packaged = false, bool basic = false)
    {
        CVxByteArray bytes;
        {
            CVxXmlStreamWriter writer(&bytes);
            VxWriteTemplateFxParams(writer, instance, packaged, basic);
        }
        return std::string(bytes.constData(), std::size_t(bytes.size()));
    }

    // The emitter position keys of the instance's particle context; none without one.
    static IVxParticleSystemEffectContext::EmitterPositionKeys positionKeys(CVxAppFxInstance* instance)
    {
        // The result is empty both when there is no effect object and when it lacks the particle
        // interface, so a comparison with filled keys fails in either case. QueryInterface reports
        // failure as a negative result.
        IVxParticleSystemEffectContext::EmitterPositionKeys keys;
        CVxComPtr<IVxEffectContext> effect;
        instance->getEffectObject(&effect, true);
        void* asked = nullptr;
        if (!effect || effect->QueryInterface(IID_IVxParticleSystemEffectContext, &asked) < 0 || !asked)
            return keys;
        const CVxComPtr<IVxParticleSystemEffectContext> particles(static_cast<IVxParticleSystemEffectContext*>(asked));
        particles->GetEmitterPositionKeys(&keys);
        return keys;
    }

    // buildClip returns a bare pointer into a timeline, so the references kept here hold source
    // and copy alive together until the test ends.
    std::vector<CVxRefPtr<CVxProjTimeline>> timelines;
};

TEST_F(WriteFxParamsTest, EmitterPositionKeysComeBackFromAWrittenTemplate)
{
    // A path is a flat list of triples, a time and two coordinates: 0,0.5,0.25,3,-10,20 gives a
    // key at 0 with (0.5, 0.25) and one at 3 with (-10, 20).
    const IVxParticleSystemEffectContext::EmitterPositionKeys expected = {
        { CVxString("spark"), { { 0.0f, { 0.5f, 0.25f } }, { 3.0f, { -10.0f, 20.0f } } } },
        { CVxString("smoke"), { { 2.0f, { 3.0f, 4.0f } } } },
    };
    CVxProjVideoClip* source = buildClip("<videoFxs><videoFx defName='Particle System'><fxParams>"
                                         "<fxParam type='particleEmitterPath'><path emitterName='spark' path='0,0.5,0.25,"
                                         "3,-10,20'/><path emitterName='smoke' path='2,3,4'/></fxParam></fxParams>"
                                         "</videoFx></videoFxs>");
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->getFxCount(), 1);
    CVxAppFxInstance* instance = source->getVideoFxByIndex(0)->effectInstance();
    // Checked before anything is written, so a failure here points to reading the template, and
    // one at the end to the writer or the way back.
    EXPECT_EQ(positionKeys(instance), expected);
    const std::string text = written(instance);
    EXPECT_NE(text.find("particleEmitterPath"), std::string::npos) << text;
    CVxProjVideoClip* copy = buildClip("<videoFxs><videoFx defName='Particle System'>" + text + "</videoFx></videoFxs>");
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->getFxCount(), 1);
    EXPECT_EQ(positionKeys(copy->getVideoFxByIndex(0)->effectInstance()), expected) << text;
}

TEST_F(WriteFxParamsTest, ParametersKeyframesMasksAndVariablesComeBackUnderEveryLocale)
{
    CVxProjVideoClip* source = buildClip("");
    ASSERT_NE(source, nullptr);
    CVxRefPtr<CVxProjVideoFx> blur;
    ASSERT_TRUE(source->appendBuiltinFx("Box Blur", &blur));
    CVxAppFxInstance* instance = blur->effectInstance();
    instance->setMenuParam("Orientation", CVxString("Vertical"));
    instance->setFloatParamAtTime("Radius", 2.5, 1000000);
    instance->setFloatParamAtTime("Radius", 5, 2000000);
    const double backward[2] = { 0.25, 3.5 };
    const double forward[2] = { 0.75, 4 };
    // The time is that of the first Radius key, 2.5 at 1000000, so the control points go to that
    // key and the one at 2000000 is left as it was.
    instance->setKeyFrameControlPoint("Radius", 1000000, backward, forward);
    instance->setExprVar("speed", CVxVariant(1.5f));
    CVxRefPtr<CVxMaskGeneratorRegionInfo> region(new CVxMaskGeneratorRegionInfo);
    SVxMaskRegion ellipse;
    ellipse.regionType = VxMaskRegionEllipse;
    ellipse.ellipse.a = 0.25f;
    ellipse.ellipse.theta = 30;
    ellipse.tx = -0.5f;
    region->regions().push_back(ellipse);
    instance->setRegionData(region.get());
    CVxRefPtr<CVxProjVideoFx> alpha;
    ASSERT_TRUE(source->appendBuiltinFx("Set Alpha", &alpha));
    // The path points to a folder other than the template's. Only the name still.png matters,
    // since the copy is expected to hold tpl/still.png.
    alpha->effectInstance()->setStringParam(
        "Alpha File", CVxString::fromUtf8(home.bytesOf("elsewhere/still.png").c_str()));
    alpha->effectInstance()->setBoolParam("Invert Alpha", true);

    for (const ENumericLocale locale : { ENumericLocale::C, ENumericLocale::German }) {
        UseNumericLocale(locale);
        const std::string text = written(instance);
        // A key is written as time, value, backward pair and forward pair. Commas part the
        // numbers, so a German 2,5 would read as two of them. The second key is matched only up to
        // its value, as no control points were set for it.
        EXPECT_NE(text.find("list=\"(1000000,2.5,0.25,3.5,0.75,4)--(2000000,5,"), std::string::npos)
            << NumericLocaleName(locale) << ": " << text;
        // written already yields the surrounding fxParams element, so its text goes straight
        // inside videoFx. The order here makes the blur effect 0 and the alpha effect 1 of the
        // copy.
        CVxProjVideoClip* copy = buildClip("<videoFxs><videoFx defName='Box Blur'>" + text
            + "</videoFx><videoFx defName='Set Alpha'>" + written(alpha->effectInstance())
            + "</videoFx></videoFxs>");
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(copy->getFxCount(), 2);
        CVxAppFxInstance* back = copy->getVideoFxByIndex(0)->effectInstance();
        // The template text carries the menu choice as a number, 1 for Vertical, as the last test
        // shows, and reading turns it back into the name.
        EXPECT_EQ(back->getMenuParam("Orientation").toStdString(), "Vertical");
        VxFxKeyframeMap keyframes;
        back->getParamKeyframes("Radius", &keyframes);
        ASSERT_EQ(keyframes.size(), 2u) << text;
        EXPECT_DOUBLE_EQ(back->getFloatParamAtTime("Radius", 1000000), 2.5);
        double backwardBack[2] = {};
        double forwardBack[2] = {};
        ASSERT_TRUE(back->getKeyFrameControlPoint("Radius", 1000000, backwardBack, forwardBack));
        EXPECT_DOUBLE_EQ(backwardBack[0], 0.25);
        EXPECT_DOUBLE_EQ(backwardBack[1], 3.5);
        EXPECT_DOUBLE_EQ(forwardBack[0], 0.75);
        EXPECT_DOUBLE_EQ(forwardBack[1], 4.0);
        EXPECT_FLOAT_EQ(back->getExprVar("speed").toFloat(), 1.5f);
        CVxRefPtr<CVxMaskGeneratorRegionInfo> regionBack;
        back->getRegionData(&regionBack);
        ASSERT_NE(regionBack.get(), nullptr);
        ASSERT_EQ(regionBack->regions().size(), 1u);
        EXPECT_EQ(regionBack->regions()[0].regionType, VxMaskRegionEllipse);
        EXPECT_EQ(regionBack->regions()[0].ellipse.a, 0.25f);
        EXPECT_EQ(regionBack->regions()[0].ellipse.theta, 30.0f);
        EXPECT_EQ(regionBack->regions()[0].tx, -0.5f);
        // A file parameter travels as its file name and is found in the template's folder.
        CVxAppFxInstance* alphaBack = copy->getVideoFxByIndex(1)->effectInstance();
        EXPECT_EQ(alphaBack->getStringParam("Alpha File").toStdString(), home.bytesOf("tpl/still.png"));
        EXPECT_TRUE(alphaBack->getBoolParam("Invert Alpha"));
    }
    // Leaves the C locale behind for the tests that follow in this process.
    UseNumericLocale(ENumericLocale::C);
}

TEST_F(WriteFxParamsTest, BasicAndPackagedFormsWriteOnlyKeyframes)
{
    CVxProjVideoClip* clip = buildClip("");
    ASSERT_NE(clip, nullptr);
    CVxRefPtr<CVxProjVideoFx> blur;
    ASSERT_TRUE(clip->appendBuiltinFx("Box Blur", &blur));
    CVxAppFxInstance* instance = blur->effectInstance();
    instance->setMenuParam("Orientation", CVxString("Vertical"));
    instance->setExprVar("speed", CVxVariant(1.5f));
    // Nothing keyframed: a packaged effect writes nothing, a basic one an empty element.
    EXPECT_EQ(written(instance, true, false), "");
    EXPECT_EQ(written(instance, false, true), "<fxParams/>");
    // The key joins the menu choice and the variable set above, so the basic text has something to
    // write and something to leave out.
    instance->setFloatParamAtTime("Radius", 2, 0);
    const std::string basic = written(instance, false, true);
    EXPECT_NE(basic.find("paramKeyframe"), std::string::npos) << basic;
    EXPECT_EQ(basic.find("Orientation"), std::string::npos) << basic;
    EXPECT_EQ(basic.find("exprVar"), std::string::npos) << basic;
    // A changed value is written, a default one is not; an unchanged instance writes its defaults
    // away.
    const std::string full = written(instance);
    EXPECT_NE(full.find("key=\"Orientation\" value=\"1\""), std::string::npos) << full;
    EXPECT_NE(full.find("<exprVar name=\"speed\""), std::string::npos) << full;
    EXPECT_EQ(written(nullptr), "");
}

} // namespace
