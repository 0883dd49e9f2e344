#pragma once
// Where the program keeps its files: Config.ini, CONF/, Log/, Imagens/ and the document folders.
#include <QString>

namespace zunfo::Paths {

// $ZUNFO_HOME when set; else the executable's folder when writable; else $XDG_DATA_HOME/zunfo.
// Always ends without a separator. Created when missing.
QString ProgramFolder();

// ProgramFolder() + "/" + relative, with backslashes turned into "/".
QString InProgramFolder(const QString& relative);

// Turns a Windows-style relative path ("CONF\\CONFIGURACAO.XML") into a local one.
QString NormalizeRelative(const QString& relative);

// ProgramFolder() + "/Documentos", created when missing: where the file dialogs start.
QString Documents();

// Where a file dialog starts: an absolute suggestion as it is; an empty one the documents
// folder; a bare or relative name (a proposed file name) inside the documents folder, never
// above it.
QString DialogStart(const QString& suggestion = QString());

// Forgets the cached folder (tests change ZUNFO_HOME between cases).
void Reset();

}  // namespace zunfo::Paths
