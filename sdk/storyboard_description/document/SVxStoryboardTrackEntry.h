#pragma once

#include <memory>

class CVxStoryboardTrack;
class CVxStoryboardTrackGroup;

// One entry of a description's or a group's list: a track or a nested group, owned by the list.
struct SVxStoryboardTrackEntry {
    explicit SVxStoryboardTrackEntry(std::unique_ptr<CVxStoryboardTrack> track);
    explicit SVxStoryboardTrackEntry(std::unique_ptr<CVxStoryboardTrackGroup> group);
    SVxStoryboardTrackEntry(SVxStoryboardTrackEntry&&) noexcept;
    SVxStoryboardTrackEntry& operator=(SVxStoryboardTrackEntry&&) noexcept;
    ~SVxStoryboardTrackEntry();

    bool isGroup() const { return group != nullptr; }

    std::unique_ptr<CVxStoryboardTrack> track; // null for a group
    std::unique_ptr<CVxStoryboardTrackGroup> group; // null for a track
};
