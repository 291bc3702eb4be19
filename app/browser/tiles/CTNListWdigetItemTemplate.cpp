#include "CTNListWdigetItemTemplate.h"

#include "CTNDownLoadStateWidget.h"
#include "CTNEngineManager.h"
#include "CTNLabelCover.h"
#include "CTNMsgDialog.h"
#include "CTNSDKCommonInterface.h"
#include "TNMediaSizeCheck.h"
#include "TNTimeTexts.h"
#include "VxImageReading.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonValue>
#include <QLabel>
#include <QListWidgetItem>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdint>
#include <limits>

namespace {

const QSize kTemplatePreview(260, 146);

QLabel* overlayLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("label_10px_D4D4D4"));
    return label;
}

// The description names the folder to delete; only a template's own folder inside the template
// folder is ever removed, whatever the description says.
bool isInstalledTemplateFolder(const QString& folder)
{
    const QString root = QFileInfo(CTNEngineManager::getTemplateExportDir()).canonicalFilePath();
    const QString target = QFileInfo(folder).canonicalFilePath();
    return !root.isEmpty() && !target.isEmpty() && target.startsWith(root + QLatin1Char('/'));
}

// A description's number as the integer its label shows: one beyond the integer's range is cut to
// the nearest end of it, what is not a number is 0.
template <typename Integer> Integer shownNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (number >= double(std::numeric_limits<Integer>::max()))
        return std::numeric_limits<Integer>::max();
    if (number <= double(std::numeric_limits<Integer>::min()))
        return std::numeric_limits<Integer>::min();
    return Integer(number);
}

} // namespace

CTNListWdigetItemTemplate::CTNListWdigetItemTemplate(QListWidgetItem* listItem, QWidget* parent)
    : CTNBaseItem(parent)
    , m_listItem(listItem)
{
    auto* mainVBoxLoayout = new QVBoxLayout(this);
    mainVBoxLoayout->setObjectName(QStringLiteral("mainVBoxLoayout"));
    mainVBoxLoayout->setAlignment(Qt::AlignTop);
    mainVBoxLoayout->setSpacing(10);
    mainVBoxLoayout->setContentsMargins(0, 0, 0, 0);
    m_previewWidget = new QWidget(this);
    m_previewWidget->setObjectName(QStringLiteral("widgetPreview"));
    m_previewWidget->setFixedSize(kTemplatePreview);
    mainVBoxLoayout->addWidget(m_previewWidget);

    auto* verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(7);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->setSpacing(0);
    nameRow->setAlignment(Qt::AlignLeft);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("m_itemName"));
    m_nameLabel->setFixedSize(100, 17);
    m_nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_creatorLabel = new QLabel(this);
    m_creatorLabel->setObjectName(QStringLiteral("m_itemName"));
    m_creatorLabel->setFixedHeight(18);
    m_creatorLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_avatarLabel = new CTNLabelCover(this);
    m_avatarLabel->setFixedSize(30, 30);
    m_avatarLabel->setStyleSheet(QStringLiteral("border-radius:9px"));
    nameRow->addWidget(m_nameLabel);
    nameRow->addStretch();
    nameRow->addWidget(m_creatorLabel);
    nameRow->addSpacing(6);
    nameRow->addWidget(m_avatarLabel);
    verticalLayout->addLayout(nameRow);
    mainVBoxLoayout->addLayout(verticalLayout);

    m_previewLabel = new CTNLabelCover(m_previewWidget);
    m_previewLabel->setObjectName(QStringLiteral("labelPreview"));
    m_previewLabel->setFixedSize(kTemplatePreview);
    m_previewLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* previewColumn = new QVBoxLayout(m_previewWidget);
    previewColumn->setContentsMargins(0, 0, 0, 0);
    previewColumn->setSpacing(0);
    previewColumn->addStretch();
    auto* moreRow = new QHBoxLayout;
    moreRow->setContentsMargins(6, 0, 6, 6);
    moreRow->addStretch();
    m_moreButton = new QToolButton(m_previewWidget);
    m_moreButton->setObjectName(QStringLiteral("btnMore"));
    m_moreButton->setFixedSize(16, 16);
    m_moreButton->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_moreButton->hide();
    moreRow->addWidget(m_moreButton);
    previewColumn->addLayout(moreRow);
    buildOverlay();

    auto* menu = new QMenu(m_moreButton);
    menu->setObjectName(QStringLiteral("startMoreMenu"));
    menu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    menu->setAttribute(Qt::WA_TranslucentBackground);
    connect(menu->addAction(tr("Delete")), &QAction::triggered, this, &CTNListWdigetItemTemplate::on_deleteItem);
    m_moreButton->setMenu(menu);
    m_moreButton->setPopupMode(QToolButton::InstantPopup);

    installEventFilter(this);
    m_previewWidget->installEventFilter(this);
    m_previewWidget->setStyleSheet(QStringLiteral(
        "QWidget#widgetPreview{background-color:#27272A;border-radius:4px;border:4px solid transparent;}"));
    m_previewLabel->setStyleSheet(QStringLiteral(
        "QLabel#labelPreview{background-color:#27272A;border-radius:4px;border:4px solid transparent;}"));
}

void CTNListWdigetItemTemplate::buildOverlay()
{
    auto* overlay = new QVBoxLayout(m_previewLabel);
    overlay->setContentsMargins(6, 6, 6, 6);
    auto* timeContainer = new QWidget(m_previewLabel);
    timeContainer->setObjectName(QStringLiteral("timeContainer"));
    timeContainer->setFixedHeight(16);
    timeContainer->setStyleSheet(
        QStringLiteral("QWidget#timeContainer{background-color:rgba(0,0,0,0.39);border-radius:4px;}"));
    auto* timeRow = new QHBoxLayout(timeContainer);
    timeRow->setContentsMargins(4, 0, 4, 0);
    timeRow->setAlignment(Qt::AlignLeft);
    m_timeTitleLabel = overlayLabel(tr("time:"), timeContainer);
    m_timeLabel = overlayLabel(tr("00:00"), timeContainer);
    m_useCountTitleLabel = overlayLabel(tr("useCount"), timeContainer);
    m_useCountLabel = overlayLabel(tr("10086"), timeContainer);
    timeRow->addWidget(m_timeTitleLabel);
    timeRow->addWidget(m_timeLabel);
    timeRow->addSpacing(10);
    timeRow->addWidget(m_useCountTitleLabel);
    timeRow->addWidget(m_useCountLabel);
    auto* top = new QHBoxLayout;
    top->addWidget(timeContainer);
    top->addStretch();
    overlay->addLayout(top);
    overlay->addStretch();
    m_downloadState = new CTNDownLoadStateWidget(1, 2, m_previewLabel);
    overlay->addWidget(m_downloadState, 0, Qt::AlignRight);
}

void CTNListWdigetItemTemplate::setDownloaded(bool downloaded)
{
    m_downloadState->setDownloaded(downloaded);
}

void CTNListWdigetItemTemplate::setLoading(bool loading)
{
    m_downloadState->setLoading(loading);
}

void CTNListWdigetItemTemplate::setDownloadResult(bool succeeded)
{
    m_downloadState->setDownloadResult(succeeded);
}

void CTNListWdigetItemTemplate::setTemplateInfo(const QJsonObject& json)
{
    if (m_listItem)
        m_listItem->setData(Qt::UserRole, json);
    m_templateJson = json;
    const QString name = json.value(QStringLiteral("name")).toString();
    const QString creator = json.value(QStringLiteral("creator")).toString();
    const QJsonValue duration = json.value(QStringLiteral("duration"));
    const QJsonValue useCount = json.value(QStringLiteral("useCount"));
    const QFontMetrics metrics = m_nameLabel->fontMetrics();
    m_creatorLabel->setFixedWidth(metrics.horizontalAdvance(creator));
    m_nameLabel->setFixedWidth(metrics.horizontalAdvance(name) + 20);
    m_nameLabel->setText(name);
    m_creatorLabel->setText(creator);
    m_timeLabel->setText(formatTimeHHMMSS(shownNumber<std::int64_t>(duration)));
    m_useCountLabel->setText(QString::number(shownNumber<int>(useCount)));
    setCoverFile(json.value(QStringLiteral("cover")).toString());
}

void CTNListWdigetItemTemplate::setFootageCount(int count)
{
    m_templateJson.insert(QStringLiteral("footageCount"), count);
}

void CTNListWdigetItemTemplate::setCoverFile(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    m_coverPixmap = QPixmap::fromImage(
        readPictureForBox(path, m_previewLabel->size() * m_previewLabel->devicePixelRatioF(), VxImageScaleFit));
    m_coverPath = path;
    m_previewLabel->setCover(m_coverPixmap, 4, true, false);
}

void CTNListWdigetItemTemplate::setCreatorAvatar(const QString& path)
{
    if (!path.isEmpty() && QFileInfo::exists(path))
        m_avatarLabel->setCover(QPixmap::fromImage(readPictureForBox(
                                    path, m_avatarLabel->size() * m_avatarLabel->devicePixelRatioF(), VxImageScaleFit)),
            14, true, false);
}

void CTNListWdigetItemTemplate::on_deleteItem()
{
    m_moreButton->hide();
    CTNMsgDialog dialog(QString(), tr("Are you sure to delete this template?"), this, true, false);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.setFixedSize(310, 140);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString source = m_templateJson.value(QStringLiteral("srcPath")).toString();
    if (!source.isEmpty() && isInstalledTemplateFolder(QFileInfo(source).absolutePath()))
        CTNSDKCommonInterface::deleteDirectory(QFileInfo(source).absolutePath(), false);
    const QString uuid = m_templateJson.value(QStringLiteral("uuid")).toString();
    if (!uuid.isEmpty())
        emit removeItem(uuid);
}

bool CTNListWdigetItemTemplate::eventFilter(QObject* watched, QEvent* event)
{
    const bool mouseEvent = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    if (watched == this && mouseEvent && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressed = true;
            emit itemPressed();
        } else if (m_pressed) {
            m_pressed = false;
            emit itemClicked();
        }
    } else if (watched == m_previewWidget && !m_popupShown) {
        if (event->type() == QEvent::Enter && m_moreAllowed)
            m_moreButton->show();
        else if (event->type() == QEvent::Leave)
            m_moreButton->hide();
    }
    return CTNBaseItem::eventFilter(watched, event);
}
