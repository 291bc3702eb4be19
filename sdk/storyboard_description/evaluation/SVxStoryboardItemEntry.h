#pragma once

#include "SVxStoryboardCaptionTiming.h"

#include <memory>

class CVxStoryboardGroupItem;
class CVxStoryboardTrackItem;

// One entry of a render list: a shown track or a group that is drawn as a layer of its own,
// owned by the list.
struct SVxStoryboardItemEntry {
    explicit SVxStoryboardItemEntry(std::unique_ptr<CVxStoryboardTrackItem> track);
    explicit SVxStoryboardItemEntry(std::unique_ptr<CVxStoryboardGroupItem> group);
    SVxStoryboardItemEntry(SVxStoryboardItemEntry&&) noexcept;
    SVxStoryboardItemEntry& operator=(SVxStoryboardItemEntry&&) noexcept;
    ~SVxStoryboardItemEntry();

    bool isGroup() const { return group != nullptr; }

    std::unique_ptr<CVxStoryboardTrackItem> track; // null for a group
    std::unique_ptr<CVxStoryboardGroupItem> group; // null for a track
};
