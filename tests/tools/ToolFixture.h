#pragma once
// A document without a window for the tool tests: an image, the program
// state reset, and gestures that call the engine as the view's mouse
// handlers do.
#include "model/AppState.h"
#include "support/PixelArt.h"
#include "support/RecordingLink.h"
#include "tools/Engine.h"

#include <QPointF>
#include <gtest/gtest.h>
#include <initializer_list>

namespace vopa::test {

class ToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetApp();
        App().link = &link;
        Blank(doc.Buffer, 80, 60);
    }
    void TearDown() override { ResetApp(); }

    void Use(int tool) { App().tools.CurrentTool = std::int16_t(tool); }

    // A left press at the image position p (unrounded, as the view maps the
    // pointer): the undo snapshot, the pen positions and the press step.
    void Press(QPointF p)
    {
        doc.BeginChange();
        doc.StartX = CLng(p.x());
        doc.StartY = CLng(p.y());
        doc.Buffer.CurrentX = CSng(p.x());
        doc.Buffer.CurrentY = CSng(p.y());
        doc.BufferSelected.CurrentX = CSng(p.x() - doc.BufferSelected.Left);
        doc.BufferSelected.CurrentY = CSng(p.y() - doc.BufferSelected.Top);
        ApplyTool(doc, CLng(p.x()), CLng(p.y()), doc.Zoom, -1);
    }
    void Move(QPointF p) { ApplyTool(doc, CLng(p.x()), CLng(p.y()), doc.Zoom, -1); }
    void Release(QPointF p)
    {
        ApplyTool(doc, CLng(p.x()), CLng(p.y()), doc.Zoom, 0);
        doc.EndChange();
    }
    // A press at the first point, a drag step at each further one and the
    // release at the last (or at release when given).
    void Gesture(std::initializer_list<QPointF> path, const QPointF* release = nullptr)
    {
        Press(*path.begin());
        for (auto it = path.begin() + 1; it != path.end(); ++it) Move(*it);
        Release(release ? *release : *(path.end() - 1));
    }
    void Click(QPointF p) { Gesture({p}); }

    // Undo: the target before the last gesture, and back.
    void ExpectUndoRestores(const QImage& before)
    {
        Surface& s = doc.HasSelection() ? doc.BufferSelected : doc.Buffer;
        const QImage after = s.Image().copy();
        doc.ExchangeUndo();
        EXPECT_EQ(s.Image(), before);
        doc.ExchangeUndo();
        EXPECT_EQ(s.Image(), after);
    }

    RecordingLink link;
    Document doc;
};

}  // namespace vopa::test
