#pragma once

#include <QObject>
#include <QString>

class CVxAssetPackageManager;

// The application's way to the template and project functions of the SDK's asset package manager.
// The SDK installs no template or project packages yet, so the wrapper knows no installed template
// and every switch of one is refused.
//
// Threads: GUI thread only.
class CTNTemplatePackage : public QObject {
    Q_OBJECT

public:
    // The manager is not owned; null when the bridge has no streaming context.
    explicit CTNTemplatePackage(CVxAssetPackageManager* packageManager);

    // Switches the installed template to the aspect ratio of the flag (one bit per ratio). False for
    // an empty id, without a manager, or when the manager holds no such template.
    bool changeTemplateAspectRatio(const QString& templateId, int aspectRatioFlag);

private:
    CVxAssetPackageManager* m_packageManager = nullptr;
};
