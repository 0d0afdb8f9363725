#pragma once
// The text tool's finish and cancel, run on a document by the finish and
// cancel buttons of the tool's options strip.
#include "model/Document.h"

namespace vopa {

// Prints the typing box's text into the image at the box's place, line by
// line in Buffer's font and fore colour, and closes the box. Nothing happens
// while the box is hidden; a box with text marks the document changed.
void CommitText(Document& doc);
// Closes the typing box; its text is thrown away.
void CancelText(Document& doc);

}  // namespace vopa
