#pragma once

#include <QString>

#include <mutex>

// The default family, worked out on the first call of value() and kept: the family the font
// engine gives a font without a family, or when it names none (the offscreen and minimal
// platforms), the family that the system font resolves to. Any thread may call value(); one
// computes, the others wait for it.
class CVxDefaultFontFamily {
public:
    const QString& value();

private:
    std::once_flag m_once;
    QString m_family;
};
