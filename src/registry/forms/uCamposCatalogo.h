#pragma once
// The editors the catalogue's screens build alike: text boxes (upper case as typed where the
// column keeps upper case), the read-only code box and check boxes, each named for tests.
#include "core/Sistema.Beans.h"

#include <functional>
#include <memory>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QToolButton;
class QWidget;
class QString;

namespace zunfo::registry {

QLineEdit* CriaTexto(const char* nome, int tamanho, bool maiusculas);
QLineEdit* CriaCodigo();  // "edCodigo", read only
QCheckBox* CriaCaixa(const QString& texto, const char* nome);
// A right-aligned number box with Brazilian separators and no arrows, from 0 to maximo.
QDoubleSpinBox* CriaValor(const char* nome, int casas = 2, double maximo = 9999999.99);
QToolButton* CriaLupa(const char* nome, const QString& dica);  // "…", a lookup beside a field
// The editor, its button and an optional widget that takes the rest of the row.
QWidget* ComBotao(QWidget* editor, QWidget* botao, QWidget* extra = nullptr);
// The company lookup by CNPJ with its wait window: below 14 digits, or on a failure, the
// message and nothing; else preenche runs under "Lendo dados ...".
void ConsultaCNPJComAguarde(const QString& documento,
                            const std::function<void(const Sistema::Beans::TConfigEmpresa&)>& preenche);

}  // namespace zunfo::registry
