#pragma once

#include <cstdint>
#include <deque>

struct SVxTimelineCallback;

// The captions whose layout contexts the video processor keeps alive, least recently admitted
// first, bounded by the limit of the editing or the compiling mode. The limits come from
// VX_MAX_EDIT_CAPTION_CACHED_CONTEXT_COUNT and VX_MAX_COMPILE_CAPTION_CACHED_CONTEXT_COUNT (1 to
// 127, else 50), read and logged once at construction. Lives on the video processor's thread.
class CVxCaptionContextQueue {
public:
    static constexpr std::int32_t kDefaultLimit = 50;

    CVxCaptionContextQueue();

    // Without the engine's caption limits every caption is admitted and none is recorded.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // Whether the caption may keep a context. Once more than the limit are kept, a caption without
    // an owner is refused; with one, the oldest caption leaves and its owner's context for it
    // drops its caches.
    bool admit(std::int64_t captionId, SVxTimelineCallback* owner, bool compiling);
    void clear() { m_ids.clear(); }

    std::int32_t editLimit() const { return m_editLimit; }
    std::int32_t compileLimit() const { return m_compileLimit; }
    std::size_t size() const { return m_ids.size(); }

private:
    std::deque<std::int64_t> m_ids;
    bool m_enabled = false;
    std::int32_t m_editLimit = kDefaultLimit;
    std::int32_t m_compileLimit = kDefaultLimit;
};
