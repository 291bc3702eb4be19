#pragma once

#include "CVxRefCountedObjBase.h"

#include <cstdint>

class CVxWebReaderManager;

// What the web reader manager keeps for one web asset: the table of its slices, which reader
// threads read and the manager fills. The manager must outlive its readers.
class CVxBaseWebReader : public CVxRefCountedObjBase {
public:
    enum EType : int { SliceFiles = 0, Region = 1 };

    virtual int type() const = 0;
    CVxWebReaderManager* manager() const { return m_manager; }

protected:
    explicit CVxBaseWebReader(CVxWebReaderManager* manager)
        : m_manager(manager)
    {
    }
    ~CVxBaseWebReader() override;

    // Asks the manager for slice index (a demand, or a prefetch) after noting the manager's progress
    // in *seenProgress (when given), so that the caller can wait for the answer.
    void postRequest(int index, bool prefetch, std::int32_t* seenProgress);

private:
    CVxWebReaderManager* const m_manager;
};
