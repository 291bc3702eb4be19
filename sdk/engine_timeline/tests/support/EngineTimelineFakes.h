/*
 * Hands prepared answers to code that reads clips, tracks, timelines, transitions and media files
 * through callback interfaces. A test fills the public tables and flags first, then passes the
 * object to the code under test. Clip, track and timeline queries share three free helpers that
 * search a vector of items by id: one lists ids, one fills the query record, one answers for
 * settings. A few counters and a path log record calls, so that a test can check what was asked as
 * well as what came of it.
 */
#pragma once

// Test-only stand-ins for the model's read interfaces and the media probe, answering from plain
// tables that a test fills.

#include "IVxEngineMediaProbe.h"
#include "SVxClipCallback.h"
#include "SVxEffectQueryInfo.h"
#include "SVxGraphCompositorInfo.h"
#include "SVxTimelineCallback.h"
#include "SVxTrackCallback.h"
#include "SVxTransitionCallback.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A filter or render item of a fake owner.
struct SFakeItem {
    std::int64_t id = 0;
    std::vector<CVxString> filePaths;
    std::int64_t inPoint = 0;
    std::int64_t outPoint = 0;
    bool clipTrimUsed = false;
    // When false, the item is still listed by id but a query for its info fails, which lets a test
    // play an id that has gone stale.
    bool found = true;
    CVxByteArray name;
    CVxComPtr<IVxEffectDescriptor> descriptor;
    CVxComPtr<IVxEffectContext> context;
    CVxRefPtr<CVxAppFxInstance> instance;
    // Makes the settings call fail for this item while its info can still be read.
    bool refusesSettings = false;
};

// An item that names media files, for the auxiliary sub-tracks.
inline SFakeItem fakeMediaItem(std::int64_t id, std::vector<CVxString> paths, std::int64_t inPoint,
    std::int64_t outPoint, bool clipTrimUsed = false, bool found = true)
{
    SFakeItem item;
    item.id = id;
    item.filePaths = std::move(paths);
    item.inPoint = inPoint;
    item.outPoint = outPoint;
    item.clipTrimUsed = clipTrimUsed;
    item.found = found;
    return item;
}

// Scans in table order and skips entries whose found flag is off, so with a duplicated id a later
// entry can still answer. A hit replaces the paths already in info; a miss returns false and
// leaves info untouched.
inline bool fillFakeItem(const std::vector<SFakeItem>& items, std::int64_t id, SVxEffectQueryInfo* info)
{
    for (const SFakeItem& item : items) {
        if (item.id != id || !item.found)
            continue;
        info->filePaths.assign(item.filePaths.begin(), item.filePaths.end());
        info->inPoint = item.inPoint;
        info->outPoint = item.outPoint;
        info->clipTrimUsed = item.clipTrimUsed;
        info->effectName = item.name;
        info->descriptor = item.descriptor;
        info->effectObject = item.context;
        info->instance = item.instance;
        return true;
    }
    return false;
}

// The first entry with the id decides, and its found flag is not looked at: an item whose info
// query fails can still accept settings. Null settings are refused even for a known id.
inline bool fakeItemTakesSettings(const std::vector<SFakeItem>& items, std::int64_t id, IVxEffectSettings* settings)
{
    for (const SFakeItem& item : items) {
        if (item.id == id)
            return settings && !item.refusesSettings;
    }
    return false;
}

// Appends without clearing, so ids already in the vector stay. Entries with found off are listed
// too.
inline void fakeItemIds(const std::vector<SFakeItem>& items, std::vector<std::int64_t>* ids)
{
    for (const SFakeItem& item : items)
        ids->push_back(item.id);
}

// Keeps separate tables for video and audio filters, chosen by the video flag of each call. The
// positioning effect sits outside both: getFilterIds leaves it out, while getFilterInfo and
// applyFilterSettings reach it through answeringFilters.
struct CFakeClipCallback : SVxClipCallback {
    std::map<std::string, CVxVariant> attributes;
    std::vector<SFakeItem> videoFilters;
    std::vector<SFakeItem> audioFilters;
    // The clip's own positioning effect, none while its id is -1. The model does not list it
    // among the clip's filters, but answers for it like for one.
    SFakeItem positioningFilter = noFakeItem();
    // mapTimelineToFile answers t + curveOffset.
    std::int64_t curveOffset = 0;
    // Goes up by one for each mapTimelineToFile call, so a test can tell whether and how often the
    // time curve was consulted.
    mutable int curveCalls = 0;

    void getFilterIds(std::vector<std::int64_t>* ids, bool video) override
    {
        fakeItemIds(video ? videoFilters : audioFilters, ids);
    }
    bool getFilterInfo(std::int64_t id, SVxEffectQueryInfo* info, bool video) override
    {
        // The list comes back by value; the temporary lives until the end of the full expression,
        // so the reference handed to the helper stays valid for the whole call.
        return fillFakeItem(answeringFilters(id, video), id, info);
    }
    bool applyFilterSettings(std::int64_t id, IVxEffectSettings* settings, bool video) override
    {
        return fakeItemTakesSettings(answeringFilters(id, video), id, settings);
    }
    CVxVariant* getAttribute(CVxVariant* out, const CVxString& key) override
    {
        // A key that is not in the table gives a default-constructed variant, not a failure.
        const auto found = attributes.find(key.toStdString());
        *out = found == attributes.end() ? CVxVariant() : found->second;
        return out;
    }
    std::int64_t mapTimelineToFile(std::int64_t time) override
    {
        ++curveCalls;
        return time + curveOffset;
    }

    // What building and time mapping never ask of a clip.
    bool getAVFileInfo(SVxAVFileInfo*) override { return false; }
    std::int32_t getGopSize() override { return -1; }
    bool getAVFileExtraInfo(bool, IVxAVFileExtraInfo**) override { return false; }
    void getVolumeAtTime(float*, float*, std::int64_t) override { }
    std::uint64_t* getReferenceSize(std::uint64_t* out) override { return out; }
    std::int32_t getReferenceFill(float*, float*) override { return 0; }
    std::int32_t getImageMotionMode() override { return 0; }
    bool isImageMotionDisabled() override { return true; }
    void getImageMotionROI(float*, float*) override { }
    void getImageRegion(float*) override { }
    std::int32_t getExtraRotation() override { return 0; }
    bool isPlacementFlagSet() override { return false; }
    bool getPlacementOffset(float*, float*) override { return false; }
    std::int32_t getPlacementBackground(float*) override { return 0; }
    // The id is written in both cases, so a caller sees -1 in *out together with the false result.
    bool getPropertyFxId(std::int64_t* out) override
    {
        *out = positioningFilter.id;
        return positioningFilter.id != -1;
    }

private:
    // A default item has id 0, which would pass for a real effect; -1 is the value that
    // getPropertyFxId and answeringFilters treat as none.
    static SFakeItem noFakeItem()
    {
        SFakeItem none;
        none.id = -1;
        return none;
    }
    // Picks the table that answers for an id. The positioning effect comes back as a list of one,
    // so it hides a video filter with the same id; audio queries never reach it.
    std::vector<SFakeItem> answeringFilters(std::int64_t id, bool video) const
    {
        // Without the test against -1, a query for id -1 would match the absent positioning
        // effect, whose id is also -1, and succeed with empty info.
        if (video && id != -1 && id == positioningFilter.id)
            return { positioningFilter };
        return video ? videoFilters : audioFilters;
    }
};

// Serves as track and as timeline callback: both read their filters alike.
struct CFakeItemCallback : SVxTrackCallback, SVxTimelineCallback {
    std::vector<SFakeItem> items;

    void collectRenderItems(std::vector<std::int64_t>* ids) override { fakeItemIds(items, ids); }
    bool getItemInfo(std::int64_t id, SVxEffectQueryInfo* info) override { return fillFakeItem(items, id, info); }
    bool applyItemSettings(std::int64_t id, IVxEffectSettings* settings) override
    {
        return fakeItemTakesSettings(items, id, settings);
    }
    CVxVariant getAttribute(const CVxString&) override { return CVxVariant(); }
    bool getGraphCompositorAt(std::int64_t, SVxGraphCompositorInfo*) override { return false; }
    // Answers -1 without writing the outputs, and setCachedObject drops what it is given, so
    // nothing stored through this fake ever comes back.
    std::int64_t getCachedObject(std::int64_t*, std::int64_t*, CVxRefPtr<CVxRefCountedObjBase>*) override { return -1; }
    void setCachedObject(std::int64_t, CVxRefCountedObjBase*) override { }
};

// Plays one main effect plus numbered extra ones. Descriptors go out as raw pointers with an added
// reference, effect objects by smart pointer assignment.
struct CFakeTransitionCallback : SVxTransitionCallback {
    bool engineFlag = false;
    CVxComPtr<IVxEffectDescriptor> descriptor;
    CVxComPtr<IVxEffectContext> context;
    std::vector<CVxComPtr<IVxEffectDescriptor>> extraDescriptors;
    std::vector<CVxComPtr<IVxEffectContext>> extraContexts;
    // Counts applySettings calls for the main effect only; applyExtraEffectSettings does not touch
    // it.
    int settingsApplied = 0;

    bool getEffectDescriptor(IVxEffectDescriptor** out) const override { return giveDescriptor(descriptor, out); }
    void getEffectObject(CVxComPtr<IVxEffectContext>* out) override { *out = context; }
    // Returns false on each call, so settingsApplied, not the result, shows that the call arrived.
    bool applySettings(IVxEffectSettings*, std::int64_t) override
    {
        ++settingsApplied;
        return false;
    }
    float getEngineFloat() const override { return 1.0f; }
    std::int32_t getMatchMode() const override { return 0; }
    bool getEngineFlag() const override { return engineFlag; }
    bool getExtraEffectDescriptor(std::int32_t index, IVxEffectDescriptor** out) const override
    {
        // The cast turns a negative index into a huge value, so the one comparison rejects both
        // ends: -1 becomes the largest size_t and fails. The bound is tested before the element is
        // read.
        return std::size_t(index) < extraDescriptors.size()
            && giveDescriptor(extraDescriptors[std::size_t(index)], out);
    }
    void getExtraEffectObject(std::int32_t index, CVxComPtr<IVxEffectContext>* out) override
    {
        // An index out of range leaves *out as the caller had it.
        if (std::size_t(index) < extraContexts.size())
            *out = extraContexts[std::size_t(index)];
    }
    // The index is ignored; success means only that the settings pointer is not null.
    bool applyExtraEffectSettings(std::int32_t, IVxEffectSettings* settings) override { return settings; }

private:
    // The reference added here belongs to the caller, who must release it; the member keeps its
    // own. With no descriptor, *out is not written.
    static bool giveDescriptor(const CVxComPtr<IVxEffectDescriptor>& given, IVxEffectDescriptor** out)
    {
        if (!given)
            return false;
        given->AddRef();
        *out = given.get();
        return true;
    }
};

struct CFakeMediaProbe : IVxEngineMediaProbe {
    std::map<std::string, int> fileTypes;
    std::map<std::string, std::int32_t> sampleRates;
    bool hasDevice = false;
    SVxAudioDeviceInfo device;
    std::vector<std::int32_t> deviceRates;
    // Paths in the order asked, repeats included. It is mutable because the probing method is
    // const.
    mutable std::vector<std::string> probed;

    int fileType(const CVxString& path) const override
    {
        const auto found = fileTypes.find(path.toStdString());
        // A path that is not in the table answers 0.
        return found == fileTypes.end() ? 0 : found->second;
    }
    bool firstAudioSampleRate(const CVxString& path, std::int32_t* sampleRate) const override
    {
        // Logged before the lookup, so probes that fail are recorded as well.
        probed.push_back(path.toStdString());
        const auto found = sampleRates.find(path.toStdString());
        if (found == sampleRates.end())
            return false;
        *sampleRate = found->second;
        return true;
    }
    // Both outputs are overwritten even when hasDevice is false; only the result tells whether a
    // device is present.
    bool audioOutputDevice(SVxAudioDeviceInfo* info, std::vector<std::int32_t>* rates) const override
    {
        *info = device;
        *rates = deviceRates;
        return hasDevice;
    }
};
