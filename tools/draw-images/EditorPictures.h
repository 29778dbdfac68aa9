#pragma once

#include <QImage>

// The alert editor's pictures.
namespace EditorPictures {

QImage background();
// Set and Cancel, each drawn on the part of the background it covers.
QImage setButton(bool lit);
QImage cancelButton(bool lit);
QImage arrowUp();
QImage arrowDown();
// Stretched behind each value label.
QImage labelBackdrop();
// The picture that opens the date picker.
QImage calendar();

} // namespace EditorPictures
