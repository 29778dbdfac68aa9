#pragma once

#include <QImage>

// Pictures of the alert frame, the pop-up and the manager.
namespace AlertPictures {

QImage frameClose();
QImage popupClose();
// Delete and Modify, shared by the alert frame and the manager.
QImage deleteAlert();
QImage modifyAlert();
// The face of the manager's Clear Expired button; the button draws its caption on it.
QImage clearExpired();

} // namespace AlertPictures
