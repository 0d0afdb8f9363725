#pragma once
// A shown document window on the offscreen platform, driven through its view
// with real mouse events.
#include "document/frmPaint.h"
#include "model/AppState.h"
#include "support/RecordingLink.h"
#include "support/Reference.h"
#include "tools/Engine.h"

#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace vopa::test {

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetApp();
        App().link = &link_;
    }
    void TearDown() override { ResetApp(); }

    // An image of w x h showing the test picture.
    frmPaint& OpenPattern(int w, int h, int windowW = 400, int windowH = 300)
    {
        frmPaint& d = Open(w, h, windowW, windowH);
        test::Pattern(d.Buffer());
        RefreshCanvas(d.Doc(), d.GetZoomFactor());
        return d;
    }
    // Zoom-tool clicks at the view's top-left corner up to the zoom; the
    // tool before them is current again afterwards.
    void ZoomTo(int percent)
    {
        const std::int16_t tool = App().tools.CurrentTool;
        App().tools.CurrentTool = ToolZoom;
        while (doc_->GetZoomFactor() < percent) Click({0, 0});
        App().tools.CurrentTool = tool;
    }

    frmPaint& Open(int w, int h, int windowW = 400, int windowH = 300)
    {
        doc_ = std::make_unique<frmPaint>();
        doc_->setAttribute(Qt::WA_DeleteOnClose, false);
        doc_->resize(windowW, windowH);
        EXPECT_TRUE(doc_->InitImage(w, h, 0xFFFFFF));
        doc_->Tag = QStringLiteral("제목 없음");
        doc_->UpdateCaption();
        doc_->show();
        return *doc_;
    }
    frmPaint& Doc() { return *doc_; }
    // What the view shows at zoom 100, border excluded.
    static QImage ViewPixels(frmPaint& d)
    {
        QImage shot = d.PaintArea->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return shot.copy(1, 1, d.Buffer().ScaleWidth(), d.Buffer().ScaleHeight());
    }
    RecordingLink& Link() { return link_; }

    // Positions are inner view pixels; the widget adds its one-pixel border.
    static QPoint W(QPoint inner) { return inner + QPoint(1, 1); }
    void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(doc_->PaintArea, b, {}, W(p)); }
    void Move(QPoint p) { QTest::mouseMove(doc_->PaintArea, W(p)); }
    void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(doc_->PaintArea, b, {}, W(p)); }
    void Click(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        Press(p, b);
        Release(p, b);
    }
    void Drag(std::initializer_list<QPoint> path)
    {
        auto it = path.begin();
        Press(*it);
        for (++it; it != path.end(); ++it) Move(*it);
        Release(*(path.end() - 1));
    }

    RecordingLink link_;
    std::unique_ptr<frmPaint> doc_;
};

}  // namespace vopa::test
