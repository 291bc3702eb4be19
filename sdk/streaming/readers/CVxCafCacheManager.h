#pragma once

#include "CVxCafFile.h"
#include "IVxCafFile.h"

#include <cstdint>
#include <map>
#include <memory>

class CVxCafFrameStore;
struct SVxCafFileEntry;

// Decoded frames of several CAF animations, decoded on the caller's thread when asked for and
// trimmed to a number of frames, least recently used first. Files stay open until Clear.
//
// No lock: one thread uses it.
class CVxCafCacheManager : public CVxCafCacheManagerBase {
public:
    explicit CVxCafCacheManager(std::int32_t frameLimit);
    ~CVxCafCacheManager() override;

    // The frame as a composed image (colour frame only), decoded on a miss.
    void LoadFrameAtTime(
        const CVxString& path, std::int64_t microseconds, std::int32_t playMode, SVxCafFrames* out) override;
    void GetFrame(const CVxString& path, std::uint32_t index, SVxCafFrames* out) override;
    void FindFrameAtTime(
        const CVxString& path, std::int64_t microseconds, std::int32_t playMode, SVxCafFrames* out) override;
    void Clear() override;

    // Decodes frames 0 to min(frame count, maximumCount) - 1 that are not held yet, colour and alpha
    // apart (all frames for a negative maximum); false when the file does not open or a frame
    // does not decode.
    bool preloadFrames(const CVxString& path, int maximumCount);

private:
    // The path's open file, opened on first use; null when it does not open.
    CVxCafFile* openFile(const CVxString& path);
    // The path's entry, made from its file on first use; null (logged) when the file does not open.
    SVxCafFileEntry* fileEntry(const CVxString& path);
    CVxCafFile* loggedOpenFile(const CVxString& path);

    std::map<CVxString, std::unique_ptr<CVxCafFile>> m_openFiles;
    std::unique_ptr<CVxCafFrameStore> m_store;
};
