#pragma once

#include "CVxProjAppFx.h"

#include <cstdint>

class CVxProjClip;
class CVxProjClipFilterLane;

// One effect applied to a clip over a range measured from the clip's start; out point -1 runs to
// the clip's end. It lives in one of the clip's effect lists (list index set) or in one of its
// lanes (linked to its neighbours). GUI thread; the zValue is also read by engine threads, under
// the owner clip's video mutex.
class CVxProjClipFilter : public CVxProjAppFx {
public:
    // 0 video, 1 audio.
    CVxProjClipFilter(CVxProjClip* clip, std::int32_t kind, CVxAppFxInstance* instance,
        IVxProjContextResources* resources, EVxProjObjectType type);

    CVxProjClip* ownerClip() const { return m_clip; }
    std::int32_t kind() const { return m_kind; }
    std::int64_t getInPoint() const { return m_inPoint; }
    std::int64_t getOutPoint() const { return m_outPoint; }
    bool isKeyframed() const { return m_keyframed; }
    std::int32_t listIndex() const { return m_listIndex; }
    float getZValue() const;
    // Stored only while attached.
    void setZValue(float value);
    // For a reader that already holds the owner's video mutex.
    float zValueLocked() const { return m_zValue; }

    CVxProjClipFilterLane* lane() const { return m_lane; }
    CVxProjClipFilter* previous() const { return m_previous; }
    CVxProjClipFilter* next() const { return m_next; }

    // For the clip and its lanes.
    void setListIndex(std::int32_t index) { m_listIndex = index; }
    void setRange(std::int64_t inPoint, std::int64_t outPoint);
    void setLane(CVxProjClipFilterLane* lane) { m_lane = lane; }
    void setPrevious(CVxProjClipFilter* filter) { m_previous = filter; }
    void setNext(CVxProjClipFilter* filter) { m_next = filter; }

    void detach(IVxProjTimelineHost* context) override;
    // The owner clip's in or out point changed.
    virtual void onClipChanged() { }

protected:
    ~CVxProjClipFilter() override = default;

private:
    CVxProjClip* m_clip;
    CVxProjClipFilterLane* m_lane = nullptr;
    bool m_keyframed = false;
    std::int32_t m_listIndex = -1;
    const std::int32_t m_kind;
    CVxProjClipFilter* m_previous = nullptr;
    CVxProjClipFilter* m_next = nullptr;
    std::int64_t m_inPoint = 0;
    std::int64_t m_outPoint = -1;
    float m_zValue = 0.0f;
};
