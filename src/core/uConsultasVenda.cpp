/*
 * Answers yes-or-no questions about products, tables and sales with small queries, each limited to
 * the logged-in company, and runs the card-payment form. The lookups share one helper that only
 * asks whether a row came back. The two form calls fill the fields of one shared form object and
 * then hand over to a common routine that shows it and takes the payment out of it.
 */
#include "core/uConsultasVenda.h"

#include "core/uDisplayMicroTerminal.h"
#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"
#include "core/uSessao.h"

namespace zunfo {

namespace {

// The queries select the constant 1, so a valid value means a row matched and an invalid one means
// none did. Values follow the order in which the parameter names first appear; a name used twice,
// such as :codigo in IsItemCadastrado, takes one value.
bool existe(const char* sql, std::initializer_list<QVariant> valores) {
    return Postagem::LeituraComAviso(QStringLiteral("ERRO"),
                                     [&] { return Postagem::ValorDm(QString::fromLatin1(sql), valores).isValid(); });
}

// Shows the form over the background, hidden again whatever happens.
std::unique_ptr<Sistema::Beans::TPagamento> executa(IFormMensagemTEF& form) {
    // A local object, so that its destructor hides the background after a return as well as after
    // an exception from the form. The background is fetched anew and tested both times, since
    // there may be none.
    struct Fundo {
        Fundo() {
            if (IFundoTela* f = FundoTela()) f->MostraFundo();
        }
        ~Fundo() {
            if (IFundoTela* f = FundoTela()) f->EscondeFundo();
        }
    } fundo;
    // Clears the payment of an earlier run; otherwise a form that closes with OK but sets no
    // answer would hand out the old one.
    form.fResposta.reset();
    if (!form.ExecutaModal()) return nullptr;
    // Moving leaves the shared form without a payment and makes the caller its owner.
    return std::move(form.fResposta);
}

}  // namespace

bool TdmConsultasVenda::IsItemCadastrado(const QString& aCodigo) {
    // Without this check an empty code would match products whose gtin is stored as an empty text.
    if (aCodigo.isEmpty()) return false;
    return existe("SELECT 1 FROM materiais WHERE sit_001 = 4 AND (mat_004 = :codigo OR gtin = :codigo) "
                  "AND emp_001 = :emp LIMIT 1",
                  {aCodigo, EmpresaLogada()});
}

// Unlike IsItemCadastrado this compares mat_004 only, not gtin, and does not filter on sit_001.
bool TdmConsultasVenda::IsProdutoPesavel(const QString& aCodigo) {
    return existe("SELECT 1 FROM materiais WHERE mat_004 = :codigo AND emp_001 = :emp AND b_peso_balanca LIMIT 1",
                  {aCodigo, EmpresaLogada()});
}

bool TdmConsultasVenda::IsMesaExiste(const QString& aMesa) {
    bool ok = false;
    // " 07 " is looked up as 7; "A1" or an empty text returns false without a query.
    const int numero = aMesa.trimmed().toInt(&ok);
    if (!ok) return false;
    return existe("SELECT 1 FROM mesa WHERE sit_001 = 4 AND mes_003 = :mesa AND emp_001 = :emp LIMIT 1",
                  {numero, EmpresaLogada()});
}

bool TdmConsultasVenda::IsExisteVendaPausada(const QString& aCanal) {
    return existe("SELECT 1 FROM venda WHERE sit_001 = 13 AND ven_024 = :canal AND terminal_abertura = :terminal "
                  "AND emp_001 = :emp LIMIT 1",
                  {aCanal, NomeComputador(), EmpresaLogada()});
}

// The joins match the company as well as the id, so an equal id in another company does not count.
bool TdmConsultasVenda::IsVendaPossuiFormaFiscal(int aVenda) {
    return existe("SELECT 1 FROM encerravenda e JOIN encerravendaitem i ON i.enc_001 = e.enc_001 "
                  "AND i.emp_001 = e.emp_001 "
                  "JOIN formapgto f ON f.for_001 = i.id_formapgto AND f.emp_001 = i.emp_001 "
                  "WHERE e.ven_001 = :venda AND e.emp_001 = :emp AND f.gera_fiscal = 1 LIMIT 1",
                  {aVenda, EmpresaLogada()});
}

int TdmConsultasVenda::doRetornaStatusVenda(int aVenda) {
    // Read without LeituraComAviso, which is why errors reach the caller here. A missing row gives
    // an invalid value, which toInt turns into 0.
    return Postagem::ValorDm(QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = :venda AND emp_001 = :emp"),
                             {aVenda, EmpresaLogada()})
        .toInt();
}

bool TdmConsultasVenda::IsBloqueiaTerminalCaixaFechado(const QString& IP) {
    if (DadosSessao().iIDCaixa != 0) return false;
    Tdm& m = dm();
    // Locate moves the cursor to the terminal's row and Delete removes the row under the cursor,
    // so the deletion must depend on Locate having succeeded.
    if (m.cdsComanda.Active() && m.cdsComanda.Locate(QStringLiteral("IP"), IP)) m.cdsComanda.Delete();
    // Without a display the messages are skipped, but the terminal is still refused.
    if (IDisplayMicroTerminal* display = m.ZOReMTer.Display) {
        display->LimpaDisplay(IP);
        display->EnviaTexto(IP, QStringLiteral("NAO EXISTE CAIXA ABERTO HOJE"));
        display->PulaLinha(IP);
        display->PosicionaCursor(IP, 2, 0);
        display->EnviaTexto(IP, QStringLiteral("É NECESSÁRIO ABRIR O CAIXA"));
    }
    return true;
}

std::unique_ptr<Sistema::Beans::TPagamento> TdmConsultasVenda::doChamaFormTEFVenda(int aVenda, int aIndice,
                                                                                   double aValor,
                                                                                   const QString& aFormaPagamento,
                                                                                   const QString& aDescricao,
                                                                                   bool aParcelado) {
    // No registered form gives the same empty result as a cancelled one, so the caller cannot tell
    // the two apart.
    if (!FormMensagemTEF()) return nullptr;
    IFormMensagemTEF& f = *FormMensagemTEF();
    f.fVenda = aVenda;
    f.fIndice = aIndice;
    f.fValor = aValor;
    f.fAcao = TAcaoTEF::taPagamento;
    f.fParcelado = aParcelado;
    f.fFormaPagamento = aFormaPagamento;
    f.fDescricao = aDescricao;
    return executa(f);
}

// The form object is reused: fParcelado and fFormaPagamento also keep what an earlier call left in
// them, and fAcao tells the form which kind of request this is.
std::unique_ptr<Sistema::Beans::TPagamento> TdmConsultasVenda::doChamaFormTEFReembolso(TAcaoTEF aAcaoTef,
                                                                                       const QString& aCodigoAutorizacao,
                                                                                       const QString& aTransacaoId,
                                                                                       const QString& aDescricao,
                                                                                       double aValor) {
    if (!FormMensagemTEF()) return nullptr;
    IFormMensagemTEF& f = *FormMensagemTEF();
    f.fAcao = aAcaoTef;
    f.fValor = aValor;
    f.fCodigoAutorizacao = aCodigoAutorizacao;
    f.fTransacaoId = aTransacaoId;
    f.fDescricao = aDescricao;
    return executa(f);
}

}  // namespace zunfo
