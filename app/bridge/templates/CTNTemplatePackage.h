#pragma once

#include "ITNTemplatePacker.h"

#include <QObject>
#include <QString>

class CVxAssetPackageManager;

// The application's way to the template and project functions of the SDK's asset package manager.
// The SDK installs no template or project packages yet, so the wrapper knows no installed template
// and every switch of one is refused.
//
// Threads: GUI thread only.
class CTNTemplatePackage : public QObject, public ITNTemplatePacker {
    Q_OBJECT

public:
    // The manager is not owned; null when the bridge has no streaming context.
    explicit CTNTemplatePackage(CVxAssetPackageManager* packageManager);

    // Switches the installed template to the aspect ratio of the flag (one bit per ratio). False for
    // an empty id, without a manager, or when the manager holds no such template.
    bool changeTemplateAspectRatio(const QString& templateId, int aspectRatioFlag);
    // Packs the template of the id from the inner-asset folder into the output folder (both made
    // when missing). False, after the error record, without a manager, id or output folder, for a
    // folder that cannot be made, and while the SDK generates no template packages.
    bool generateTemplatePackage(const QString& innerAssetDir, const QString& templateId,
        const QString& outputPath) override;

private:
    CVxAssetPackageManager* m_packageManager = nullptr;
};
