#pragma once

// Test-only: real FFmpeg readers wrapped so that a test sees what the video source asks of them
// (cues, seeks, read requests, the settings they were made with) and can script faults into their
// next-frame reads. Installed as the video source's software reader factory.

#include "CVxLightUnknown.h"
#include "IVxVideoFileReaderFactory.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class CVxStreamingEngine;

// What the readers were asked and what they are to do wrong. Any thread.
class CReaderScript {
public:
    struct SFault {
        // Next-frame reads numbered from 0 per reader, [first, first + count).
        int first = -1;
        int count = 0;
        bool contains(int read) const { return read >= first && read < first + count; }
    };

    // Readers report these capabilities instead of their own; -1 keeps theirs.
    int capabilities = -1;
    // These reads hand out their frame stamped at time 0, behind every frame before it.
    SFault backward;
    // These reads fail without reading.
    SFault failing;

    // While held, the making of a reader that the preloader opens (the one reader given a preload time)
    // waits in its factory until released, as a slow file would keep it.
    void holdPreloadedOpenings(bool hold);
    // Preloaded openings waiting in their factory now.
    int heldOpenings() const;
    // Waits while the openings are held; called by the factory.
    void passPreloadedOpening();

    void recordCreated(const std::string& path, const std::map<std::string, std::string>& settings);
    void recordCue(std::int64_t time, bool skippable);
    void recordSeek(std::int64_t time);
    void recordRead(bool highRateSource);

    std::vector<std::pair<std::string, std::map<std::string, std::string>>> created() const;
    std::vector<std::pair<std::int64_t, bool>> cues() const;
    std::vector<std::int64_t> seeks() const;
    std::vector<bool> readRequestsHighRate() const;
    // Frames the readers handed out from getNextVideoFrame.
    int framesRead() const { return m_framesRead.load(); }
    void countFrame() { ++m_framesRead; }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_holding = false;
    int m_held = 0;
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> m_created;
    std::vector<std::pair<std::int64_t, bool>> m_cues;
    std::vector<std::int64_t> m_seeks;
    std::vector<bool> m_highRate;
    std::atomic<int> m_framesRead { 0 };
};

// Makes the real software readers and wraps them.
class CScriptedReaderFactory : public CVxLightUnknown, public IVxVideoFileReaderFactory {
public:
    explicit CScriptedReaderFactory(CReaderScript* script);
    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;
    VxResult createReader(const CVxString& path, const CVxSettingsMap& settings, int reserved,
        const SVxAVFileInfo* info, IVxVideoFileReader** out) override;

private:
    ~CScriptedReaderFactory() override = default;

    CReaderScript* const m_script;
    CVxComPtr<IUnknown> m_manager;
    CVxComPtr<IVxVideoFileReaderFactory> m_real;
};

// Makes the engine's real video source read its software clips through the script's readers; call
// before the first request.
void VxInstallScriptedReaders(CVxStreamingEngine& engine, CReaderScript* script);
