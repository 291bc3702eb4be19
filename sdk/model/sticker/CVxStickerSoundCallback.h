#pragma once

#include "CVxBaseClipCallback.h"
#include "CVxString.h"

class CVxProjAnimatedSticker;
class CVxProjObject;
class CVxProjTimeline;

// The engine's view of a sticker's sound, played as an audio clip: the sound file's facts through
// the sticker's context resources, and the sticker's gains under the timeline's audio fade. The
// sticker is not counted; its owner keeps this object no longer than itself. Engine threads call
// it while the GUI thread may set the gains.
class CVxStickerSoundCallback : public CVxBaseClipCallback {
public:
    // object is the sticker's model object (its owner class), which gives the resources.
    CVxStickerSoundCallback(CVxProjAnimatedSticker* sticker, CVxProjObject* object, const CVxString& soundPath)
        : m_sticker(sticker)
        , m_object(object)
        , m_soundPath(soundPath)
    {
    }

    const CVxString& soundPath() const { return m_soundPath; }

    bool getAVFileInfo(SVxAVFileInfo* out) override;
    // Nothing once the sticker has left its owner.
    void getVolumeAtTime(float* left, float* right, std::int64_t time) override;

protected:
    // The sticker's timeline through its owner; null once it left.
    virtual CVxProjTimeline* timeline() const = 0;

private:
    CVxProjAnimatedSticker* m_sticker;
    CVxProjObject* m_object;
    const CVxString m_soundPath;
};

class CVxProjTimelineAnimatedSticker;
class CVxProjTrackAnimatedSticker;
class CVxProjClipAnimatedSticker;

// A timeline sticker's sound.
class CVxAudioClipCallbackForTimelineAnimatedSticker : public CVxStickerSoundCallback {
public:
    CVxAudioClipCallbackForTimelineAnimatedSticker(CVxProjTimelineAnimatedSticker* sticker, const CVxString& soundPath);

protected:
    CVxProjTimeline* timeline() const override;

private:
    CVxProjTimelineAnimatedSticker* m_owner;
};

// A track sticker's sound.
class CVxAudioClipCallbackForTrackAnimatedSticker : public CVxStickerSoundCallback {
public:
    CVxAudioClipCallbackForTrackAnimatedSticker(CVxProjTrackAnimatedSticker* sticker, const CVxString& soundPath);

protected:
    CVxProjTimeline* timeline() const override;

private:
    CVxProjTrackAnimatedSticker* m_owner;
};

// A clip sticker's sound; the video clip makes one per sound segment of its stickers.
class CVxAudioClipCallbackForClipAnimatedSticker : public CVxStickerSoundCallback {
public:
    CVxAudioClipCallbackForClipAnimatedSticker(CVxProjClipAnimatedSticker* sticker, const CVxString& soundPath);

protected:
    CVxProjTimeline* timeline() const override;

private:
    CVxProjClipAnimatedSticker* m_owner;
};
