/*
 * Puts a recording layer between the engine's video source and real FFmpeg readers.
 * VxInstallScriptedReaders swaps the software pool's factory for CScriptedReaderFactory, which
 * notes each opening, makes the real reader and hands it out inside a CScriptedReader. That
 * wrapper notes cues, seeks and reads in the shared CReaderScript before passing them on. The
 * script is held by plain pointer, so it must outlive the factory and its readers. Its mutex
 * guards the recorded lists and the hold state, but not the fault and capability fields, which
 * must be set before readers run.
 */
#include "ScriptedVideoReaders.h"

#include "CCountedUnknown.h"
#include "CVxFFmpegVideoReaderFactory.h"
#include "CVxStreamingEngine.h"
#include "CVxStreamingVideoSource_p.h"

#include <gtest/gtest.h>

namespace {

class CScriptedReader : public CVxLightUnknown, public IVxVideoFileReader {
public:
    CScriptedReader(IVxVideoFileReader* real, CReaderScript* script)
        : m_real(real)
        , m_script(script)
    {
    }
    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        // The cast picks the interface's own base subobject; with two bases, a plain this could
        // point at the wrong one.
        if (VxIsEqualIID(iid, IID_IVxVideoFileReader))
            return VxGetInterface(static_cast<IVxVideoFileReader*>(this), out);
        return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
    }

    int getVideoStreamCount() override { return m_real->getVideoStreamCount(); }
    VxResult getVideoStreamInfo(unsigned index, SVxVideoStreamInfo* out) override
    {
        return m_real->getVideoStreamInfo(index, out);
    }
    VxResult getVideoFrameAtTime(std::int64_t time, std::int64_t tolerance, const SVxVideoResolution& resolution,
        int rotation, const SVxVideoReadRequest* request, IVxVideoFrame** out) override
    {
        // A read without a request is noted as not high rate. Timed reads take no number in
        // m_reads and are not counted in framesRead, so scripted faults never hit them.
        m_script->recordRead(request && request->highRateSource);
        return m_real->getVideoFrameAtTime(time, tolerance, resolution, rotation, request, out);
    }
    VxResult seek(std::int64_t time, std::int64_t tolerance, int reserved, unsigned flags) override
    {
        m_script->recordSeek(time);
        return m_real->seek(time, tolerance, reserved, flags);
    }
    VxResult getNextVideoFrame(const SVxVideoResolution& resolution, int rotation, const SVxVideoReadRequest* request,
        IVxVideoFrame** out) override
    {
        // The number is taken before the read can fail, so failed reads use one up too. With
        // failing = { 2, 1 } the third call fails, and the fourth, number 3, gets the frame that
        // the third would have had, because the real reader was never asked.
        const int read = m_reads++;
        m_script->recordRead(request && request->highRateSource);
        // Tested before backward, so a read in both ranges fails.
        if (m_script->failing.contains(read)) {
            *out = nullptr;
            return VxResultFailure;
        }
        const VxResult result = m_real->getNextVideoFrame(resolution, rotation, request, out);
        // A success may come without a frame; that is neither counted nor restamped.
        if (result == VxResultSuccess && *out) {
            m_script->countFrame();
            if (m_script->backward.contains(read))
                (*out)->SetStreamTime(0);
        }
        return result;
    }
    VxResult addCueTime(std::int64_t time, bool skippable) override
    {
        m_script->recordCue(time, skippable);
        return m_real->addCueTime(time, skippable);
    }
    int getCapabilities() override
    {
        // Zero is a scripted value as well; only a negative one lets the real reader answer.
        return m_script->capabilities >= 0 ? m_script->capabilities : m_real->getCapabilities();
    }
    int getReserved() override { return m_real->getReserved(); }

private:
    ~CScriptedReader() override = default;

    const CVxComPtr<IVxVideoFileReader> m_real;
    CReaderScript* const m_script;
    // Read by the one thread that drives the reader at a time.
    int m_reads = 0;
};

} // namespace

// Wakes the waiters whichever way hold is set; when it is true they find m_holding still set and
// go on waiting. All are notified because several openings may be held at once.
void CReaderScript::holdPreloadedOpenings(bool hold)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_holding = hold;
    m_released.notify_all();
}

int CReaderScript::heldOpenings() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_held;
}

void CReaderScript::passPreloadedOpening()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Counted before the wait, which gives up the mutex, so that heldOpenings can see the opening
    // while it is stuck. If nothing is held, both changes happen under one lock and the count
    // never shows outside. After a release the count falls only as each waiter wakes.
    ++m_held;
    m_released.wait(lock, [this] { return !m_holding; });
    --m_held;
}

void CReaderScript::recordCreated(const std::string& path, const std::map<std::string, std::string>& settings)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_created.emplace_back(path, settings);
}

void CReaderScript::recordCue(std::int64_t time, bool skippable)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_cues.emplace_back(time, skippable);
}

void CReaderScript::recordSeek(std::int64_t time)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_seeks.push_back(time);
}

void CReaderScript::recordRead(bool highRateSource)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_highRate.push_back(highRateSource);
}

// Hands out a copy made under the lock, as the other getters do, so a test can walk it while
// readers still append.
std::vector<std::pair<std::string, std::map<std::string, std::string>>> CReaderScript::created() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_created;
}

std::vector<std::pair<std::int64_t, bool>> CReaderScript::cues() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_cues;
}

std::vector<std::int64_t> CReaderScript::seeks() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_seeks;
}

// One entry for each timed or next-frame read, in call order across all readers, scripted failures
// included.
std::vector<bool> CReaderScript::readRequestsHighRate() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_highRate;
}

CScriptedReaderFactory::CScriptedReaderFactory(CReaderScript* script)
    : m_script(script)
{
    // The software reader takes a resource manager but never uses it.
    CCountedUnknown* manager = new CCountedUnknown();
    // Kept as a member declared before m_real, so it is let go after the real factory that was
    // made with it.
    m_manager.reset(manager->unknown());
    IVxVideoFileReaderFactory* real = nullptr;
    EXPECT_EQ(CreateFFmpegVideoReaderFactory(m_manager.get(), 0, nullptr, &real, nullptr), VxResultSuccess);
    m_real.reset(real);
}

VxResult CScriptedReaderFactory::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxVideoFileReaderFactory))
        return VxGetInterface(static_cast<IVxVideoFileReaderFactory*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

VxResult CScriptedReaderFactory::createReader(const CVxString& path, const CVxSettingsMap& settings, int reserved,
    const SVxAVFileInfo* info, IVxVideoFileReader** out)
{
    std::map<std::string, std::string> texts;
    for (const auto& [key, value] : settings)
        texts[key.toStdString()] = value.toString().toStdString();
    // Noted before the hold and before the real reader is made, so created() also lists openings
    // that are still held or that fail.
    m_script->recordCreated(path.toStdString(), texts);
    // Only the key's presence counts, not its value.
    if (texts.count("preload-time"))
        m_script->passPreloadedOpening();
    IVxVideoFileReader* real = nullptr;
    const VxResult result = m_real->createReader(path, settings, reserved, info, &real);
    if (result != VxResultSuccess || !real)
        return result;
    *out = new CScriptedReader(real, m_script);
    return VxResultSuccess;
}

void VxInstallScriptedReaders(CVxStreamingEngine& engine, CReaderScript* script)
{
    auto* source = dynamic_cast<CVxStreamingVideoSource*>(engine.videoSource());
    // The cast gives null when the engine runs on another kind of video source; the assertion then
    // leaves this function with no factory replaced.
    ASSERT_NE(source, nullptr);
    source->readerPools().pool(VxSoftwareReaderPool).factory.reset(new CScriptedReaderFactory(script));
}
