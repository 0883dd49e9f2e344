#pragma once
// The dialogs' icons, drawn here: a shape (circle, triangle, rounded box) with a mark inside.
#include <QColor>
#include <QPixmap>
#include <QString>

namespace zunfo::ui {

enum class IconShape { Circle, Triangle, Box };
enum class IconMark { Cross, Check, Exclamation, Question, Info };

struct IconPicture {
    const char* name;
    IconShape shape;
    IconMark mark;
    quint32 tcolor;  // Windows colour value of the picture
};

// Filled: the shape in the colour with a white mark (for white backgrounds). Outline: shape and
// mark in the colour (for coloured strips, where the colour is white).
QPixmap DrawIcon(IconShape shape, IconMark mark, int size, const QColor& color, bool filled);
QPixmap DrawIcon(const IconPicture& picture, int size, bool filled);

}  // namespace zunfo::ui
