// The Image menu through its actions and dialog, and its pixel work.
#include "commands/EditCommands.h"
#include "commands/ImageCommands.h"
#include "commands/ImageTransforms.h"
#include "commands/frmSize.h"
#include "model/AppState.h"
#include "platform/Dialogs.h"
#include "platform/UndoStore.h"
#include "support/MdiHost.h"
#include "support/PixelArt.h"

#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace vopa;

namespace {

// Same layout as the File menu fixture: reset state, scripted dialogs, and a host with the Image
// menu built on it; nothing is written to disk, so no temporary directory.
class ImageCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetApp();
        SetDialogs(&dialogs);
        host = std::make_unique<test::MdiHost>();
        menu = host->menuBar()->addMenu(QStringLiteral("그림(&I)"));
        commands = std::make_unique<ImageCommands>(*host);
        commands->BuildMenu(menu);
        host->show();
    }
    void TearDown() override
    {
        commands.reset();
        host.reset();
        SetDialogs(nullptr);
    }
    // A document holding the picture.
    frmPaint& Open(const QImage& picture)
    {
        // Built straight from the picture instead of through a dialog; EXPECT, not ASSERT, because
        // the helper must still return a document.
        auto* d = new frmPaint;
        EXPECT_TRUE(d->InitPicture(picture));
        // The window tag a new image gets, so captions match the ones the commands produce.
        d->Tag = QStringLiteral("제목 없음");
        host->ShowDocument(d);
        return *d;
    }
    // A picture of distinct colours.
    static QImage Noise(int w, int h, unsigned seed = 1)
    {
        // Fixed seed: the same picture each run, with alpha forced opaque.
        std::mt19937 rng(seed);
        QImage img(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img.setPixel(x, y, 0xFF000000u | (rng() & 0xFFFFFF));
        return img;
    }
    static QImage Filled(int w, int h, QRgb c)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(c);
        return img;
    }
    void Choose(QAction* item)
    {
        emit menu->aboutToShow();
        // An ASSERT in a void helper returns only from the helper; a disabled item is then not
        // triggered and the failure is already recorded.
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
    }
    // A floating selection over (x, y, w, h) holding those image pixels.
    static void Float(frmPaint& d, int x, int y, int w, int h)
    {
        Document& c = d.Doc();
        // The selection buffer takes the size, a copy of the covered pixels and the position, and
        // SelectArea marks it active.
        c.BufferSelected.SetScaleSize(w, h);
        BitBlt(c.BufferSelected, 0, 0, w, h, c.Buffer, x, y);
        c.BufferSelected.Left = x;
        c.BufferSelected.Top = y;
        c.SelectArea = {true, float(x), float(y), float(w), float(h)};
    }

    // Declared first so it is destroyed after the commands and host that reach it.
    ScriptedDialogs dialogs;
    std::unique_ptr<test::MdiHost> host;
    QMenu* menu = nullptr;
    std::unique_ptr<ImageCommands> commands;
};

}  // namespace

TEST(ImageTransforms, GreyLevelFollowsTheWeightsWithHalvesToEven)
{
    // 254, not 255: the three single-colour levels below add up to 76 + 150 + 28 = 254.
    EXPECT_EQ(GetGrayLevel(0xFFFFFF), 254);
    EXPECT_EQ(GetGrayLevel(0x000000), 0);
    EXPECT_EQ(GetGrayLevel(0x0000FF), 76);   // red alone: 76
    EXPECT_EQ(GetGrayLevel(0x00FF00), 150);  // green alone
    EXPECT_EQ(GetGrayLevel(0xFF0000), 28);   // blue alone
    // Every two-tone recolouring agrees with the formula for every colour.
    std::vector<std::uint8_t> level(1 << 24);
    for (int i = 0; i < 1 << 24; ++i) level[i] = std::uint8_t(GetGrayLevel(FromQRgb(0xFF000000u | QRgb(i))));
    // The same seven indexes the grey-scale submenu shows as items.
    for (const int index : {0, 2, 3, 5, 6, 8, 9}) {
        Surface s;
        // 4096 x 4096 is exactly 2^24 pixels and an RGB32 row of 4096 has no padding, so pixel i
        // in raw memory is colour i and each colour appears once.
        test::Blank(s, 4096, 4096);
        QRect all = s.Bounds();
        QImage& img = s.BeginWrite(all);
        for (int i = 0; i < 1 << 24; ++i) reinterpret_cast<QRgb*>(img.bits())[i] = 0xFF000000u | QRgb(i);
        TwoTone(s, index);
        const QRgb* p = reinterpret_cast<const QRgb*>(s.Image().constBits());
        for (int i = 0; i < 1 << 24; ++i)
            ASSERT_EQ(p[i], ToQRgb(TwoToneColour(index, level[i]))) << "index " << index << std::hex << ", colour " << i;
    }
}

TEST(ImageTransforms, TwoToneOfALargePictureUndoesExactly)
{
    // Both cores recolour it band by band, each band declared before its
    // pixels change: the undo store saves every band and gives the picture
    // back; a height that is no multiple of the bands leaves a short last one.
    Surface s;
    test::Blank(s, 1030, 701);
    QRect all = s.Bounds();
    QImage& img = s.BeginWrite(all);
    for (int y = 0; y < 701; ++y)
        for (int x = 0; x < 1030; ++x) img.setPixel(x, y, 0xFF000000u | ((unsigned(y * 1030 + x) * 2654435761u) >> 8));
    const QImage before = s.Image().copy();
    UndoStore undo;
    // The snapshot before TwoTone is what Exchange restores below.
    undo.Snapshot(s);
    // TwoTone returns the rectangle it changed, here the whole picture.
    EXPECT_EQ(TwoTone(s, 8), s.Bounds());
    for (int y : {0, 63, 64, 350, 700})
        for (int x : {0, 517, 1029})
            ASSERT_EQ(s.Point(x, y), TwoToneColour(8, GetGrayLevel(FromQRgb(before.pixel(x, y))))) << x << "," << y;
    // 187 = 17 x 11 saved tiles: every part of the picture was saved before it changed.
    EXPECT_EQ(undo.SavedTiles(), 17 * 11);
    undo.Exchange(s);
    EXPECT_EQ(s.Image(), before);
}

TEST_F(ImageCommandsTest, TwoToneGivesTheWorkedColoursWithItsProgressStrip)
{
    frmPaint& white = Open(Filled(5, 4, qRgb(255, 255, 255)));
    Choose(commands->Greyscale[0]);  // black & white
    // White becomes 254 grey in black & white, since the white level is 254.
    EXPECT_EQ(white.Buffer().Point(2, 2), RGB(254, 254, 254));
    // Once the command ends the progress strip is hidden and the window enabled again; the
    // recorded steps run from 0 to 1.
    EXPECT_FALSE(host->progressShown);
    EXPECT_TRUE(host->isEnabled());
    ASSERT_FALSE(host->progressSteps.empty());
    EXPECT_EQ(host->progressSteps.front(), 0.0);
    EXPECT_EQ(host->progressSteps.back(), 1.0);
    EXPECT_EQ(white.Doc().Dirty, -1);

    QImage bw = Filled(2, 1, qRgb(0, 0, 0));
    bw.setPixel(1, 0, qRgb(255, 255, 255));
    frmPaint& d = Open(bw);
    Choose(commands->Greyscale[2]);  // red & white
    EXPECT_EQ(d.Buffer().Point(0, 0), RGB(255, 0, 0));
    // Level 0 maps to pure red and level 254 to 255, 254, 254 in red & white.
    EXPECT_EQ(d.Buffer().Point(1, 0), RGB(255, 254, 254));
    // Undo brings back the picture before the command.
    d.Doc().ExchangeUndo();
    EXPECT_EQ(d.Buffer().Image(), bw);

    const struct {
        int index;
        Colour fromGrey100;
    } table[] = {{3, RGB(100, 0, 0)}, {5, RGB(100, 255, 100)}, {6, RGB(0, 100, 0)}, {8, RGB(100, 100, 255)},
                 {9, RGB(0, 0, 100)}};
    // Grey level 100 through each remaining index gives these colours.
    for (const auto& t : table) EXPECT_EQ(TwoToneColour(t.index, 100), t.fromGrey100) << t.index;
}

TEST_F(ImageCommandsTest, MirrorsAndNegativeChangeOnlyTheTargetAndMarkTheDocument)
{
    const QImage noise = Noise(7, 5);
    frmPaint& d = Open(noise);
    Choose(commands->FlipHorizontal);
    // mirrored(true, false) is the horizontal mirror; a second mirror gives the picture back.
    EXPECT_EQ(d.Buffer().Image(), noise.mirrored(true, false));
    EXPECT_EQ(d.Doc().Dirty, -1);
    Choose(commands->FlipHorizontal);
    EXPECT_EQ(d.Buffer().Image(), noise);
    Choose(commands->FlipVertical);
    EXPECT_EQ(d.Buffer().Image(), noise.mirrored(false, true));
    Choose(commands->FlipVertical);
    EXPECT_EQ(d.Buffer().Image(), noise);

    Choose(commands->InvertImage);
    QImage inverted = noise;
    // Negative equals Qt's own pixel inversion, and one undo restores the noise.
    inverted.invertPixels();
    EXPECT_EQ(d.Buffer().Image(), inverted);
    d.Doc().ExchangeUndo();
    EXPECT_EQ(d.Buffer().Image(), noise);

    // With a floating selection only its pixels change, and they are stamped.
    Float(d, 2, 1, 3, 3);
    Choose(commands->FlipHorizontal);
    QImage expected = noise;
    const QImage part = noise.copy(2, 1, 3, 3).mirrored(true, false);
    // The expected image is the noise with the mirrored 3 x 3 part written at 2, 1.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) expected.setPixel(2 + x, 1 + y, part.pixel(x, y));
    EXPECT_EQ(d.Buffer().Image(), expected);
    EXPECT_EQ(d.Doc().BufferSelected.Image(), part);
}

TEST_F(ImageCommandsTest, MenuItemsNeedADocumentAndTheCustomItemDoesNothing)
{
    // With no document every item, the submenu included, is disabled.
    emit menu->aboutToShow();
    for (QAction* a : {commands->FlipHorizontal, commands->FlipVertical, commands->InvertImage,
                       commands->CustomColorImageChange, commands->ImageSize, commands->GreyScalemenu->menuAction()})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    const QImage noise = Noise(4, 4);
    frmPaint& d = Open(noise);
    Choose(commands->CustomColorImageChange);
    EXPECT_EQ(d.Buffer().Image(), noise);
    // The custom item leaves the pixels and the changed mark untouched.
    EXPECT_EQ(d.Doc().Dirty, 0);
    QStringList shown;
    for (QAction* a : commands->GreyScalemenu->actions())
        if (!a->isSeparator()) shown << a->text();
    EXPECT_EQ(shown.size(), 7);
    EXPECT_EQ(shown.front(), QStringLiteral("검정 && 흰색(&B)"));  // shows as one "&"
    EXPECT_EQ(commands->InvertImage->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    EXPECT_EQ(commands->CustomColorImageChange->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F5));
}

TEST_F(ImageCommandsTest, SizeDialogKeepsProportionsAndResizes)
{
    frmPaint& d = Open(Noise(640, 480));
    Choose(commands->ImageSize);
    frmSize& s = *commands->SizeDialog();
    EXPECT_TRUE(s.isVisible());
    EXPECT_FALSE(host->isEnabled());
    EXPECT_EQ(s.txtWidth->text(), "640");
    EXPECT_EQ(s.txtHeight->text(), "480");
    s.txtWidth->clear();
    QTest::keyClicks(s.txtWidth, "320");
    // 320 x 480 / 640 = 240.
    EXPECT_EQ(s.txtHeight->text(), "240");
    s.txtWidth->clear();
    QTest::keyClicks(s.txtWidth, "101");
    EXPECT_EQ(s.txtHeight->text(), "76");  // 75.75
    // Without proportions the boxes are independent; checking again
    // recomputes the height.
    s.Check1->click();
    // Unchecking proportions hides the Constrain indicator.
    EXPECT_FALSE(s.Constrain->isVisible());
    s.txtHeight->clear();
    QTest::keyClicks(s.txtHeight, "50");
    EXPECT_EQ(s.txtWidth->text(), "101");
    s.Check1->click();
    EXPECT_TRUE(s.Constrain->isVisible());
    // Checking again recomputes the height from the width 101, giving 76 again.
    EXPECT_EQ(s.txtHeight->text(), "76");
    // Cancel changes nothing.
    QTest::mouseClick(s.Command1[0], Qt::LeftButton);
    EXPECT_FALSE(s.isVisible());
    EXPECT_TRUE(host->isEnabled());
    EXPECT_EQ(d.Buffer().ScaleWidth(), 640);
    EXPECT_EQ(d.Doc().Dirty, 0);
}

TEST_F(ImageCommandsTest, SizeDialogKeepsProportionsBeyondSixteenBits)
{
    frmPaint& d = Open(Filled(400, 300, 0xFFFFFFFFu));
    Choose(commands->ImageSize);
    frmSize& s = *commands->SizeDialog();
    s.txtWidth->clear();
    QTest::keyClicks(s.txtWidth, "100000");  // 10000 gave 7500 on the way
    // 100000 x 300 / 400 = 75000.
    EXPECT_EQ(s.txtHeight->text(), "75000");
    s.txtHeight->clear();
    QTest::keyClicks(s.txtHeight, "40000");
    // 40000 x 400 / 300 = 53333.33, shown as 53333.
    EXPECT_EQ(s.txtWidth->text(), "53333");
    // A width beyond 32 bits still keeps the proportion, and OK names the
    // size asked for (not the old width with the new height).
    s.txtWidth->clear();
    QTest::keyClicks(s.txtWidth, "9999999999");
    // 9999999999 x 3 / 4 = 7499999999.25, shown as 7499999999.
    EXPECT_EQ(s.txtHeight->text(), "7499999999");
    QTest::mouseClick(s.Command1[1], Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("9999999999 x 7499999999 크기의")))
        << dialogs.messages[0].text.toStdString();
    dialogs.messages.clear();
    // A width the box cannot hold leaves it as nine digits of height left it.
    s.txtHeight->clear();
    QTest::keyClicks(s.txtHeight, "9999999999");
    // Typed digit by digit: after nine nines, 999999999 x 4 / 3 = 1333333332, and the tenth digit
    // leaves the width as it was.
    EXPECT_EQ(s.txtWidth->text(), "1333333332");
    // Over the memory guard: the message before anything changes; the dialog stays.
    s.txtWidth->clear();
    // 100000 x 75000 is 7.5 billion pixels, over the guard.
    QTest::keyClicks(s.txtWidth, "100000");
    ASSERT_EQ(s.txtHeight->text(), "75000");
    QTest::mouseClick(s.Command1[1], Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("이미지 크기"));
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("100000"))) << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(d.Buffer().Image().size(), QSize(400, 300));
    EXPECT_EQ(d.Doc().Dirty, 0);
}

TEST_F(ImageCommandsTest, ResizeStretchesKeepsOddSizesAndMarksTheDocument)
{
    const QImage noise = Noise(5, 3);
    frmPaint& d = Open(noise);
    frmSize& s = *commands->SizeDialog();
    auto resize = [&](const QString& w, const QString& h) {
        Choose(commands->ImageSize);
        // Proportions off so each box is taken as typed.
        s.Check1->setChecked(false);
        s.txtWidth->setText(w);
        s.txtHeight->setText(h);
        QTest::mouseClick(s.Command1[1], Qt::LeftButton);
    };
    resize("5", "3");  // unchanged: pixel for pixel
    EXPECT_EQ(d.Buffer().Image(), noise);
    // Same size: no change, and the document stays unchanged.
    EXPECT_EQ(d.Doc().Dirty, 0);
    resize("10", "6");  // doubled: every pixel twice each way
    // QImage::scaled with its default arguments copies the nearest pixel, so doubling repeats each
    // pixel.
    EXPECT_EQ(d.Buffer().Image(), noise.scaled(10, 6));
    // The paint area follows, two pixels larger than the image.
    EXPECT_EQ(d.PaintArea->size(), QSize(12, 8));
    EXPECT_EQ(d.Doc().Dirty, -1);
    // In each pair neither box holds a positive number, so the size stays 10 x 6.
    for (const auto& [w, h] : {std::pair{"0", "abc"}, {"", "-4"}, {"x", "0"}}) {
        resize(w, h);
        EXPECT_EQ(d.Buffer().ScaleWidth(), 10) << w;
        EXPECT_EQ(d.Buffer().ScaleHeight(), 6) << h;
    }
    resize("0", "3");  // one box usable: only that dimension changes
    EXPECT_EQ(d.Buffer().Image().size(), QSize(10, 3));
    // Shrinking ANDs the pixels that fall together.
    resize("5", "3");
    QImage anded(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            anded.setPixel(x, y, (noise.pixel(x, y) & noise.pixel(x, y)) | 0xFF000000u);
    EXPECT_EQ(d.Buffer().Image(), anded);
    // Too large for memory: the message, and the image as it was.
    resize("2000000", "2000000");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("이미지 크기"));
    // After the refusal the image is still the 5 x 3 one.
    EXPECT_EQ(d.Buffer().Image(), anded);
}

TEST_F(ImageCommandsTest, UndoAfterEachCommandGivesBackThePictureBeforeIt)
{
    // Edit commands with their own menu on the same host, so Undo acts on the active document.
    EditCommands edit(*host);
    QMenu* editMenu = host->menuBar()->addMenu(QStringLiteral("편집(&E)"));
    edit.BuildMenu(editMenu);
    auto undo = [&] {
        emit editMenu->aboutToShow();
        edit.Undo->trigger();
    };
    const QImage noise = Noise(9, 7);
    frmPaint& d = Open(noise);
    // Every command is a change of its own.
    Choose(commands->InvertImage);
    undo();
    EXPECT_EQ(d.Buffer().Image(), noise);
    Choose(commands->Greyscale[5]);
    undo();
    EXPECT_EQ(d.Buffer().Image(), noise);
    // The resize too, at the old size; a second Undo resizes again.
    frmSize& s = *commands->SizeDialog();
    Choose(commands->ImageSize);
    s.Check1->setChecked(false);
    s.txtWidth->setText("18");
    s.txtHeight->setText("5");
    QTest::mouseClick(s.Command1[1], Qt::LeftButton);
    const QImage resized = d.Buffer().Image().copy();
    ASSERT_EQ(resized.size(), QSize(18, 5));
    undo();
    EXPECT_EQ(d.Buffer().Image(), noise);
    // Undo of the resize goes back to 9 x 7, with the paint area 11 x 9.
    EXPECT_EQ(d.PaintArea->size(), QSize(11, 9));
    undo();
    // A second Undo exchanges again and gives the resized picture back.
    EXPECT_EQ(d.Buffer().Image(), resized);
    undo();
    // A mirror too.
    ASSERT_EQ(d.Buffer().Image(), noise);
    Choose(commands->FlipVertical);
    undo();
    EXPECT_EQ(d.Buffer().Image(), noise);
}

