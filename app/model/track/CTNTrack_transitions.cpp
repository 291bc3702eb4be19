// The transitions at the track's cuts, by the index of the clip before the cut.
#include "CTNTrack.h"

#include "CTNAudioTransition.h"
#include "CTNVideoTransition.h"
#include "CVxProjAudioTrack.h"
#include "CVxProjAudioTransition.h"
#include "CVxProjVideoTrack.h"
#include "CVxProjVideoTransition.h"

namespace {

using TransitionMap = QMap<int, QSharedPointer<CTNTransition>>;

// What the SDK set at the cut replaces the entry there; when it set none, the entry goes.
template <typename Wrapper, typename SdkTransition, typename... Arguments>
Wrapper* keepTransition(
    TransitionMap& transitions, int index, const CVxRefPtr<SdkTransition>& made, const Arguments&... arguments)
{
    if (!made) {
        transitions.remove(index);
        return nullptr;
    }
    QSharedPointer<Wrapper> wrapper(new Wrapper(index, arguments...));
    wrapper->attachVxsTransition(made.get());
    transitions.insert(index, wrapper);
    return wrapper.data();
}

CVxByteArray latin1(const QString& text)
{
    return CVxByteArray::fromQByteArray(text.toLatin1());
}

} // namespace

CTNTransition* CTNTrack::getTransitionBySourceClipIndex(int index) const
{
    return m_transitions.value(index).data();
}

CTNVideoTransition* CTNTrack::setBuiltinTransition(int index, const QString& name)
{
    if (!m_track || m_trackType != kVideoTrack || index < 0)
        return nullptr;
    CVxRefPtr<CVxProjVideoTransition> made;
    if (!static_cast<CVxProjVideoTrack&>(*m_track).setBuiltinTransition(std::uint32_t(index), latin1(name), &made))
        return nullptr;
    return keepTransition<CTNVideoTransition>(
        m_transitions, index, made, name, CTNTransition::kVideoTransition, CTNVideoTransition::kBuiltin);
}

CTNVideoTransition* CTNTrack::setPackagedTransition(int index, const QString& packageId)
{
    if (!m_track || m_trackType != kVideoTrack || index < 0)
        return nullptr;
    CVxRefPtr<CVxProjVideoTransition> made;
    auto& track = static_cast<CVxProjVideoTrack&>(*m_track);
    if (!track.setPackagedTransition(std::uint32_t(index), CVxString::fromQString(packageId), &made))
        return nullptr;
    return keepTransition<CTNVideoTransition>(
        m_transitions, index, made, packageId, CTNTransition::kVideoTransition, CTNVideoTransition::kPackaged);
}

CTNAudioTransition* CTNTrack::setBuiltinAudioTransition(int index, const QString& name)
{
    if (!m_track || m_trackType != kAudioTrack || index < 0)
        return nullptr;
    CVxRefPtr<CVxProjAudioTransition> made;
    if (!static_cast<CVxProjAudioTrack&>(*m_track).setBuiltinTransition(std::uint32_t(index), latin1(name), &made))
        return nullptr;
    // An empty name removed the transition: no entry may claim one there.
    return keepTransition<CTNAudioTransition>(m_transitions, index, made, name, CTNTransition::kAudioTransition);
}

void CTNTrack::forgetTransition(int index)
{
    m_transitions.remove(index);
}

void CTNTrack::shiftTransitions(int index, int count, bool inserted)
{
    TransitionMap shifted;
    for (auto entry = m_transitions.cbegin(); entry != m_transitions.cend(); ++entry) {
        int key = entry.key();
        if (inserted ? key == index - 1 : key == index)
            continue;
        if (inserted ? key >= index : key > index)
            key += inserted ? count : -count;
        entry.value()->setSourceClipIndex(key);
        shifted.insert(key, entry.value());
    }
    m_transitions = shifted;
}
