// The Animation page: in, out and combined animation packages from the material lists, and their
// lengths, each span kept inside the clip.
#include "CTNClipEditPanel.h"

#include "CTNClipData.h"
#include "CTNCmdApplyClipAnimation.h"
#include "CTNCmdClipAnimation.h"
#include "CTNCommandManager.h"
#include "CTNDoubleSlider.h"
#include "CTNEngineManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "ITNBrowserLists.h"
#include "TNNamedWidget_p.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QSignalBlocker>
#include <QStackedWidget>

#include <algorithm>
#include <cmath>

namespace {

// These numbers go into both commands and out through signalClipAnimatioChange, so changing one
// means changing whatever reads them there.
constexpr int kNoAnimation = 4;
constexpr int kInAnimation = 5;
constexpr int kOutAnimation = 6;
constexpr int kLoopAnimation = 7;
// Spans are counted in microseconds, so the default is half a second, and an out span of a tenth
// of a second or less is not accepted as it stands.
constexpr std::int64_t kDefaultSpan = 500000;
constexpr std::int64_t kShortestOutSpan = 100000;

// The id of the first (in or loop) or second (out) package, the "Post" form first.
QString packageId(const CTNFilter& property, bool second)
{
    // A package id sits under one of two keys. onClipApplyAnimation empties the other key when it
    // fills one; should both be filled, the Post id wins.
    const QString post = property.getStringVal(second ? "Post Package2 Id" : "Post Package Id");
    return post.isEmpty() ? property.getStringVal(second ? "Package2 Id" : "Package Id") : post;
}

std::int64_t lengthOf(const CTNClip& clip)
{
    // An out point before the in point gives 0, which also keeps the upper bound of the clamp in
    // spanWithin from dropping below its lower bound.
    return std::max<std::int64_t>(0, clip.getOutPoint() - clip.getInPoint());
}

// A span's length no longer than the clip.
std::int64_t spanWithin(double seconds, std::int64_t clipLength)
{
    // Fractions of a microsecond are cut, not rounded. On a clip of 2000000, 3.0 seconds become
    // 3000000 and are clamped to 2000000, while 0.5 seconds stay 500000.
    return std::clamp<std::int64_t>(std::int64_t(std::trunc(seconds * 1000000.0)), 0, clipLength);
}

} // namespace

// Works the kind out from the stored values alone. The first package is tested first, so a clip
// with both an in and an out package is reported as in; the out kind comes up only when the first
// package has no id or no span.
int CTNClipEditPanel::animationKindOf(CTNVideoClipFilter& property)
{
    // Equal in and out values are an empty span. A package id with 0 and 0 is therefore passed
    // over, and the second package decides.
    if (!packageId(property, false).isEmpty()
        && property.getFloatVal("Package Effect In") != property.getFloatVal("Package Effect Out"))
        return property.getAttachment(QStringLiteral("Animationloop")).isEmpty() ? kInAnimation : kLoopAnimation;
    return packageId(property, true).isEmpty() ? kNoAnimation : kOutAnimation;
}

// Needs m_animationStack with its three pages and the row from setupAnimationTimeRow, since it
// lays lists into the former and connects the slider of the latter.
void CTNClipEditPanel::initAnimationPage()
{
    // The page numbers are stack indexes. refreshAnimationPage and onSliderAnimationTime read them
    // back as 0 for in, 1 for out and the rest for loop, so the order cannot change here alone.
    const struct {
        ETNMaterialListType materialKind;
        int page;
    } lists[] = { { MaterialListClipInAnimation, 0 }, { MaterialListClipOutAnimation, 1 },
        { MaterialListClipLoopAnimation, 2 } };
    for (const auto& entry : lists) {
        QWidget* page = m_animationStack->widget(entry.page);
        auto* layout = new QHBoxLayout(page);
        layout->setContentsMargins(10, 0, 15, 0);
        if (entry.page == 0)
            layout->setAlignment(Qt::AlignTop);
        // Copied for each pass, so that each handler keeps its own kind after the loop's entry is
        // gone.
        const ETNMaterialListType kind = entry.materialKind;
        const auto onApply = [this, kind](const STNAssetItemInfo& info) { onClipApplyAnimation(kind, info); };
        // Materials that come after the page was first shown: the page shows the clip again.
        const auto onLoaded = [this] {
            if (m_animationReady && currentEditClip())
                refreshAnimationPage();
        };
        // When no list can be made the page keeps an empty layout and m_animationLists gets no
        // entry, so positions in that container need not match page numbers.
        QWidget* list
            = browserLists() ? browserLists()->createMaterialList(kind, page, onApply, onLoaded, true) : nullptr;
        if (!list)
            continue;
        list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; }"));
        layout->addWidget(list);
        m_animationLists << list;
    }
    // Always 0 to 3 seconds, whatever the clip's length; spanWithin does the cutting to the clip
    // when a value is used.
    m_sliderAnimationTime->setRange(0, 3);
    // The mouse release signal, not valueChanged, so that a drag gives one command at its end
    // instead of one for each step.
    connect(m_sliderAnimationTime, &CTNDoubleSlider::sliderMouseReleaseValueChange, this,
        &CTNClipEditPanel::onSliderAnimationTime);
    m_animationTime->hide();
}

QWidget* CTNClipEditPanel::setupAnimationTimeRow(QWidget* parent)
{
    m_animationTime = namedWidget<QWidget>("widget_animationTime", parent);
    auto* layout = new QHBoxLayout(m_animationTime);
    layout->setContentsMargins(15, 10, 20, 10);
    auto* label = new QLabel(tr("Duration"), m_animationTime);
    label->setMinimumWidth(60);
    layout->addWidget(label);
    m_sliderAnimationTime = namedWidget<CTNDoubleSlider>("slider_animationTime", m_animationTime);
    layout->addWidget(m_sliderAnimationTime, 1);
    return m_animationTime;
}

// The row's visibility follows the clip's kind, but the length follows the page in front: the out
// page reads the second package's span, the other two pages the first's.
void CTNClipEditPanel::refreshAnimationPage()
{
    auto* clip = qobject_cast<CTNVideoClip*>(currentEditClip());
    CTNVideoClipFilter* property = clip ? clip->getPropertyVideoFx() : nullptr;
    if (!property)
        return;
    const int kind = animationKindOf(*property);
    m_animationTime->setVisible(kind != kNoAnimation);
    const bool outPage = m_animationStack->currentIndex() == 1;
    const double span = outPage
        ? property->getFloatVal("Package2 Effect Out") - property->getFloatVal("Package2 Effect In")
        : property->getFloatVal("Package Effect Out") - property->getFloatVal("Package Effect In");
    const QSignalBlocker blocker(m_sliderAnimationTime);
    // A span whose out lies before its in is shown as 0; one of 500000 is shown as 0.5.
    m_sliderAnimationTime->setValue(std::max(0.0, span) / 1000000.0);
}

// refreshAnimationPage sets the visibility again from the clip itself, so the argument has the
// last word only when there is no property effect to read and the refresh returns early.
void CTNClipEditPanel::onClipAnimationCommand(int animationKind)
{
    m_animationTime->setVisible(animationKind != kNoAnimation);
    refreshAnimationPage();
}

void CTNClipEditPanel::onClipApplyAnimation(ETNMaterialListType materialKind, const STNAssetItemInfo& info)
{
    auto* clip = qobject_cast<CTNVideoClip*>(currentEditClip());
    if (!clip)
        return;
    // A failed install counts as the list's "none".
    const QString id = info.filePath.isEmpty() || !m_engine ? QString() : m_engine->installAsset(info.filePath, 0);
    CTNTrackListWidget* list = nullptr;
    STNPanelEdit edit;
    if (!placeOfSelected(&list, &edit))
        return;
    // Taken ahead of the first write to the clip, or the state to go back to would already hold
    // part of the change.
    edit.before = selectedSnapshot();
    clip->setDisableAmbiguousCrop(true);
    CTNVideoClipFilter* property = clip->getPropertyVideoFx();
    if (!property)
        return;
    // Read before the ids are touched, because animationKindOf would afterwards see the new
    // package.
    const int oldKind = animationKindOf(*property);
    const bool post = info.isPostPackage != 0;
    const char* firstId = post ? "Post Package Id" : "Package Id";
    const char* otherFirstId = post ? "Package Id" : "Post Package Id";
    const char* secondId = post ? "Post Package2 Id" : "Package2 Id";
    const char* otherSecondId = post ? "Package2 Id" : "Post Package2 Id";
    const std::int64_t length = lengthOf(*clip);
    // A new span starts with its default length, never longer than the clip.
    const auto giveDefaultSpan = [&] {
        // A clip of 2000000 gets a span of 500000 and the slider shows 0.5; a clip of 300000 gets
        // 300000 and 0.3.
        const std::int64_t span = std::min(kDefaultSpan, length);
        property->setFloatVal("Package Effect In", 0);
        property->setFloatVal("Package Effect Out", double(span));
        m_sliderAnimationTime->setValue(span / 1000000.0);
    };
    int newKind = 0;
    // In and loop animations share the first package's keys, so the attachment tells whose id is
    // stored there. Choosing none in the loop list leaves the id of an in animation alone, and the
    // other way round.
    const auto clearFirst = [&](const char* attachment) {
        if (!property->getAttachment(QLatin1String(attachment)).isEmpty()) {
            property->setStringVal("Package Id", QString());
            property->setStringVal("Post Package Id", QString());
            property->setAttachment(QLatin1String(attachment), QString());
        }
        m_animationTime->hide();
        newKind = kNoAnimation;
    };
    if (materialKind == MaterialListClipInAnimation || materialKind == MaterialListClipLoopAnimation) {
        const bool loop = materialKind == MaterialListClipLoopAnimation;
        if (id.isEmpty()) {
            clearFirst(loop ? "Animationloop" : "AnimationIn");
        } else {
            property->setStringVal(otherFirstId, QString());
            property->setStringVal(firstId, id);
            if (loop) {
                property->setAttachment(QStringLiteral("Animationloop"), id);
                property->setAttachment(QStringLiteral("AnimationIn"), QString());
                property->setAttachment(QStringLiteral("AnimationOut"), QString());
                // A loop takes the place of the out animation too, so both forms of the second id
                // go. An in animation leaves them, which lets in and out stand side by side.
                property->setStringVal("Package2 Id", QString());
                property->setStringVal("Post Package2 Id", QString());
            } else {
                property->setAttachment(QStringLiteral("Animationloop"), QString());
                property->setAttachment(QStringLiteral("AnimationIn"), id);
            }
            // Swapping one package for another keeps the span already set; only an empty one, such
            // as 0 to 0, gets the default.
            if (std::int64_t(property->getFloatVal("Package Effect Out"))
                == std::int64_t(property->getFloatVal("Package Effect In")))
                giveDefaultSpan();
            newKind = loop ? kLoopAnimation : kInAnimation;
            m_animationTime->show();
        }
    } else if (materialKind == MaterialListClipOutAnimation) {
        property->setStringVal(otherSecondId, QString());
        // With an empty id both forms of the key end up empty, as the other one was emptied just
        // before.
        property->setStringVal(secondId, id);
        property->setAttachment(QStringLiteral("AnimationOut"), id);
        if (id.isEmpty()) {
            m_animationTime->hide();
            newKind = kNoAnimation;
        } else {
            property->setAttachment(QStringLiteral("Animationloop"), QString());
            std::int64_t span = spanWithin(m_sliderAnimationTime->value(), length);
            // A slider at 0.05 gives 50000, which is too short, so the span becomes 500000 or the
            // clip's whole length if that is less.
            if (span <= kShortestOutSpan)
                span = std::min(kDefaultSpan, length);
            // An out animation lies against the clip's end: a length of 2000000 and a span of
            // 500000 give 1500000 to 2000000.
            property->setFloatVal("Package2 Effect In", double(length - span));
            property->setFloatVal("Package2 Effect Out", double(length));
            m_sliderAnimationTime->setValue(span / 1000000.0);
            newKind = kOutAnimation;
            m_animationTime->show();
        }
    } else {
        m_animationTime->show();
    }
    // Sent before the second snapshot, so that what a directly connected receiver changes in the
    // clip is part of edit.after.
    emit signalClipAnimatioChange(clip, newKind);
    edit.after = selectedSnapshot();
    CTNCommandManager::instance()->execute(
        QSharedPointer<CTNCmdApplyClipAnimation>::create(list, this, edit, oldKind, newKind));
}

// Unlike onClipApplyAnimation, this writes no span to the effect itself: it gathers old and new
// values under the same two keys and gives them to the command.
void CTNClipEditPanel::onSliderAnimationTime(double value)
{
    auto* clip = qobject_cast<CTNVideoClip*>(currentEditClip());
    CTNTrackListWidget* list = nullptr;
    STNPanelEdit edit;
    if (!clip || !placeOfSelected(&list, &edit))
        return;
    clip->setDisableAmbiguousCrop(true);
    CTNVideoClipFilter* property = clip->getPropertyVideoFx();
    const int page = m_animationStack->currentIndex();
    // The stack's index is -1 while it has no pages.
    if (!property || page < 0)
        return;
    const std::int64_t length = lengthOf(*clip);
    const std::int64_t span = spanWithin(value, length);
    // The slider shows the span the clip can take.
    m_sliderAnimationTime->setValue(span / 1000000.0);
    const int kind = page == 0 ? kInAnimation : page == 1 ? kOutAnimation : kLoopAnimation;
    const char* in = kind == kOutAnimation ? "Package2 Effect In" : "Package Effect In";
    const char* out = kind == kOutAnimation ? "Package2 Effect Out" : "Package Effect Out";
    const QJsonObject oldValues { { in, property->getFloatVal(in) }, { out, property->getFloatVal(out) } };
    // With a length of 2000000 and a span of 300000, the out page gives 1700000 to 2000000 and the
    // other two give 0 to 300000.
    const QJsonObject newValues = kind == kOutAnimation
        ? QJsonObject { { in, double(length - span) }, { out, double(length) } }
        : QJsonObject { { in, 0.0 }, { out, double(span) } };
    CTNCommandManager::instance()->execute(QSharedPointer<CTNCmdClipAnimation>::create(
        list, this, edit.row, edit.index, kind, oldValues, newValues, edit.page, edit.subPage));
}
