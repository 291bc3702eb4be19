#pragma once

// The type code of every model object, fixed for its life.
enum EVxProjObjectType : int {
    VxProjTimelineType = 0,
    VxProjVideoTrackType = 1,
    VxProjAudioTrackType = 2,
    VxProjTrackVideoFxType = 3,
    VxProjVideoClipType = 4,
    VxProjAudioClipType = 5,
    VxProjVideoFxType = 6,
    VxProjAudioFxType = 7,
    VxProjVideoTransitionType = 8,
    VxProjAudioTransitionType = 9,
    VxProjTimelineCaptionType = 13,
    VxProjTimelineAnimatedStickerType = 14,
    VxProjTimelineVideoFxType = 15,
    VxProjTimelineCompoundCaptionType = 16,
    VxProjTrackCaptionType = 17,
    VxProjTrackAnimatedStickerType = 18,
    VxProjTrackCompoundCaptionType = 19,
    VxProjClipCaptionType = 20,
    VxProjClipAnimatedStickerType = 21,
    VxProjClipCompoundCaptionType = 22,
    VxProjTimelineGraphCompositorType = 26,
};
