#pragma once

#include "CVxRunnable.h"
#include "CVxString.h"
#include "IVxCafFile.h"
#include "IVxVideoFrame.h"

#include <cstdint>
#include <list>
#include <map>
#include <optional>

class CVxCafFile;

// One decoded frame of an animation in a CAF frame cache.
struct SVxCafFrameEntry {
    CVxString path;
    std::uint32_t index;
    CVxComPtr<IVxVideoFrame> color;
    CVxComPtr<IVxVideoFrame> alpha;
    // Set while a decode on a pool thread is to fill the entry.
    CVxRefPtr<CVxRunnable> pendingDecode;
};

// One animation in a CAF frame cache: what its header says and its frames held so far.
struct SVxCafFileEntry {
    CVxString path;
    std::int32_t defaultLoopMode;
    std::optional<SVxCafLoopRange> repeatPattern;
    std::int32_t width;
    std::int32_t height;
    SVxRational pixelAspectRatio;
    SVxRational frameRate;
    std::uint32_t frameCount;
    std::map<std::uint32_t, std::list<SVxCafFrameEntry>::iterator> frames;
};

// What the CAF frame caches hold: an entry per animation with what its header says, the frames
// decoded so far by index, and one least-recently-used list over the frames of every animation,
// trimmed to a frame limit. Entries whose decode is still pending are never trimmed. No lock: the
// owning cache serialises every call.
class CVxCafFrameStore {
public:
    explicit CVxCafFrameStore(std::int32_t frameLimit);
    CVxCafFrameStore(const CVxCafFrameStore&) = delete;
    CVxCafFrameStore& operator=(const CVxCafFrameStore&) = delete;

    // Null when the path has no entry.
    SVxCafFileEntry* file(const CVxString& path);
    // A new entry with the properties of the open file.
    SVxCafFileEntry* addFile(const CVxString& path, const CVxCafFile& file);

    // The frame shown at the time in the play mode, or for a negative mode the file's own when
    // takeDefault is set and the mode as given otherwise; none for an animation without frames.
    std::optional<std::uint32_t> frameIndexAt(
        const SVxCafFileEntry& file, std::int64_t microseconds, std::int32_t playMode, bool takeDefault) const;

    // The frame entry, made the most recently used; null when it is not held.
    SVxCafFrameEntry* touch(SVxCafFileEntry& file, std::uint32_t index);
    // The frame entry as it is; null when it is not held.
    SVxCafFrameEntry* find(const CVxString& path, std::uint32_t index);
    // A new most recently used entry.
    SVxCafFrameEntry* add(
        SVxCafFileEntry& file, std::uint32_t index, CVxComPtr<IVxVideoFrame> color, CVxComPtr<IVxVideoFrame> alpha);
    void remove(const CVxString& path, std::uint32_t index);
    // The frame entry with a pending decode that was used least recently; null when none waits.
    SVxCafFrameEntry* firstPending();

    // Drops least recently used frames beyond the limit; a file entry goes with its last frame.
    void trim();
    void clear();

    // A lookup's result: the entry's colour frame, its alpha frame when asked, and the file's pixel
    // aspect ratio.
    static SVxCafFrames resultOf(const SVxCafFileEntry& file, const SVxCafFrameEntry& frame, bool withAlpha);

private:
    // Removes the frame entry and, when it was the last of its file, the file entry.
    std::list<SVxCafFrameEntry>::iterator erase(std::list<SVxCafFrameEntry>::iterator frame);

    const std::int32_t m_frameLimit;
    std::map<CVxString, SVxCafFileEntry> m_files;
    // Most recently used first.
    std::list<SVxCafFrameEntry> m_recency;
};
