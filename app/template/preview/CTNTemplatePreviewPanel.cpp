/*
 * Lays out the template browser and keeps the preview player in step with the clicks. A click
 * arrives through the relay at on_templateClicked, which searches the package's folder for a
 * video, makes this player the active one and loads the file. When a preview finishes downloading
 * later, the same search runs again if its template is still shown. m_previewedTemplateId records
 * whose preview was loaded, so a removed tile empties the player only when the preview was its
 * own.
 */
#include "CTNTemplatePreviewPanel.h"

#include "CTNEngineManager.h"
#include "CTNMediaTypeUtils.h"
#include "CTNPageTemplate.h"
#include "CTNPlayerPanel.h"
#include "CTNTemplateInfoWidget.h"
#include "CTNTemplateWidgetManager.h"
#include "CTNTimeline.h"
#include "CVxProjTimeline.h"
#include "STNAssetItemInfo.h"
#include "SVxAVFileInfo.h"
#include "TNTemplateFrame.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSplitter>

#include <algorithm>

namespace {

// The probe's media type of a file with a video stream.
constexpr std::int32_t kVideoFile = 0;

} // namespace

CTNTemplatePreviewPanel::CTNTemplatePreviewPanel(QWidget* parent)
    : QFrame(parent)
{
    m_player = new CTNPlayerPanel(this);
    m_player->setFullScreenButtonVisible(false);
    m_player->setRatioBoxVisible(false);
    m_info = new CTNTemplateInfoWidget(this);
    auto* column = new QSplitter(Qt::Vertical, this);
    column->setHandleWidth(2);
    column->addWidget(m_player);
    column->addWidget(m_info);
    // The splitter shares out its real height in proportion to these numbers, so the player gets
    // five parts and the details two, whatever the window's size.
    column->setSizes({ 500000, 200000 });
    column->setChildrenCollapsible(false);

    m_page = new CTNPageTemplate(this);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setHandleWidth(2);
    m_splitter->addWidget(m_page);
    m_splitter->addWidget(column);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_splitter);

    connect(m_player, &CTNPlayerPanel::btnPlayClicked, this, &CTNTemplatePreviewPanel::on_btnPlayClicked);
    // A template deleted from its folder leaves the list once Apply finds it gone.
    connect(m_info, &CTNTemplateInfoWidget::templatePackageGone, m_page, &CTNPageTemplate::on_removeItem);
    connect(m_page, &CTNPageTemplate::templateRemoved, this, &CTNTemplatePreviewPanel::onTemplateRemoved);
    CTNTemplateWidgetManager* relay = CTNTemplateWidgetManager::instance();
    connect(
        relay, &CTNTemplateWidgetManager::signal_templateClicked, this, &CTNTemplatePreviewPanel::on_templateClicked);
    connect(relay, &CTNTemplateWidgetManager::signal_downLoadPreViewVideoedeoFinish, this,
        &CTNTemplatePreviewPanel::on_previewAssetDownloadFinished);
}

void CTNTemplatePreviewPanel::on_btnPlayClicked()
{
    // Loading a preview claims this too, but another player may have become the active one since
    // then.
    CTNTemplateWidgetManager::instance()->activePlayer = CTNTemplateWidgetManager::PreviewPlayer;
}

void CTNTemplatePreviewPanel::on_templateClicked(QByteArray jsonArray)
{
    const QJsonObject info = QJsonDocument::fromJson(jsonArray).object();
    if (!info.contains(QStringLiteral("srcPath")))
        return;
    CTNEngineManager* bridge = CTNEngineManager::instance();
    const QDir folder = QFileInfo(info.value(QStringLiteral("srcPath")).toString()).absoluteDir();
    // Sorting by name makes the choice repeatable: of several videos, the first that passes both
    // tests below is played.
    for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)) {
        // The package, its "info.json" and its cover lie beside the preview: only a video file is
        // worth opening as media.
        if (!entry.isFile() || !CTNMediaTypeUtils::isVideoFileType(entry.fileName()))
            continue;
        SVxAVFileInfo probed {};
        // The file name only suggests a video. The probe must succeed and report the video type,
        // otherwise the search goes on with the next file.
        if (!bridge->getAVFileInfo(entry.absoluteFilePath(), &probed) || probed.avFileType != kVideoFile)
            continue;
        STNAssetItemInfo preview;
        preview.type = ITEM_VIDEO;
        preview.filePath = entry.absoluteFilePath();
        preview.duration = wholeTemplateFrames(probed.duration);
        CTNTemplateWidgetManager::instance()->activePlayer = CTNTemplateWidgetManager::PreviewPlayer;
        m_player->loadPreviewAsset(preview, true);
        m_previewedTemplateId = info.value(QStringLiteral("uuid")).toString();
        return;
    }
}

// Details and player are tested separately because they can belong to different templates: a click
// on a template without a video changes the details but leaves the earlier preview loaded.
void CTNTemplatePreviewPanel::onTemplateRemoved(const QString& templateId)
{
    m_info->forgetTemplate(templateId);
    if (templateId.isEmpty() || templateId != m_previewedTemplateId)
        return;
    m_previewedTemplateId.clear();
    m_player->showNoTimeline();
}

void CTNTemplatePreviewPanel::on_previewAssetDownloadFinished(QString templateId)
{
    const QJsonObject shown = m_info->getCurTemplateInfo();
    // With no template shown the "uuid" reads as empty, so an empty id would match it; the second
    // test prevents that. The kept object goes straight to this panel's own slot, not through the
    // relay, so the details are not filled again.
    if (shown.value(QStringLiteral("uuid")).toString() == templateId && !templateId.isEmpty())
        on_templateClicked(QJsonDocument(shown).toJson());
}

void CTNTemplatePreviewPanel::onPlaybackStopped()
{
    m_player->onPlaybackStopped();
    CTNEngineManager::instance()->stop(0);
}

void CTNTemplatePreviewPanel::onPlaybackEOF()
{
    m_player->onPlaybackEOF();
}

// A position is passed on only while the player has a timeline with an SDK timeline behind it. A
// notice that comes when there is none is dropped.
void CTNTemplatePreviewPanel::onPlaybackPosition(std::int64_t positionUs)
{
    CVxRefPtr<CVxProjTimeline> sdkTimeline;
    if (m_player->timeline())
        m_player->timeline()->getVxsTimeline(&sdkTimeline);
    if (sdkTimeline)
        m_player->onPlaybackPosition(positionUs);
}

void CTNTemplatePreviewPanel::adjustToScreen(const QRect& screen)
{
    // The page keeps 1100 pixels and the player the rest, but never less than three eighths of the
    // width: on a narrow screen the player would otherwise get no room at all.
    const int whole = screen.width() * 1000;
    // At 1920 pixels the player gets max(820, 720) = 820 and the page 1100. At 1440 it gets
    // max(340, 540) = 540 and the page 900. The two terms are equal at 1760. Sizes are counted in
    // thousandths, as the splitter needs only their proportion.
    const int player = std::max(whole - 1100000, whole / 8 * 3);
    m_splitter->setSizes({ whole - player, player });
    m_splitter->setChildrenCollapsible(false);
}
