// The text tool's strip in the main window: the font list and style pop-ups
// built at start-up from the installed fonts, their toggles, and the finish
// and cancel buttons.
#include "app/MainFixture.h"

using namespace vopa;
using vopa::test::MainTest;

namespace {

// SetFontFamilySource is given &Fonts, a function that cannot capture anything. The list it
// returns therefore lives in this global, which Start fills before the window is built.
QStringList g_fonts;
QStringList Fonts() { return g_fonts; }

// A main window started with the given fonts installed.
class FontsTest : public MainTest {
protected:
    // Sets the font source first and only then runs the fixture's SetUp. This way the window that
    // start-up builds reads exactly these fonts.
    void Start(const QStringList& fonts)
    {
        g_fonts = fonts;
        SetFontFamilySource(&Fonts);
        MainTest::SetUp();
    }
    // Left empty so that gtest does not build the window before the test body has chosen its
    // fonts. Every test must call Start first.
    void SetUp() override {}
    // Closes the window before clearing the source, so that the window never runs without a font
    // source. The next suite starts from the default.
    void TearDown() override
    {
        MainTest::TearDown();
        SetFontFamilySource(nullptr);
    }
    frmFonts& List() { return *main->Fonts; }
    // Returns the name labels' captions in the order they are shown. Each caption carries a
    // leading space, as in " Arial".
    QStringList Rows()
    {
        QStringList out;
        for (QLabel* l : List().lblFontName) out << l->text();
        return out;
    }
    // A row counts as lit when its Window palette colour equals SysColour::ActiveTitle.
    static bool Highlighted(const QLabel* l) { return l->palette().color(QPalette::Window) == SysColour::ActiveTitle; }
    // A document with its typing box open at (4, 4).
    frmPaint* OpenTextBox()
    {
        frmPaint* d = OpenDocument(80, 60);
        // The text tool must be chosen first, so that the click opens a typing box instead of
        // painting.
        QTest::mouseClick(main->Cmd[ToolText], Qt::LeftButton);
        QTest::mouseClick(d->PaintArea, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClicks(d->TextInput, "Ab");
        return d;
    }
};

// Produces "Font 00" to "Font n-1", padded to two digits, in reverse order. For example, n = 3
// gives Font 02, Font 01, Font 00. The window must sort them itself. The padding keeps text order
// equal to number order.
QStringList ManyFonts(int n)
{
    QStringList out;
    for (int i = n - 1; i >= 0; --i) out << QStringLiteral("Font %1").arg(i, 2, 10, QLatin1Char('0'));
    return out;
}

}  // namespace

TEST_F(FontsTest, ThreeFontsListInSortedOrderAndTheFirstIsTheTextToolsFont)
{
    // Sorted as a sorted list box sorts: case does not count.
    Start({QStringLiteral("Courier"), QStringLiteral("batang"), QStringLiteral("Arial")});
    // Without regard to case, "batang" falls between Arial and Courier. A case-sensitive sort
    // would put it last, after "Courier".
    EXPECT_EQ(Rows(), (QStringList{" Arial", " batang", " Courier"}));
    EXPECT_EQ(C().LblFont->text(), " Arial");
    EXPECT_EQ(C().lblFontStyle->text(), " 일반");
    EXPECT_EQ(List().lblFont[1]->text(), " batang");
    EXPECT_EQ(List().lblFont[1]->font().family(), "batang");
    // Each sample label shows its own family at 12 points.
    EXPECT_EQ(List().lblFont[1]->font().pointSize(), 12);
    // Rows: name, sample, a one-pixel separator, and the next row under it.
    for (int i = 0; i < 3; ++i) {
        // Each row is made of a name label, the sample directly under it, and a 165 × 1 separator
        // under the sample.
        const QLabel* name = List().lblFontName[i];
        const QLabel* sample = List().lblFont[i];
        EXPECT_EQ(sample->y(), name->y() + name->height()) << i;
        EXPECT_EQ(List().LblSplit[i]->geometry(), QRect(0, sample->y() + sample->height(), 165, 1)) << i;
        // bottom() is y + height − 1, so +2 puts the next name at y + height + 1. That is just
        // past the one-pixel separator.
        if (i > 0) EXPECT_EQ(name->y(), List().lblFont[i - 1]->geometry().bottom() + 2) << i;
    }
    // The short list hides the scroll bar and the pop-up shrinks to it.
    const int L = List().lblFont[2]->geometry().bottom() + 1;
    // L is the bottom of the last sample, plus 1, which is the full height of the rows. A height
    // under 207, the tallest the pop-up grows (see the next test), means no scroll bar is needed.
    EXPECT_LT(L, 207);
    EXPECT_FALSE(List().VScroll1->isVisibleTo(&List()));
    // The width of 165 is the same as the separators' width.
    EXPECT_EQ(List().size(), QSize(165, L));
    // The pop-up is a child of the client area, not a top-level window. It stays hidden until its
    // button is pressed.
    EXPECT_EQ(List().parentWidget(), main->Client);
    EXPECT_FALSE(List().isVisible());
    // The text tool prints in the first font.
    frmPaint* d = OpenTextBox();
    // The font the text tool prints in comes from the first sorted font, not from the first one
    // given.
    EXPECT_EQ(d->Buffer().FontName, "Arial");
    EXPECT_EQ(d->TextInput->font().family(), "Arial");
}

TEST_F(FontsTest, ALongListScrollsOnePagePerLargeStep)
{
    Start(ManyFonts(40));
    ASSERT_EQ(Rows().size(), 40);
    EXPECT_EQ(Rows().front(), " Font 00");
    // L is the full height of all 40 rows. FontScroll is that tall, while the pop-up clips it to
    // 207.
    const int L = List().lblFont[39]->geometry().bottom() + 1;
    EXPECT_EQ(List().FontScroll->height(), L);
    EXPECT_EQ(List().size(), QSize(165, 207));
    QScrollBar* bar = List().VScroll1;
    EXPECT_TRUE(bar->isVisibleTo(&List()));
    // 164 is the last column of the 165-wide pop-up, so the bar sits at its right edge.
    EXPECT_EQ(bar->geometry().right(), 164);
    EXPECT_EQ(bar->height(), 207);
    // The maximum is the content height minus the visible 207. At that value the last row ends
    // exactly at the bottom, as checked further down.
    EXPECT_EQ(bar->maximum(), L - 207);
    EXPECT_EQ(bar->pageStep(), 207);
    // The single step is the average row height, L / 40, rounded by CLng.
    EXPECT_EQ(bar->singleStep(), CLng(L / 40.0));
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // One page step moves the rows up by exactly one visible height.
    EXPECT_EQ(List().FontScroll->y(), -207);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(List().FontScroll->geometry().bottom() + 1, 207);
    // The wheel over the list turns it too (the rows pass it to their parent).
    QWheelEvent wheel(QPointF(10, 10), QPointF(), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // One wheel notch upwards (120), sent to the rows after scrolling to the maximum. It must move
    // them down, which leaves y above −(L − 207).
    QApplication::sendEvent(List().FontScroll, &wheel);
    EXPECT_GT(List().FontScroll->y(), -(L - 207));
}

TEST_F(FontsTest, HoverHighlightsOnlyTheRowUnderThePointer)
{
    Start(ManyFonts(8));
    QTest::mouseClick(main->Cmd[ToolText], Qt::LeftButton);
    // The list only opens with the text tool active, so both clicks are needed.
    QTest::mouseClick(C().CmdFont, Qt::LeftButton);
    QTest::mouseMove(List().lblFontName[3], QPoint(5, 5));
    EXPECT_TRUE(Highlighted(List().lblFontName[3]));
    EXPECT_TRUE(Highlighted(List().lblFont[3]));
    // Moving onto the sample label of row 5 lights both labels of that row and clears row 3. The
    // loop then checks that no other row is lit.
    QTest::mouseMove(List().lblFont[5], QPoint(5, 5));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Highlighted(List().lblFontName[i]), i == 5) << i;
        EXPECT_EQ(Highlighted(List().lblFont[i]), i == 5) << i;
    }
    // The style rows light up the same way, the first one too.
    QTest::mouseClick(C().CmdFontStyle, Qt::LeftButton);
    QTest::mouseMove(main->FontStyle->lblStyle[0], QPoint(5, 5));
    EXPECT_TRUE(Highlighted(main->FontStyle->lblStyle[0]));
    QTest::mouseMove(main->FontStyle->lblStyle[2], QPoint(5, 5));
    // Leaving the first style row clears it, in the same way as any other row.
    EXPECT_FALSE(Highlighted(main->FontStyle->lblStyle[0]));
    EXPECT_TRUE(Highlighted(main->FontStyle->lblStyle[2]));
}

TEST_F(FontsTest, OpeningOnePopupClosesTheOtherAndTheSlider)
{
    Start(ManyFonts(3));
    QTest::mouseClick(main->Cmd[ToolText], Qt::LeftButton);
    frmFonts* fonts = main->Fonts;
    frmFontStyle* style = main->FontStyle;
    auto open = [&] {
        // The visibility of the font list, the style list and the size slider (Selector), in that
        // order.
        return std::vector<bool>{fonts->isVisible(), style->isVisible(), main->Selector->isVisible()};
    };
    QTest::mouseClick(C().CmdFont, Qt::LeftButton);
    EXPECT_EQ(open(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(C().CmdFont->CurrentLook(), Look::Pressed);
    // FontListShown is -1 while the list is open and returns to 0 when the list closes.
    EXPECT_EQ(C().FontListShown, -1);
    QTest::mouseClick(C().CmdFontStyle, Qt::LeftButton);
    EXPECT_EQ(open(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(C().CmdFont->CurrentLook(), Look::Raised);
    EXPECT_EQ(C().CmdFontStyle->CurrentLook(), Look::Pressed);
    EXPECT_EQ(C().FontListShown, 0);
    // The size slider closes a font pop-up, and a font pop-up the slider.
    QTest::mouseClick(C().CmdDropDown[TextSize], Qt::LeftButton);
    EXPECT_EQ(open(), (std::vector<bool>{false, false, true}));
    // Opening the slider closed the style pop-up, which resets FontStyleShown to 0.
    EXPECT_EQ(C().FontStyleShown, 0);
    QTest::mouseClick(C().CmdFont, Qt::LeftButton);
    EXPECT_EQ(open(), (std::vector<bool>{true, false, false}));
    // Opening a font pop-up also raises the slider's drop-down button again.
    EXPECT_EQ(C().CmdDropDown[TextSize]->CurrentLook(), Look::Raised);
    // The same button again closes its own pop-up.
    QTest::mouseClick(C().CmdFont, Qt::LeftButton);
    // A second click on the same button closes its own pop-up.
    EXPECT_EQ(open(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(C().CmdFont->CurrentLook(), Look::Raised);
    // Placed under the strip, right edge by the button's (as the slider).
    QTest::mouseClick(C().CmdFontStyle, Qt::LeftButton);
    const QWidget* b = C().CmdFontStyle;
    // Worked through: right() = x + 112, which equals b->x() + b->width() + 5. This is the
    // button's right edge moved by 5, the strip's own left offset noted in the coordinate-display
    // test. Row 26 puts the pop-up under the strip. The height of 50 takes in four 13-pixel rows
    // set 12 apart.
    EXPECT_EQ(style->geometry(), QRect(b->x() + b->width() + 5 + 1 - 113, 26, 113, 50));
}

TEST_F(FontsTest, APickedFontChangesTheOpenBoxAtOnce)
{
    Start({QStringLiteral("Courier"), QStringLiteral("batang"), QStringLiteral("Arial")});
    frmPaint* d = OpenTextBox();
    QTest::mouseClick(C().CmdFont, Qt::LeftButton);
    // Index 2 in sorted order is Courier, although it was given first.
    QTest::mouseClick(List().lblFont[2], Qt::LeftButton);
    EXPECT_EQ(C().LblFont->text(), " Courier");
    EXPECT_FALSE(List().isVisible());
    EXPECT_EQ(C().CmdFont->CurrentLook(), Look::Raised);
    EXPECT_EQ(d->Buffer().FontName, "Courier");
    EXPECT_EQ(d->TextInput->font().family(), "Courier");
    EXPECT_EQ(d->lblTextSize->font().family(), "Courier");
    // After the font changes, the typing box is resized to match the label that measures its text.
    EXPECT_EQ(d->TextInput->size(), d->lblTextSize->size());
    // The text typed before the change is kept.
    EXPECT_EQ(d->TextInput->toPlainText(), "Ab");
    // The next click keeps the strip's font.
    QTest::mouseClick(d->PaintArea, Qt::LeftButton, {}, QPoint(30, 30));
    // The box opened by the next click takes the font shown on the strip.
    EXPECT_EQ(d->Buffer().FontName, "Courier");
}

TEST_F(FontsTest, BoldItalicAppliesToTheActiveDocumentsBoxOnly)
{
    Start(ManyFonts(2));
    // Opened before the typing box's document, so d is the active one and `other` must stay
    // untouched.
    frmPaint* other = OpenDocument();
    frmPaint* d = OpenTextBox();
    QTest::mouseClick(C().CmdFontStyle, Qt::LeftButton);
    const std::array<const char*, 4> captions{" 일반", " 굵게", " 이태릭", " 굵은 이태릭"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(main->FontStyle->lblStyle[i]->text(), QString::fromUtf8(captions[i]));
        // The rows are 12 pixels apart but 13 pixels high, so each one overlaps the next by one
        // pixel.
        EXPECT_EQ(main->FontStyle->lblStyle[i]->geometry(), QRect(0, 12 * i, 113, 13));
    }
    // Row 3 is bold italic, which the next checks expect on the caption, the buffer and the typing
    // box.
    QTest::mouseClick(main->FontStyle->lblStyle[3], Qt::LeftButton);
    EXPECT_FALSE(main->FontStyle->isVisible());
    EXPECT_EQ(C().lblFontStyle->text(), " 굵은 이태릭");
    EXPECT_TRUE(C().lblFontStyle->font().bold());
    EXPECT_TRUE(C().lblFontStyle->font().italic());
    EXPECT_TRUE(d->Buffer().FontBold);
    EXPECT_TRUE(d->Buffer().FontItalic);
    EXPECT_TRUE(d->TextInput->font().bold());
    EXPECT_TRUE(d->TextInput->font().italic());
    EXPECT_EQ(d->TextInput->size(), d->lblTextSize->size());
    // The style goes only to the active document's buffer.
    EXPECT_FALSE(other->Buffer().FontBold);
    EXPECT_FALSE(other->Buffer().FontItalic);
    // Regular again.
    QTest::mouseClick(C().CmdFontStyle, Qt::LeftButton);
    // Row 0, the regular style, clears both bold and italic again.
    QTest::mouseClick(main->FontStyle->lblStyle[0], Qt::LeftButton);
    EXPECT_FALSE(d->Buffer().FontBold || d->Buffer().FontItalic || d->TextInput->font().bold());
    EXPECT_FALSE(C().lblFontStyle->font().bold());
}

TEST_F(FontsTest, FinishAndCancelButtonsSinkWhilePressed)
{
    Start({QStringLiteral("DejaVu Sans")});
    frmPaint* d = OpenTextBox();
    PictureButton* finish = C().CmdButton[0];
    EXPECT_EQ(finish->CurrentLook(), Look::Raised);
    // Holding the button down only sinks it. The text is not yet committed, as the still-visible
    // box shows.
    QTest::mousePress(finish, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(finish->CurrentLook(), Look::Pressed);
    EXPECT_TRUE(d->TextInput->isVisible());
    // The release raises the button and commits the text, which hides the box and marks the
    // document changed.
    QTest::mouseRelease(finish, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(finish->CurrentLook(), Look::Raised);
    EXPECT_FALSE(d->TextInput->isVisible());
    EXPECT_EQ(d->Doc().Dirty, -1);
    QRect ink;
    // Forms the bounding box of every pixel that differs from 0xFFFFFF. The ink must exist and
    // must not start above or left of the box's (4, 4).
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            if (d->Buffer().Point(x, y) != 0xFFFFFF) ink |= QRect(x, y, 1, 1);
    EXPECT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 4);
    EXPECT_GE(ink.top(), 4);
    // Cancel throws the next text away.
    const QImage before = d->Buffer().Image();
    // Opens a new box at (40, 30) and types into it, so that Cancel has text to throw away.
    QTest::mouseClick(d->PaintArea, Qt::LeftButton, {}, QPoint(40, 30));
    QTest::keyClicks(d->TextInput, "gone");
    PictureButton* cancel = C().CmdButton[1];
    QTest::mousePress(cancel, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(cancel->CurrentLook(), Look::Pressed);
    QTest::mouseRelease(cancel, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(cancel->CurrentLook(), Look::Raised);
    EXPECT_FALSE(d->TextInput->isVisible());
    // Cancel also empties the box, so the discarded text does not come back with the next box.
    EXPECT_TRUE(d->TextInput->toPlainText().isEmpty());
    EXPECT_EQ(d->Buffer().Image(), before);
    // With no document the buttons do nothing.
    d->SetDirtyFalse();
    // The flag is cleared first, so closing every document does not stop to ask about saving.
    main->MDI->closeAllSubWindows();
    // With no active document, a full click does nothing, and the button returns to raised.
    QTest::mouseClick(finish, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(finish->CurrentLook(), Look::Raised);
}

TEST_F(FontsTest, ThePopupsGoWhenTheMainWindowUnloads)
{
    Start(ManyFonts(3));
    QTest::mouseClick(main->Cmd[ToolText], Qt::LeftButton);
    QTest::mouseClick(C().CmdFont, Qt::LeftButton);
    // A QPointer turns null when its widget is deleted. This shows that closing the main window
    // deletes both pop-ups, not just hides them.
    QPointer<QWidget> fonts = main->Fonts, style = main->FontStyle;
    main->close();
    EXPECT_TRUE(fonts.isNull());
    EXPECT_TRUE(style.isNull());
    // The strip's state is reset too: no list pointer, no list shown, and the button raised.
    EXPECT_EQ(C().frmFonts, nullptr);
    EXPECT_EQ(C().FontListShown, 0);
    EXPECT_EQ(C().CmdFont->CurrentLook(), Look::Raised);
}
