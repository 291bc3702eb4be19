/*
 * Computes where the storyboard scene, its sticker and its caption land, and which scene time a
 * frame shows. VxStoryboardVisibleScene builds on VxAspectRectInBox: it places the whole scene on
 * the output, then maps the output's edges back into scene units. The transform and time functions
 * read numbered effect parameters afresh on each call, so their results depend only on the
 * arguments and the current settings.
 */
#include "VxStoryboardScene.h"

#include "IVxEffectSettings.h"

#include <cmath>

SVxRectF VxAspectRectInBox(const SVxRectF& box, double aspect, bool cover)
{
    const double width = box.right - box.left;
    const double height = box.top - box.bottom;
    // The negated test also catches a NaN aspect; an empty box comes back unchanged.
    if (width <= 0 || height <= 0 || !(aspect > 0))
        return box;
    // True means the full height is kept and the width derived from it. A 1920 x 1080 box with
    // aspect 1 gives 1080 x 1080 for fit and 1920 x 1920 for cover.
    const bool widthLimits = (width / height > aspect) != cover;
    const double w = widthLimits ? height * aspect : width;
    const double h = widthLimits ? height : width / aspect;
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    return { float(cx - w / 2), float(cy + h / 2), float(cx + w / 2), float(cy - h / 2) };
}

SVxRectF VxStoryboardVisibleScene(const SVxRectF& output, double sceneWidth, double sceneHeight, std::int32_t fillMode)
{
    SVxRectF frame;
    if (fillMode == 2) {
        frame = { float(-sceneWidth / 2), float(sceneHeight / 2), float(sceneWidth / 2), float(-sceneHeight / 2) };
    } else {
        // A scene without height passes aspect 0, for which the output itself comes back as the
        // frame.
        frame = VxAspectRectInBox(output, sceneHeight > 0 ? sceneWidth / sceneHeight : 0, fillMode != 1);
    }
    const double fw = frame.right - frame.left;
    const double fh = frame.top - frame.bottom;
    if (fw == 0 || fh == 0)
        return output;
    // Maps the frame onto the scene, whose origin is its middle. For a centred 1080 x 1080 output
    // and a 1920 x 1080 scene, fill shows x from -540 to 540, while fit shows the full width and y
    // from -960 to 960, beyond the scene's own edges.
    const auto mapX = [&](double x) { return float((x - frame.left) / fw * sceneWidth - sceneWidth / 2); };
    const auto mapY = [&](double y) { return float((y - frame.bottom) / fh * sceneHeight - sceneHeight / 2); };
    return { mapX(output.left), mapY(output.top), mapX(output.right), mapY(output.bottom) };
}

SVxRectF VxFitRectToAspect(const SVxRectF& rect, double aspect)
{
    SVxRectF out = rect;
    if (!(aspect > 0))
        return out;
    // An inverted rectangle (left beyond right) also takes this branch. No width, height 100 and
    // aspect 2 give a width of 200 about the same middle.
    if (rect.left >= rect.right) {
        const double half = (rect.top - rect.bottom) * aspect / 2;
        const double mid = (rect.left + rect.right) / 2.0;
        out.left = float(mid - half);
        out.right = float(mid + half);
    } else {
        const double half = (rect.right - rect.left) / aspect / 2;
        const double mid = (rect.top + rect.bottom) / 2.0;
        out.top = float(mid + half);
        out.bottom = float(mid - half);
    }
    return out;
}

CVxTransform VxStoryboardStickerTransform(IVxEffectSettings& settings, double centreX, double centreY)
{
    double sx = settings.GetFloatParam(1200) * settings.GetFloatParam(1210);
    double sy = settings.GetFloatParam(1200) * settings.GetFloatParam(1220);
    if (settings.GetBooleanParam(1300))
        sx = -sx;
    if (settings.GetBooleanParam(1400))
        sy = -sy;
    const double r = settings.GetFloatParam(1500);
    const double tx = settings.GetFloatParam(1800) + settings.GetFloatParam(1600) + centreX;
    const double ty = settings.GetFloatParam(1900) + settings.GetFloatParam(1700) + centreY;
    // Scale first, then rotate, then translate: each mutator acts before what is there.
    CVxTransform transform = CVxTransform::fromTranslate(float(tx), float(ty));
    if (std::fabs(r) > 0.001)
        transform.rotate(float(r));
    // A mirrored axis has a negative factor, far from 1, so mirroring alone still gets past this
    // test.
    if (std::fabs(sx - 1) > 0.001 || std::fabs(sy - 1) > 0.001)
        transform.scale(float(sx), float(sy));
    return transform;
}

CVxTransform VxStoryboardCaptionTransform(IVxEffectSettings& settings)
{
    const double ax = settings.GetFloatParam(710);
    const double ay = settings.GetFloatParam(720);
    const double sx = settings.GetFloatParam(730);
    const double sy = settings.GetFloatParam(740);
    const double r = settings.GetFloatParam(750);
    const double tx = settings.GetFloatParam(800);
    const double ty = settings.GetFloatParam(900);
    CVxTransform transform;
    if (std::fabs(tx) >= 0.01 || std::fabs(ty) >= 0.01)
        transform = CVxTransform::fromTranslate(float(tx), float(ty));
    if (std::fabs(sx - 1) >= 0.001 || std::fabs(sy - 1) >= 0.001 || std::fabs(r) >= 0.01) {
        CVxTransform scaled;
        // Points are moved by minus the anchor, scaled, rotated and moved back, so the anchor
        // stays put. Parameter 3100 leaves out the move back: with anchor x 100, scale 2 and no
        // rotation, x 110 becomes 20 instead of 120.
        if (!settings.GetBooleanParam(3100))
            scaled.translate(float(ax), float(ay));
        scaled.rotate(float(r));
        scaled.scale(float(sx), float(sy));
        scaled.translate(float(-ax), float(-ay));
        transform = scaled * transform;
    }
    return transform;
}

SVxStoryboardTimes VxStoryboardFrameTimes(IVxEffectSettings& settings, std::int64_t current, std::int64_t start,
    std::int64_t end, double duration, double posterTime, double stickerPosterTime)
{
    const bool caption = settings.GetBooleanParam(500);
    const bool sticker = settings.GetBooleanParam(1000);
    const bool captionPoster = caption && settings.GetBooleanParam(600);
    const bool stickerPoster = !captionPoster && sticker && settings.GetBooleanParam(1100);
    SVxStoryboardTimes times;
    times.time = double(current - start) * 0.001;
    const bool endSet = end != kVxUnsetTime;
    // An effect clip without length keeps the description's own pace.
    const double clip = endSet ? double(end - start) * 0.001 : 0;
    if (endSet && clip != 0) {
        // Both lengths are in milliseconds: a description of 4000 on a clip of 2000 gives stretch
        // 2, and with parameter 400 on, 500 ms into the clip becomes time 1000.
        times.stretch = duration / clip;
        // Also catches a zero duration and a negative clip length.
        if (times.stretch < 0.0001)
            times.stretch = 1;
        if (settings.GetBooleanParam(400))
            times.time = duration / clip * times.time;
    }
    // Comes last so that a poster time replaces the rescaled time, while stretch keeps its value.
    // The caption's poster wins over the sticker's.
    if (captionPoster)
        times.time = posterTime;
    else if (stickerPoster)
        times.time = stickerPosterTime;
    return times;
}
