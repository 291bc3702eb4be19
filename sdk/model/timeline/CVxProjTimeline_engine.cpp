#include "CVxProjTimeline.h"

#include "CVxEngineTimelineBuilder.h"
#include "CVxProjAudioTrack.h"
#include "CVxProjTimelineCallback.h"
#include "CVxProjVideoTrack.h"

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
    // The engine reads the theme effects and overlays of its copy while it runs; they change
    // only with the next copy.
    const bool themed = !m_themePackageId.isEmpty();
    std::vector<SVxTimelineSpanEffect> themeEffects;
    for (const auto& instance : m_themeEffects)
        themeEffects.push_back({ instance, 0, m_mainEnd });
    m_callback->setThemeEffects(std::move(themeEffects));
    std::vector<SVxTimelineSpanEffect> overlays;
    if (m_themeEnding && m_duration != 0)
        overlays.push_back({ m_themeEnding, std::max<std::int64_t>(m_mainEnd - 1000000, 0), m_mainEnd });
    if (m_watermark)
        overlays.push_back({ m_watermark, 0, themed ? m_mainEnd : m_duration });
    m_callback->setOverlays(std::move(overlays));
}
