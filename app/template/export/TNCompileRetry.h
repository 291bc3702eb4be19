#pragma once

#include "CVxSettingsMap.h"

#include <QString>

#include <cstdint>

// The compile flags of an export: hardware video encoding, and the software encoding a failed
// hardware attempt falls back to.
constexpr std::int32_t kHardwareCompileFlags = 2080;
constexpr std::int32_t kSoftwareCompileFlags = 2081;

// What the software attempt repeats of a running export: its file, height and configuration.
struct STNExportRequest {
    QString outputPath;
    std::int32_t outputHeight = 0;
    CVxSettingsMap configuration;
};

// Whether a finished compile is tried once more in software: a hardware attempt whose writer could
// not start (2) or failed while writing (3). Done (0) and cancelled (1) end the export.
constexpr bool needsSoftwareRetry(bool hardwareEncoder, int completionCode)
{
    return hardwareEncoder && completionCode >= 2;
}
