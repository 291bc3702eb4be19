/*
 * Passes a storyboard node's values to its built-in effect. Both effects share setStoryboardPaths,
 * which turns the description file and resource folder into prefixed paths, and then bind the rest
 * of the node's values by name and parameter id through a table. The two built-in effects number
 * the same three path parameters differently, so the caller hands the ids in.
 */
#include "CVxGraphStoryboardEffects.h"

#include "CVxGraphEffectInstanceContext.h"
#include "IVxEffectSettings.h"
#include "VxGraphParamBindings.h"

namespace {

using K = EVxGraphBinding;

std::uint32_t storyboardFillModeItem(const CVxString& word)
{
    // The two words select items 1 and 2; any other word, an empty one included, gives 0.
    if (word == CVxLatin1String("LetterBox"))
        return 1;
    return word == CVxLatin1String("Stretch") ? 2 : 0;
}

// "SoureInput" is the word descriptions use.
std::uint32_t storyboardBackgroundModeItem(const CVxString& word)
{
    // "SoureInput" is not tested for: it gives 0 because every word but "ColorSolid" does.
    return word == CVxLatin1String("ColorSolid") ? 1 : 0;
}

// The description file under the graph's resource prefix (left empty when none is named), and the
// resource folder under it without one trailing "/".
void setStoryboardPaths(CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info,
    IVxEffectSettings* settings, std::int32_t fileId, std::int32_t textId, std::int32_t folderId)
{
    // The prefix is joined on without a separator, so it must bring its own: "res/" and "a.xml"
    // give "res/a.xml", while "res" would give "resa.xml".
    CVxString file = context->GetString(CVxString("descFilePath"), info.localTime);
    // Without this check an unnamed file would become the bare prefix and look like a path to
    // load.
    if (!file.isEmpty())
        file.prepend(info.resourceDirPrefix);
    settings->SetStringParam(fileId, file);
    // The descString text is sent as it stands, with no prefix, whether or not a file is named.
    settings->SetStringParam(textId, context->GetString(CVxString("descString"), info.localTime));
    // Unlike the file, the folder gets the prefix even when the node names none, so it falls back
    // to the prefix itself: "res/" and nothing end up as "res".
    CVxString folder = info.resourceDirPrefix + context->GetString(CVxString("resourceDirPath"), info.localTime);
    // One slash at most is removed: "res/fx/" becomes "res/fx", but "res/fx//" keeps one.
    if (folder.endsWith(CVxLatin1String("/")))
        folder.chop(1);
    settings->SetStringParam(folderId, folder);
}

} // namespace

void CVxGraphStoryboard::ApplyParamValues(
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, IVxEffectSettings* settings)
{
    setStoryboardPaths(context, info, settings, 100, 110, 120);
    // The names are the keys the node's values are looked up by, so spellings such as
    // "animatedStickerSeperatedScaleX" must stay as they are. The external image paths are plain
    // String rows, and this method adds no resource prefix to them.
    ApplyGraphParamBindings(context, info.localTime, settings,
        { { "effectiveSceneWidth", 130, K::Float }, { "effectiveSceneHeight", 140, K::Float },
            { "fillMode", 200, K::TimedMenu, storyboardFillModeItem }, { "noBackground", 300, K::Boolean },
            { "backgroundMode", 310, K::TimedMenu, storyboardBackgroundModeItem },
            { "backgroundColor", 320, K::Color }, { "stretchTime", 400, K::Boolean },
            { "trackOpacity", 450, K::Float }, { "isCaption", 500, K::Boolean },
            { "isModularCaption", 510, K::Boolean }, { "captionAnimationPeriod", 520, K::Integer },
            { "captionInDuration", 530, K::Integer }, { "captionOutDuration", 540, K::Integer },
            { "showCaptionPoster", 600, K::Boolean }, { "captureCaptionParameters", 610, K::Boolean },
            { "captionEnableScaleFactor", 620, K::Boolean }, { "captionScaleFactor", 630, K::Float },
            { "captionAnchorX", 710, K::Float }, { "captionAnchorY", 720, K::Float },
            { "captionScaleX", 730, K::Float }, { "captionScaleY", 740, K::Float },
            { "captionRotationZ", 750, K::Float }, { "captionTranslationX", 800, K::Float },
            { "captionTranslationY", 900, K::Float }, { "isPanoramicCaption", 910, K::Boolean },
            { "panoramicCaptionCenterPolarAngle", 920, K::Float },
            { "panoramicCaptionCenterAzimuthAngle", 930, K::Float },
            { "panoramicCaptionPolarAngleRange", 940, K::Float },
            { "panoramicCaptionOriginalContentWidth", 950, K::Float },
            { "panoramicCaptionOriginalContentHeight", 960, K::Float },
            { "panoramicCaptionScaleX", 970, K::Float }, { "panoramicCaptionScaleY", 980, K::Float },
            { "panoramicCaptionRotation", 990, K::Float }, { "isAnimatedSticker", 1000, K::Boolean },
            { "showAnimatedStickerPoster", 1100, K::Boolean },
            { "animatedStickerAnimationPeriod", 1110, K::Integer },
            { "animatedStickerInDuration", 1120, K::Integer }, { "animatedStickerOutDuration", 1130, K::Integer },
            { "animatedStickerScale", 1200, K::Float }, { "animatedStickerSeperatedScaleX", 1210, K::Float },
            { "animatedStickerSeperatedScaleY", 1220, K::Float },
            { "animatedStickerFlipHorizontal", 1300, K::Boolean },
            { "animatedStickerFlipVertical", 1400, K::Boolean }, { "animatedStickerRotationZ", 1500, K::Float },
            { "animatedStickerTranslationX", 1600, K::Float }, { "animatedStickerTranslationY", 1700, K::Float },
            { "animatedStickerOffsetX", 1800, K::Float }, { "animatedStickerOffsetY", 1900, K::Float },
            { "isPanoramicAnimatedSticker", 1910, K::Boolean },
            { "panoramicAnimatedStickerCenterPolarAngle", 1920, K::Float },
            { "panoramicAnimatedStickerCenterAzimuthAngle", 1930, K::Float },
            { "panoramicAnimatedStickerPolarAngleRange", 1940, K::Float },
            { "panoramicAnimatedStickerOriginalContentWidth", 1950, K::Float },
            { "panoramicAnimatedStickerOriginalContentHeight", 1960, K::Float },
            { "panoramicAnimatedStickerScale", 1970, K::Float },
            { "panoramicAnimatedStickerRotation", 1980, K::Float },
            { "externalSourceImage1Path", 2000, K::String }, { "externalSourceImage2Path", 2100, K::String },
            { "externalSourceImage3Path", 2200, K::String }, { "animationEffectTimeRemap", 3000, K::String } });
    SetGraphNodeTimes(settings, info.localTime);
}

void CVxGraphStoryboard3D::ApplyParamValues(
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, IVxEffectSettings* settings)
{
    // The ids are for file, text and folder in that order: 100, 125 and 150 here, against 100, 110
    // and 120 for the other storyboard.
    setStoryboardPaths(context, info, settings, 100, 125, 150);
    // A name shared with the other table need not share its id: backgroundColor is 200 here and
    // 320 there, while stretchTime is 400 in both.
    ApplyGraphParamBindings(context, info.localTime, settings,
        { { "backgroundColor", 200, K::Color }, { "drawBackgroundImage", 250, K::Boolean },
            { "stretchTime", 400, K::Boolean }, { "progress", 300, K::Float } });
    SetGraphNodeTimes(settings, info.localTime);
}
