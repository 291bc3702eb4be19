#pragma once

#include <cstdint>

enum EQelGpuVendor : std::int32_t {
    QelVendorUnknown = 0,
    QelVendorQualcomm = 1,
    QelVendorARM = 2,
    QelVendorImagination = 3,
    QelVendorIntel = 4,
    QelVendorAMD = 5,
    QelVendorNVIDIA = 6,
    QelVendorVivante = 7,
    QelVendorBroadcom = 8,
};

enum EQelRendererFamily : std::int32_t {
    QelFamilyUnknown = 0,
    QelFamilyAdreno = 1,
    QelFamilyMali = 2,
    QelFamilyPowerVR = 3,
    QelFamilyIntelHD = 4,
    QelFamilyTegra = 5,
    QelFamilyVivante = 6,
    QelFamilyVideoCore = 7,
};

enum EQelRendererModel : std::int32_t {
    QelModelUnknown = 0,
    QelModelAdreno = 1,
    QelModelMali = 2,
    QelModelMaliMP = 3,
    QelModelMaliT = 4,
    QelModelMaliG = 5,
    QelModelPowerVRSGX = 6,
    QelModelPowerVRSGXMP = 7,
    QelModelPowerVRSGXMP2 = 8,
    QelModelPowerVRRogueHan = 9,
    QelModelPowerVRRogueHood = 10,
    QelModelPowerVRRogueG = 11,
    QelModelIntelHD = 12,
    QelModelTegra = 13,
    QelModelVivanteGC = 14,
    QelModelVideoCoreIV = 15,
};

// The GPU as its GL vendor and renderer texts name it; 0 where unknown.
struct SQelGpuIdentity {
    std::int32_t vendorId = QelVendorUnknown;
    std::int32_t rendererFamily = QelFamilyUnknown;
    std::int32_t rendererModel = QelModelUnknown;
    std::int32_t modelNumber = 0;
};

// Either text may be null.
SQelGpuIdentity QelIdentifyGPU(const char* vendor, const char* renderer);
