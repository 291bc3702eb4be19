#pragma once

#include "ETNMaterialListType.h"
#include "STNMaterialType.h"

#include <QObject>
#include <QPixmap>
#include <QString>

class QMovie;

// The material types of the server and the material browser's list types, the asset type
// (folder) names they give, and the covers of downloaded materials. The class is the translation
// context of the list labels. GUI thread (the cover helpers make pixmaps and movies).
class CTNAssetInfoHelper : public QObject {
    Q_OBJECT

public:
    // The asset type (package folder) name of the material type, "unknown" for one without. True.
    static bool getAssetTypeName(const STNMaterialType& materialType, QString& name);
    // The material type and the translated tab label of a list type; a number without row leaves
    // the material type and labels "unknown" (21 to 23: no label). True.
    static bool getMaterialListInfo(ETNMaterialListType listType, STNMaterialType& materialType, QString& label);
    // {-1, -1, -1} filled by the list type's row.
    static STNMaterialType getMaterialType(ETNMaterialListType listType);

    static bool isVideoFilter(const STNMaterialType& type);
    static bool isVideoEffect(const STNMaterialType& type);
    static bool isVideoAnimation(const STNMaterialType& type);
    static bool isCaptionStyle(const STNMaterialType& type);
    static bool isCaptionAnimation(const STNMaterialType& type);
    static bool isAnimationMaterial(const STNMaterialType& type);
    static bool isStickerAnimation(const STNMaterialType& type);
    static bool isTemplateMaterial(const STNMaterialType& type);

    // The first PNG, JPEG or WebP picture of the downloaded material's folder in the effect cache
    // (<cache>/<asset type name>/<package id>), an animated one at the frame the list type shows;
    // null when there is none.
    static QPixmap getMaterialCoverPixmap(const QString& packageId, ETNMaterialListType listType);
    // The frame of the animated preview that best shows the material, advanced from the movie's
    // current frame; null for a null movie.
    static QPixmap getMaterialPreviewFrame(const STNMaterialType& materialType, QMovie* movie);
};
