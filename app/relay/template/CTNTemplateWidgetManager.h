#pragma once

#include <QObject>

#include <cstdint>
#include <memory>

struct STNAssetItemInfo;
struct STNClipPlayerInfo;

// Template mode's relay between its widgets, which do not know each other: the footage holder
// chosen on the template timeline reaches the clip monitor, and the trim the monitor's user chose
// goes back. One of the process, made on first use; the template edit window destroys it when it
// closes, and the next use makes a fresh one.
//
// Threads: GUI thread only, the instance getter included.
class CTNTemplateWidgetManager : public QObject {
    Q_OBJECT

public:
    static CTNTemplateWidgetManager* instance();
    static void destroyInstance();
    ~CTNTemplateWidgetManager() override;

signals:
    // A holder was chosen: its footage duration in milliseconds, its material and the monitor
    // state saved for it. The pointers live at least as long as the call.
    void signal_curClipHolderDuration(int64_t duration, STNAssetItemInfo* assetInfo, STNClipPlayerInfo* assetStateInfo);
    // A drag of the monitor's trim window ended: the trim-in in milliseconds and the ruler's
    // scroll value.
    void signal_clipTrimFinished(int64_t trimIn, int scrollbarValue);

private:
    CTNTemplateWidgetManager() = default;

    static std::unique_ptr<CTNTemplateWidgetManager> s_instance;
};
