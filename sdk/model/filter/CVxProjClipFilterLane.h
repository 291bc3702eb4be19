#pragma once

#include "CVxRefCountedObjBase.h"

#include <cstdint>
#include <map>

class CVxProjClip;
class CVxProjClipFilter;

// A clip's filters of one kind (captions, stickers or compound captions) by in point, linked in
// that order; equal in points keep their insertion order. Changed and read under the clip's video
// mutex.
class CVxProjClipFilterLane {
public:
    explicit CVxProjClipFilterLane(CVxProjClip* clip)
        : m_clip(clip)
    {
    }
    CVxProjClipFilterLane(const CVxProjClipFilterLane&) = delete;
    CVxProjClipFilterLane& operator=(const CVxProjClipFilterLane&) = delete;
    ~CVxProjClipFilterLane();

    // False for a null filter or one already in a lane or linked.
    bool insert(CVxProjClipFilter* filter);
    CVxProjClipFilter* getFirst() const;
    // Null for a filter of another lane.
    CVxProjClipFilter* getNext(const CVxProjClipFilter* filter) const;
    // Only while the clip is in a timeline: detaches the filter and drops it. The filter that
    // followed it, or null (also for a filter of another lane).
    CVxProjClipFilter* remove(CVxProjClipFilter* filter);
    // Only while the clip is in a timeline: detaches every filter and drops them.
    void clear();
    bool isEmpty() const { return m_entries.empty(); }

private:
    CVxProjClip* m_clip;
    std::multimap<std::int64_t, CVxRefPtr<CVxProjClipFilter>> m_entries;
};
