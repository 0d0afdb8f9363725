// The reduced copies behind the views below 100 %: every level against the
// 2x2 rule written out plainly (support/Halve.h), odd sizes included, and
// after a change.
#include "platform/ReducedViews.h"
#include "support/Halve.h"

#include <gtest/gtest.h>
#include <random>

namespace vopa::test {
namespace {

QImage Noise(int w, int h, unsigned seed)
{
    std::mt19937 rng(seed);
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, 0xFF000000u | (rng() & 0xFFFFFFu));
    return img;
}

void ExpectLevels(ReducedViews& views, const QImage& picture, const char* when)
{
    QImage expected = picture;
    for (int k = 1; k <= ReducedViews::kLevels; ++k) {
        expected = Halve(expected);
        const QImage& level = views.Level(picture, k, QRect());
        ASSERT_EQ(level.size(), expected.size()) << when << " level " << k;
        EXPECT_TRUE(level == expected) << when << " level " << k << " of " << picture.width() << "x" << picture.height();
    }
}

TEST(ReducedViews, EveryLevelIsTheTwoByTwoAverageOfTheOneAbove)
{
    const QSize sizes[] = {{1, 1}, {2, 2}, {3, 5}, {17, 9}, {64, 33}, {100, 1}, {1, 37}, {1031, 517}};
    unsigned seed = 1;
    for (QSize s : sizes) {
        const QImage picture = Noise(s.width(), s.height(), seed++);
        ReducedViews views;
        // Straight to the smallest level, then each level in turn.
        EXPECT_EQ(views.Level(picture, 4, QRect()).size(),
                  QSize((s.width() + 15) / 16, (s.height() + 15) / 16));
        ExpectLevels(views, picture, "built");
    }
}

TEST(ReducedViews, RoundsHalvesUpAndCountsOnlyThePixelsThatExist)
{
    struct Case {
        const char* name;
        int w, h;
        std::vector<int> grey;  // row by row
        int expected;           // the one pixel of level 1
    };
    const Case cases[] = {
        {"four, a quarter", 2, 2, {0, 0, 0, 1}, 0},
        {"four, a half goes up", 2, 2, {0, 0, 1, 1}, 1},
        {"four, three quarters", 2, 2, {1, 1, 1, 0}, 1},
        {"four, the top", 2, 2, {255, 255, 255, 254}, 255},
        {"two across, a half goes up", 2, 1, {3, 4}, 4},
        {"two down", 1, 2, {10, 20}, 15},
        {"one", 1, 1, {77}, 77},
    };
    for (const Case& c : cases) {
        QImage picture(c.w, c.h, QImage::Format_RGB32);
        for (int i = 0; i < c.w * c.h; ++i) picture.setPixel(i % c.w, i / c.w, qRgb(c.grey[i], 0, 255 - c.grey[i]));
        ReducedViews views;
        const QImage& level = views.Level(picture, 1, QRect());
        ASSERT_EQ(level.size(), QSize(1, 1)) << c.name;
        EXPECT_EQ(qRed(level.pixel(0, 0)), c.expected) << c.name;
        EXPECT_EQ(qGreen(level.pixel(0, 0)), 0) << c.name;
        EXPECT_EQ(qAlpha(level.pixel(0, 0)), 255) << c.name;
    }
}

TEST(ReducedViews, AChangeReachesEveryLevelWhenItIsShown)
{
    QImage picture = Noise(203, 151, 7);
    ReducedViews views;
    views.Level(picture, 4, QRect());
    // Changes at the odd edges and inside; the views at 50 % see the first,
    // the smallest level all of them later.
    const QRect first(190, 140, 13, 11), second(31, 17, 40, 3), third(0, 0, 1, 1);
    for (int y = first.top(); y <= first.bottom(); ++y)
        for (int x = first.left(); x <= first.right(); ++x) picture.setPixel(x, y, qRgb(x, y, 9));
    const QImage& half = views.Level(picture, 1, first);
    EXPECT_TRUE(half == Halve(picture));
    for (QRect r : {second, third}) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) picture.setPixel(x, y, qRgb(255 - x, 3, y));
        views.Level(picture, 2, r);
    }
    ExpectLevels(views, picture, "after the changes");
    // A new size starts over.
    picture = Noise(50, 40, 8);
    ExpectLevels(views, picture, "new size");
}

TEST(ReducedViews, TheSmallestLevelStraightFromAPictureLargeEnoughForBothCores)
{
    // No level between is made: level 4 comes from the picture itself, first
    // whole, then where a change was, with the odd edges in both.
    QImage picture = Noise(1501, 1103, 11);
    ReducedViews views;
    EXPECT_TRUE(views.Level(picture, 4, QRect()) == Reduced(picture, 4));
    for (const QRect change : {QRect(1490, 1090, 11, 13), QRect(701, 499, 40, 3)}) {
        for (int y = change.top(); y <= change.bottom(); ++y)
            for (int x = change.left(); x <= change.right(); ++x) picture.setPixel(x, y, qRgb(y, x, 200));
        EXPECT_TRUE(views.Level(picture, 4, change) == Reduced(picture, 4));
    }
    EXPECT_TRUE(views.Level(picture, 3, QRect()) == Reduced(picture, 3));
}

}  // namespace
}  // namespace vopa::test
