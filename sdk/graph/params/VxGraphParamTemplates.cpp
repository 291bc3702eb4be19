/*
 * Declares which parameters the built-in graph effects accept, with their defaults and ranges.
 * CreateGraphParamTemplate switches on the kind and runs a chain of builder calls; the long or
 * computed templates (kinds 0, 14 and 16) have functions of their own. The builder allocates the
 * template at once, its calls add parameters to it, and done() hands out the raw pointer, which
 * the caller must own. Parameter names are matched as text by the code that reads them, so a
 * renamed parameter must be renamed there too.
 */
#include "CVxGraphParamTemplate.h"
#include "VxParseFloatArrayText.h"

#include <initializer_list>
#include <string>

namespace {

// The builder's shorthand for one template: each call adds the names given, in order, with one
// definition.
class CGraphTemplateBuilder {
public:
    // The kind given here is what the template's kind() reports, so it must equal the case label
    // that leads to it. The name must equal the effect's key in the tables that make the effect
    // and find its built-in name.
    CGraphTemplateBuilder(int kind, const char* name)
        : m_template(new CVxGraphParamTemplate(kind, CVxString(name)))
    {
    }

    // The names in the list share one default and range, so parameters that differ in either need
    // separate calls. The default must lie within min and max, or the template refuses the
    // parameter; a default on the limit, such as 1 in 0 to 1, is accepted.
    CGraphTemplateBuilder& floats(std::initializer_list<const char*> names, double value, double min, double max)
    {
        for (const char* name : names)
            m_template->AddFloatParam(CVxString(name), value, min, max);
        return *this;
    }
    CGraphTemplateBuilder& bools(std::initializer_list<const char*> names, bool value)
    {
        for (const char* name : names)
            m_template->AddBooleanParam(CVxString(name), value);
        return *this;
    }
    // The kind is passed on unchanged for the whole list. Without a text argument the default is
    // an empty string.
    CGraphTemplateBuilder& strings(std::initializer_list<const char*> names, int kind, const char* text = "")
    {
        for (const char* name : names)
            m_template->AddStringParam(CVxString(name), kind, CVxString(text));
        return *this;
    }
    CGraphTemplateBuilder& colour(const char* name, SVxColor value)
    {
        m_template->AddColorParam(CVxString(name), value);
        return *this;
    }
    // Declares a parameter whose text is parsed into a list of floats. There is no default object,
    // and the parser is required, since the template refuses an arbitrary parameter without one.
    CGraphTemplateBuilder& floatList(const char* name)
    {
        m_template->AddArbitraryParam(CVxString(name), nullptr, parseFloatArrayText);
        return *this;
    }
    // A corner-pin point: its x and y names with their defaults, in the shared range.
    CGraphTemplateBuilder& point(const char* x, double xValue, const char* y, double yValue)
    {
        // Two calls with one name each, because x and y have different defaults.
        return floats({ x }, xValue, -100000, 100000).floats({ y }, yValue, -100000, 100000);
    }
    // Ends a chain. The pointer is returned by value, so it outlives a temporary builder.
    CVxGraphParamTemplate* done() { return m_template; }

private:
    // Not owned: the builder has no destructor that frees it, and it stays valid after done() for
    // the new owner.
    CVxGraphParamTemplate* m_template;
};

// The upper limit of the caption and sticker periods and durations, which start at 0.
constexpr double kGraphTime = 3600000;
// Used with both signs, so rotations may run many turns either way. It equals kGraphTime in value
// but is a separate limit, and either can change without the other.
constexpr double kGraphRotation = 3600000;

// The caption and animated-sticker parameters form parallel groups with matching defaults:
// animation period 600, in and out durations 500, and for the panoramic variants polar angle 90,
// azimuth 180 and angle range 30. The groups are declared separately, so a change to one doesn't
// reach the other. The azimuth default of 180 sits exactly on its upper limit, so narrowing that
// range would make the template refuse both azimuth parameters.
CVxGraphParamTemplate* storyboardTemplate()
{
    CGraphTemplateBuilder b(0, "storyboard");
    b.strings({ "descFilePath", "descString", "resourceDirPath" }, 2)
        .floats({ "effectiveSceneWidth", "effectiveSceneHeight" }, 0, 0, 8192)
        .strings({ "fillMode" }, 2, "PanAndScan")
        .bools({ "noBackground" }, false)
        .strings({ "backgroundMode" }, 2, "SoureInput")
        .colour("backgroundColor", { 0, 0, 0, 1 })
        .bools({ "stretchTime" }, false)
        .floats({ "trackOpacity" }, 1, 0, 1)
        .bools({ "isCaption", "isModularCaption" }, false)
        .floats({ "captionAnimationPeriod" }, 600, 0, kGraphTime)
        .floats({ "captionInDuration", "captionOutDuration" }, 500, 0, kGraphTime)
        .bools({ "showCaptionPoster", "captureCaptionParameters", "captionEnableScaleFactor" }, false)
        .floats({ "captionScaleFactor" }, 1, 0, 16)
        .floats({ "captionAnchorX", "captionAnchorY" }, 0, -100000, 100000)
        .floats({ "captionScaleX", "captionScaleY" }, 1, -1000, 1000)
        .floats({ "captionRotationZ" }, 0, -kGraphRotation, kGraphRotation)
        .floats({ "captionTranslationX", "captionTranslationY" }, 0, -100000, 100000)
        .bools({ "isPanoramicCaption" }, false)
        .floats({ "panoramicCaptionCenterPolarAngle" }, 90, 0, 180)
        .floats({ "panoramicCaptionCenterAzimuthAngle" }, 180, -180, 180)
        .floats({ "panoramicCaptionPolarAngleRange" }, 30, 0, 180)
        .floats({ "panoramicCaptionOriginalContentWidth", "panoramicCaptionOriginalContentHeight" }, 256, 0, 8192)
        .floats({ "panoramicCaptionScaleX", "panoramicCaptionScaleY" }, 1, -1000, 1000)
        .floats({ "panoramicCaptionRotation" }, 0, -kGraphRotation, kGraphRotation)
        .bools({ "isAnimatedSticker", "showAnimatedStickerPoster" }, false)
        .floats({ "animatedStickerScale", "animatedStickerSeperatedScaleX", "animatedStickerSeperatedScaleY" }, 1,
            -1000, 1000)
        .bools({ "animatedStickerFlipHorizontal", "animatedStickerFlipVertical" }, false)
        .floats({ "animatedStickerRotationZ" }, 0, -kGraphRotation, kGraphRotation)
        .floats({ "animatedStickerTranslationX", "animatedStickerTranslationY", "animatedStickerOffsetX",
                    "animatedStickerOffsetY" },
            0, -100000, 100000)
        .floats({ "animatedStickerAnimationPeriod" }, 600, 0, kGraphTime)
        .floats({ "animatedStickerInDuration", "animatedStickerOutDuration" }, 500, 0, kGraphTime)
        .bools({ "isPanoramicAnimatedSticker" }, false)
        .floats({ "panoramicAnimatedStickerCenterPolarAngle" }, 90, 0, 180)
        .floats({ "panoramicAnimatedStickerCenterAzimuthAngle" }, 180, -180, 180)
        .floats({ "panoramicAnimatedStickerPolarAngleRange" }, 30, 0, 180)
        .floats({ "panoramicAnimatedStickerOriginalContentWidth", "panoramicAnimatedStickerOriginalContentHeight" },
            256, 0, 8192)
        .floats({ "panoramicAnimatedStickerScale" }, 1, -1000, 1000)
        .floats({ "panoramicAnimatedStickerRotation" }, 0, -kGraphRotation, kGraphRotation)
        .strings({ "externalSourceImage1Path", "externalSourceImage2Path", "externalSourceImage3Path" }, 2)
        .strings({ "animationEffectTimeRemap" }, 4);
    return b.done();
}

// The defaults describe an undistorted 1280 by 720 rectangle centred on the origin with y pointing
// up: left -640, right 640, bottom -360, top 360. The corners run top left, bottom left, bottom
// right, top right; a corner's forward handle lies on the edge to the next corner, its backward
// handle on the edge to the previous one. If the reference edges change, the corners and handles
// must change with them.
CVxGraphParamTemplate* cornerPinTemplate()
{
    const double third = 1.0 / 3.0;
    // Gives the point one third of the way from a to b, so the corner that owns the handle comes
    // first. h(-640, 640) is -640 + 1280 / 3, about -213.33, and h(360, -360) is 360 - 240 = 120.
    // Swapping the arguments would put the handle two thirds along the edge. A cubic Bezier curve
    // with its control points on the thirds of a straight edge coincides with that edge, so these
    // defaults leave the sides straight. The result is rounded to float precision before it is
    // widened again.
    const auto h = [third](double a, double b) { return double(CVxGraphParamTemplate::LerpFloat(a, b, third)); };
    CGraphTemplateBuilder b(14, "cornerPin");
    b.floats({ "refLeft" }, -640, -100000, 100000)
        .floats({ "refRight" }, 640, -100000, 100000)
        .floats({ "refBottom" }, -360, -100000, 100000)
        .floats({ "refTop" }, 360, -100000, 100000)
        .point("topLeftX", -640, "topLeftY", 360)
        .point("topLeftBwdHandleX", h(-640, 640), "topLeftBwdHandleY", 360)
        .point("topLeftFwdHandleX", -640, "topLeftFwdHandleY", h(360, -360))
        .point("bottomLeftX", -640, "bottomLeftY", -360)
        .point("bottomLeftBwdHandleX", -640, "bottomLeftBwdHandleY", h(-360, 360))
        .point("bottomLeftFwdHandleX", h(-640, 640), "bottomLeftFwdHandleY", -360)
        .point("bottomRightX", 640, "bottomRightY", -360)
        .point("bottomRightBwdHandleX", h(640, -640), "bottomRightBwdHandleY", -360)
        .point("bottomRightFwdHandleX", 640, "bottomRightFwdHandleY", h(-360, 360))
        .point("topRightX", 640, "topRightY", 360)
        .point("topRightBwdHandleX", 640, "topRightBwdHandleY", h(360, -360))
        .point("topRightFwdHandleX", h(640, -640), "topRightFwdHandleY", 360)
        .bools({ "useBezierHandle", "antialiasing" }, false);
    return b.done();
}

// Declares the same twelve floats four times, once without a prefix and once for each tonal group,
// then a single switch: 48 floats and one boolean.
CVxGraphParamTemplate* basicColorCorrectionTemplate()
{
    CGraphTemplateBuilder b(16, "basicCC");
    // The empty string stands for the main group and is recognised by its terminating zero in the
    // name lambda.
    for (const char* group : { "", "shadow", "midtone", "highlight" }) {
        // The main group's names start in lower case, the others follow their group's name.
        const auto name = [group](const char* main, const char* grouped) {
            // For "redGain" and "RedGain" the main group yields "redGain" and the shadow group
            // "shadowRedGain".
            return std::string(*group ? std::string(group) + grouped : main);
        };
        // The calls below pick names by index, so the order matters: 0 and 1 are saturation and
        // contrast, 2 the hue, 3 its strength, 4 to 7 the gains and 8 to 11 the offsets. A name
        // inserted in the middle would shift the later ones into the wrong range. The strings must
        // also live in this array while floats() runs, because it receives bare pointers into
        // them.
        const std::string names[] = { name("saturation", "Saturation"), name("contrast", "Contrast"),
            name("balanceHue", "BalanceHue"), name("balanceStrength", "BalanceStrength"), name("mainGain", "MainGain"),
            name("redGain", "RedGain"), name("greenGain", "GreenGain"), name("blueGain", "BlueGain"),
            name("mainOffset", "MainOffset"), name("redOffset", "RedOffset"), name("greenOffset", "GreenOffset"),
            name("blueOffset", "BlueOffset") };
        // Factors default to 1 in 0 to 10, offsets to 0 in -10 to 10; only the hue has a range up
        // to 360.
        b.floats({ names[0].c_str(), names[1].c_str() }, 1, 0, 10)
            .floats({ names[2].c_str() }, 0, 0, 360)
            .floats({ names[3].c_str() }, 0, 0, 10)
            .floats({ names[4].c_str(), names[5].c_str(), names[6].c_str(), names[7].c_str() }, 1, 0, 10)
            .floats({ names[8].c_str(), names[9].c_str(), names[10].c_str(), names[11].c_str() }, 0, -10, 10);
    }
    b.bools({ "processTones" }, false);
    return b.done();
}

} // namespace

// Returns a new template on each call, never a shared one. A new kind also has to be added to the
// registry's list of kinds, or no node will find its template, and to the tables of effect makers
// and built-in names.
CVxGraphParamTemplate* CreateGraphParamTemplate(int kind)
{
    switch (kind) {
    case 0:
        return storyboardTemplate();
    case 1:
        // The builder is a temporary that lives until the end of the full expression, which is
        // long enough for the references its calls return. Its backgroundColor default ends in 0,
        // while the storyboard template's ends in 1.
        return CGraphTemplateBuilder(1, "storyboard3D")
            .strings({ "descFilePath", "descString", "resourceDirPath" }, 2)
            .colour("backgroundColor", { 0, 0, 0, 0 })
            .bools({ "drawBackgroundImage" }, false)
            .floats({ "progress" }, 0, 0, 1)
            .bools({ "stretchTime" }, false)
            .done();
    case 2:
        // curlingRadius starts at 0.01, so its declared range leaves out zero.
        return CGraphTemplateBuilder(2, "pageCurl")
            .strings({ "curlMode" }, 4, "curling")
            .floats({ "progress" }, 0, 0, 1)
            .floats({ "curlingAngle" }, 70, 0, 360)
            .floats({ "curlingRadius" }, 0.5, 0.01, 1)
            .floats({ "lightColorRed", "lightColorGreen", "lightColorBlue" }, 1, 0, 1)
            .floats({ "lightStrength" }, 0.4, 0, 10)
            .floats({ "lightRotationX", "lightRotationY", "lightRotationZ" }, 0, 0, 360)
            .bools({ "lightIsVisible" }, true)
            .done();
    case 3:
        return CGraphTemplateBuilder(3, "luminanceTransition")
            .floats({ "progress" }, 0, 0, 1)
            .floats({ "softnessAmendment" }, 0.1, 0, 1)
            .floats({ "blurRadius" }, 0, 0, 100)
            .bools({ "inverse" }, false)
            .done();
    case 4:
        return CGraphTemplateBuilder(4, "blendWithMask")
            .bools({ "ignoreBackground", "inverseMask" }, false)
            .colour("backgroundColor", { 0, 0, 0, 0 })
            .done();
    case 5:
        return CGraphTemplateBuilder(5, "segmentation")
            .strings({ "segmentType" }, 4, "background")
            .bools({ "inverseSegment", "outputMask" }, false)
            .floats({ "detectInterval" }, 0, 0, 60)
            .done();
    case 6:
        // opacity is a list of floats here, whereas the transform and pixelMotionBlur templates
        // declare a single float of the same name; the two are read differently.
        return CGraphTemplateBuilder(6, "compositor").strings({ "blendMode" }, 0).floatList("opacity").done();
    case 7:
        return CGraphTemplateBuilder(7, "maskCompositor").strings({ "blendMode" }, 0).floatList("alpha").done();
    case 8:
        return CGraphTemplateBuilder(8, "setAlpha")
            .bools({ "invertAlpha", "useAlphaChannel", "useSolidSrcColor" }, false)
            .floats({ "srcColorRed", "srcColorGreen", "srcColorBlue", "srcColorAlpha" }, 1, 0, 1)
            .done();
    case 10:
        return CGraphTemplateBuilder(10, "gaussianBlur").floats({ "radius" }, 5, 0, 1000).done();
    case 11:
        return CGraphTemplateBuilder(11, "setSolidAlpha").floats({ "alpha" }, 1, 0, 1).done();
    case 12:
        return CGraphTemplateBuilder(12, "boxBlur")
            .floats({ "radius" }, 5, 0, 1000)
            .strings({ "orientation" }, 4, "default")
            .done();
    case 13:
        // The defaults are neutral: zero offsets and rotations, scale 1 and opacity 1. Scales may
        // be negative.
        return CGraphTemplateBuilder(13, "transform")
            .floats({ "anchorX", "anchorY" }, 0, -1000000, 1000000)
            .floats({ "scaleX", "scaleY" }, 1, -1000, 1000)
            .floats({ "rotationX", "rotationY", "rotationZ" }, 0, -kGraphRotation, kGraphRotation)
            .floats({ "transX", "transY" }, 0, -1000000, 1000000)
            .floats({ "opacity" }, 1, 0, 1)
            .bools({ "refImageCenter" }, false)
            .done();
    case 14:
        return cornerPinTemplate();
    case 15:
        // The parameter is called blendingMode here, not blendMode as in the two compositor
        // templates.
        return CGraphTemplateBuilder(15, "outerGlow")
            .floats({ "blurRadius" }, 100, 0, 1000)
            .floats({ "intensity" }, 1, 0, 1)
            .floats({ "threshold" }, 0.5, 0, 1)
            .colour("color", { 1, 1, 1, 1 })
            .strings({ "blendingMode" }, 4, "add")
            .done();
    case 16:
        return basicColorCorrectionTemplate();
    case 17:
        // Repeats the transform template's offsets, scales and opacity with the same ranges, but
        // has one rotation instead of three.
        return CGraphTemplateBuilder(17, "pixelMotionBlur")
            .floats({ "framerate" }, 25, 1, 999)
            .floats({ "shutterAngle" }, 360, 0, 720)
            .floats({ "shutterPhase" }, 0, -360, 360)
            .bools({ "refImageCenter" }, false)
            .floats({ "anchorX", "anchorY", "transX", "transY" }, 0, -1000000, 1000000)
            .floats({ "scaleX", "scaleY" }, 1, -1000, 1000)
            .floats({ "rotation" }, 0, -kGraphRotation, kGraphRotation)
            .floats({ "opacity" }, 1, 0, 1)
            .done();
    case 18:
        return CGraphTemplateBuilder(18, "lut").floats({ "intensity" }, 1, 0, 4).strings({ "dataFilePath" }, 4).done();
    case 19:
        // Tile and output sizes share a range from 0.01 that excludes zero; centre and phase may
        // be negative.
        return CGraphTemplateBuilder(19, "motionTile")
            .floats({ "centerX", "centerY" }, 0, -1000000, 1000000)
            .floats({ "tileWidth", "tileHeight", "outputWidth", "outputHeight" }, 100, 0.01, 1000000)
            .floats({ "phase" }, 0, -1000000, 1000000)
            .bools({ "mirrorEdges", "horizontalPhaseShift" }, false)
            .done();
    default:
        // Reached for 9, negative codes and codes above 19. The registry ignores the null, so
        // registering such a kind has no effect.
        return nullptr;
    }
}
