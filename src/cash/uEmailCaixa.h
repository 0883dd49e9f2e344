#pragma once
// The full shift statement as a PDF in the program folder's tmp/ and the closing e-mail that
// carries it, through the program's mail account (CONF/CONFIGURACAO.XML: "SERVIDOR_SMTP",
// "USUARIO_SMTP", "REMETENTE", "SENHA_SMTP" kept enciphered, "PORTA_SMTP", "AUTENTICACAO").
#include <QDate>
#include <QString>

namespace zunfo {
class IZOReMailEnvio;
}  // namespace zunfo

namespace zunfo::Relatorio {
class TRelatorio;
}

namespace zunfo::caixa {

// Prepares repCaixa for the shift: its statement, its totals by method and "empresa".
void PreparaExtratoCaixa(Relatorio::TRelatorio& r, int aIdCaixa, int aIdEmpresa, const QString& aEmpresa);

// The statement by payment method (sales' receipts by method, movement and channel, leaving
// out sales with a cancelled state; then the on-credit receipts) and the products statement
// (sold lines of the finished sales opened in the shift, per category). False, with the
// report untouched, when there is nothing to show.
bool PreparaExtratoFormaPagamento(Relatorio::TRelatorio& r, int aIdCaixa, int aIdEmpresa);
bool PreparaExtratoProdutosVendidos(Relatorio::TRelatorio& r, int aIdCaixa, int aIdEmpresa);

// The grouped totals over several shifts (repTotaisAgrupados); aFracao is the service fee.
struct TTotaisAgrupados;
void PreparaTotaisAgrupados(Relatorio::TRelatorio& r, const TTotaisAgrupados& aTotais, const QString& aEmpresa,
                            double aFracao);

// The company's legal name, for the statement's "empresa".
QString RazaoSocialEmpresa(int aIdEmpresa);

// Writes the statement to "<program folder>/tmp/Caixa<dd-mm-yyyy>(cod-<id>).pdf" (aData names
// the file), after the waits the statement needs, and answers the path.
QString doExportaExtratoPdf(int aIdCaixa, int aIdEmpresa, const QDate& aData);

// Sends the closing message for the shift to the address with the PDF attached. Raises with
// the reason when the message is not taken.
void doEnviaEmailFechamento(IZOReMailEnvio& aMail, int aIdCaixa, int aIdEmpresa, const QString& aEndereco,
                            const QString& aPdf);

}  // namespace zunfo::caixa
