/*
 * Connects one text field to a template caption held elsewhere. setCaption loads the caption's
 * text into the field, and each later edit is written back to that caption before the timeline is
 * asked to refresh. The caption is held by a guarded pointer, so it may be destroyed while the
 * editor is still open.
 */
#include "CTNTemplateCaptionEdit.h"

#include "CTNTemplateCaption.h"
#include "CTNTemplateCompoundCaption.h"
#include "CTNTemplateWidgetManager.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTextEdit>

CTNTemplateCaptionEdit::CTNTemplateCaptionEdit(QWidget* parent)
    : QFrame(parent)
    , m_textEdit(new QTextEdit(this))
{
    setObjectName(QStringLiteral("CTNTemplateCaptionEdit"));
    resize(400, 104);
    setWindowTitle(tr("Frame"));
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(10);
    layout->setContentsMargins(0, 0, 0, 0);
    m_textEdit->setObjectName(QStringLiteral("textEdit_template"));
    layout->addWidget(m_textEdit);
    connect(m_textEdit, &QTextEdit::textChanged, this, &CTNTemplateCaptionEdit::on_textEditTextChanged);
    // QTextEdit has no signal for gaining focus, so the event is watched for instead.
    m_textEdit->installEventFilter(this);
}

CTNTemplateCaptionEdit::~CTNTemplateCaptionEdit() = default;

void CTNTemplateCaptionEdit::setCaption(QObject* caption, int index)
{
    m_caption = caption;
    QString text;
    if (index == -1) {
        if (const auto* plain = dynamic_cast<const CTNTemplateCaption*>(caption))
            text = plain->captionDesc().text.toQString();
    } else {
        m_textIndex = index;
        if (const auto* compound = dynamic_cast<const CTNTemplateCompoundCaption*>(caption))
            text = compound->getTextByIndex(std::size_t(index));
    }
    // Without the blocker, loading the text would count as an edit: it would be written back to
    // the caption and trigger a seek.
    const QSignalBlocker quiet(m_textEdit);
    m_textEdit->setPlainText(text);
}

void CTNTemplateCaptionEdit::on_textEditTextChanged()
{
    const QString text = m_textEdit->toPlainText();
    if (m_textIndex == -1) {
        // A destroyed caption makes the pointer null, the cast yields null and nothing is written.
        if (auto* plain = dynamic_cast<CTNTemplateCaption*>(m_caption.data()))
            plain->setText(text);
    } else if (auto* compound = dynamic_cast<CTNTemplateCompoundCaption*>(m_caption.data())) {
        compound->setText(std::size_t(m_textIndex), text);
    }
    // Sent after the text is stored, so the frame drawn in response can show it.
    emit CTNTemplateWidgetManager::instance()->signal_seekTimeAfterEditCaption();
}

bool CTNTemplateCaptionEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_textEdit && event->type() == QEvent::FocusIn)
        emit captionEditClicked();
    // The event is only observed; the text field still handles it.
    return QFrame::eventFilter(watched, event);
}
