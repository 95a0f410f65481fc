#pragma once
// Thai text must render in every window, also on systems whose default font has no Thai letters.
class QApplication;

// Keeps the application font when it covers Thai, else switches to an installed Thai-capable
// family of the same size ("Noto Sans Thai", "Loma", "Garuda", ...).
void useThaiCapableFont(QApplication& app);
