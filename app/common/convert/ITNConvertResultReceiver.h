#pragma once

#include "STNConvertResult.h"

// What hears of every converted file of an upload: the cloud project upload task implements it.
// GUI thread.
class ITNConvertResultReceiver {
public:
    virtual ~ITNConvertResultReceiver() = default;

    virtual void onFileConverted(const STNConvertResult& result) = 0;
};
