#pragma once

#include "CVxAppFxDesc.h"

// What "Set Alpha" adds to its declarations: its instances depend on the one file that "Alpha File"
// names.
class CVxSetAlphaAppFxDescBase : public CVxAppFxDesc {
public:
    std::int32_t hasFilePathParam() const override;
    CVxString getFilePath(const CVxAppFxInstance& instance, std::int32_t index) const override;
};
