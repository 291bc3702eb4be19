#pragma once

#include <QString>

// What packs a template from the folder of its converted files once the last conversion ended.
// The template package wrapper of the engine bridge implements it. GUI thread.
class ITNTemplatePacker {
public:
    virtual ~ITNTemplatePacker() = default;

    // False when the package cannot be started; its result comes through the SDK's callback.
    virtual bool generateTemplatePackage(const QString& folder, const QString& templateId, const QString& outputPath)
        = 0;
};
