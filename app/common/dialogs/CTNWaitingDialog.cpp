#include "CTNWaitingDialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QScreen* screenOf(const QWidget* parent)
{
    if (parent) {
        if (const QScreen* screen = parent->screen())
            return screen;
    }
    return QGuiApplication::primaryScreen();
}

} // namespace

CTNWaitingDialog::CTNWaitingDialog(const QString& text, QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Only the dimming paint fills the background: an automatic fill would make the veil opaque.
    setAttribute(Qt::WA_TranslucentBackground);
    const QRect screen = screenOf(parent)->geometry();
    setFixedSize(screen.size());
    move(screen.topLeft());

    m_movie = new QMovie(QStringLiteral(":/res/images/timeline/identify.gif"), QByteArray(), this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 20, 0, 20);
    row->setAlignment(Qt::AlignCenter);
    row->addStretch();
    row->addWidget(makeCentreBox(text));
    row->addStretch();
    m_movie->start();
}

QWidget* CTNWaitingDialog::makeCentreBox(const QString& text)
{
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("waitingCenterWidget"));
    box->setFixedSize(160, 180);
    box->setStyleSheet(QStringLiteral(
        "QWidget#waitingCenterWidget{background: rgba(0, 0, 0,255);border-radius:10px;border: 1px solid #414141;}"));

    auto* animation = new QLabel(box);
    animation->setObjectName(QStringLiteral("moivelabel"));
    animation->setFixedSize(140, 60);
    animation->setScaledContents(true);
    animation->setStyleSheet(QStringLiteral("QLabel#moivelabel{background-color: transparent;}"));
    animation->setMovie(m_movie);
    auto* message = new QLabel(text, box);
    message->setObjectName(QStringLiteral("waitingidentifylabel"));
    message->setAlignment(Qt::AlignCenter);
    auto* cancelButton = new QPushButton(tr("cancel"), box);
    cancelButton->setFixedSize(90, 25);
    connect(cancelButton, &QPushButton::clicked, this, &CTNWaitingDialog::onCancelclicked);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(cancelButton);
    buttonRow->addStretch();

    auto* column = new QVBoxLayout(box);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(14);
    column->addStretch();
    column->addWidget(animation);
    column->addWidget(message);
    column->addLayout(buttonRow);
    column->addStretch();
    return box;
}

CTNWaitingDialog::~CTNWaitingDialog()
{
    m_movie->stop();
}

void CTNWaitingDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::transparent);
    painter.setBrush(QColor(0, 0, 0, 150));
    painter.drawRect(rect());
}

void CTNWaitingDialog::onCancelclicked()
{
    emit signalbtnCancelclicked();
    close();
}
