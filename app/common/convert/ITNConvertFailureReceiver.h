#pragma once

class QString;

// What hears that a conversion of a template export failed, so that the export fails with it
// rather than packing a template that lacks the footage. GUI thread.
class ITNConvertFailureReceiver {
public:
    virtual ~ITNConvertFailureReceiver() = default;

    virtual void onConversionFailed(const QString& sourcePath) = 0;
};
