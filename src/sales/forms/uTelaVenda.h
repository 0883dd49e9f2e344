#pragma once
// What the keyboard sale screens (the counter and the PDV) do alike besides what the counters
// share in uVendaBalcao.h: the scale reading, cancelling the station's sale, the CPF/CNPJ box
// and the window title.
#include <QString>
#include <functional>

class QEvent;
class QLabel;
class QLineEdit;
class QObject;
class QTimer;
class QWidget;

namespace zunfo {
class TVendaEntrada;
}

namespace zunfo::vendas {

// The weight for a product sold by weight. A reading error shows "ERRO AO OBTER PESO" with the
// scale's message and answers 0.
double LePesoTela(const std::function<double(int)>& lePeso, int timeOutMs);

// Cancelling the current sale: an empty one is deleted ("Venda cancelada com sucesso !");
// one with lines needs the supervisor `campo` when `exigeSupervisor`, the question and then
// the cancellation with its reversals. Answers whether it was cancelled; `tentou` tells
// whether the cancellation of a sale with lines was tried.
bool CancelaVendaTela(TVendaEntrada& venda, bool exigeSupervisor, const QString& campo, bool* tentou = nullptr);

// Empty, a valid CPF or a valid CNPJ, mask characters aside.
bool DocumentoValidoTela(const QString& texto);
extern const char* const TextoCpfInvalido;       // "CPF/CNPJ inválido !"
extern const char* const TextoCpfInvalidoSaida;  // the same, with how to mend it
// Leaving the CPF box with an invalid document shows why and puts the focus back.
void ConfereCpfAoSair(QLineEdit* cpf, QEvent* e);

// "ZUNFO | " + company + " | " + site, from Imagens/informacoes.ini, and the fiscal document the
// station issues (TChavesEstacao::TextoDocumentoFiscal).
QString TituloTelaVenda();

}  // namespace zunfo::vendas
