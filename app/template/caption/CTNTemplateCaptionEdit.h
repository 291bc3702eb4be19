#pragma once

#include <QFrame>
#include <QPointer>

class QTextEdit;

// The editor of one replaceable caption of the applied template, or of one text of a replaceable
// compound caption. Each keystroke goes to the caption at once, and the template timeline is asked
// to show the frame again.
//
// Threads: GUI thread only.
class CTNTemplateCaptionEdit : public QFrame {
    Q_OBJECT

public:
    explicit CTNTemplateCaptionEdit(QWidget* parent = nullptr);
    ~CTNTemplateCaptionEdit() override;

    // caption is a CTNTemplateCaption (index -1) or a CTNTemplateCompoundCaption and the index of
    // the text edited. Showing its text reports no change.
    void setCaption(QObject* caption, int index);
    QObject* caption() const { return m_caption; }
    int textIndex() const { return m_textIndex; }

signals:
    // The text field received the keyboard focus.
    void captionEditClicked();

private slots:
    void on_textEditTextChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTextEdit* m_textEdit = nullptr;
    QPointer<QObject> m_caption;
    int m_textIndex = -1;
};
