// The text tool on a document window: the typing box placed by clicks on the
// view, typed into with real keys, and printed into the image by the finish
// step (CommitText) or thrown away (CancelText).
#include "support/DocumentFixture.h"
#include "tools/Text.h"

#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

using namespace vopa;
using vopa::test::DocumentTest;

namespace {

const QString kFont = QStringLiteral("DejaVu Sans");

// The smallest rectangle holding every pixel of colour c inside area.
QRect Ink(const Surface& s, Colour c, QRect area)
{
    QRect ink;
    area &= s.Bounds();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (s.Point(x, y) == c) ink |= QRect(x, y, 1, 1);
    return ink;
}

bool SameImage(const Surface& a, const Surface& b) { return a.Image() == b.Image(); }

class TextToolTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        Link().fontName = kFont;
        App().tools.CurrentTool = ToolText;
    }
    // A click at an inner view point, then the keys of the text; '\n' is
    // Enter.
    void Type(QPoint inner, const QString& text)
    {
        Click(inner);
        for (QChar ch : text) {
            if (ch == QLatin1Char('\n'))
                QTest::keyClick(Doc().TextInput, Qt::Key_Return);
            else
                QTest::keyClicks(Doc().TextInput, QString(ch));
        }
    }
    // What printing the lines from (x, y) on a blank image of the same size
    // gives, one line height apart.
    void Expected(Surface& s, int x, int y, const QStringList& lines)
    {
        s.SetScaleSize(Doc().Buffer().ScaleWidth(), Doc().Buffer().ScaleHeight());
        s.SetBackColor(0xFFFFFF);
        s.FontName = kFont;
        s.FontSize = App().tools.ToolOptions[TextSize].Value;
        s.CurrentY = float(y);
        for (const QString& line : lines) {
            s.CurrentX = float(x);
            s.Print(line);
        }
    }
};

}  // namespace

TEST_F(TextToolTest, LinesPrintFromTheClickedPointOneLineHeightApart)
{
    frmPaint& d = Open(80, 60);
    Type({10, 20}, QStringLiteral("AB\nC"));
    EXPECT_TRUE(d.TextInput->isVisible());
    EXPECT_EQ(d.TextInput->pos(), QPoint(11, 21));  // inside the view's border
    EXPECT_EQ(d.Buffer().Point(10, 20), 0xFFFFFF) << "nothing is printed before the finish";
    d.SetDirtyFalse();

    // The box shows its lines as far apart as they will be printed.
    // (A text box would add the font's leading.)
    const QTextBlock lineC = d.TextInput->document()->lastBlock();
    EXPECT_EQ(lineC.text(), "C");
    EXPECT_EQ(lineC.blockFormat().lineHeightType(), QTextBlockFormat::FixedHeight);
    EXPECT_EQ(lineC.layout()->position().y(), d.Buffer().TextLineHeight());

    CommitText(d.Doc());
    Surface want;
    Expected(want, 10, 20, {QStringLiteral("AB"), QStringLiteral("C")});
    EXPECT_TRUE(SameImage(d.Buffer(), want));
    const int lineH = d.Buffer().TextLineHeight();
    EXPECT_EQ(d.Buffer().FontName, kFont);
    EXPECT_EQ(d.Buffer().FontSize, 10);
    // "AB" in the first line from (10, 20), "C" in the next one only.
    const QRect first = Ink(d.Buffer(), 0x000000, QRect(0, 0, 80, 20 + lineH));
    const QRect second = Ink(d.Buffer(), 0x000000, QRect(0, 20 + lineH, 80, lineH));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_GE(first.left(), 10);
    EXPECT_LE(first.left(), 12);
    EXPECT_GE(first.top(), 20);
    EXPECT_GE(second.left(), 10);
    EXPECT_LE(second.left(), 12);
    EXPECT_LT(second.width(), first.width());
    EXPECT_TRUE(Ink(d.Buffer(), 0x000000, QRect(0, 20 + 2 * lineH, 80, 60)).isEmpty());
    // The box is closed and empty; the image is changed.
    EXPECT_FALSE(d.TextInput->isVisible());
    EXPECT_TRUE(d.TextInput->toPlainText().isEmpty());
    EXPECT_EQ(d.lblTextSize->text(), "M");
    EXPECT_EQ(d.Doc().Dirty, -1);
}

TEST_F(TextToolTest, AtZoom200TheBoxIsTwiceAsLargeAndTheImageTextKeepsItsSize)
{
    frmPaint& d = Open(80, 60);
    Type({10, 20}, QStringLiteral("Hi"));
    const QSize box100 = d.TextInput->size();
    const double points100 = d.TextInput->font().pointSizeF();
    CommitText(d.Doc());
    Surface at100;
    Expected(at100, 10, 20, {QStringLiteral("Hi")});
    ASSERT_TRUE(SameImage(d.Buffer(), at100));

    d.Buffer().SetBackColor(0xFFFFFF);
    d.Doc().Zoom = 200;
    d.SizeView();
    Type({20, 40}, QStringLiteral("Hi"));  // image point (10, 20)
    EXPECT_EQ(d.TextBox().Left, 20);
    EXPECT_EQ(d.TextBox().Top, 40);
    EXPECT_DOUBLE_EQ(d.TextInput->font().pointSizeF(), 2 * points100);
    EXPECT_NEAR(d.TextInput->width(), 2 * box100.width(), 4);
    EXPECT_NEAR(d.TextInput->height(), 2 * box100.height(), 4);
    CommitText(d.Doc());
    EXPECT_EQ(d.Buffer().FontSize, 10);
    EXPECT_TRUE(SameImage(d.Buffer(), at100));
}

TEST_F(TextToolTest, AnEmptyBoxOrACancelLeavesTheImage)
{
    frmPaint& d = Open(40, 30);
    Surface blank;
    Expected(blank, 0, 0, {});
    Click({5, 5});
    d.SetDirtyFalse();
    CommitText(d.Doc());
    EXPECT_FALSE(d.TextInput->isVisible());
    EXPECT_TRUE(SameImage(d.Buffer(), blank));
    EXPECT_EQ(d.Doc().Dirty, 0);

    Type({5, 5}, QStringLiteral("xyz"));
    CancelText(d.Doc());
    EXPECT_FALSE(d.TextInput->isVisible());
    EXPECT_TRUE(d.TextInput->toPlainText().isEmpty());
    EXPECT_EQ(d.lblTextSize->text(), "M");
    EXPECT_TRUE(SameImage(d.Buffer(), blank));
    // With the box closed the finish does nothing.
    CommitText(d.Doc());
    EXPECT_TRUE(SameImage(d.Buffer(), blank));
}

TEST_F(TextToolTest, UndoAfterACommitRemovesTheTextAndRedoBringsItBack)
{
    frmPaint& d = Open(60, 40);
    d.Buffer().SetPixelV(1, 1, 0x0000FF);  // earlier work stays
    Type({4, 4}, QStringLiteral("Undo"));
    CommitText(d.Doc());
    const QImage written = d.Buffer().Image();
    d.Doc().ExchangeUndo();
    EXPECT_TRUE(Ink(d.Buffer(), 0x000000, d.Buffer().Bounds()).isEmpty());
    EXPECT_EQ(d.Buffer().Point(1, 1), 0x0000FF);
    d.Doc().ExchangeUndo();
    EXPECT_EQ(d.Buffer().Image(), written);
}

TEST_F(TextToolTest, OnlyTheLettersReachTheImageNeverTheBoxBackground)
{
    frmPaint& d = Open(60, 40);
    App().colours.Set(0, RGB(0, 0, 255));
    App().colours.Set(1, RGB(255, 0, 0));
    Type({2, 2}, QStringLiteral("W#\nM"));
    d.TextInput->ensurePolished();
    EXPECT_EQ(d.TextInput->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(d.TextInput->palette().color(QPalette::Base), QColor(255, 0, 0));
    CommitText(d.Doc());
    int blue = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            const Colour c = d.Buffer().Point(x, y);
            ASSERT_TRUE(c == 0xFFFFFF || c == RGB(0, 0, 255)) << x << "," << y;
            blue += c == RGB(0, 0, 255);
        }
    EXPECT_GT(blue, 20);
}

TEST_F(TextToolTest, TheBoxFollowsTheDragWithItsTextAndLetsASelectionGo)
{
    frmPaint& d = Open(80, 60);
    d.Doc().SelectArea = {true, 2, 2, 10, 10};
    Type({5, 5}, QStringLiteral("ab"));
    EXPECT_FALSE(d.Doc().HasSelection());
    Drag({{50, 40}, {20, 15}, {30, 12}});
    EXPECT_EQ(d.TextBox().Left, 30);
    EXPECT_EQ(d.TextBox().Top, 12);
    EXPECT_EQ(d.TextInput->toPlainText(), "ab");
    EXPECT_EQ(d.lblTextSize->text(), "abM");
    EXPECT_EQ(d.TextInput->size(), d.lblTextSize->size());
    EXPECT_EQ(d.focusWidget(), d.TextInput);
    // Letters typed into the box are text, not tool keys.
    QTest::keyClicks(d.TextInput, "pz");
    EXPECT_EQ(App().tools.CurrentTool, ToolText);
    EXPECT_EQ(Link().selectToolCalls, 0);
    CommitText(d.Doc());
    Surface want;
    Expected(want, 30, 12, {QStringLiteral("abpz")});
    EXPECT_TRUE(SameImage(d.Buffer(), want));
}
