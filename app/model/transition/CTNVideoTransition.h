#pragma once

#include "CTNTransition.h"

// The transition at a cut of a video track: built-in or packaged, with the name shown for it.
class CTNVideoTransition : public CTNTransition {
    Q_OBJECT

public:
    static constexpr int kBuiltin = 0;
    static constexpr int kPackaged = 1;

    CTNVideoTransition(int sourceClipIndex, const QString& nameOrPackageId, int type, int kind);

    int getKind() const { return m_kind; }
    // Empty at first; the project document keeps it under "displayName".
    const QString& getDisplayName() const { return m_displayName; }
    void setDisplayName(const QString& name) { m_displayName = name; }

private:
    int m_kind;
    QString m_displayName;
};
