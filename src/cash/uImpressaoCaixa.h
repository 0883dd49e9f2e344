#pragma once
// The shift printouts (opening, closing and the values informed at a closing) and where a
// prepared shift report goes: the preview the screens install, or the cash printer.
#include "cash/uCaixaAberturaFechamento.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <functional>

namespace zunfo::Relatorio {
class TRelatorio;
}

namespace zunfo {
class TZORePosPrinter;
}

namespace zunfo::caixa {

struct TImpressaoCaixa {
    QString Titulo;  // "ABERTURA DE CAIXA", "FECHAMENTO DE CAIXA", "VALORES INFORMADOS NO FECHAMENTO"
    QString Usuario;
    QDateTime DataHora;
    QString Observacoes;
    TValoresInformados Valores;
    QDate DataAbertura;
    QTime HoraAbertura;
    QString Terminal;
};

// Loads one of the shift templates built into the program (or its Relatorios/ override).
void CarregaRelatorioCaixa(Relatorio::TRelatorio& r, const QString& aNome);

// Loads and prepares repCaixaAberturaFechamento with the printout's variables.
void PreparaImpressaoCaixa(Relatorio::TRelatorio& r, const TImpressaoCaixa& dados);

// A prepared report goes to the preview (aPreview) or straight to the printer. The screens
// install the preview window; tests install their own.
using TSaidaRelatorio = std::function<void(const Relatorio::TRelatorio& r, bool aPreview, const QString& aImpressora)>;
void SetSaidaRelatorio(TSaidaRelatorio saida);
bool IsSaidaRelatorioInstalada();
void EnviaRelatorio(const Relatorio::TRelatorio& r, bool aPreview, const QString& aImpressora);

// Opens drawer 1 through the drawer printer of CONF/CONFIGURACAO.XML ("CBMODELOIMPGAVETA",
// "CBPORTAIMPGAVETA"). A failure shows "ERRO" and, with aAbortarAErro, ends in zunfo::EAbort.
void AbrirGaveta(bool aAbortarAErro);
// The same on a driver object the caller keeps (the SAT module's), set again from the settings
// (deactivated first when active) and left inactive.
void AbrirGaveta(bool aAbortarAErro, TZORePosPrinter& aImpressora);

// The cash printer: "IMPRESSAO"/"CAIXA" of Config.ini (code, default "0") resolved to its path.
QString CaminhoImpressoraCaixa();
// The same for a screen that prints to it; without a path the user is told that it is not
// set once per login, not at every shift action of a station that prints nothing by design.
QString CaminhoImpressoraCaixaAvisado();

}  // namespace zunfo::caixa
