// The clip's speed curve: the string form the application edits and the record the maps use.
#include "CVxProjClip.h"

#include "CVxMessageLogger.h"
#include "CVxProjTrack.h"

// The string is parsed before anything is touched, so one that gives no curve returns false and
// leaves the clip unchanged. An empty string leaves curve mode and puts all three speeds back to
// 1.0.
bool CVxProjClip::changeCurvesVariableSpeed(const CVxString& curve, bool keepAudioPitch)
{
    if (isDetached())
        return false;
    if (curve.isEmpty()) {
        // Without curve mode there is nothing to undo, so the timeline is not told of a change.
        if (!m_curveMode)
            return false;
        notifyTimelineChanged(getTimeline());
        m_curve.reset();
        m_curveMode = false;
        m_speed = m_startSpeed = m_endSpeed = 1.0;
        m_keepAudioPitch = keepAudioPitch;
        if (m_track)
            m_track->onClipSpeedChanged(this);
        updateAudioTuning();
        return true;
    }
    std::unique_ptr<SVxCurvesInfo> info = VxMakeCurvesInfo(VxSpeedCurveFromString(curve));
    if (!info)
        return false;
    notifyTimelineChanged(getTimeline());
    enterCurveMode(std::move(info));
    m_keepAudioPitch = keepAudioPitch;
    if (m_track)
        m_track->onClipSpeedChanged(this);
    updateAudioTuning();
    return true;
}

CVxString CVxProjClip::getCurvesVariableSpeedString() const
{
    if (!m_curveMode || !m_curve)
        return CVxString();
    return VxSpeedCurveToString(*m_curve);
}

// Works on a copy, so the caller keeps the curve it passed. Unlike the string form, this tells
// neither the timeline nor the track.
bool CVxProjClip::setSpeedCurve(const CVxCubicBezierCurve* curve)
{
    VxSpeedCurvePtr copy(VxBezierCurveCreate());
    if (!curve || !copy || VxBezierCurveCopy(curve, copy.get()) != 0)
        return false;
    std::unique_ptr<SVxCurvesInfo> info = VxMakeCurvesInfo(std::move(copy));
    if (!info)
        return false;
    enterCurveMode(std::move(info));
    updateAudioTuning();
    return true;
}

double CVxProjClip::getCurveAverageSpeed() const
{
    if (!m_curve) {
        // -1.0 marks a missing curve and is not a speed; callers have to test for it.
        CVxMessageLogger().error("CurvesInfo is empty !");
        return -1.0;
    }
    return m_curve->averageSpeed();
}

void CVxProjClip::enterCurveMode(std::unique_ptr<SVxCurvesInfo> info)
{
    // info must not be null. It is empty after the move, so the speeds are read from m_curve.
    m_curve = std::move(info);
    m_curveMode = true;
    m_startSpeed = m_curve->startSpeed();
    m_endSpeed = m_curve->endSpeed();
    m_speed = m_curve->averageSpeed();
}
