#pragma once
// The document side of a plug-in run: which surface goes out to the plug-in
// and how its answer comes back into it. Plain code on the document.
#include "model/Document.h"
#include "platform/Picture.h"

namespace vopa {

// What reading a plug-in's answer back did.
enum class ReadBack {
    Unchanged,   // the same pixels (a cancelled run): nothing was touched
    Changed,     // the target took the new pixels, with an undo copy first
    Unreadable,  // refused by the reader, or read only with a warning
    OtherSize,   // a picture of another size than the one sent
};

// The surface a plug-in works on: the floating selection while one exists,
// else the image.
Surface& ExchangeSurface(Document& doc);

// Puts the picture the plug-in wrote into target (a surface of doc). Only a
// sound picture of target's size is taken; when its pixels differ, the undo
// store takes target first, only the changed rows and columns are written
// and the document is marked changed.
ReadBack ReadBackPicture(Document& doc, Surface& target, const PictureResult& answer);

}  // namespace vopa
