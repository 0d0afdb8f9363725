#pragma once
// A cheap look at a picture file about to be written over: what would a
// save lose that the program never showed?
#include <QtCore/QString>

namespace vopa {

struct ExistingPicture {
    bool severalFrames = false;  // a GIF holding more than one image
    bool transparent = false;    // a PNG or GIF with at least one transparent pixel
};

// Looks at the file at path (through symbolic links), by its content: a GIF's
// image count, whether its first image leaves part of the screen uncovered
// or uses its transparent colour, and whether a PNG has a pixel whose alpha
// is below full. Reads no further than it needs: a PNG or GIF without any
// means of transparency is not decoded at all. A file that is missing, not
// a regular file, damaged or of another format gives nothing.
ExistingPicture ProbeExistingPicture(const QString& path);

}  // namespace vopa
