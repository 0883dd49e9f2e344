#pragma once
// The Portuguese texts of the standard widgets. Qt's own dialogs and context menus take Qt's
// pt_BR translations (InstalaTraducoes, run first when the main window is created); the
// widgets of our own that stand in for the original's component pack (grids, filters, date
// editors, print preview and print dialog) read their texts from one table of 338 entries,
// each a key of ours, the English text it replaces and the Portuguese text, in a fixed order.
// Entries whose widget is not part of this program (the scheduler's) stay in the table.
#include <QString>

#include <span>

class QCoreApplication;

namespace zunfo::ui {

struct TTextoBiblioteca {
    const char* Chave;     // "grade.sem_dados", "filtro.op.hoje", ...
    const char* Ingles;
    const char* Portugues;
};

// Every entry, in table order.
std::span<const TTextoBiblioteca> TextosBiblioteca();

// The Portuguese text of a key; the key itself when the table has none (so a wrong key shows
// on screen instead of passing unnoticed).
QString TextoBiblioteca(const char* chave);

// Loads Qt's pt_BR translations (qtbase) into the application once; false when the files
// are not installed (the widgets then stay in English and the log says why).
bool InstalaTraducoes(QCoreApplication& app);

}  // namespace zunfo::ui
