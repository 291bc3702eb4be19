#pragma once

#include <QMap>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class CTNClip;
class CTNVideoClip;
class CTNVideoClipFilter;

// A clip's sound as an apply-to-all copies it.
struct STNAudioSettings {
    float gain = 1.0f;
    // Microseconds.
    std::int64_t fadeIn = 0;
    std::int64_t fadeOut = 0;
    // The first audio effect's name; empty for none.
    QString audioFx;
    bool keepPitch = false;
    float speed = 1.0f;

    static STNAudioSettings of(const CTNClip& clip);
};

// A video clip's background: none at all, or a colour (mode 0), a blur (1) or an image (2).
struct STNBackgroundSettings {
    bool none = false;
    int mode = 0;
    std::array<float, 4> color { 0, 0, 0, 0 };
    float blurRadius = 0.0f;
    QString imagePath;

    // All four parameters of the clip's property effect; none for a transparent colour in mode 0.
    static STNBackgroundSettings of(CTNVideoClip& clip);
};

// One of a clip's tagged effects, made again from its package file: its tag and that file ("TagFilter"
// and "TagFilterSrc", or "TagEffect" and "TagEffectSrc"), and a filter's intensity.
struct STNTaggedFx {
    bool present = false;
    QString tag;
    QString sourcePath;
    float intensity = 1.0f;
};

// A video clip's base transform, as its property effect holds it, and its tagged filters and
// effects: the first of its raw effect list, then the first of its effect list.
struct STNClipBaseSettings {
    float scale = 1.0f;
    float opacity = 1.0f;
    float rotation = 0.0f;
    float transX = 0.0f;
    float transY = 0.0f;
    std::array<STNTaggedFx, 2> filters {};
    std::array<STNTaggedFx, 2> effects {};
    // A clip's own vertical scale, kept so that undo gives back a clip scaled unevenly; empty
    // when applied, where one scale goes to both axes.
    std::optional<float> scaleY {};

    static STNClipBaseSettings of(CTNVideoClip& clip);
    // Takes the tags of one effect of the raw list or the other, where no earlier effect of that
    // list gave them.
    void takeTagsOf(const CTNVideoClipFilter& fx, bool raw);
};

// The settings of every changed clip by track index, then clip index.
template <typename Settings> using TNSettingsByClip = QMap<int, QMap<int, Settings>>;
