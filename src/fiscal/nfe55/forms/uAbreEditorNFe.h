#pragma once
// How the NF-e console opens the editor (TfrmDetalhesNFe) without knowing it: the editor's
// unit registers its opener once; the console's "Nova NF-e", "Editar NF-e" and the double
// click call it. Until one is registered the console tells the screen is not available.
#include "fiscal/nfe55/uConsultaNFe.h"

#include <functional>

class QWidget;

namespace zunfo {

// Shows the editor modally over the data module's current note (opUpdate) or a new one
// (opInsert); answers its modal result.
using TAbreEditorNFe = std::function<int(QWidget* dono, TOperacaoNFe op)>;
void RegistraEditorNFe(TAbreEditorNFe abre);
bool IsEditorNFeRegistrado();
int AbreEditorNFe(QWidget* dono, TOperacaoNFe op);

}  // namespace zunfo
