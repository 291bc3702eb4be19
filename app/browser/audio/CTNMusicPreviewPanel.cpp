/*
 * Builds the preview bar and drives the playback of one file through the engine. previewAsset
 * loads a file, resets the play state and then clicks the play button in code, so a load, the
 * user's click and a seek share the one path through on_btnPlayClicked. The engine's notices come
 * back through showPosition, showPaused and showEnded, which correct m_playing, m_position and the
 * controls. Times are in microseconds. m_position is where the next play starts, and m_seeking
 * keeps position notices off the slider from a press on it until the next play click.
 */
#include "CTNMusicPreviewPanel.h"

#include "CTNEngineManager.h"
#include "CTNIconPushBtn.h"
#include "CTNLabelIcon.h"
#include "CTNPrograssSlider.h"
#include "CTNTimeline.h"
#include "CVxLiveWindowWidget.h"
#include "TNLabelElision.h"
#include "TNTimeTexts.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

const QString kPlayPicture = QStringLiteral(":/res/images/browser/btn_audio_play.png");
const QString kPausePicture = QStringLiteral(":/res/images/browser/btn_audio_pause.png");
const QString kZeroTime = QStringLiteral("00:00:00");
// Slider positions are milliseconds, so that files longer than 2^31 microseconds still fit.
constexpr std::int64_t kSliderStep = 1000;
constexpr std::int32_t kPlayFlags = 32;
constexpr std::int32_t kSeekFlags = 16;

} // namespace

// The widgets belong to the panel through their Qt parents. This struct holds plain pointers to
// them and is freed on its own in the destructor. The pointers are null until setupUi has run.
struct CTNMusicPreviewPanel::Ui {
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QWidget* widget_cover = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* label_title = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    CTNIconPushBtn* btn_preview_close = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* label_curTime = nullptr;
    QWidget* widget = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QFrame* line = nullptr;
    QLabel* label_duration = nullptr;
    CTNPrograssSlider* slider_prograss = nullptr;
    CVxLiveWindowWidget* audioLiveWindow = nullptr;

    static QLabel* timeLabel(QWidget* parent, const char* name)
    {
        auto* label = new QLabel(parent);
        label->setObjectName(QString::fromLatin1(name));
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        label->setMaximumWidth(50);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return label;
    }

    void setupUi(QFrame* panel)
    {
        if (panel->objectName().isEmpty())
            panel->setObjectName(QStringLiteral("CTNMusicPreviewPanel"));
        panel->resize(464, 77);
        horizontalLayout_4 = new QHBoxLayout(panel);
        horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
        horizontalLayout_4->setSpacing(2);
        horizontalLayout_4->setContentsMargins(10, 10, 7, 12);
        widget_cover = new QWidget(panel);
        widget_cover->setObjectName(QStringLiteral("widget_cover"));
        widget_cover->setMinimumSize(40, 40);
        widget_cover->setMaximumSize(40, 40);
        horizontalLayout_4->addWidget(widget_cover);

        verticalLayout = new QVBoxLayout;
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(7);
        horizontalLayout_2 = new QHBoxLayout;
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        // A margin of -1 leaves that side to the layout's default.
        horizontalLayout_2->setContentsMargins(2, -1, 5, 0);
        label_title = new QLabel(panel);
        label_title->setObjectName(QStringLiteral("label_title"));
        label_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        label_title->setMinimumHeight(20);
        horizontalLayout_2->addWidget(label_title);
        horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout_2 = new QVBoxLayout;
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
        verticalLayout_2->setContentsMargins(0, -1, -1, 5);
        btn_preview_close = new CTNIconPushBtn(panel);
        btn_preview_close->setObjectName(QStringLiteral("btn_preview_close"));
        btn_preview_close->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        btn_preview_close->setFixedSize(9, 9);
        verticalLayout_2->addWidget(btn_preview_close);
        horizontalLayout_2->addLayout(verticalLayout_2);
        verticalLayout->addLayout(horizontalLayout_2);

        horizontalLayout_3 = new QHBoxLayout;
        horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
        horizontalLayout = new QHBoxLayout;
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(6);
        horizontalLayout->setContentsMargins(4, 0, -1, 0);
        label_curTime = timeLabel(panel, "label_curTime");
        horizontalLayout->addWidget(label_curTime);
        widget = new QWidget(panel);
        widget->setObjectName(QStringLiteral("widget"));
        widget->setMinimumWidth(1);
        verticalLayout_3 = new QVBoxLayout(widget);
        verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
        verticalLayout_3->setSpacing(0);
        verticalLayout_3->setContentsMargins(0, 3, 0, 0);
        line = new QFrame(widget);
        line->setObjectName(QStringLiteral("line"));
        line->setFixedSize(1, 10);
        line->setStyleSheet(QStringLiteral("background-color: #56565A;"));
        line->setFrameShadow(QFrame::Plain);
        line->setFrameShape(QFrame::VLine);
        verticalLayout_3->addWidget(line);
        horizontalLayout->addWidget(widget);
        label_duration = timeLabel(panel, "label_duration");
        horizontalLayout->addWidget(label_duration);
        horizontalLayout_3->addLayout(horizontalLayout);
        slider_prograss = new CTNPrograssSlider(panel);
        slider_prograss->setObjectName(QStringLiteral("slider_prograss"));
        slider_prograss->setOrientation(Qt::Horizontal);
        slider_prograss->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        horizontalLayout_3->addWidget(slider_prograss);
        verticalLayout->addLayout(horizontalLayout_3);
        horizontalLayout_4->addLayout(verticalLayout);

        audioLiveWindow = new CVxLiveWindowWidget(panel);
        audioLiveWindow->setObjectName(QStringLiteral("audioLiveWindow"));
        horizontalLayout_4->addWidget(audioLiveWindow);

        retranslateUi(panel);
        // Connects the close button: its object name and its clicked signal together match the
        // slot on_btn_preview_close_clicked, and the constructor makes no connection for it.
        // Renaming the button or the slot breaks it without a compile error, and the object names
        // must be set before this call.
        QMetaObject::connectSlotsByName(panel);
    }

    // The title and times set here are placeholders. A resize before the first load already clears
    // the title, because showTitle takes it from the still empty path.
    void retranslateUi(QFrame* panel) const
    {
        panel->setWindowTitle(CTNMusicPreviewPanel::tr("Frame"));
        label_title->setText(CTNMusicPreviewPanel::tr("name-singer"));
        btn_preview_close->setText(QString());
        label_curTime->setText(CTNMusicPreviewPanel::tr("00:00:00"));
        label_duration->setText(CTNMusicPreviewPanel::tr("00:00:00"));
    }
};

CTNMusicPreviewPanel::CTNMusicPreviewPanel(QWidget* parent)
    : QFrame(parent)
    , ui(new Ui)
{
    ui->setupUi(this);
    m_coverLabel = new CTNLabelIcon(this);
    m_coverLabel->setAlignment(Qt::AlignCenter);
    auto* coverRow = new QHBoxLayout(m_coverLabel);
    coverRow->setContentsMargins(1, 2, 0, 0);
    auto* note = new CTNLabelIcon(m_coverLabel);
    note->setFixedSize(27, 27);
    note->setIconPixmap(QPixmap(QStringLiteral(":/res/images/common/item_music.png")));
    coverRow->addWidget(note);
    m_coverLabel->setFixedSize(40, 40);
    // The play button sits centred over the cover.
    auto* playLayer = new QWidget(this);
    auto* playRow = new QHBoxLayout(playLayer);
    playRow->setContentsMargins(0, 0, 0, 0);
    m_playButton = new CTNIconPushBtn(playLayer);
    playRow->addWidget(m_playButton, 0, Qt::AlignCenter);
    m_playButton->setFixedSize(12, 14);
    m_playButton->setIconSize(QSize(12, 14));
    m_playButton->setIconPixmap(QPixmap(kPlayPicture));
    auto* coverLayers = new QStackedLayout(ui->widget_cover);
    // StackAll shows both layers at once; the default mode would hide one of them.
    coverLayers->setStackingMode(QStackedLayout::StackAll);
    coverLayers->setContentsMargins(0, 0, 0, 0);
    coverLayers->addWidget(m_coverLabel);
    coverLayers->addWidget(playLayer);
    // The first widget added, the cover, is the current one and would lie on top. Without this
    // call it would cover the button and take its clicks.
    playLayer->raise();
    // The panel's own style sheet below has no selector and so reaches the child widgets too.
    // Transparent layers let the black of widget_cover show through.
    for (QWidget* layer : { static_cast<QWidget*>(m_coverLabel), playLayer, static_cast<QWidget*>(m_playButton) })
        layer->setStyleSheet(QStringLiteral("background:transparent;"));

    ui->widget_cover->setStyleSheet(
        QStringLiteral("QWidget#widget_cover{background: #000000;border:1px solid transparent;border-radius:5px;}"));
    ui->btn_preview_close->setIconSize(QSize(9, 9));
    ui->btn_preview_close->setIconPixmap(QPixmap(QStringLiteral(":/res/images/browser/btn_audio_close.png")));
    ui->slider_prograss->setStep(kSliderStep);

    connect(m_playButton, &CTNIconPushBtn::clicked, this, &CTNMusicPreviewPanel::on_btnPlayClicked);
    connect(ui->slider_prograss, &CTNPrograssSlider::sliderValueChanged, this,
        &CTNMusicPreviewPanel::on_prograssValueChanged);
    connect(ui->slider_prograss, &CTNPrograssSlider::sliderPressed, this, &CTNMusicPreviewPanel::on_prograssPressed);

    // The labels change their object names after setupUi, so style rules and lookups have to use
    // these names and not the ones given there.
    ui->label_title->setObjectName(QStringLiteral("label_12px"));
    ui->label_curTime->setObjectName(QStringLiteral("label_10px_4848D8"));
    ui->label_duration->setObjectName(QStringLiteral("label_10px_D4D4D4"));
    for (QLabel* label : { ui->label_title, ui->label_curTime, ui->label_duration })
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    setStyleSheet(QStringLiteral("background: #252525;border:1px solid transparent;border-radius:5px;"));
    setFixedHeight(60);
    // The sound has no picture to show. The window stays hidden and serves as the target that
    // previewAsset connects the timeline to.
    ui->audioLiveWindow->hide();
    m_engineManager = CTNEngineManager::instance();
}

// The live window is disconnected while it still exists, since the child widgets are deleted after
// this body has run. The engine manager may have gone first, in which case the QPointer is null.
CTNMusicPreviewPanel::~CTNMusicPreviewPanel()
{
    if (m_engineManager)
        m_engineManager->disconnectLiveWindow(ui->audioLiveWindow);
    delete ui;
}

// A file that is already loaded in the open bar toggles play and pause. Another file replaces the
// loaded one only after its timeline exists and is connected; if either step fails, the path,
// position and duration shown so far stay as they are.
void CTNMusicPreviewPanel::previewAsset(const STNAssetItemInfo& info)
{
    if (!isHidden() && info.filePath == m_currentPath) {
        m_playButton->click();
        return;
    }
    if (!m_engineManager)
        return;
    const QSharedPointer<CTNTimeline> timeline
        = m_engineManager->createMusicPreviewTimeline(info, ui->audioLiveWindow);
    if (!timeline || !m_engineManager->connectTimelineWithLiveWindow(timeline.data(), ui->audioLiveWindow))
        return;
    m_previewTimeline = timeline;
    // The click below flips this flag. If it were still true from the file before, the click would
    // stop the engine instead of starting the new file.
    m_playing = false;
    m_currentPath = info.filePath;
    showTitle(1, 50);
    m_position = 0;
    ui->label_curTime->setText(kZeroTime);
    m_duration = info.duration;
    ui->label_duration->setText(formatTimeHHMMSS(m_duration));
    ui->slider_prograss->setRange(0, m_duration);
    m_playButton->click();
}

// Flips the play state and tells the engine. Playback runs from m_position to m_duration, so a
// file stopped at 12 s of 90 s goes on with the range 12000000 to 90000000. If the engine refuses,
// m_playing falls back to false.
void CTNMusicPreviewPanel::on_btnPlayClicked()
{
    // Ends a seek, so that position notices move the slider again.
    m_seeking = false;
    const bool wasPlaying = m_playing;
    m_playing = !m_playing;
    if (!m_engineManager) {
        m_playing = false;
        return;
    }
    if (wasPlaying) {
        m_engineManager->stop(0);
    } else if (!m_engineManager->playbackTimeline(
                   previewTimeline().data(), m_position, m_duration, 0, 1, kPlayFlags)) {
        m_playing = false;
        return;
    }
    showPlayPicture();
}

void CTNMusicPreviewPanel::on_btn_preview_close_clicked()
{
    // Callers close the bar without asking whether it is open. A closed one returns here and does
    // not emit cancelItemSelected again. isHidden is false for an open bar on a page that is
    // itself not displayed, so that one is still stopped.
    if (isHidden())
        return;
    if (m_playing && m_engineManager)
        m_engineManager->stop(0);
    m_playing = false;
    showPlayPicture();
    m_seeking = false;
    m_position = 0;
    m_duration = 0;
    // With the path gone, the next click on the same file loads it again instead of toggling.
    m_currentPath.clear();
    ui->label_curTime->setText(kZeroTime);
    ui->label_duration->setText(kZeroTime);
    ui->slider_prograss->setValue(0);
    // Hidden before the signal goes out, so a receiver that calls this slot again returns at its
    // first check.
    hide();
    emit cancelItemSelected();
}

void CTNMusicPreviewPanel::on_prograssPressed()
{
    m_seeking = true;
}

// Moves the engine to the chosen time, then clicks play. The click ends the seek and flips
// m_playing as it stands at that moment: when it is false, playback starts from the new position.
void CTNMusicPreviewPanel::on_prograssValueChanged(int64_t value)
{
    m_position = value;
    if (m_engineManager)
        m_engineManager->seekTimeline(previewTimeline().data(), m_position, 0, kSeekFlags);
    m_playButton->click();
}

void CTNMusicPreviewPanel::showPosition(std::int64_t time)
{
    // While the user holds the slider, a notice would pull it back to the playing position.
    if (m_seeking)
        return;
    // A position notice means that the timeline is running, so the button follows even when
    // playback was not started by it.
    if (!m_playing) {
        m_playing = true;
        showPlayPicture();
    }
    m_position = time;
    ui->label_curTime->setText(formatTimeHHMMSS(time));
    ui->slider_prograss->setValue(time);
}

// m_position stays, so the next play goes on from where playback stopped.
void CTNMusicPreviewPanel::showPaused()
{
    m_playing = false;
    showPlayPicture();
}

void CTNMusicPreviewPanel::showEnded()
{
    m_playing = false;
    showPlayPicture();
    // The slider and the time keep showing the end, while the next play starts from zero.
    m_position = 0;
    ui->label_curTime->setText(formatTimeHHMMSS(m_duration));
    ui->slider_prograss->setValue(m_duration);
}

void CTNMusicPreviewPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    showTitle(10, 40);
}

void CTNMusicPreviewPanel::showPlayPicture()
{
    m_playButton->setIconPixmap(QPixmap(m_playing ? kPausePicture : kPlayPicture));
}

// Starts from the full file name each time, so a wider label brings back what a narrower one cut.
// With a label of 200 pixels, a threshold of 10 and a margin of 40, a name of 185 pixels stays
// whole and one of 195 is shortened to 160. An empty path clears the title.
void CTNMusicPreviewPanel::showTitle(int threshold, int margin)
{
    const QString name = QFileInfo(m_currentPath).fileName();
    const int width = ui->label_title->width();
    QString shown = name;
    if (ui->label_title->fontMetrics().horizontalAdvance(name) > width - threshold)
        shown = elideKeepingSuffix(name, width - margin, ui->label_title->fontMetrics(), m_currentPath);
    ui->label_title->setText(shown);
}
