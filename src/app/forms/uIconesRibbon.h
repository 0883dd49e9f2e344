#pragma once
// The ribbon's pictures: each command's icon by its name in the Breeze icon theme (Debian's
// breeze-icon-theme, which scripts/deps installs), read from that theme's own folder whatever
// theme the desktop uses; a plain picture (the caption's first letter on the brand colour)
// where the theme lacks one.
#include <QIcon>
#include <QString>

namespace zunfo::app {

// The theme's folder: the first "icons/breeze" of the system's data folders.
QString PastaTemaIcones();
// The file of the icon of that name, at 32 pixels or the nearest size the theme has; empty
// when the theme has none.
QString ArquivoIcone(const QString& nome);
// The icon name given to a ribbon command or submenu (its component name); empty for none.
QString NomeIconeComando(const QString& controle);
// The command's icon from the theme, else the plain picture made from its caption.
QIcon IconeComando(const QString& controle, const QString& caption);

}  // namespace zunfo::app
