#pragma once

#include <QString>

class CTNFilter;
class CVxAppFxInstance;
class CVxXmlStreamAttributes;
class CVxXmlStreamWriter;

// What every effect element holds: how the effect is made again and the settings every effect
// has.

// "type" (or, on a track effect, "defType") and "defName": kind 1 is "package" with the package
// id, any other kind a built-in effect by name, "plugin" when the name begins with "plugin:".
void writeEffectIdentity(CVxXmlStreamWriter& writer, const char* typeName, int kind, const QString& nameOrPackageId);
// Whether the element's type makes the effect again by name.
bool isBuiltinType(QStringView type);

// "intensity", "isRegional", "isIgnoreBackground", "isInverseRegion", "regionalFeatherWidth" and
// "regionCoordinateSystemType"; nothing for a null instance.
void writeEffectSettings(CVxXmlStreamWriter& writer, const CVxAppFxInstance* instance);
// Each only when present.
void applyEffectSettings(const CVxXmlStreamAttributes& attributes, CTNFilter& filter);
