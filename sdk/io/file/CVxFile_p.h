#pragma once

#include "CVxFileDevice_p.h"

// The file's name beside the engine chosen for it.
class CVxFilePrivate : public CVxFileDevicePrivate {
public:
    // The engine for fileName, from the engine factory.
    CVxAbstractFileEngine* engine() override;

    CVxString fileName;
};
