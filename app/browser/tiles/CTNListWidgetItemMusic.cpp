#include "CTNListWidgetItemMusic.h"

#include "CTNBrowserSignalStation.h"
#include "CTNIconToolBtn.h"
#include "CTNLabelIcon.h"
#include "TNLabelElision.h"
#include "TNResourcePicture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidgetItem>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

const QString kMusicAddHidden = QStringLiteral(":/res/default/default_transparent.png");
const QString kMusicAddShown = QStringLiteral(":/res/images/common/btn_add.png");
// The name and the second line keep their extension readable in this width.
constexpr int kMusicElidedWidth = 40;

} // namespace

CTNListWidgetItemMusic::CTNListWidgetItemMusic(QListWidgetItem* listItem, const STNAssetItemInfo& info, QWidget* parent)
    : CTNBaseItem(parent)
    , m_listItem(listItem)
    , m_assetInfo(info)
{
    m_itemType = ITEM_AUDIO;
    setObjectName(QStringLiteral("CTNListWidgetItemMusic"));
    auto* layers = new QStackedLayout(this);
    layers->setStackingMode(QStackedLayout::StackAll);
    layers->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(this);
    m_overlayLabel = new QLabel(this);
    layers->addWidget(content);
    layers->addWidget(m_overlayLabel);
    m_overlayLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_overlayLabel->raise();

    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(5, 5, 6, 6);
    m_coverWidget = new QWidget(content);
    m_coverWidget->setObjectName(QStringLiteral("item_cover_audio"));
    m_coverWidget->setFixedSize(70, 70);
    auto* coverRow = new QHBoxLayout(m_coverWidget);
    coverRow->setContentsMargins(9, 2, 11, 0);
    auto* cover = new CTNLabelIcon(m_coverWidget);
    cover->setFixedSize(50, 50);
    cover->setIconPixmap(info.cover);
    coverRow->addWidget(cover);
    row->addWidget(m_coverWidget);
    row->addSpacing(13);

    auto* texts = new QVBoxLayout;
    m_nameLabel = new QLabel(content);
    m_nameLabel->setObjectName(QStringLiteral("label_12px"));
    m_nameLabel->setFixedWidth(80);
    m_nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_subTitleLabel = new QLabel(content);
    m_subTitleLabel->setObjectName(QStringLiteral("label_10px_707070"));
    m_durationLabel = new QLabel(content);
    m_durationLabel->setObjectName(QStringLiteral("label_10px_707070"));
    m_durationLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    texts->addWidget(m_nameLabel);
    texts->addWidget(m_subTitleLabel);
    texts->addStretch();
    texts->addWidget(m_durationLabel);
    row->addLayout(texts);
    row->addStretch();

    auto* addColumn = new QVBoxLayout;
    addColumn->addStretch();
    m_addButton = new CTNIconToolBtn(content, true);
    m_addButton->setFixedSize(18, 18);
    m_addButton->setIconSize(QSize(18, 18));
    m_addButton->setIconPixmap(resourcePicture(kMusicAddHidden));
    addColumn->addWidget(m_addButton);
    row->addLayout(addColumn);

    showElided(m_nameLabel, info.fileName);
    showElided(m_subTitleLabel, info.subTitle);
    m_durationLabel->setText(info.durationText);

    connect(m_addButton, &CTNIconToolBtn::clicked, this, &CTNListWidgetItemMusic::on_btnAddClicked);
    connect(this, &CTNListWidgetItemMusic::signalAssetAdd, CTNBrowserSignalStation::getInstance(),
        &CTNBrowserSignalStation::signalAssetAdd);
}

void CTNListWidgetItemMusic::setSelected(bool selected, bool silent)
{
    if (m_listItem)
        m_listItem->setSelected(selected);
    if (!silent)
        emit itemSelected(selected);
}

void CTNListWidgetItemMusic::setCoverPixmap(const QPixmap& pixmap)
{
    QLayoutItem* first = m_coverWidget->layout()->itemAt(0);
    if (auto* cover = first ? qobject_cast<CTNLabelIcon*>(first->widget()) : nullptr)
        cover->setIconPixmap(pixmap);
}

void CTNListWidgetItemMusic::setDurationText(const QString& text)
{
    if (!text.isEmpty())
        m_durationLabel->setText(text);
}

void CTNListWidgetItemMusic::setNameText(const QString& text)
{
    if (!text.isEmpty())
        showElided(m_nameLabel, text);
}

void CTNListWidgetItemMusic::on_btnAddClicked()
{
    emit signalAssetAdd(&m_assetInfo);
}

void CTNListWidgetItemMusic::mouseReleaseEvent(QMouseEvent* event)
{
    CTNBaseItem::mouseReleaseEvent(event);
    emit itemClicked();
}

void CTNListWidgetItemMusic::enterEvent(QEvent* event)
{
    m_addButton->setIconPixmap(resourcePicture(kMusicAddShown));
    CTNBaseItem::enterEvent(event);
}

void CTNListWidgetItemMusic::leaveEvent(QEvent* event)
{
    m_addButton->setIconPixmap(resourcePicture(kMusicAddHidden));
    CTNBaseItem::leaveEvent(event);
}

void CTNListWidgetItemMusic::showElided(QLabel* label, const QString& text)
{
    label->setToolTip(text);
    label->setText(elideKeepingSuffix(text, kMusicElidedWidth, label->fontMetrics(), m_assetInfo.filePath));
}
