#pragma once
class QApplication;
namespace zunfo::ui {
// Fusion style and the program's base palette, applied once by the program block.
void ApplyStyle(QApplication& app);
}  // namespace zunfo::ui
