// A question about a part of the screen stands beside it: on the side with
// the most room, a small gap away, inside the screen.
#include "platform/Dialogs.h"

#include <gtest/gtest.h>

namespace vopa::test {
namespace {

TEST(PlaceBeside, TheSideWithTheMostRoomInsideTheScreen)
{
    const QRect screen(0, 0, 1280, 1024);
    const QSize box(300, 120);
    struct Case {
        const char* name;
        QRect keep;
        QPoint at;
    };
    const Case cases[] = {
        {"room on the right", QRect(100, 400, 200, 100), QPoint(308, 389)},
        {"room on the left", QRect(900, 400, 200, 100), QPoint(592, 389)},
        {"room below", QRect(100, 50, 1000, 100), QPoint(449, 158)},
        {"room above", QRect(100, 850, 1000, 100), QPoint(449, 722)},
        {"near the top: moved down into the screen", QRect(50, 0, 100, 20), QPoint(158, 0)},
        {"no side has room for it: inside the screen all the same", QRect(0, 0, 1100, 1000), QPoint(980, 439)},
    };
    for (const Case& c : cases) {
        const QPoint at = PlaceBeside(c.keep, box, screen);
        EXPECT_EQ(at, c.at) << c.name;
        EXPECT_TRUE(screen.contains(QRect(at, box))) << c.name;
    }
}

}  // namespace
}  // namespace vopa::test
