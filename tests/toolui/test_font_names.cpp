// The names the font list pop-up is built from.
#include "toolui/frmFonts.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace vopa;

TEST(FontNames, InstalledFamiliesAreListedOnceWithoutTheirFoundry)
{
    const QStringList names = InstalledFontFamilies();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    // Qt names a family found under several foundries as "Family [Foundry]"; no listed name keeps
    // that bracketed suffix.
    for (const QString& n : names) EXPECT_FALSE(n.endsWith(QLatin1Char(']'))) << n.toStdString();
}

TEST(FontNames, SortIgnoringCaseAndKeepTheirOrderOtherwise)
{
    // Case is ignored, so "arial" keeps its place before "Arial", and Hangul sorts after Latin.
    EXPECT_EQ(SortedFontNames({"courier", "Batang", "arial", "Arial", "굴림", "Zed"}),
              (QStringList{"arial", "Arial", "Batang", "courier", "Zed", "굴림"}));
}
