#pragma once

#include "CVxAppFxInstance.h"

#include <cstdint>
#include <limits>

// An item the context applies to the captured picture (a video effect, an effect it holds, a
// caption, a caption group or an animated sticker). Its instance remembers the stream time it was
// first rendered at; a new preview resolution makes it forget that, and each kind of item may then
// set itself up again. GUI thread.
class CVxCaptureItem {
public:
    explicit CVxCaptureItem(CVxRefPtr<CVxAppFxInstance> instance)
        : m_instance(std::move(instance))
    {
    }
    virtual ~CVxCaptureItem() = default;
    CVxCaptureItem(const CVxCaptureItem&) = delete;
    CVxCaptureItem& operator=(const CVxCaptureItem&) = delete;

    // May be null.
    CVxAppFxInstance* instance() const { return m_instance.get(); }
    // Removes "capture-filter-in-steram-time" from the instance, and with userSetToo also
    // "capture-filter-in-steram-time-user-set"; then onStreamTimeReset, with or without instance.
    void resetStreamTime(bool userSetToo);

    // A capture goes on until it stops: what is laid over it has no end of its own.
    static constexpr std::int32_t kOpenEndedDurationMs = std::numeric_limits<std::int32_t>::max();

protected:
    // What the kind of item does once its stream-time keys are gone; effects do nothing more.
    virtual void onStreamTimeReset(bool /* userSetToo */) { }
    // The keys of resetStreamTime removed from an instance other than the item's own.
    static void forgetStreamTime(CVxAppFxInstance& instance, bool userSetToo);

private:
    const CVxRefPtr<CVxAppFxInstance> m_instance;
};

// A capture video effect: kind 1 takes its description from the installed video effect package
// of its package id, for the capture's aspect ratio.
class CVxCaptureVideoEffect : public CVxCaptureItem {
public:
    static constexpr int kPackagedEffect = 1;

    CVxCaptureVideoEffect(CVxRefPtr<CVxAppFxInstance> instance, int kind, CVxString packageId)
        : CVxCaptureItem(std::move(instance))
        , m_kind(kind)
        , m_packageId(std::move(packageId))
    {
    }

    int kind() const { return m_kind; }
    const CVxString& packageId() const { return m_packageId; }

private:
    const int m_kind;
    const CVxString m_packageId;
};
