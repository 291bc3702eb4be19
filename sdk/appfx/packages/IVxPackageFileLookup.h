#pragma once

#include "CVxString.h"

// The files of installed material packages, by package id and aspect-ratio code, that effects
// hand to their built-in effects. The asset package manager answers it; this layer only asks.
// Any thread may ask while the answering object lives.
class IVxPackageFileLookup {
public:
    // The package's file for the code; empty when there is no such package of that kind.
    virtual CVxString getARSceneFile(const CVxString& packageId, int aspectRatioCode) const = 0;
    virtual CVxString getAvatarModelFile(const CVxString& packageId, int aspectRatioCode) const = 0;
    virtual CVxString getAvatarMaterialFile(const CVxString& packageId, int aspectRatioCode) const = 0;
    virtual CVxString getMakeupFile(const CVxString& packageId, int aspectRatioCode) const = 0;
    virtual CVxString getFaceMeshFile(const CVxString& packageId, int aspectRatioCode) const = 0;
    virtual CVxString getWarpFile(const CVxString& packageId, int aspectRatioCode) const = 0;
    // A video effect package's file and the name of the effect that reads it; false when there is
    // no such package or it has no file for the code.
    virtual bool getVideoFxPackageFile(
        const CVxString& packageId, int aspectRatioCode, CVxString& outPath, CVxString& outEffectName) const = 0;

protected:
    ~IVxPackageFileLookup() = default;
};
