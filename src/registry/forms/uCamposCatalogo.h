#pragma once
// The editors the catalogue's screens build alike: text boxes (upper case as typed where the
// column keeps upper case), the read-only code box and check boxes, each named for tests.
class QCheckBox;
class QLineEdit;
class QString;

namespace zunfo::registry {

QLineEdit* CriaTexto(const char* nome, int tamanho, bool maiusculas);
QLineEdit* CriaCodigo();  // "edCodigo", read only
QCheckBox* CriaCaixa(const QString& texto, const char* nome);

}  // namespace zunfo::registry
