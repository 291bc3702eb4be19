#include "VxCompileTimelineDigest_p.h"

#include "CVxEngineTimeline.h"

#include <QCryptographicHash>

#include <cstdint>
#include <type_traits>

namespace {

// Fields go in as their bytes, strings with their length first, so that no two timelines read alike.
class CDigest {
public:
    template <typename Value> CDigest& operator<<(Value value)
    {
        static_assert(std::is_arithmetic_v<Value>);
        m_hash.addData(reinterpret_cast<const char*>(&value), int(sizeof value));
        return *this;
    }
    CDigest& operator<<(const CVxByteArray& bytes)
    {
        *this << bytes.size();
        m_hash.addData(bytes.constData(), bytes.size());
        return *this;
    }
    CDigest& operator<<(const CVxString& text) { return *this << text.toUtf8(); }
    CVxString hex() const { return CVxString::fromLatin1(m_hash.result().toHex().constData()); }

private:
    QCryptographicHash m_hash { QCryptographicHash::Sha1 };
};

void addClip(CDigest& digest, const CVxEngineClip& clip)
{
    digest << clip.filePath << clip.mediaKind << clip.sourceKind << clip.wrapMode << clip.sequenceIn << clip.sequenceOut
           << clip.trimIn << clip.trimOut << clip.effectiveStart << clip.effectiveEnd << clip.streamIndex
           << clip.reversed << clip.hasSpeed << clip.keepAudioPitch << clip.secondAudioFlag << clip.speed << clip.ramped
           << clip.curveSpeed << clip.startSpeed << clip.speedSlope;
}

void addTracks(CDigest& digest, const std::vector<std::unique_ptr<SVxEngineTrack>>& tracks)
{
    digest << tracks.size();
    for (const std::unique_ptr<SVxEngineTrack>& track : tracks) {
        digest << track->id << track->auxiliary << track->auxiliaryKind << track->filterId << track->pathIndex
               << track->clips.size();
        for (const auto& clip : track->clips)
            addClip(digest, *clip.second);
        digest << track->transitions.size();
        for (const std::unique_ptr<SVxEngineTransition>& transition : track->transitions) {
            digest << transition->effectName << transition->effectIn << transition->effectOut
                   << transition->extraEffectNames.size();
            for (const CVxByteArray& name : transition->extraEffectNames)
                digest << name;
        }
    }
}

} // namespace

CVxString VxCompileTimelineDigest(const CVxEngineTimeline& timeline)
{
    CDigest digest;
    const SVxVideoResolution& video = timeline.videoResolution();
    const SVxAudioResolution& audio = timeline.timelineAudioFormat();
    digest << video.width << video.height << video.pixelAspectRatio.num << video.pixelAspectRatio.den << video.bitDepth
           << timeline.frameRate().num << timeline.frameRate().den << audio.sampleRate << audio.sampleFormat
           << audio.channelCount << timeline.duration() << timeline.aspectRatioFlag();
    addTracks(digest, timeline.videoTracks());
    addTracks(digest, timeline.audioTracks());
    return digest.hex();
}
