#pragma once

class QWidget;

// Moves a window to the middle of its screen.
void CenterForm(QWidget *form);
