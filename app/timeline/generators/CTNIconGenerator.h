#pragma once

#include "CVxIconGetter.h"
#include "CVxIntrusivePtr.h"

#include <cstdint>

class CTNIconGenerator;
class CVxString;
class IVxIconGeneratorCallBack;
struct SVxIcon;

// The counted receiver that the icon engine holds for each request; it passes a thumbnail on to
// its generator while the generator lives, and drops it afterwards.
class CVxIconGeneratorGetter : public CVxIconGetter {
public:
    explicit CVxIconGeneratorGetter(CTNIconGenerator* generator)
        : m_generator(generator)
    {
    }
    void onIconReady(SVxIcon* icon) override;
    void onIconReady(SVxIcon* icon, std::int64_t requestId) override;
    void detach() { m_generator = nullptr; }

protected:
    ~CVxIconGeneratorGetter() override;

private:
    CTNIconGenerator* m_generator;
};

// A clip view's thumbnails from the streaming context's icon engine: requests, the engine's cache
// and cancelling, with the results handed to the clip view. Once the generator is gone, results
// still on their way go nowhere.
//
// Threads: GUI thread only.
class CTNIconGenerator {
public:
    CTNIconGenerator();
    ~CTNIconGenerator();
    CTNIconGenerator(const CTNIconGenerator&) = delete;
    CTNIconGenerator& operator=(const CTNIconGenerator&) = delete;

    void setReceiver(IVxIconGeneratorCallBack* receiver) { m_receiver = receiver; }
    IVxIconGeneratorCallBack* receiver() const { return m_receiver; }
    // The request's id; 0 without a context or when refused. A cached thumbnail reaches the
    // receiver before this returns.
    std::int64_t requestIcon(const CVxString& path, std::int64_t time, int flags);
    // Null when there is no context or nothing cached.
    CVxRefPtr<SVxIcon> getIconFromCache(const CVxString& path, std::int64_t time, int flags);
    void cancelIconRequests();

private:
    CVxRefPtr<CVxIconGeneratorGetter> m_getter;
    IVxIconGeneratorCallBack* m_receiver = nullptr;
};
