#pragma once

#include "CTNBaseItem.h"

#include <QPointer>
#include <QString>

#include <cstdint>

class CTNLabelCover;
class CTNTemplateClipInfo;
class CTNLabelIcon;
class QLabel;
class QPixmap;

// The tile of one footage slot of the template being filled: its number, its length, and the
// picture of the material put into it. A slot whose footage cannot be replaced is locked: it shows
// a lock, keeps its length text and ignores the mouse. The tile keeps the material that fills the
// slot and where the user trimmed it.
//
// Threads: GUI thread only.
class CTNTemplateClipHolderItem : public CTNBaseItem {
    Q_OBJECT

public:
    explicit CTNTemplateClipHolderItem(QWidget* parent = nullptr);
    ~CTNTemplateClipHolderItem() override;

    // A copy of the material, whose file the slot now uses; null clears the files only.
    void setAssetInfo(const STNAssetItemInfo* info);
    // An invalid picture changes nothing.
    void setCover(const QPixmap& pixmap);
    void setHolderIcon(const QPixmap& pixmap);
    // A locked slot's own footage: the picture shows with the holder icon (the lock) over it.
    void setLockedCover(const QPixmap& pixmap);
    // Milliseconds.
    void setHolderDuration(std::int64_t duration);
    void setIndexText(const QString& text);
    void setColorMark(const QString& colorName);
    // The trim-in (milliseconds) and the clip monitor's scroll value for the slot.
    void setTrimState(std::int64_t trimIn, int scrollValue);
    // The slot uses the reversed copy at path; its length is read from the file, cut to whole
    // frames.
    void setReversedClip(const QString& path);

    void setSelected(bool selected, bool silent) override;
    STNAssetItemInfo itemInfo() const override;

    // The template timeline's clip the slot stands for, while it lives.
    void setClipInfo(CTNTemplateClipInfo* info);
    CTNTemplateClipInfo* clipInfo() const;
    void setLocked(bool locked) { m_locked = locked; }
    bool isLocked() const { return m_locked; }
    void setFilled(bool filled) { m_filled = filled; }
    bool isFilled() const { return m_filled; }
    void setFootageId(const QString& id) { m_footageId = id; }
    QString footageId() const { return m_footageId; }
    void setSlotIndex(int index) { m_slotIndex = index; }
    int slotIndex() const { return m_slotIndex; }
    std::int64_t holderDuration() const { return m_duration; }
    QString filePath() const { return m_filePath; }
    // The file of the material put into the slot, also while the slot uses its reversed copy.
    QString materialPath() const { return m_materialPath; }
    std::int64_t trimIn() const { return m_trimIn; }
    int scrollValue() const { return m_scrollValue; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void styleDurationLabel(const QString& borderColor);

    CTNLabelCover* m_cover = nullptr;
    QWidget* m_iconLayer = nullptr;
    CTNLabelIcon* m_icon = nullptr;
    QLabel* m_durationLabel = nullptr;
    QLabel* m_colorMark = nullptr;
    QLabel* m_indexLabel = nullptr;
    bool m_locked = false;
    bool m_filled = false;
    std::int64_t m_duration = 0;
    QString m_filePath;
    QString m_materialPath;
    QString m_footageId;
    STNAssetItemInfo m_info;
    std::int64_t m_trimIn = 0;
    int m_scrollValue = 0;
    int m_slotIndex = -1;
    QPointer<QObject> m_clipInfo;
};
