#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoFileReader.h"

// What the SDK's video file readers share: the reader interface over a light unknown, reachable
// through QueryInterface as IID_IVxVideoFileReader.
class CVxVideoFileReaderBase : public CVxLightUnknown, public IVxVideoFileReader {
public:
    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    int getReserved() override;

protected:
    ~CVxVideoFileReaderBase() override = default;
};
