// The controls by emitter name: pending until the next commit, and the position keys.
#include "CVxParticleSystemContext.h"

// Only paused names are stored, so a name not in the set counts as enabled. Names are not checked
// against the emitters, so a control may be set before its description is loaded.
void CVxParticleSystemContext::SetEmitterEnabled(const CVxString& name, bool enable)
{
    if (name.isEmpty())
        return;
    const std::lock_guard<std::mutex> lock(m_settingsLock);
    if (enable)
        m_pending.paused.erase(name);
    else
        m_pending.paused.insert(name);
}

void CVxParticleSystemContext::SetEmitterPosition(const CVxString& name, const float position[2])
{
    if (name.isEmpty())
        return;
    const std::lock_guard<std::mutex> lock(m_settingsLock);
    // The latest call replaces the earlier one. Once committed, this position takes precedence
    // over the emitter's position keys.
    m_pending.positions[name] = { position[0], position[1] };
}

void CVxParticleSystemContext::AddEmitterPositionKey(const CVxString& name, float time, const float position[2])
{
    if (name.isEmpty())
        return;
    const std::lock_guard<std::mutex> lock(m_settingsLock);
    PositionKeys& keys = m_positionTracks[name];
    // Keys at or after the new time go first, so the new key ends the track: with keys at 0, 1 and
    // 2, adding one at 1 leaves 0 and the new 1. Without the erase, emplace could leave an old key
    // at that time in place.
    keys.erase(keys.lower_bound(time), keys.end());
    keys.emplace(time, std::array<float, 2> { position[0], position[1] });
}

void CVxParticleSystemContext::SetEmitterRateScale(const CVxString& name, float scale)
{
    if (name.isEmpty())
        return;
    const std::lock_guard<std::mutex> lock(m_settingsLock);
    m_pending.rateScales[name] = scale;
}

void CVxParticleSystemContext::SetEmitterSizeScale(const CVxString& name, float scale)
{
    if (name.isEmpty())
        return;
    const std::lock_guard<std::mutex> lock(m_settingsLock);
    m_pending.sizeScales[name] = scale;
}

void CVxParticleSystemContext::GetEmitterPositionKeys(EmitterPositionKeys* out)
{
    if (!out)
        return;
    const std::lock_guard<std::mutex> lock(m_settingsLock);
    *out = m_positionTracks;
}

void CVxParticleSystemContext::CommitSettings()
{
    const std::lock_guard<std::mutex> lock(m_settingsLock);
    // Copied, not moved: the pending tables hold all settings made so far, and the next commit
    // needs them again.
    m_active = m_pending;
}

bool CVxParticleSystemContext::IsEmitterPaused(const CVxString& name) const
{
    return m_active.paused.count(name) != 0;
}

float CVxParticleSystemContext::EmitterRateScale(const CVxString& name) const
{
    const auto found = m_active.rateScales.find(name);
    // Without an entry the factor is 1, which leaves the emitter's own rate unchanged.
    return found == m_active.rateScales.end() ? 1.0f : found->second;
}

float CVxParticleSystemContext::EmitterSizeScale(const CVxString& name) const
{
    const auto found = m_active.sizeScales.find(name);
    return found == m_active.sizeScales.end() ? 1.0f : found->second;
}

// A committed fixed position wins and reports no velocity. Otherwise the key track is held at its
// ends and interpolated linearly in between, with the segment's slope as velocity.
IVxParticleEmitterContext::SMotion CVxParticleSystemContext::EmitterMotion(const CVxString& name, float seconds) const
{
    SMotion motion;
    if (name.isEmpty())
        return motion;
    const auto fixed = m_active.positions.find(name);
    if (fixed != m_active.positions.end()) {
        motion.hasPosition = true;
        motion.x = fixed->second[0];
        motion.y = fixed->second[1];
        return motion;
    }
    // Position keys bypass the commit and may be added from another thread, so this part needs the
    // lock that the active tables do not.
    const std::lock_guard<std::mutex> lock(m_settingsLock);
    const auto track = m_positionTracks.find(name);
    if (track == m_positionTracks.end() || track->second.empty())
        return motion;
    const PositionKeys& keys = track->second;
    // The first key at or after the asked time, or end() when the time is past the last key.
    auto lo = keys.lower_bound(seconds);
    const auto hold = [&motion](const PositionKeys::value_type& key) {
        motion.hasPosition = motion.hasVelocity = true;
        motion.x = key.second[0];
        motion.y = key.second[1];
        motion.velocityX = motion.velocityY = 0;
    };
    if (lo == keys.end()) {
        hold(*keys.rbegin());
        return motion;
    }
    auto a = lo;
    auto b = lo;
    if (lo == keys.begin()) {
        // Before the first key, or on a track's only key, the position is held. Exactly on the
        // first of several keys, the segment that starts there is used.
        if (lo->first > seconds || std::next(lo) == keys.end()) {
            hold(*lo);
            return motion;
        }
        b = std::next(lo);
    } else {
        a = std::prev(lo);
    }
    // Above zero, since each added key is later than those left before it. With x 10 at 0 s and 30
    // at 2 s, asking for 0.5 s gives f = 0.25, x = 15 and a velocity of 10 per second.
    const float span = b->first - a->first;
    const float f = (seconds - a->first) / span;
    motion.hasPosition = motion.hasVelocity = true;
    motion.x = a->second[0] + (b->second[0] - a->second[0]) * f;
    motion.y = a->second[1] + (b->second[1] - a->second[1]) * f;
    motion.velocityX = (b->second[0] - a->second[0]) / span;
    motion.velocityY = (b->second[1] - a->second[1]) / span;
    return motion;
}
