#pragma once
// The program's face: "맑은 고딕" where it exists, else the Korean face the
// setup installs (its Latin letters are as narrow as the strips need).
#include <QFont>
#include <QStringList>

namespace vopa {

inline QFont ProgramFace(int points, bool bold = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("맑은 고딕"), QStringLiteral("NanumGothic")});
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

}  // namespace vopa
