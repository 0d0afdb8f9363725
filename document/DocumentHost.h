#pragma once
// What the document commands need of the main window: its document windows
// and the window itself.
#include "document/frmPaint.h"

#include <QList>
#include <utility>

namespace vopa {

class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    virtual QWidget* Window() = 0;
    virtual frmPaint* ActiveDocument() = 0;
    virtual QList<frmPaint*> Documents() = 0;
    // Puts a new document window into the frame, shows and activates it.
    virtual void ShowDocument(frmPaint* doc) = 0;
    // Closes one document window (its closing question included); false
    // when it stays open.
    virtual bool CloseDocument(frmPaint* doc) = 0;
    // Where the keyboard focus goes after a new image is made.
    virtual void FocusLeftBar() = 0;
    // The progress strip "처리 중:" along the bottom of the main window:
    // shown or hidden, and its bar at a fraction 0..1 of the track.
    virtual void ShowProgress(bool shown) = 0;
    virtual void SetProgress(double fraction) = 0;

    // What every document window asks before it closes (the changed-image
    // question); the host hands it to each window it shows.
    void SetClosePolicy(frmPaint::ClosePolicy policy) { closePolicy_ = std::move(policy); }
    const frmPaint::ClosePolicy& DocumentClosePolicy() const { return closePolicy_; }

private:
    frmPaint::ClosePolicy closePolicy_;
};

}  // namespace vopa
