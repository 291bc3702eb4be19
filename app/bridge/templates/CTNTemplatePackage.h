#pragma once

#include "ITNTemplatePacker.h"
#include "SVxTemplateCaptionDesc.h"
#include "SVxTemplateFootageDesc.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CTNTemplateCaption;
class CTNTemplateClipInfo;
class CTNTemplateCompoundCaption;
class CTNTemplateFootage;
class CTNTimeline;
class CVxAssetPackageManager;
class CVxStreamingContext;

// The application's way to the template and project functions of the SDK's asset package manager:
// it writes timelines as template or project descriptions, switches an installed template's aspect
// ratio, packs templates, and turns the SDK's records of an installed template into the item
// objects of template mode (footages, clip slots, replaceable captions and compound captions).
//
// The items of one template, the current one, are kept in four caches that share its id; a query
// for another template replaces that cache. Callers get raw pointers to the cached objects, valid
// until the cache is replaced or reset; a dropped object is deleted once control is back in the
// event loop (deleteLater), so that a caller still on the stack may finish with it. A footage that
// several replaceable slots share gets a colour, so that the template timeline shows which slots
// take the same media.
//
// Threads: GUI thread only.
class CTNTemplatePackage : public QObject, public ITNTemplatePacker {
    Q_OBJECT

public:
    // The context's package manager, not owned; null when there is no context.
    explicit CTNTemplatePackage(CVxStreamingContext* context);
    ~CTNTemplatePackage() override;

    // Switches the installed template to the aspect ratio flag (one bit per ratio); the SDK refuses
    // a ratio the template does not support.
    bool changeTemplateAspectRatio(const QString& templateId, int aspectRatio);
    // Writes the timeline's description for the ratio into the SDK's work folder of the id, which
    // the package generation then packs.
    bool exportTemplateInfo(const QString& templateId, CTNTimeline* timeline, int aspectRatio);
    bool exportProjectInfo(const QString& projectUuid, CTNTimeline* timeline, int aspectRatio);
    // Packs the template (project) of the id from the inner-asset folder into the output folder,
    // both made when missing; an empty inner-asset folder is the working folder. The SDK ends the
    // packing on its worker and reports through the template package callback.
    bool generateTemplatePackage(
        const QString& innerAssetDir, const QString& templateId, const QString& outputPath) override;
    bool generateProjectPackage(const QString& innerAssetDir, const QString& projectUuid, const QString& outputPath);

    // The SDK's footage records of the installed template, uncached.
    bool getTemplateFootages(const QString& templateId, std::vector<SVxTemplateFootageDesc>& footages);
    // The leaf footages (a footage with inner footages is a group, walked depth first).
    bool getTemplateFootages(const QString& templateId, std::vector<CTNTemplateFootage*>& footages);
    // The slots of the footages that are not sound, by in point, then track index.
    bool getTemplateClipInfos(const QString& templateId, std::vector<CTNTemplateClipInfo*>& clipInfos);
    bool getCanReplaceTemplateCaptions(const QString& templateId, std::vector<CTNTemplateCaption*>& captions);
    bool getCanReplaceTemplateCompoundCaptions(
        const QString& templateId, std::vector<CTNTemplateCompoundCaption*>& captions);
    // The slots the user fills: those of replaceable footages that are not sound; 0 on failure.
    unsigned getTemplateClipCount(const QString& templateId);
    // The leaf footages, through the footage cache; 0 on failure.
    unsigned getTemplateFootageCount(const QString& templateId);
    // The colour ("#RRGGBB") of a footage of the current template; empty for any other.
    QString getFootageColor(const QString& templateId, const QString& footageId) const;
    // Forgets the current template and drops every cached item.
    void resetCache();

private:
    template <typename Item> using Cache = std::vector<std::shared_ptr<Item>>;

    CVxAssetPackageManager* m_packageManager = nullptr;
    QString m_currentTemplateId;
    Cache<CTNTemplateFootage> m_footages;
    Cache<CTNTemplateClipInfo> m_clipInfos;
    Cache<CTNTemplateCaption> m_captions;
    Cache<CTNTemplateCompoundCaption> m_compoundCaptions;
    QMap<QString, QString> m_footageColors;
    const QStringList m_colors;
};
