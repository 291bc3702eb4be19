#pragma once

#include <QString>

class CTNFilter;
class CVxAppFxInstance;
class CVxProjAppFx;
class QXmlStreamAttributes;
class QXmlStreamWriter;

// What every effect element holds: how the effect is made again and the settings every effect has.

constexpr int kBuiltinEffect = 0;
constexpr int kPackagedEffect = 1;

// typeAttribute ("type") is "package" with the package id as "defName" for a packaged effect (kind
// 1), else "plugin" for a built-in effect whose name starts "plugin:" and "builtin" for the others,
// with the effect's name.
void writeEffectIdentity(
    QXmlStreamWriter& writer, const QString& typeAttribute, int kind, const CVxProjAppFx& fx, const QString& packageId);
// "intensity", "isRegional", "isIgnoreBackground", "isInverseRegion", "regionalFeatherWidth" and
// "regionCoordinateSystemType"; nothing without an instance.
void writeEffectSettings(QXmlStreamWriter& writer, const CVxAppFxInstance* instance);
// Each of those that the attributes hold goes to the effect.
void readEffectSettings(const QXmlStreamAttributes& attributes, CTNFilter& fx);
