/*
 * Builds the export dialog, keeps its size estimate in step with the choice boxes, moves the
 * frameless window with the mouse and ends a running compile when the dialog is destroyed. The
 * constructor fills the form before it connects the boxes, so it has to ask for the first estimate
 * itself. Later changes of a box go through calculateEstimatedsize, which reads the boxes and the
 * timeline anew.
 */
#include "CTNExportDialog.h"

#include "CTNEngineManager.h"
#include "CTNExportDialogForm_p.h"
#include "CTNExportDlgCoverLabel.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimeline.h"
#include "TNAppSettings.h"
#include "TNExportChoices.h"
#include "TNRoundedCover.h"

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

CTNExportDialog::CTNExportDialog(const QImage& cover, CTNTimeline* timeline, QWidget* parent, const QString& name)
    : QDialog(parent)
    , ui(new CTNExportDialogForm)
    , m_engine(CTNEngineManager::instance())
    , m_timeline(timeline)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // Closing deletes the dialog, so it has to be created with new, and a pointer to it must not
    // be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    ui->setupUi(this);
    // Replaces the name setupUi gave; style rules and searches by name find the line only under
    // this one.
    ui->line->setObjectName(QStringLiteral("line_262626"));
    for (QWidget* hidden :
        std::initializer_list<QWidget*> { ui->btn_closeDlg, ui->btn_open, ui->btn_exportCloud, ui->label_pageTip })
        hidden->hide();

    const QString saved = getExportPath();
    // Also covers a saved folder that has since been deleted or whose drive is not mounted.
    if (saved.isEmpty() || !QDir(saved).exists())
        ui->lineEdit_Path->setText(CTNSDKCommonInterface::getMoviesDir() + QStringLiteral("/Tarnelo/"));
    else
        ui->lineEdit_Path->setText(saved);
    // What a killed export left in the folder goes before another export is written there.
    CTNExportPartFile::removeUnfinished(ui->lineEdit_Path->text());
    ui->lineEdit->setText(name);
    ui->label_size->setText(estimatedSizeText());
    setRoundedCover(ui->label_export_cover, cover);

    connect(ui->comboBox_rate, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &CTNExportDialog::on_coderateBoxChange);
    connect(ui->comboBox_fps, qOverload<int>(&QComboBox::currentIndexChanged), this, &CTNExportDialog::on_fpsBoxChange);
    connect(ui->comboBox_res, qOverload<int>(&QComboBox::currentIndexChanged), this, &CTNExportDialog::on_resBoxChange);
    // Runs after setupUi because it matches slots to object names: on_btn_Export_clicked goes to
    // the clicked signal of btn_Export. The slots of the boxes bear no widget's name, which is why
    // they are connected by hand above.
    QMetaObject::connectSlotsByName(this);
    for (QPushButton* each : findChildren<QPushButton*>())
        each->setFocusPolicy(Qt::NoFocus);
    setFixedSize(720, 392);
}

CTNExportDialog::~CTNExportDialog()
{
    // Deleted while its compile runs (the program quitting ends exec()): the compile stops while
    // the whole dialog is still there, which drops the notice of the end that the stop may bring.
    if (m_timelineAltered) {
        // Set before the stop, which may bring the end notice at once. The timeline is restored
        // only after the engine has stopped working on it.
        m_going = true;
        stopAndRemoveOutput();
        restoreTimeline();
    }
    // Frees only the struct of pointers; the widgets are children and go with the QDialog base,
    // after this body.
    delete ui;
}

int CTNExportDialog::bitrateForSelection(int* shortSide) const
{
    return exportBitrate(ui->comboBox_res->currentIndex(), ui->comboBox_rate->currentIndex(), shortSide);
}

std::int64_t CTNExportDialog::timelineDuration() const
{
    if (!m_engine || !m_timeline)
        return 0;
    return m_timeline->getMaxOutPointExceptBackgroundTrack();
}

QString CTNExportDialog::estimatedSizeText()
{
    int shortSide = 0;
    const int bitrate = bitrateForSelection(&shortSide);
    const std::int64_t duration = timelineDuration();
    // A side effect besides the returned text: the duration label is refreshed too, and keeps its
    // text when there is no engine or timeline.
    if (m_engine && m_timeline)
        ui->label_duration->setText(exportDurationText(duration));
    // The leading :: picks the free function; without it the member of the same name would hide
    // it.
    return ::estimatedSizeText(bitrate, duration);
}

void CTNExportDialog::calculateEstimatedsize()
{
    ui->label_size->setText(estimatedSizeText());
}

void CTNExportDialog::on_coderateBoxChange(int)
{
    calculateEstimatedsize();
}

void CTNExportDialog::on_fpsBoxChange(int)
{
    calculateEstimatedsize();
}

void CTNExportDialog::on_resBoxChange(int)
{
    calculateEstimatedsize();
}

void CTNExportDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // The pointer's place within the window. Pressed at (500, 300) with the window at (400,
        // 200) it is (100, 100); a move to (510, 300) then puts the window at (410, 200).
        m_dragOffset = event->globalPos() - pos();
    }
    QDialog::mousePressEvent(event);
}

void CTNExportDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && m_dragOffset.x() != 0 && m_dragOffset.y() != 0)
        move(event->globalPos() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}

void CTNExportDialog::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

void CTNExportDialog::keyPressEvent(QKeyEvent* event)
{
    // A running export must not end by a stray key; Cancel asks first.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
