/*
 * Decides for each layer of a track, from back to front, whether to composite a frame made earlier
 * or to draw it now. A renderer is built only when some layer has no frame, and the direct draws
 * share it. The track must have been through PrepareTextTrack, which supplies the positioner and
 * camera, and PrepareTextTrackComponents, which supplies the panel rectangle and any frames.
 */
#include "VxTextTrackDrawing.h"

#include "CVxStoryboardTextDesc.h"
#include "CVxTextRenderer.h"
#include "CVxTextTrackDrawResources.h"
#include "VxGlyphBackgroundImages.h"
#include "VxTextBackground.h"
#include "VxTextComponentFrames.h"
#include "VxTextComponents.h"

void DrawTextTrack(IVxTextTrackDrawingHost& host, CVxTextTrackDrawResources& resources,
    const SVxStoryboardRenderParams& renderParams, SVxTextTrackState& track, CQelCommandBuffer* commands)
{
    const CVxStoryboardTextDesc* text = track.textDesc;
    if (!text || !commands)
        return;
    const bool shadow = text->drawShadow;
    std::unique_ptr<CVxTextRenderer> renderer;
    CVxTextLayout* layout = nullptr;
    // The direct branches below dereference layout and renderer without checking, so this
    // condition has to cover every case in which one of them runs. A track with no visible
    // background has no background frame either, and so also gets a renderer.
    if (!track.backgroundFrame || (shadow && !track.shadowFrame) || !track.bodyFrame) {
        SVxTextTrackContext* textContext = host.FindTextTrackContext(track);
        layout = textContext ? textContext->layout() : nullptr;
        if (!layout || !track.positioner)
            return;
        // Uses the track's full transform, unlike the axis-aligned renderer that draws into
        // component frames.
        renderer = CVxTextRenderer::Create(
            layout, track.positioner.get(), track.animatorList.get(), track.transform, track.camera);
        if (!renderer)
            return;
    }
    const int targetKind = renderParams.targetKind();
    // The preparation may have left the viewport on a component frame.
    const float viewport[6]
        = { 0, 0, float(renderParams.targetPosition.width), float(renderParams.targetPosition.height), 0, 1 };
    commands->SetViewport(viewport);
    if (track.backgroundFrame) {
        DrawTextComponentFrame(host, resources, renderParams, track, VxTextBackgroundComponent, commands);
    } else {
        DrawGlyphImagesDirect(
            host, resources, renderParams, track, *layout, *track.positioner, renderer.get(), commands);
        if (AnyColorComponent(text->backgroundColor)) {
            // The rectangle is in the track's own units, so the track's transform applies first
            // and the scene projection after it.
            DrawTextBackgroundShape(resources, track.backgroundRect, text->backgroundColor, text->backgroundRadius,
                int(renderParams.targetPosition.width), int(renderParams.targetPosition.height),
                renderParams.sceneProjection * track.transform, track.opacity, renderParams.rgbGain,
                host.MapBlendMode(track.blendMode, targetKind), targetKind, commands);
        }
    }
    bool bodyDrawn = false;
    if (shadow) {
        if (track.shadowFrame) {
            DrawTextComponentFrame(host, resources, renderParams, track, VxTextShadowComponent, commands);
        } else if (!track.bodyFrame) {
            // One draw covers both layers here, and bodyDrawn stops the body from being drawn a
            // second time below.
            DrawTextComponentsDirect(
                host, resources, renderParams, track, VxTextBodyAndShadowComponents, *renderer, commands);
            bodyDrawn = true;
        } else {
            DrawTextComponentsDirect(host, resources, renderParams, track, VxTextShadowComponent, *renderer, commands);
        }
    }
    if (!bodyDrawn) {
        if (track.bodyFrame)
            DrawTextComponentFrame(host, resources, renderParams, track, VxTextBodyComponent, commands);
        else
            DrawTextComponentsDirect(host, resources, renderParams, track, VxTextBodyComponent, *renderer, commands);
    }
    // Drops the track's references to its frames; another call with the same state would draw the
    // layers directly.
    track.backgroundFrame = CVxComPtr<IVxVideoFrame>();
    track.shadowFrame = CVxComPtr<IVxVideoFrame>();
    renderer.reset();
    track.bodyFrame = CVxComPtr<IVxVideoFrame>();
}
