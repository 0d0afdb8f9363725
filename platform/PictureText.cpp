// The reasons a picture file was refused, as the user reads them.
#include "platform/Picture.h"

namespace vopa {

// Turns a refused picture's problem into the Korean message the user reads. None gives an empty
// text, and only TooShort and TooLarge mention the picture's width and height.
QString PictureProblemText(const PictureResult& pic)
{
    // Built before the switch for the two cases that use it: width 640 and height 480 give "640 x
    // 480".
    const QString size = QStringLiteral("%1 x %2").arg(pic.width).arg(pic.height);
    switch (pic.problem) {
    case PictureProblem::None: return QString();
    case PictureProblem::Missing: return QStringLiteral("파일을 찾을 수 없습니다.");
    case PictureProblem::CannotRead: return QStringLiteral("파일을 읽을 수 없습니다.");
    case PictureProblem::NotAFile: return QStringLiteral("일반 파일이 아닙니다.");
    case PictureProblem::UnknownFormat: return QStringLiteral("BMP, GIF, JPEG, PNG 이미지 파일이 아닙니다.");
    case PictureProblem::Damaged: return QStringLiteral("파일이 손상되었습니다.");
    case PictureProblem::TooShort:
        return QStringLiteral("파일이 손상되었습니다. %1 크기의 이미지를 담기에는 파일이 너무 짧습니다.").arg(size);
    case PictureProblem::TooLarge:
        return QStringLiteral("%1 크기의 이미지는 이 컴퓨터의 메모리에 담을 수 없습니다.").arg(size);
    }
    // Reached only when problem matches none of the cases above, and then gives an empty text, as
    // None does.
    return QString();
}

}  // namespace vopa
