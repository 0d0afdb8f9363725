// The swatch file format, the grid built from it, picking, adding through
// frmNewSwatch, scrolling, and the writing of the file.
#include "colours/frmNewSwatch.h"
#include "support/FileSizeLimit.h"
#include "ColoursFixture.h"

#include <QApplication>
#include <QWheelEvent>

#include <sys/stat.h>
#include <unistd.h>

using namespace vopa;
using vopa::test::ColoursTest;

namespace {

// The title and text of the one critical message LoadSwatches shows when the swatch file is
// missing or cannot be read; the tests below compare against these exact strings, so any change to
// the grid's wording must be made here too.
const QString kMissingTitle = QStringLiteral("색상 견본 불러오기");
const QString kMissingText =
    QStringLiteral("색상 견본 파일이 손상되었거나 존재하지 않습니다.\r\n확인 후 이 작업을 다시 시도하십시오.");

}  // namespace

// Each case is a single line, so ParseSwatches must give exactly one entry. The colour is compared
// only where hasColour is true, so these cases say nothing about the value left in colour
// otherwise.
TEST(SwatchFile, LinesGiveColourAndTrimmedName)
{
    // The colour of 0 in the rows with hasColour false is never read; it only fills the field.
    struct Case { const char* line; bool hasColour; Colour colour; const char* name; };
    // Rounding comes before the range check. 12.5 goes to the even 12. 16777215.4 rounds down to
    // white, but 16777215.5 rounds to the even 16777216, which is past 0xFFFFFF, so that line gets
    // no colour.
    const Case cases[] = {
        {"0 Black", true, 0, "Black"},
        {"255  Bright Red ", true, 255, "Bright Red"},       // blanks around the name go, the inner one stays
        {"16777215 White\r", true, 0xFFFFFF, "White"},       // CR LF lines
        {"12.5 Half", true, 12, "Half"},                      // rounded half to even
        {"16777215.4 Nearly white", true, 0xFFFFFF, "Nearly white"},
        // No colour outside 0..16777215, as for a line that is no number.
        {"-1 Minus one", false, 0, "Minus one"},
        {"-2147483643 System", false, 0, "System"},
        {"16777216 Past white", false, 0, "Past white"},
        {"16777215.5 Rounds past white", false, 0, "Rounds past white"},
        {"abc Not a number", false, 0, "Not a number"},       // keeps its name and place
        {"4294967296 Too big", false, 0, "Too big"},
        {"nan Nothing", false, 0, "Nothing"},
        {"65280", false, 0, "65280"},                         // no blank: all name, no colour
        {" Nameless", false, 0, "Nameless"},
        {"255 Tab\there", true, 255, "Tab\there"},            // blanks only are trimmed
    };
    // QByteArray(c.line) stops at the first zero byte, which is fine because no case holds one.
    for (const Case& c : cases) {
        const QList<SwatchEntry> e = ParseSwatches(QByteArray(c.line));
        ASSERT_EQ(e.size(), 1) << c.line;
        EXPECT_EQ(e[0].hasColour, c.hasColour) << c.line;
        if (c.hasColour) EXPECT_EQ(e[0].colour, c.colour) << c.line;
        EXPECT_EQ(e[0].name, QString::fromUtf8(c.name)) << c.line;
    }
}

// Both CR LF and bare LF end a line, and a line with nothing on it gives no entry: the five breaks
// around two names leave two entries.
TEST(SwatchFile, EmptyLinesAreSkippedAndWritingRoundTrips)
{
    const QList<SwatchEntry> e = ParseSwatches("\r\n0 Black\r\n\r\n\n16777215 White\n\n");
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e[1].name, "White");
    // SwatchFileText writes the colour in decimal, one blank and the name as UTF-8, then CR LF.
    // 0xFF8000 is 16711680 + 32768 = 16744448. Blanks in a name are written as they are, and a
    // newline becomes one blank.
    const QList<SwatchEntry> written = {{0xFF8000, true, QStringLiteral("하늘")}, {255, true, QStringLiteral(" Red ")},
                                        {7, true, QStringLiteral("two\nlines")}};
    const QByteArray text = SwatchFileText(written);
    // " Red " comes out as "255  Red ". Reading that back would trim it to "Red", as the "Bright
    // Red" case shows, which is why back[1] is not compared.
    EXPECT_EQ(text, QByteArray("16744448 ") + QStringLiteral("하늘").toUtf8() + "\r\n255  Red \r\n7 two lines\r\n");
    const QList<SwatchEntry> back = ParseSwatches(text);
    ASSERT_EQ(back.size(), 3);
    EXPECT_EQ(back[0].colour, 0xFF8000);
    EXPECT_EQ(back[0].name, QStringLiteral("하늘"));
    EXPECT_EQ(back[2].name, "two lines");
}

// A file whose bytes are not valid UTF-8 is decoded as code page 949, and a valid UTF-8 file is
// read as UTF-8. Both paths give the same names, so a file saved either way loads alike.
TEST(SwatchFile, KoreanWindowsFileIsReadAsCP949)
{
    // "빨강" and "똠방각하" in code page 949 ("똠" is one of its Unified
    // Hangul Code additions, outside EUC-KR); the bytes are not UTF-8.
    const QByteArray cp949 = QByteArray("255 ") + QByteArray::fromHex("bba1b0ad") + "\r\n16711680 " +
                             QByteArray::fromHex("8c63b9e6b0a2c7cf") + "\r\n";
    const QList<SwatchEntry> e = ParseSwatches(cp949);
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e[0].name, QStringLiteral("빨강"));
    EXPECT_EQ(e[1].name, QStringLiteral("똠방각하"));
    // 16711680 is 0xFF0000; colours keep red in the low byte, which is why 255 is red throughout
    // these tests.
    EXPECT_EQ(e[1].colour, 0xFF0000);
    // The same names in UTF-8 are read as UTF-8, a byte-order mark skipped.
    const QList<SwatchEntry> u = ParseSwatches(QByteArray("\xEF\xBB\xBF") + "255 " + QStringLiteral("빨강").toUtf8());
    ASSERT_EQ(u.size(), 1);
    EXPECT_EQ(u[0].colour, 255);
    EXPECT_EQ(u[0].name, QStringLiteral("빨강"));
}

// Reads the palette the build places under VOPA_BUILD_DIR. Every entry must have a colour, a
// non-empty name and no bits above the low 24.
TEST(SwatchFile, TheBuildShipsANamedPalette)
{
    QFile f(QStringLiteral(VOPA_BUILD_DIR "/swatches/Default.swt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<SwatchEntry> e = ParseSwatches(f.readAll());
    EXPECT_GE(e.size(), 20);
    for (const SwatchEntry& s : e) {
        EXPECT_TRUE(s.hasColour) << s.name.toStdString();
        EXPECT_FALSE(s.name.isEmpty());
        EXPECT_EQ(s.colour & ~0xFFFFFF, 0);
    }
}

// Cells are 13 by 13 and placed 12 pixels apart, so neighbours overlap by one pixel. A single row
// makes the inner panel 39 pixels tall, and the scroll bar stays disabled while everything fits.
TEST_F(ColoursTest, ThreeLineFileGivesTwoCellsInARow)
{
    // The blank second line gives no cell, so three named lines give cells at x 0, 12 and 24.
    WriteSwatches("0 Black\r\n\r\n16777215 White\r\n255  Bright Red \r\n");
    grid->LoadSwatches(QStringLiteral("Default.swt"));
    ASSERT_EQ(grid->SwatchCount(), 3);
    EXPECT_EQ(CellAt(0), QPoint(0, 0));
    EXPECT_EQ(CellAt(1), QPoint(12, 0));
    EXPECT_EQ(CellAt(2), QPoint(24, 0));
    EXPECT_EQ(grid->Swatch[0]->BackColor(), 0);
    EXPECT_EQ(grid->Swatch[1]->BackColor(), 0xFFFFFF);
    EXPECT_EQ(grid->Swatch[2]->BackColor(), 255);
    EXPECT_EQ(grid->Swatch[2]->toolTip(), "Bright Red");
    EXPECT_EQ(grid->Swatch[0]->size(), QSize(13, 13));
    EXPECT_TRUE(grid->Swatch[1]->isVisible());
    EXPECT_EQ(grid->SwatchScroll->height(), 39);
    EXPECT_FALSE(grid->ScrollSwatch->isEnabled());
    EXPECT_TRUE(dialogs.messages.empty());
    // The panel and its tooltips.
    EXPECT_EQ(grid->SwatchBg->toolTip(), "색상 견본");
    EXPECT_EQ(grid->SwatchScroll->toolTip(), "색상 견본을 추가하려면 누르십시오.");
    EXPECT_EQ(grid->Picture3->geometry(), QRect(4, 4, 141, 117));
    EXPECT_EQ(grid->ScrollSwatch->geometry(), QRect(124, 16, 17, 97));
}

// Ten cells make a row: cell 9 sits at 9 × 12 = 108, and cell 10 wraps to x 0, y 12. Across these
// tests the panel height is 39 + 12 × (count / 10) in whole numbers, so both 10 and 11 cells give
// 51.
TEST_F(ColoursTest, TenCellsFillARowAndTheEleventhStartsTheNext)
{
    WriteSwatches(Numbered(10));
    grid->LoadSwatches(QStringLiteral("Default.swt"));
    EXPECT_EQ(CellAt(9), QPoint(108, 0));
    EXPECT_EQ(grid->SwatchScroll->height(), 51);  // one full row: 39 + 12
    WriteSwatches(Numbered(11));
    grid->LoadSwatches(QStringLiteral("Default.swt"));
    ASSERT_EQ(grid->SwatchCount(), 11);
    EXPECT_EQ(CellAt(10), QPoint(0, 12));
    EXPECT_EQ(grid->SwatchScroll->height(), 51);
    EXPECT_EQ(grid->Swatch[10]->toolTip(), "c10");
}

// The sandbox starts with no swatches folder. LoadSwatches creates it, writes one black swatch to
// a lower-case default.swt, and shows only the missing-file message.
TEST_F(ColoursTest, NoFileGivesOneBlackSwatchANewFileAndOneMessage)
{
    // Not even the swatches folder: it is made, so the only message is the
    // one about the missing file.
    grid->LoadSwatches(QStringLiteral("Default.swt"));
    ASSERT_EQ(grid->SwatchCount(), 1);
    EXPECT_TRUE(grid->Swatch[0]->isVisible());
    EXPECT_EQ(grid->Swatch[0]->BackColor(), 0);
    EXPECT_EQ(grid->Swatch[0]->toolTip(), "Black");
    EXPECT_EQ(CellAt(0), QPoint(0, 0));
    EXPECT_EQ(grid->SwatchScroll->height(), 39);
    EXPECT_EQ(SwatchFiles(), QStringList{"default.swt"});
    EXPECT_EQ(ReadAll(SwatchPath("default.swt")), "0 Black\r\n");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, kMissingTitle);
    EXPECT_EQ(dialogs.messages[0].text, kMissingText);
    EXPECT_EQ(dialogs.messages[0].icon, vbCritical);
    // The next start finds it under the other case.
    grid->LoadSwatches(QStringLiteral("Default.swt"));
    EXPECT_EQ(grid->SwatchCount(), 1);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// A folder at the file's name cannot be read. The grid still falls back to the black swatch and
// shows the message, but it neither removes nor replaces the folder.
TEST_F(ColoursTest, FileThatCannotBeReadGivesTheBlackSwatchAndIsLeftAlone)
{
    QDir().mkpath(SwatchPath("Default.swt"));  // a folder where the file should be
    grid->LoadSwatches(QStringLiteral("Default.swt"));
    ASSERT_EQ(grid->SwatchCount(), 1);
    EXPECT_EQ(grid->Swatch[0]->toolTip(), "Black");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, kMissingText);
    EXPECT_TRUE(QFileInfo(SwatchPath("Default.swt")).isDir());
}

// The first AddSwatch after an unreadable load asks whether to replace the file, with No as the
// default. Answering No or dismissing the box gives a second, memory-only notice, and later
// additions ask nothing and write nothing.
TEST_F(ColoursTest, AFileThatCannotBeReadIsReplacedOnlyWhenTheUserSaysSo)
{
    const QString question = QStringLiteral("색상 견본 파일을 읽을 수 없습니다.\r\n새 파일로 바꾸면 원래 파일의 내용은 사라집니다.\r\n"
                                            "새 파일로 바꾸시겠습니까?");
    const QString memoryOnly = QStringLiteral("추가한 색상은 이번 실행 동안만 남습니다.");
    // Something that exists but cannot be read: a folder at the file's name
    // (root reads any file), and for other users a file of mode 000.
    const bool root = ::geteuid() == 0;
    // Each run starts from an empty swatches folder, so nothing from the previous loop iteration
    // carries over.
    auto makeUnreadable = [&](bool folder) {
        QDir(SwatchesFolder()).removeRecursively();
        if (folder) {
            ASSERT_TRUE(QDir().mkpath(SwatchPath("Default.swt")));
        } else {
            WriteSwatches(Numbered(40));
            ASSERT_TRUE(QFile::setPermissions(SwatchPath("Default.swt"), {}));
        }
    };
    for (bool folder : {true, false}) {
        if (!folder && root) continue;  // root reads a file of mode 000
        // vbDismissed stands for closing the question with Esc; it must be handled the same as No.
        for (MsgResult no : {vbNo, vbDismissed}) {
            SCOPED_TRACE(std::string(folder ? "folder" : "mode 000") + (no == vbNo ? ", No" : ", Esc"));
            makeUnreadable(folder);
            grid->LoadSwatches(QStringLiteral("Default.swt"));
            ASSERT_EQ(grid->SwatchCount(), 1);  // the black swatch
            // The load's own missing-file message is cleared, so the two counted messages belong
            // to the additions alone.
            dialogs.messages.clear();
            // Only one answer is queued. If the second AddSwatch asked again, the message count
            // would reach three and fail the check.
            dialogs.answers = {no};
            grid->AddSwatch(255, QStringLiteral("Red"));
            grid->AddSwatch(0xFF0000, QStringLiteral("Blue"));  // asks no more, writes nothing
            ASSERT_EQ(dialogs.messages.size(), 2u);
            EXPECT_EQ(dialogs.messages[0].text, question);
            EXPECT_EQ(dialogs.messages[0].title, "색상 견본 저장");
            EXPECT_EQ(dialogs.messages[0].buttons, vbYesNo);
            EXPECT_EQ(dialogs.messages[0].defaultButton, 1);  // No
            EXPECT_EQ(dialogs.messages[1].text, memoryOnly);
            EXPECT_EQ(dialogs.messages[1].title, "색상 견본 저장");
            EXPECT_EQ(dialogs.messages[1].buttons, vbOKOnly);
            EXPECT_EQ(dialogs.messages[1].icon, vbInformation);
            EXPECT_EQ(grid->SwatchCount(), 3);  // kept in memory
            EXPECT_EQ(grid->Name(2), "Blue");
            if (folder) {
                EXPECT_TRUE(QFileInfo(SwatchPath("Default.swt")).isDir());
            } else {
                // The read permission is restored only so the test can check that the 40 original
                // lines are still in the file.
                ASSERT_TRUE(QFile::setPermissions(SwatchPath("Default.swt"), QFile::ReadOwner | QFile::WriteOwner));
                EXPECT_EQ(ReadAll(SwatchPath("Default.swt")), Numbered(40));
            }
            // Only Default.swt may remain in the folder, which proves no temporary file was left
            // behind.
            EXPECT_EQ(SwatchFiles(), QStringList{"Default.swt"});
        }
    }
    // Yes replaces the unreadable file with the grid.
    if (!root) {
        makeUnreadable(false);
        grid->LoadSwatches(QStringLiteral("Default.swt"));
        dialogs.messages.clear();
        dialogs.answers = {vbYes};
        grid->AddSwatch(255, QStringLiteral("Red"));
        grid->AddSwatch(0xFF0000, QStringLiteral("Blue"));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, question);
        EXPECT_EQ(ReadAll(SwatchPath("Default.swt")), "0 Black\r\n255 Red\r\n16711680 Blue\r\n");
    }
}

// On a case-sensitive file system both names can exist. The grid reads the name it was asked for
// and writes its additions back to that same file, leaving the other file untouched.
TEST_F(ColoursTest, WithBothNamesTheFileStartUpReadTakesTheAdditions)
{
    WriteSwatches("255 Red\r\n", QStringLiteral("Default.swt"));
    WriteSwatches("65280 Green\r\n", QStringLiteral("default.swt"));
    grid->LoadSwatches(QStringLiteral("Default.swt"));
    ASSERT_EQ(grid->SwatchCount(), 1);
    EXPECT_EQ(grid->Swatch[0]->BackColor(), 255);
    grid->AddSwatch(0xFF0000, QStringLiteral("Blue"));
    EXPECT_EQ(ReadAll(SwatchPath("Default.swt")), "255 Red\r\n16711680 Blue\r\n");
    EXPECT_EQ(ReadAll(SwatchPath("default.swt")), "65280 Green\r\n");
    // The next start sees the addition.
    grid->LoadSwatches(QStringLiteral("Default.swt"));
    ASSERT_EQ(grid->SwatchCount(), 2);
    EXPECT_EQ(grid->Name(1), "Blue");
    EXPECT_TRUE(dialogs.messages.empty());
}

// The rewrite keeps the old permission bits, 0600 or 0644. Masking st_mode with 07777 drops the
// file-type bits before comparing.
TEST_F(ColoursTest, RewritingKeepsTheFilesMode)
{
    for (QFile::Permissions mode : {QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner),
                                    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther}) {
        WriteSwatches("255 Red\r\n");
        ASSERT_TRUE(QFile::setPermissions(SwatchPath("Default.swt"), mode));
        grid->LoadSwatches(QStringLiteral("Default.swt"));
        grid->AddSwatch(0xFF0000, QStringLiteral("Blue"));
        EXPECT_EQ(ReadAll(SwatchPath("Default.swt")), "255 Red\r\n16711680 Blue\r\n");
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(SwatchPath("Default.swt")).constData(), &st), 0);
        // Group read is set only in the second mode, which is why it decides the expected value.
        const mode_t expected = (mode & QFile::ReadGroup) ? 0644 : 0600;
        EXPECT_EQ(st.st_mode & 07777, expected);
    }
}

// Only DEFAULT.SWT exists. The case-blind lookup reads it, and the rewrite goes back under that
// exact name without creating a second file.
TEST_F(ColoursTest, OneFileWhateverTheCaseOfItsName)
{
    WriteSwatches("255 Red\r\n", QStringLiteral("DEFAULT.SWT"));
    grid->LoadSwatches(QStringLiteral("Default.swt"));
    ASSERT_EQ(grid->SwatchCount(), 1);
    EXPECT_EQ(grid->Swatch[0]->BackColor(), 255);
    grid->AddSwatch(0xFF0000, QStringLiteral("Blue"));
    EXPECT_EQ(SwatchFiles(), QStringList{"DEFAULT.SWT"});
    EXPECT_EQ(ReadAll(SwatchPath("DEFAULT.SWT")), "255 Red\r\n16711680 Blue\r\n");
}

// A click stores the cell's colour in whichever slot ColourBars is editing. That is the tool
// colour at first, and the background after ColorBlendClick(1).
TEST_F(ColoursTest, ClickOnASwatchSetsTheColourTheBarsEdit)
{
    WriteSwatches("255 Red\r\n65280 Green\r\n");
    grid->LoadSwatches(QStringLiteral("Default.swt"));
    QTest::mouseClick(grid->Swatch[0], Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(App().colours.ToolColour(), 255);
    EXPECT_EQ(bars->lblColor[0]->text(), "255");
    bars->ColorBlendClick(1);
    QTest::mouseClick(grid->Swatch[1], Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(App().colours.ToolColour(), 255);
    EXPECT_EQ(App().colours.BackgroundColour(), 0x00FF00);
    EXPECT_EQ(bars->ColorBlend[0]->BackColor(), 255);
    EXPECT_EQ(bars->ColorBlend[1]->BackColor(), 0x00FF00);
    // lblColor[1] is the green part of the slot being edited, 255 for 0x00FF00.
    EXPECT_EQ(bars->lblColor[1]->text(), "255");
    // The gradient strip runs from the tool colour to the new background.
    EXPECT_EQ(bars->Gradient->Pixels.Point(60, 0), 0x00FF00);
    EXPECT_TRUE(dialogs.messages.empty());
}

// Each pass sets the tool colour to 0x123456 first, so a click that stored nothing would fail. The
// pixel grabbed at 6, 6 is the centre of the 13-pixel cell.
TEST_F(ColoursTest, EveryCellShowsTheColourAClickOnItGives)
{
    // Values that are no colour give black cells, like lines that are no number.
    WriteSwatches("-1 Minus one\r\n16777216 Past white\r\nabc Word\r\n16777215 White\r\n4210816 Olive\r\n");
    grid->LoadSwatches(QStringLiteral("Default.swt"));
    ASSERT_EQ(grid->SwatchCount(), 5);
    const Colour expected[] = {0, 0, 0, 0xFFFFFF, 4210816};
    for (int i = 0; i < 5; ++i) {
        App().colours.Set(0, 0x123456);
        const QRgb shown = grid->Swatch[std::size_t(i)]->grab().toImage().pixel(6, 6);
        QTest::mouseClick(grid->Swatch[std::size_t(i)], Qt::LeftButton, {}, QPoint(6, 6));
        EXPECT_EQ(App().colours.ToolColour(), expected[i]) << i;
        EXPECT_EQ(FromQRgb(shown), expected[i]) << i;
    }
}

// The point 60, 30 on SwatchScroll lies below the first row, which ends at y 13, so the click hits
// no cell and opens frmNewSwatch with the tool colour.
TEST_F(ColoursTest, NewSwatchDialogNeedsANameAndAddsTheToolColour)
{
    WriteSwatches(Numbered(10));
    grid->LoadSwatches(QStringLiteral("Default.swt"));
    App().colours.Set(0, RGB(1, 2, 3));
    QTest::mouseClick(grid->SwatchScroll, Qt::LeftButton, {}, QPoint(60, 30));  // below the row
    frmNewSwatch* d = grid->NewSwatchDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(main->isEnabled());
    EXPECT_EQ(d->windowTitle(), "색상 저장");
    EXPECT_EQ(d->size(), QSize(255, 75));
    EXPECT_EQ(d->SwatchColor->BackColor(), RGB(1, 2, 3));

    // Enter with an empty name: the message, and the dialog stays open.
    QTest::keyClick(d->txtSwatch, Qt::Key_Return);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "오류");
    EXPECT_EQ(dialogs.messages[0].text, "색상 견본에 대한 이름을 입력 하십시오.");
    EXPECT_EQ(dialogs.messages[0].icon, vbExclamation);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(grid->SwatchCount(), 10);

    // A name is taken as typed, blanks and all; the eleventh cell starts row two.
    QTest::keyClicks(d->txtSwatch, QStringLiteral(" Sky "));
    QTest::keyClick(d->txtSwatch, Qt::Key_Enter);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(main->isEnabled());
    ASSERT_EQ(grid->SwatchCount(), 11);
    EXPECT_EQ(CellAt(10), QPoint(0, 12));
    // RGB(1, 2, 3) is 1 + 2 × 256 + 3 × 65536 = 197121, the number written in front of the name.
    EXPECT_EQ(grid->Swatch[10]->BackColor(), RGB(1, 2, 3));
    EXPECT_EQ(grid->Swatch[10]->toolTip(), " Sky ");
    EXPECT_EQ(grid->SwatchScroll->height(), 51);
    EXPECT_EQ(ReadAll(SwatchPath("Default.swt")), Numbered(10) + "197121  Sky \r\n");
    EXPECT_EQ(dialogs.messages.size(), 1u);

    // Opened again it starts empty; Cancel, Esc and the title-bar close add
    // nothing.
    for (int way = 0; way < 3; ++way) {
        // SwatchScrollClick opens the same frmNewSwatch object d again, with its name box cleared
        // on each opening.
        grid->SwatchScrollClick();
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->txtSwatch->text().isEmpty());
        QTest::keyClicks(d->txtSwatch, QStringLiteral("x"));
        if (way == 0) QTest::mouseClick(d->Command1[1], Qt::LeftButton);
        if (way == 1) QTest::keyClick(d->txtSwatch, Qt::Key_Escape);
        if (way == 2) d->close();
        EXPECT_FALSE(d->isVisible()) << way;
        EXPECT_TRUE(main->isEnabled()) << way;
    }
    EXPECT_EQ(grid->SwatchCount(), 11);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// A file holding only a line break gives zero entries. The first cell widget still exists but
// stays hidden until AddSwatch fills it at 0, 0 and rewrites the file with that line alone.
TEST_F(ColoursTest, AddingToAnEmptyGridStartsAtTheFirstPlace)
{
    WriteSwatches("\r\n");
    grid->LoadSwatches(QStringLiteral("Default.swt"));
    EXPECT_EQ(grid->SwatchCount(), 0);
    EXPECT_FALSE(grid->Swatch[0]->isVisible());
    grid->AddSwatch(255, QStringLiteral("Red"));
    ASSERT_EQ(grid->SwatchCount(), 1);
    EXPECT_EQ(CellAt(0), QPoint(0, 0));
    EXPECT_TRUE(grid->Swatch[0]->isVisible());
    EXPECT_EQ(ReadAll(SwatchPath("Default.swt")), "255 Red\r\n");
}

// The visible view is 93 pixels tall, and the bar's maximum is the panel height minus 93. A scroll
// value v moves SwatchScroll to y = -v.
TEST_F(ColoursTest, ScrollBarShowsTheLastRowAtItsMaximum)
{
    WriteSwatches(Numbered(30));  // three rows: 39 + 36 = 75 fit the 93-pixel view
    grid->LoadSwatches(QStringLiteral("Default.swt"));
    EXPECT_FALSE(grid->ScrollSwatch->isEnabled());

    // With 95 cells, cell 94 is on row 9 at y 108. Its bottom at 121 lies past 93, but at the
    // maximum of 147 - 93 = 54 it sits at 54 to 67, inside the view, while cell 0 moves to -54 and
    // out of view.
    WriteSwatches(Numbered(95));  // ten rows, the last at 108
    grid->LoadSwatches(QStringLiteral("Default.swt"));
    const int H = 39 + 108;
    EXPECT_EQ(grid->SwatchScroll->height(), H);
    EXPECT_TRUE(grid->ScrollSwatch->isEnabled());
    EXPECT_EQ(grid->ScrollSwatch->minimum(), 0);
    EXPECT_EQ(grid->ScrollSwatch->maximum(), H - 93);
    EXPECT_EQ(grid->ScrollSwatch->singleStep(), 12);  // 147 / 12 = 12.25
    EXPECT_EQ(grid->ScrollSwatch->pageStep(), H);
    const QRect view = grid->SwatchView->rect();
    // A cell counts as shown only when its whole rectangle, in SwatchView coordinates, lies inside
    // the view.
    auto shown = [&](int i) {
        const ColourBox* c = grid->Swatch[std::size_t(i)];
        return view.contains(QRect(c->mapTo(grid->SwatchView, QPoint(0, 0)), c->size()));
    };
    EXPECT_FALSE(shown(94));
    grid->ScrollSwatch->setValue(grid->ScrollSwatch->maximum());
    EXPECT_EQ(grid->SwatchScroll->y(), -(H - 93));
    EXPECT_TRUE(shown(94));
    EXPECT_TRUE(shown(90));
    EXPECT_FALSE(shown(0));
    grid->ScrollSwatch->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(grid->SwatchScroll->y(), 0);
    EXPECT_TRUE(shown(0));
}

// The values after a full notch down and a half notch up over the bar itself are the reference.
// The same wheel events over a cell, the inner panel or the background must move the bar to
// exactly the same values.
TEST_F(ColoursTest, TheWheelOverTheCellsScrollsTheGridAsOverItsBar)
{
    WriteSwatches(Numbered(95));
    grid->LoadSwatches(QStringLiteral("Default.swt"));
    auto wheel = [](QWidget* w, int angle) {
        const QPoint pos(w->width() / 2, w->height() / 2);
        QWheelEvent e(QPointF(pos), QPointF(w->mapToGlobal(pos)), QPoint(), QPoint(0, angle), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    };
    // What a notch down and half a notch up do over the bar itself.
    wheel(grid->ScrollSwatch, -120);
    const int down = grid->ScrollSwatch->value();
    wheel(grid->ScrollSwatch, 60);
    const int back = grid->ScrollSwatch->value();
    ASSERT_GT(down, 0);
    for (QWidget* over : {static_cast<QWidget*>(grid->Swatch[3]), static_cast<QWidget*>(grid->Swatch[94]),
                          static_cast<QWidget*>(grid->SwatchScroll), grid->SwatchBg}) {
        // Resetting to 0 before each widget lets every widget start from the same place as the
        // reference run did.
        grid->ScrollSwatch->setValue(0);
        wheel(over, -120);
        EXPECT_EQ(grid->ScrollSwatch->value(), down);
        EXPECT_EQ(grid->SwatchScroll->y(), -down);
        wheel(over, 60);
        EXPECT_EQ(grid->ScrollSwatch->value(), back);
    }
    // A grid that fits its view does not move.
    grid->ScrollSwatch->setValue(0);
    WriteSwatches(Numbered(30));
    grid->LoadSwatches(QStringLiteral("Default.swt"));
    ASSERT_FALSE(grid->ScrollSwatch->isEnabled());
    wheel(grid->Swatch[3], -120);
    EXPECT_EQ(grid->SwatchScroll->y(), 0);
}

// Inside the FileSizeLimit block the rewrite of 41 lines cannot be completed. The grid keeps the
// new cell in memory, the old bytes stay on disk, no temporary file is left behind, and one
// message reports it.
TEST_F(ColoursTest, FailedWriteKeepsTheOldFileAndSaysSo)
{
    const QByteArray old = Numbered(40);
    WriteSwatches(old);
    grid->LoadSwatches(QStringLiteral("Default.swt"));
    {
        vopa::test::FileSizeLimit limit(64);
        grid->AddSwatch(255, QStringLiteral("Red"));
    }
    EXPECT_EQ(grid->SwatchCount(), 41);  // the grid keeps it
    EXPECT_EQ(ReadAll(SwatchPath("Default.swt")), old);
    EXPECT_EQ(SwatchFiles(), QStringList{"Default.swt"});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "색상 견본 저장");
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("색상 견본 파일에 저장하지 못했습니다. 이전 파일은 그대로 남아 있습니다.\r\n파일이 너무 큽니다."));
}

// Default.swt is a symbolic link to a file in another temporary folder. Loading reads through the
// link, but the rewrite puts a regular file in the link's place and leaves the target's content
// unchanged.
TEST_F(ColoursTest, WritingReplacesALinkAtTheFileAndNeverFollowsIt)
{
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath("palette.swt");
    {
        QFile f(outside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("65280 Green\r\n");
    }
    QDir().mkpath(SwatchesFolder());
    ASSERT_TRUE(QFile::link(outside, SwatchPath("Default.swt")));
    grid->LoadSwatches(QStringLiteral("Default.swt"));
    ASSERT_EQ(grid->SwatchCount(), 1);
    grid->AddSwatch(255, QStringLiteral("Red"));
    EXPECT_FALSE(QFileInfo(SwatchPath("Default.swt")).isSymLink());
    EXPECT_EQ(ReadAll(SwatchPath("Default.swt")), "65280 Green\r\n255 Red\r\n");
    EXPECT_EQ(ReadAll(outside), "65280 Green\r\n");
    EXPECT_EQ(SwatchFiles(), QStringList{"Default.swt"});
}
