/*
 * Turns the edit model into calls on the engine's builder: the video tracks with the sound of
 * their clips, then the audio tracks, then theme music and sticker sounds on further tracks. Theme
 * effects, theme ending and watermark go to the timeline's callback instead, each with a time
 * span. The clip callbacks made here stay in members, because the engine's clips read through them
 * until the next build replaces them.
 */
#include "CVxProjTimeline.h"

#include "CVxEngineTimelineBuilder.h"
#include "CVxProjAudioTrack.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxProjTimelineCallback.h"
#include "CVxProjVideoTrack.h"
#include "CVxStickerSoundCallback.h"
#include "CVxThemeMusicClipCallback.h"
#include "IVxProjContextResources.h"
#include "SVxProjMediaInfo.h"
#include "SVxThemeDescription.h"
#include "VxFeedStickerSound.h"

#include <algorithm>

namespace {

// Engine audio tracks made for each video track's clip sound.
constexpr std::size_t kAudioTracksPerVideoTrack = 1;

} // namespace

void CVxProjTimeline::buildEngineTimeline(CVxEngineTimelineBuilder* builder)
{
    if (!builder)
        return;
    const bool transitionsOnlyAtVideoCuts = (m_flags & 0x2) != 0;
    for (const auto& track : m_videoTracks) {
        const std::uint32_t v = builder->addVideoTrack(track->trackCallback());
        std::vector<std::uint32_t> audioTracks;
        for (std::size_t i = 0; i < kAudioTracksPerVideoTrack; ++i)
            audioTracks.push_back(builder->addAudioTrack());
        track->feedVideoTrack(builder, v, transitionsOnlyAtVideoCuts, audioTracks);
    }
    for (const auto& track : m_audioTracks)
        track->feedAudioTrack(builder, builder->addAudioTrack());
    feedThemeMusic(builder);
    feedStickerSounds(builder);
    // The engine reads the theme effects and overlays of its copy while it runs; they change
    // only with the next copy.
    const bool themed = !m_themePackageId.isEmpty();
    std::vector<SVxTimelineSpanEffect> themeEffects;
    for (const auto& instance : m_themeEffects)
        themeEffects.push_back({ instance, 0, m_mainEnd });
    // Both lists are handed over even when empty, so a theme or watermark removed since the last
    // build does not linger.
    m_callback->setThemeEffects(std::move(themeEffects));
    std::vector<SVxTimelineSpanEffect> overlays;
    // With a main end of 5000000 the ending spans [4000000, 5000000); with 600000 its start is
    // clamped and it spans [0, 600000).
    if (m_themeEnding && m_duration != 0)
        overlays.push_back({ m_themeEnding, std::max<std::int64_t>(m_mainEnd - 1000000, 0), m_mainEnd });
    if (m_watermark)
        overlays.push_back({ m_watermark, 0, themed ? m_mainEnd : m_duration });
    m_callback->setOverlays(std::move(overlays));
}

void CVxProjTimeline::feedThemeMusic(CVxEngineTimelineBuilder* builder)
{
    // Cleared ahead of the checks, so a timeline that lost its theme keeps no music of the last
    // build.
    m_themeMusic.clear();
    const SVxThemeDescription* theme = findThemePackage(m_themePackageId);
    if (!theme || m_mainEnd <= 0)
        return;
    // Runs parallel to m_themeMusic: a skipped file adds to neither, so one index serves both.
    std::vector<std::int64_t> lengths;
    for (const CVxString& name : theme->musicFiles) {
        const CVxString path = themeFilePath(*theme, name);
        SVxProjMediaInfo media;
        // A length of 0 must not get through, since the loop below would then never advance.
        if (path.isNull() || !contextResources()->getAVFileInfo(path, &media) || media.audioStreamCount < 1
            || media.duration <= 0)
            continue;
        m_themeMusic.push_back(std::make_unique<CVxThemeMusicClipCallback>(this, contextResources(), path));
        lengths.push_back(media.duration);
    }
    if (m_themeMusic.empty())
        return;
    const std::uint32_t track = builder->addAudioTrack();
    std::size_t entry = 0;
    // Files of 3000000 and 4000000 under a main end of 12000000 start at 0, 3000000, 7000000 and
    // 10000000, the last clip cut to 2000000. With musicRepeatLast the second file starts again at
    // 7000000 and at 11000000, there cut to 1000000.
    for (std::int64_t position = 0; position < m_mainEnd;) {
        const std::int64_t length = std::min(lengths[entry], m_mainEnd - position);
        builder->addAudioClip(track, m_themeMusic[entry]->path(), position, position + length, 0, length, -1, false,
            false, m_themeMusic[entry].get());
        position += length;
        if (entry + 1 < m_themeMusic.size())
            ++entry;
        else if (!theme->musicRepeatLast)
            entry = 0;
    }
}

void CVxProjTimeline::feedStickerSounds(CVxEngineTimelineBuilder* builder)
{
    m_stickerSounds.clear();
    // One list of tracks is passed through all the calls, starting empty for each build.
    std::vector<std::uint32_t> tracks;
    for (CVxProjTimelineFilter* filter = m_stickerLane.first(); filter; filter = filter->next())
        VxFeedSoundOfSticker<CVxAudioClipCallbackForTimelineAnimatedSticker>(builder, contextResources(), &tracks,
            static_cast<CVxProjTimelineAnimatedSticker*>(filter), filter->getInPoint(), filter->getOutPoint(),
            &m_stickerSounds);
}
