/*
 * Closes a sale: loads its lines and charges, works out discount, surcharge, payments and change,
 * then posts the closing and prints the papers. TEstadoFechamento carries the shared state from
 * Carrega and CarregaFormas through CalculaValorPago to Confirma, which writes its results back
 * into it. Confirma puts its checks and questions to the user first, writes the closing in one
 * transaction together with the fiscal call, and prints after the commit. The lines read by
 * Carrega must stay in the state untouched, because BloqueiaVenda compares them with the database
 * before anything is written. TAcoesFechamento supplies optional callbacks for screen work, and
 * most have a default when unset.
 */
#include "sales/uFechamentoVenda.h"

#include "cash/uDmCaixa.h"
#include "cash/uImpressaoCaixa.h"
#include "core/uChavesEstacao.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uContaCliente.h"
#include "core/uCurrency.h"
#include "core/uDescontoVenda.h"
#include "core/uDm.h"
#include "core/uDmHelpers.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "core/uMovimentoCaixa.h"
#include "core/uNumeracaoVenda.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"
#include "core/uPostagemVenda.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "core/uValoresFechamento.h"
#include "core/ufrmAvisoSistema.h"
#include "printing/uImpressao.h"
#include "sales/uRecibosFechamento.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zunfo::vendas {

using Dialog::Sistema::TDialog;
using Dialog::Sistema::TTipoMensagem;
using Sistema::Beans::TContaReceber;
using Sistema::Beans::TPagamento;
using Sistema::Beans::TVenda;

namespace {

// Plain pointer that is not owned here: DefineEmissorNFCe sets it and whoever registers an emitter
// must keep it alive while closings run. While it is null, EmiteNFCe answers with an error text
// instead of issuing.
iEmissorNFCe* g_emissor = nullptr;

const QString kAlerta = QStringLiteral("ALERTA");
const QString kNFCE = QStringLiteral("NFCE");

// The refusal of every check: its warning, then the action ends.
bool recusa(const QString& mensagem) {
    TDialog::Warning(kAlerta, mensagem);
    return false;
}

// Does nothing when no focus callback is set, so the checks can run without a screen.
void foca(const TAcoesFechamento& a, const QString& campo) {
    if (a.Foca) a.Foca(campo);
}

QString campoForma(int linha) { return QStringLiteral("cbFormaPgto%1").arg(linha + 1); }

int impressoraCaixa() { return TConfigIni::LeInteger(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), 0); }

// The default prints: the print queue in queue mode, the report templates otherwise.
void imprimePadrao(TImpressaoFechamento tipo, bool fila, const TEstadoFechamento& e) {
    // The drawer comes first because it is handled the same way in both modes and has neither a
    // queue job nor a template.
    if (tipo == TImpressaoFechamento::ifGaveta) {
        caixa::AbrirGaveta(false);
        return;
    }
    // Kinds without a case here, such as the order-number panel, leave the switch through default
    // and reach the report templates below even in queue mode. The three sale copies share one
    // queue job on the cash printer.
    if (fila) {
        auto imp = TImpressaoEscPos::New();
        switch (tipo) {
        case TImpressaoFechamento::ifViaNaoFiscal:
        case TImpressaoFechamento::ifVenda:
        case TImpressaoFechamento::ifSegundaVia: imp->DoImprimeVenda(e.id_venda, impressoraCaixa()); return;
        case TImpressaoFechamento::ifRevisao:
            imp->DoImprimeRevisao(e.id_venda,
                                  TConfigIni::LeInteger(QStringLiteral("IMPRESSAO"), QStringLiteral("REVISAO_BALCAO"), 0));
            return;
        case TImpressaoFechamento::ifCozinha: imp->DoImprimePedidoProducao(e.id_venda); return;
        case TImpressaoFechamento::ifValeProduto: imp->DoImprimeFichaConsumo(e.id_venda, impressoraCaixa()); return;
        default: break;
        }
    }
    TRecibosFechamento::Imprime(tipo, e);
}

}  // namespace

void DefineEmissorNFCe(iEmissorNFCe* aEmissor) { g_emissor = aEmissor; }
iEmissorNFCe* EmissorNFCe() { return g_emissor; }

// Runs the caller's print callback when there is one and imprimePadrao otherwise. A print that is
// aborted stays silent; another failure is shown under aTitulo, or under the title of its print
// kind when that is empty. Neither kind of exception reaches Confirma, so one failed paper does
// not stop the next ones.
void TEtapasFechamento::Imprime(const TAcoesFechamento& a, TImpressaoFechamento tipo, bool fila,
                                const TEstadoFechamento& e, const QString& aTitulo) {
    try {
        if (a.Imprime)
            a.Imprime(tipo, fila, e);
        else
            imprimePadrao(tipo, fila, e);
    } catch (const EAbort&) {
    } catch (const Exception& ex) {
        // The sale is closed already: a print that fails is told and the closing goes on.
        TDialog::Show(TTipoMensagem::tmDanger, aTitulo.isEmpty() ? TFechamentoVenda::TituloErroImpressao(tipo) : aTitulo,
                      ex.message());
    }
}

QList<TItemFechamento> TEtapasFechamento::ItensAtivos(int aVenda, double* aTotalItens, double* aEncargos) {
    // One statement: the total charged is the total of exactly these lines.
    TQuery it;
    // The status filter sits in the join and not in the WHERE, so a sale without active lines
    // still returns one row with its charges. ORDER BY ite_001 gives the fixed order that
    // BloqueiaVenda needs to compare two readings index by index.
    Postagem::Abre(it,
                   QStringLiteral("SELECT i.mat_001, i.ite_001, i.ite_002, COALESCE(i.ite_005, 0), "
                                  "COALESCE(v.ven_008, 0) - COALESCE(v.ven_007, 0) FROM venda v "
                                  "LEFT JOIN vendaitem i ON i.ven_001 = v.ven_001 AND i.emp_001 = v.emp_001 "
                                  "AND i.sit_001 NOT IN (0, 1, 2, 3) "
                                  "WHERE v.ven_001 = :venda AND v.emp_001 = :emp ORDER BY i.ite_001"),
                   {aVenda, EmpresaLogada()});
    QList<TItemFechamento> itens;
    Currency total, encargos;
    for (it.First(); !it.Eof(); it.Next()) {
        // Taken before the null test, since the single row of a sale without lines carries the
        // charges as well. The value repeats on each row, so it is assigned and not summed.
        encargos = Currency::FromVariant(it.Fields(4).Value());
        if (it.Fields(1).IsNull()) continue;
        itens.append({it.Fields(0).AsInteger(), it.Fields(1).AsInteger(), it.Fields(2).AsFloat(), it.Fields(3).AsFloat()});
        total += Currency::FromVariant(it.Fields(3).Value());
    }
    if (aTotalItens) *aTotalItens = total.ToDouble();
    if (aEncargos) *aEncargos = encargos.ToDouble();
    return itens;
}

// Locks the sale's row and confirms that it can still be closed as the user saw it. The lock lasts
// only as long as the surrounding transaction, so call this inside one and before the first write.
// A null aItens skips the comparison of the lines and an empty aEncargos skips that of the
// charges. A refusal warns the user and returns false.
bool TEtapasFechamento::BloqueiaVenda(int venda, const QList<TItemFechamento>* aItens, std::optional<double> aEncargos) {
    QSqlQuery q(MainDatabase());
    // NOWAIT makes a second station fail at once instead of hanging until the first one finishes
    // its closing, which may include a fiscal call.
    q.prepare(QStringLiteral("SELECT sit_001, COALESCE(ven_008, 0) - COALESCE(ven_007, 0) FROM venda "
                             "WHERE ven_001 = :venda AND emp_001 = :emp FOR UPDATE NOWAIT"));
    q.bindValue(QStringLiteral(":venda"), venda);
    q.bindValue(QStringLiteral(":emp"), EmpresaLogada());
    if (!q.exec()) {
        // 55P03 is PostgreSQL's code for a lock that is not available. That case is an ordinary
        // refusal; a different database error is thrown.
        if (q.lastError().nativeErrorCode() == QLatin1String("55P03"))
            return recusa(QStringLiteral("A venda %1 está sendo encerrada em outra estação !").arg(venda));
        throw EDatabaseError(QStringLiteral("[ERRO AO BLOQUEAR VENDA]: ") + q.lastError().text());
    }
    if (!q.next()) return recusa(QStringLiteral("A venda %1 não foi encontrada !").arg(venda));
    const int situacao = q.value(0).toInt();
    if (situacao == 1) return recusa(QStringLiteral("A venda %1 já foi encerrada em outra estação !").arg(venda));
    if (situacao == 2) return recusa(QStringLiteral("A venda %1 foi cancelada !").arg(venda));
    // Amounts are compared as Currency and not as raw doubles, so that binary noise in a sum does
    // not count as a change made by another station.
    const auto mesmoValor = [](double a, double b) { return Currency::FromDouble(a) == Currency::FromDouble(b); };
    if (aItens) {
        // Lines are added under this same lock, so what is read here is what the sale keeps.
        const QList<TItemFechamento> agora = ItensAtivos(venda);
        // The sizes are compared first, which keeps the index into aItens within range in the
        // loop; the loop stops at the first line that differs. Changed quantities or values count
        // as well as added or removed lines.
        bool iguais = agora.size() == aItens->size();
        for (qsizetype i = 0; iguais && i < agora.size(); ++i) {
            const TItemFechamento &x = agora[i], &y = (*aItens)[i];
            iguais = x.nro_item == y.nro_item && x.id_produto == y.id_produto && mesmoValor(x.qtdevenda, y.qtdevenda) &&
                     mesmoValor(x.valor_total, y.valor_total);
        }
        if (!iguais)
            return recusa(QStringLiteral("Os itens da venda %1 foram alterados em outra estação durante o fechamento !"
                                         "\r\nFeche e abra o fechamento novamente para cobrá-los.")
                              .arg(venda));
    }
    if (aEncargos && !mesmoValor(q.value(1).toDouble(), *aEncargos))
        return recusa(QStringLiteral("Os valores da venda %1 foram alterados em outra estação durante o fechamento !"
                                     "\r\nFeche e abra o fechamento novamente para cobrá-los.")
                          .arg(venda));
    return true;
}

// Builds one outgoing movement (\"S\") for each line, tied to the sale and the line number.
// Nothing is written here: Confirma hands the list to doPostaVenda, which posts it with the cash
// entries.
QList<Sistema::Beans::TMovimentacaoItem> TEtapasFechamento::MovimentosEstoque(const QList<TItemFechamento>& aItens,
                                                                            int aVenda) {
    QList<Sistema::Beans::TMovimentacaoItem> r;
    for (const TItemFechamento& i : aItens) {
        Sistema::Beans::TMovimentacaoItem m;
        m.IdProduto = i.id_produto;
        m.Qtde = i.qtdevenda;
        m.TipoMovimentacao = Sistema::Beans::TMovimentacao::tmvSaida;
        m.StrTipoMovimentacao = QStringLiteral("S");
        m.IdUsuario = DadosSessao().iUsuario;
        m.IdVenda = aVenda;
        m.IdItemVenda = QString::number(i.nro_item);
        m.TipoItemMovimentacao = Sistema::Beans::TItemMovimentado::tmiMaterial;
        m.OrigemMovimento = Sistema::Beans::TOrigemMovimento::tomVenda;
        m.ItemVinculado = 0;
        r.append(m);
    }
    return r;
}

// Builds the cash entry of one payment. venda.IdEncerraVenda must already hold the number returned
// by doGravaEncerraVenda, because the entry points to it. aLinha counts the payments from 1. Card
// data found in the payment is copied too, and Confirma copies the card response of the line over
// it when there is one.
Sistema::Beans::TCaixaItem TEtapasFechamento::CaixaItem(const TVenda& venda, const TPagamento& p, int aLinha) {
    Sistema::Beans::TCaixaItem c;
    c.IdCaixa = venda.IdCaixa;
    c.IdEncerraVenda = venda.IdEncerraVenda;
    c.ItemEncerraVenda = aLinha;
    c.IdVenda = venda.IdVenda;
    c.IdFormaPagamento = p.IdFormaPagamento;
    c.Valor = p.ValorPago;
    c.TipoMovimentacao = QStringLiteral("E");
    c.Antecipado = p.PagoAntecipado;
    c.ClassificacaoMovimento = QStringLiteral("V");
    CopiaResultadoCartao(p, c);
    return c;
}

// Turns each instalment of the confirmed plan into a receivable. Each carries the whole amount on
// credit as well as its own share: 90.00 in three equal parts gives three rows with ValorTotal
// 90.00 and ValorParcela 30.00. The due time is set to midnight of the due date.
void TEtapasFechamento::GravaContasAReceber(const TVenda& venda, const TPlanoConfirmado& plano) {
    TdmCaixa::TListaParcelas parcelas;
    for (const TParcelaFiado& pf : plano.parcelas) {
        auto c = std::make_unique<TContaReceber>();
        c->IdConta = venda.IdContaReceber;
        c->IdVenda = venda.IdVenda;
        c->CodigoCliente = venda.CodigoCliente;
        c->ValorTotal = venda.ValorFiado;
        c->ValorParcela = pf.Valor;
        c->Vencimento = QDateTime(pf.Vencimento, QTime(0, 0));
        c->NumeroDocumento = pf.Documento;
        c->Descricao = QStringLiteral("Venda %1").arg(venda.IdVenda);
        parcelas.push_back(std::move(c));
    }
    dmCaixa().doaGravaContasAReceber(venda, parcelas);
}

// Builds the customer's debit for the part sold on credit only, not for the whole sale. It carries
// the same account as the receivables, which GravaContasAReceber writes separately, and is marked
// as not entered by hand.
TMovimentoContaCliente TEtapasFechamento::DebitoCliente(const TVenda& venda) {
    TMovimentoContaCliente m;
    m.IdEmpresa = EmpresaLogada();
    m.IdCliente = venda.CodigoCliente;
    m.IdUsuario = venda.IdUsuarioFechamento;
    m.Valor = venda.ValorFiado;
    m.Tipo = QStringLiteral("S");
    m.Data = QDateTime::currentDateTime();
    m.AtualizaContaReceber = false;
    m.IdConta = venda.IdContaReceber;
    m.LancamentoManual = false;
    return m;
}

// Refuses when the customer has no credit on record or less than aTotal. An equal balance is
// enough: 50.00 pays 50.00, while 49.99 is refused with both amounts in the message. Confirma
// passes only the part paid by credit, so the rest of the sale may use other methods.
bool TEtapasFechamento::VerificaCredito(int aCliente, const QString& aNome, double aTotal) {
    double credito = 0;
    if (!RetornaCreditoCliente(aCliente, credito))
        return recusa(QStringLiteral("O cliente %1 não possui saldo em créditos !").arg(aNome));
    if (CompareMoney(credito, aTotal) < 0)
        return recusa(QStringLiteral("O cliente %1 não possui saldo em créditos suficiente:\r\n\r\nCréditos Disponíveis: "
                                     "%2\r\nValor da Venda: %3")
                          .arg(aNome, FormataMoeda(credito), FormataMoeda(aTotal)));
    return true;
}

// Records the movement and then takes the amount from the balance. Both calls belong in one
// transaction, or the history and the balance could part ways; Confirma makes them inside the
// closing's.
void TEtapasFechamento::BaixaCredito(int aCliente, double aTotal, int aVenda) {
    dmCaixa().doGravarMovimentoCreditoCliente(aCliente, aTotal, QStringLiteral("S"), QStringLiteral("VENDA: %1").arg(aVenda),
                                              aVenda, true);
    dmCaixa().doAtualizarCreditoCliente(aCliente, aTotal, QStringLiteral("-"));
}

// Returns the new order number, or 0 when the sale keeps the one it has: it was opened today,
// random numbers are in use, or no number came back. It commits on its own, so the new number
// stays with the sale even when the closing that follows is refused or rolled back.
int TEtapasFechamento::NumeroDiaAnterior(int aVenda, const QDateTime& aAbertura) {
    if (TdmHelpers::IsDatasIguais(QDateTime::currentDateTime(), aAbertura) ||
        TConfigIni::LeBoolean(QStringLiteral("BALCAO"), QStringLiteral("SENHA_ALEATORIA"), false))
        return 0;
    TTransacao t;
    const int numero =
        TNumeracaoVenda::doGeraNumeroVendaIncrementalPorDia(QStringLiteral("B"), dm().FDadosEmpresa.NumeroPedidoPorCanal);
    if (numero <= 0) return 0;
    dmCaixa().doAtualizarSenhaVenda(aVenda, numero);
    t.Commit();
    return numero;
}

// Issues the fiscal document and reports the outcome as text: empty means success, and anything
// else is the error. With aCarregaExistente, a sale that already has a document gets its stored
// XML loaded instead of being sent again. Otherwise TipoEnvioNFCe picks between the online and the
// offline route.
QString TEtapasFechamento::EmiteNFCe(iEmissorNFCe* emissor, int aVenda, const TAcoesFechamento& a, bool aCarregaExistente) {
    try {
        // Tested before TipoEnvioNFCe runs, so a station without an emitter does not have its
        // sending settings changed.
        if (!emissor) throw Exception(QStringLiteral("A emissão de NFC-e ainda não está disponível nesta versão."));
        const int tipo = TipoEnvioNFCe(a);
        if (aCarregaExistente && emissor->IsVendaJaPossuiCupom(aVenda)) {
            emissor->doCarregarXMLNFeFromDBPorVenda(aVenda);
        } else if (tipo == 0) {
            emissor->doEnviaNFCeNormal(aVenda, false);
        } else {
            emissor->doVendaToNFCe(aVenda, 1);
            emissor->doEnviarNFCeOffLine(aVenda, 0);
        }
        return QString();
    } catch (const EAbort&) {
        // An abort is passed on and not turned into text. In Confirma it then leaves the open
        // transaction before the commit, and the closing is not stored.
        throw;
    } catch (const Exception& ex) {
        if (emissor) emissor->FechaStatusEnvio();
        // An empty message needs a substitute, because the caller would read an empty string as
        // success and commit the closing.
        return ex.message().isEmpty() ? QStringLiteral("Erro desconhecido") : ex.message();
    }
}

// Step 21's settings: offline contingency without internet, back online when allowed.
int TEtapasFechamento::TipoEnvioNFCe(const TAcoesFechamento& a) {
    const QString tipo = QStringLiteral("TIPO_ENVIO");
    auto internet = [&] { return a.IsExisteConexaoInternet ? a.IsExisteConexaoInternet() : dm().IsExisteConexaoInternet(); };
    const int atual = TConfigIni::LeInteger(kNFCE, tipo, 0);
    if (atual == 0 && !internet()) {
        TConfigIni::GravaInteger(kNFCE, tipo, 1);
        // Written only at the switch from online to offline, so later offline sales keep the time
        // and reason of the moment the contingency began.
        TConfigIni::GravaString(kNFCE, QStringLiteral("DATA_HORA_JUSTIFICATIVA"),
                                QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        TConfigIni::GravaString(kNFCE, QStringLiteral("JUSTIFICATIVA"),
                                QStringLiteral("PROBLEMAS TÉCNICOS COM A INTERNET DO ESTABELECIMENTO"));
    } else if (atual == 1 && TConfigIni::LeBoolean(kNFCE, QStringLiteral("EMITE_ONLINE_AUTOMATICAMENTE"), false) &&
               internet()) {
        TConfigIni::GravaInteger(kNFCE, tipo, 0);
    }
    return TConfigIni::LeInteger(kNFCE, tipo, 0);
}

// Step 22: the NFC-e receipt, consumer and (offline) establishment copies.
void TEtapasFechamento::ImprimeNFCe(iEmissorNFCe* emissor, const TEstadoFechamento& e, int aPadraoTipoEnvio) {
    if (!emissor->doConfiguraImpressao(TServicosMenu::LerBoolean(QStringLiteral("SUPORTEESCPOS"), true))) return;
    if (TConfigIni::LeInteger(kNFCE, QStringLiteral("TIPO_ENVIO"), aPadraoTipoEnvio) == 1) {
        if (e.ckImprimirCupom ||
            TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                          QStringLiteral("A legislação exige 2 vias impressas para NFC-e OFFLINE.\r\n\r\n"
                                                         "Deseja imprimir as 2 vias do Cupom Fiscal ?")) ==
                Dialog::Sistema::mrYes) {
            emissor->ImprimeNFCe(true);
            if (IsImprimeViaEstabelecimento()) emissor->ImprimeNFCe(false);
        }
    } else if (e.ckImprimirCupom ||
               TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja imprimir o Cupom Fiscal ?")) ==
                   Dialog::Sistema::mrYes) {
        emissor->ImprimeNFCe(true);
    }
}

// A missing company row or a null column counts as yes, so the second copy is left out only when
// the company has stored another value than 1.
bool TEtapasFechamento::IsImprimeViaEstabelecimento() {
    const QVariant via = Postagem::Valor(
        QStringLiteral("SELECT COALESCE(via_estabelecimento_nfce, 1) FROM empresas WHERE emp_001 = :emp"), {EmpresaLogada()});
    return !via.isValid() || via.toInt() == 1;
}

const TFormaPagamentoFechamento* TEstadoFechamento::Forma(int aLinha) const {
    for (const TFormaPagamentoFechamento& f : formas[aLinha])
        if (f.for_001 == cod_pag[aLinha]) return &f;
    return nullptr;
}

QString TFechamentoVenda::TituloErroImpressao(TImpressaoFechamento aImpressao) {
    switch (aImpressao) {
    case TImpressaoFechamento::ifRevisao: return QStringLiteral("ERRO DE IMPRESSÃO REVISÃO");
    case TImpressaoFechamento::ifCozinha: return QStringLiteral("ERRO IMPRESSÃO DEPARTAMENTO");
    case TImpressaoFechamento::ifGaveta: return QStringLiteral("ERRO");
    default: return QStringLiteral("ERRO DE IMPRESSÃO");
    }
}

bool TFechamentoVenda::IsPossuiIntegracaoTEF() { return TChavesEstacao::IsPossuiIntegracaoTEF(); }
bool TFechamentoVenda::IsEmiteNFCe() { return TChavesEstacao::IsEmiteNFCe(); }
bool TFechamentoVenda::IsEmiteSAT() { return TChavesEstacao::IsEmiteSAT(); }
bool TFechamentoVenda::IsSoEmiteFiscal() { return TChavesEstacao::IsSoEmiteFiscal(); }

// Fills the state from the stored sale and resets payments, discount and surcharge for a new
// closing. It returns false, leaving the state as it was, when the query finds nothing: no such
// sale in this company, no line with status 4, or a cash register that is not the company's. The
// inner joins on vendaitem and caixa do the last two checks.
bool TFechamentoVenda::Carrega(TEstadoFechamento& e, int aIdVenda, int aIdCaixa) {
    TQuery q;
    Postagem::Abre(
        q,
        QStringLiteral(
            "SELECT v.ven_001, v.ven_029, v.ven_004, COALESCE(v.dat_001_2, v.dat_001_1), v.ven_024, v.cli_001, c.cli_002, "
            "v.cpf_cliente, COALESCE(v.ven_009, 0), COALESCE(v.ven_007, 0), COALESCE(v.ven_008, 0), v.ven_026, v.ven_027, "
            "v.numero_cupom, COALESCE(v.nro_pessoas, 0), COALESCE(SUM(vi.desconto), 0), COUNT(vi.ite_001), m.mes_002, "
            "COALESCE(v.valor_couver, 0) "
            "FROM venda v "
            "JOIN vendaitem vi ON vi.ven_001 = v.ven_001 AND vi.emp_001 = v.emp_001 AND vi.sit_001 = 4 "
            "JOIN caixa cx ON cx.id_caixa = :caixa AND cx.id_empresa = v.emp_001 "
            "LEFT JOIN clientes c ON c.cli_001 = v.cli_001 AND c.emp_001 = v.emp_001 "
            "LEFT JOIN mesa m ON m.mes_001 = v.ven_025 AND m.emp_001 = v.emp_001 "
            "WHERE v.ven_001 = :venda AND v.emp_001 = :emp "
            "GROUP BY v.ven_001, v.emp_001, c.cli_002, m.mes_002"),
        {aIdCaixa, aIdVenda, EmpresaLogada()});
    // The values are bound in the order in which the placeholders appear in the text, which is why
    // the register goes before the sale.
    if (q.IsEmpty()) return false;
    auto f = [&](int i) { return q.Fields(i).Value(); };
    e.id_venda = f(0).toInt();
    e.nro_venda = f(1).isNull() ? -1 : f(1).toInt();
    e.data_abertura = f(2).toDateTime();
    e.data_atual = QDateTime::currentDateTime();
    e.tipo_venda = f(4).toString();
    e.cli_001 = f(5).toInt();
    e.nome_cliente = f(6).toString();
    e.cpf_cliente = f(7).toString();
    e.desconto = f(9).toDouble();
    e.deconto_acrescimo = f(10).toDouble();
    e.obs_mesa = f(12).toString();
    e.numero_cupom = f(13).toInt();
    e.nro_pessoas = f(14).toInt();
    e.valor_desconto_itens = f(15).toDouble();
    e.nro_itens = f(16).toInt();
    e.valor_couver = f(18).toDouble();
    const QString canal = e.tipo_venda;
    if (canal == QLatin1String("M"))
        e.descricao_mesa = f(17).toString();
    else if (canal == QLatin1String("C"))
        e.descricao_mesa = QStringLiteral("COMANDA ") + f(11).toString();
    else if (canal == QLatin1String("P"))
        e.descricao_mesa = QStringLiteral("PDV");
    else if (canal == QLatin1String("D"))
        e.descricao_mesa = QStringLiteral("DELIVERY");
    else
        e.descricao_mesa = QStringLiteral("BALCÃO");
    // With a customer the name is shown, otherwise the table and its remark: \"MESA 5\" and
    // \"JANELA\" give \"MESA 5 JANELA\". The trim drops the blank left over when either part is
    // empty.
    e.nro_nome_mesa = e.cli_001 ? e.nome_cliente : (f(17).toString() + QLatin1Char(' ') + e.obs_mesa).trimmed();
    e.valor_pag = {0, 0, 0};
    e.cod_pag = {0, 0, 0};
    // The stored surcharge is the discount box's starting value; the box starts on "Desconto - %".
    e.valor_tx = 0;
    e.desconto = 0;

    // The total charged is the total of the lines loaded with it, never one read apart.
    double itens = 0;
    // Both the lines and the charges stay in the state because Confirma passes them to
    // BloqueiaVenda, which refuses the closing if either has changed since this reading.
    e.itens = TEtapasFechamento::ItensAtivos(aIdVenda, &itens, &e.encargos_venda);
    e.valor_venda = RoundABNT(itens + e.encargos_venda, 2);
    return true;
}

// Loads the company's active payment methods into the lists of the three lines. The lists are
// emptied first, so calling it again does not double them.
void TFechamentoVenda::CarregaFormas(TEstadoFechamento& e) {
    TQuery q;
    Postagem::Abre(q,
                   QStringLiteral("SELECT for_001, for_002, COALESCE(b_fiado, false), COALESCE(b_devolucao, false), "
                                  "COALESCE(tef, 0), COALESCE(indice_tef, 0), COALESCE(gera_fiscal, 0), COALESCE(id_conta, 0), "
                                  "COALESCE(sfi_codigo, 0), COALESCE(vale_credito, false) "
                                  "FROM formapgto WHERE emp_001 = :emp AND sit_001 = 4 ORDER BY for_001"),
                   {EmpresaLogada()});
    for (auto& l : e.formas) l.clear();
    for (q.First(); !q.Eof(); q.Next()) {
        TFormaPagamentoFechamento f;
        f.for_001 = q.Fields(0).AsInteger();
        f.for_002 = q.Fields(1).AsString();
        f.b_fiado = q.Fields(2).AsBoolean();
        f.b_devolucao = q.Fields(3).AsBoolean();
        f.tef = q.Fields(4).AsInteger();
        f.indice_tef = q.Fields(5).AsInteger();
        f.gera_fiscal = q.Fields(6).AsInteger();
        f.id_conta = q.Fields(7).AsInteger();
        f.sfi_codigo = q.Fields(8).AsInteger();
        f.vale_credito = q.Fields(9).AsBoolean();
        if (f.b_devolucao == e.modo_devolucao_pdv) e.formas[0].append(f);
        if (!f.b_devolucao) {
            e.formas[1].append(f);
            e.formas[2].append(f);
        }
    }
}

// Turns the discount box into amounts and refreshes total, paid, remaining and change in the
// state. Call it after each change of the box, its type or a payment. A reprint keeps the
// discount, the surcharge and the date already in the state.
void TFechamentoVenda::CalculaValorPago(TEstadoFechamento& e, bool aReimpressao) {
    const double v = e.deconto_acrescimo;
    if (!aReimpressao) {
        // The one input is read in four ways, and the opposite amount is set to zero so that
        // discount and surcharge never apply together. A 10 typed on a sale of 200.00 is 10
        // percent in the percentage types and 10.00 in the value types.
        switch (e.tipo_desconto) {
        case TDescontoAcrescimo::dsDescontoPercentual:
            e.desconto = TValoresFechamento::Percentual(e.valor_venda, v);
            e.valor_tx = 0;
            break;
        case TDescontoAcrescimo::dsDescontoValor:
            e.desconto = RoundABNT(v, 2);
            e.valor_tx = 0;
            break;
        case TDescontoAcrescimo::dsAcrescimoPercentual:
            e.valor_tx = TValoresFechamento::Percentual(e.valor_venda, v);
            e.desconto = 0;
            break;
        case TDescontoAcrescimo::dsAcrescimoValor:
            e.valor_tx = RoundABNT(v, 2);
            e.desconto = 0;
            break;
        }
        e.data_atual = QDateTime::currentDateTime();
    }
    const TValoresFechamento t = TFechamentoVenda::Valores(e, aReimpressao);
    e.valor_total_venda = t.Total;
    e.total_pago = t.Pago;
    e.valor_restante = t.Restante;
    e.valor_troco = t.Troco;
    // Worked out for reprints only, and the test on nro_pessoas keeps a zero head count out of the
    // division.
    e.valor_pessoa = aReimpressao && e.nro_pessoas > 0 ? TValoresFechamento::PorCabeca(t.Total, e.nro_pessoas) : 0;
}

// Collects the amounts and lets Calcula work out the totals, without changing the state. A reprint
// takes the recorded payment rows; a closing takes the three screen lines. Without aDinheiro no
// screen line counts as cash, so Confirma passes doPagoEmDinheiro to find the line that gives the
// change.
TValoresFechamento TFechamentoVenda::Valores(const TEstadoFechamento& e, bool aReimpressao,
                                             const std::function<bool(int)>& aDinheiro) {
    TValoresFechamento t;
    t.Itens = e.valor_venda;
    t.Acrescimos = e.valor_tx;
    t.Desconto = e.desconto;
    if (aReimpressao) {
        for (const TParcelaPagamento& p : e.cdsParcelasPagamentos) t.Recebimentos.push_back({p.valor, p.dinheiro, p.antecipado});
    } else {
        // The amount is tested before aDinheiro is called, so lines without a positive value cost
        // no database query.
        for (int i = 0; i < 3; ++i)
            t.Recebimentos.push_back({e.valor_pag[i], aDinheiro && MoneyCents(e.valor_pag[i]) > 0 && aDinheiro(e.cod_pag[i]), false});
    }
    t.Calcula();
    return t;
}

// Relies on valor_total_venda and total_pago as CalculaValorPago last left them, so run that first
// after a payment changes.
bool TFechamentoVenda::doAtingiuValorTotal(const TEstadoFechamento& e) {
    TValoresFechamento t;
    t.Total = e.valor_total_venda;
    t.Pago = e.total_pago;
    return t.IsPago();
}

// Adds a payment row to the state, refusing amounts of zero or less. Cash of the same method is
// added to the existing row unless that one was paid in advance: 20.00 and then 30.00 become one
// row of 50.00. Other payments get a row each, since each may carry its own authorisation number.
// Nothing is written to the database.
bool TFechamentoVenda::insereParcela(TEstadoFechamento& e, int id_formapgto, const QString& desc_formapgto, double valor,
                                     const QString& nro_autorizacao, bool flag_dinheiro, bool flag_antecipado,
                                     bool flag_fiado) {
    if (MoneyCents(valor) <= 0) {
        TDialog::Information(QStringLiteral("Atenção"), QStringLiteral("Valor inválido!"));
        return false;
    }
    if (flag_dinheiro) {
        for (TParcelaPagamento& p : e.cdsParcelasPagamentos)
            if (p.id_formapgto == id_formapgto && !p.antecipado) {
                p.valor += valor;
                return true;
            }
    }
    TParcelaPagamento p;
    p.id_formapgto = id_formapgto;
    p.desc_formapag = desc_formapgto.left(100);
    p.valor = valor;
    p.nro_autorizacao = nro_autorizacao.left(20);
    p.dinheiro = flag_dinheiro;
    p.antecipado = flag_antecipado;
    p.fiado = flag_fiado;
    e.cdsParcelasPagamentos.append(p);
    return true;
}

// Asks the database whether the method is the cash one (sfi_codigo 1). A method that is not found
// or a query that fails counts as not cash.
bool TFechamentoVenda::doPagoEmDinheiro(int aIdForma) {
    try {
        const QVariant v =
            Postagem::Valor(QStringLiteral("select sfi_codigo=1 from formapgto where for_001=:forma and emp_001 = :emp"),
                            {aIdForma, EmpresaLogada()});
        return v.isValid() && v.toBool();
    } catch (const Exception&) {
        return false;
    }
}

// Returns true only when the sale was closed and committed, and false when a check, the user or
// the fiscal document stopped it. The checks run before the closing's transaction opens, so no row
// stays locked while a question waits for its answer.
bool TFechamentoVenda::Confirma(TEstadoFechamento& e, const TAcoesFechamento& a) {
    const Projeto& sessao = DadosSessao();
    // 2. Discount authorisation.
    if (TdmDescontoVenda::IsSolictaSenhaDesconto()) {
        int usuario = e.FIdUsuarioDesconto;
        // The value before the discount is rebuilt as discount plus total: 20.00 + 180.00 gives
        // 200.00. Both come from the latest CalculaValorPago. The authorising user is kept in the
        // state only when the answer is yes, and is later recorded with the closing.
        if (!TdmDescontoVenda::IsDescontoAutorizado(e.desconto + e.valor_total_venda, e.desconto, usuario)) return false;
        e.FIdUsuarioDesconto = usuario;
    }
    // 3. Justification.
    int idJustificativa = 0;
    if (MoneyCents(e.desconto) > 0) {
        if (dm().FDadosEmpresa.ControlaJustificativaDesconto && e.id_justificativa <= 0) {
            TDialog::Warning(kAlerta, QStringLiteral("Informe a Justificativa Obrigatória do Desconto !"));
            foca(a, QStringLiteral("cmbJustificativaDesconto"));
            return false;
        }
        // The justification is recorded only together with a discount, so one left selected after
        // the discount was removed is not stored.
        if (e.id_justificativa > 0) idJustificativa = e.id_justificativa;
    }
    // A discount where the sale allows none.
    if (!e.bPermiteDesconto && MoneyCents(e.desconto) > 0) return recusa(QStringLiteral("Não é permitido desconto na venda !"));
    // What was paid must cover the sale; change comes out of the last cash line.
    CalculaValorPago(e, false);
    const TValoresFechamento valores = Valores(e, false, doPagoEmDinheiro);
    if (const QString m = valores.ConfereRecebimentos(); !m.isEmpty()) return recusa(m);
    const int linhaDinheiro = valores.LinhaTroco;
    // Without a card integration, one payment method per line.
    if (!IsPossuiIntegracaoTEF()) {
        int repetida = -1;
        if (e.cod_pag[0] == e.cod_pag[1])
            repetida = 1;
        else if (e.cod_pag[0] == e.cod_pag[2])
            repetida = 2;
        else if (e.cod_pag[1] != 0 && e.cod_pag[1] == e.cod_pag[2])
            repetida = 2;
        if (repetida >= 0) {
            foca(a, campoForma(repetida));
            return recusa(QStringLiteral("Forma de pagamento informada mais de uma vez !"));
        }
    }
    // 9, 10. The payments, in line order.
    TdmCaixa::TListaPagamentos pagamentos;
    std::array<int, 3> linhaDoPagamento{-1, -1, -1};
    bool requerFiscal = false, fiado = false, pagoComCredito = false;
    double totalCredito = 0;
    TVenda venda;
    for (int i = 0; i < 3; ++i) {
        if (MoneyCents(e.valor_pag[i]) <= 0) continue;
        const TFormaPagamentoFechamento* f = e.cod_pag[i] ? e.Forma(i) : nullptr;
        if (!f) {
            foca(a, campoForma(i));
            return recusa(QStringLiteral("Forma de pagamento não informada !"));
        }
        auto p = TPagamento::New();
        p->IdVenda = e.id_venda;
        p->IdFormaPagamento = f->for_001;
        // The payment holds what stays in the till, with the change kept apart. For a sale of
        // 80.00 paid with 100.00 in cash, ValorPago is 80.00 and ValorTroco 20.00.
        p->ValorPago = valores.ValorPostado(i);
        if (i == linhaDinheiro) p->ValorTroco = valores.Troco;
        p->DescricaoPagamento = f->for_002;
        p->PagoEmDinhero = f->sfi_codigo == 1;
        p->PagoAntecipado = false;
        p->PagoParcelado = f->b_fiado;
        p->GeraFiscal = f->gera_fiscal == 1;
        p->ValeCredito = f->vale_credito;
        p->IdContaReceber = f->id_conta;
        if (p->GeraFiscal) requerFiscal = true;
        // Must come before the push_back, while size() is still the index that this payment is
        // about to take.
        linhaDoPagamento[pagamentos.size()] = i;
        pagamentos.push_back(std::move(p));
    }
    for (std::size_t k = 0; k < pagamentos.size(); ++k) {
        TPagamento& p = *pagamentos[k];
        if (p.PagoParcelado) {
            fiado = true;
            venda.ValorFiado = RoundMoney(venda.ValorFiado + p.ValorPago);
            // The account set for credit sales replaces the one loaded with the method. The sale
            // keeps the first valid account found, which the receivables and the customer's debit
            // then use.
            p.IdContaReceber = dmCaixa().doCodigoContaFiado(p.IdFormaPagamento);
            if (venda.IdContaReceber < 1) venda.IdContaReceber = p.IdContaReceber;
        }
        if (p.ValeCredito) {
            pagoComCredito = true;
            totalCredito = RoundMoney(totalCredito + p.ValorPago);
        }
    }
    // On credit needs an account for the method.
    if (fiado && !dmCaixa().doPossuiContaConfigurada(pagamentos))
        return recusa(QStringLiteral("Não existe uma \"Conta\" configurada para forma de pagamento Fiado !"));
    // The closing record of the sale.
    venda.IdVenda = e.id_venda;
    venda.IdUsuarioDesconto = e.FIdUsuarioDesconto;
    venda.IdUsuarioFechamento = sessao.iUsuario;
    venda.IdCaixa = sessao.iIDCaixa;
    // Placeholder until doGravaEncerraVenda returns the real number inside the transaction.
    venda.IdEncerraVenda = -1;
    venda.DataFechamento = QDateTime::currentDateTime();
    venda.NumeroSenha = e.nro_venda;
    venda.DataAbertura = e.data_abertura;
    venda.IdPrimeiraFormaPagamento = pagamentos.empty() ? 0 : pagamentos.front()->IdFormaPagamento;
    venda.ValorTroco = e.valor_troco;
    venda.CodigoCliente = e.cli_001;
    venda.IdJustificativa = idJustificativa;
    venda.CpfCliente = e.cpf_cliente;
    venda.ValorTotal = e.valor_total_venda;
    venda.Desconto = e.desconto;
    venda.Acrescimo = e.valor_tx + e.total_couvert;
    venda.NomeCliente = e.nome_cliente;
    venda.Canal = e.tipo_venda;

    // Asks for a customer only when the sale has none. The choice is stored in the state as well,
    // so the credit step after it, or a second try, does not ask again. False means there is still
    // no customer, and the closing stops without a further message.
    auto escolheCliente = [&]() -> bool {
        if (e.cli_001 == 0 && a.SelecionaCliente) {
            if (auto c = a.SelecionaCliente()) {
                e.cli_001 = c->cli_001;
                e.cpf_cliente = c->cpf;
                e.nro_nome_mesa = c->nome;
                e.nome_cliente = c->nome;
                venda.CpfCliente = e.cpf_cliente;
            }
        }
        return e.cli_001 != 0;
    };
    // 13. On-credit customer and plan.
    std::optional<TPlanoConfirmado> plano;
    // The credit limit is checked before the plan is asked for, so the user does not fill in
    // instalments that would be refused. A plan that was cancelled, or no callback to supply one,
    // ends the closing. The plan's customer is the one recorded in the sale.
    if (fiado) {
        if (!escolheCliente()) return false;
        double saldo = 0, limite = 0;
        if (!IsLimiteCreditoDisponivel(saldo, limite, e.cli_001, EmpresaLogada(), venda.ValorFiado))
            return recusa(doMensagemSaldoInsuficiente(e.nome_cliente, saldo, limite));
        if (a.PlanoCrediario) plano = a.PlanoCrediario(e.id_venda, e.cli_001, venda.ValorFiado);
        if (!plano) return false;
        venda.CodigoCliente = plano->id_cliente;
        venda.NomeCliente = plano->nome_cliente;
    }
    // 14. Store credit.
    if (pagoComCredito) {
        if (!escolheCliente()) return false;
        if (!TEtapasFechamento::VerificaCredito(e.cli_001, e.nome_cliente, totalCredito)) return false;
        venda.CodigoCliente = e.cli_001;
    }
    // 15. Fiscal decision, the last question.
    bool fiscal = false;
    if (e.bEmiteFiscal) {
        // The document is issued without asking when a payment method requires it, the station
        // issues only fiscal sales, or a sale not on credit has a customer document number. After
        // a failed attempt the question is asked in any case, which lets the user close without
        // the fiscal document. No answer ends the closing.
        if (!e.FIsFalhouCupomFiscal &&
            (requerFiscal || IsSoEmiteFiscal() || (!fiado && !venda.CpfCliente.isEmpty()))) {
            fiscal = IsEmiteNFCe();
        } else {
            const std::optional<bool> escolha = a.EscolhaFiscal ? a.EscolhaFiscal() : std::nullopt;
            if (!escolha) return false;
            fiscal = *escolha;
        }
    }
    auto marco = [&](const char* m) {
        if (a.Marco) a.Marco(m);
    };

    // 20. A sale opened on an earlier day takes today's order number, in a short transaction
    // of its own so the day's numbering is not held through the fiscal call.
    if (const int numero = TEtapasFechamento::NumeroDiaAnterior(e.id_venda, e.data_abertura)) {
        venda.NumeroSenha = numero;
        e.nro_venda = numero;
    }

    // The closing's one transaction.
    QString erroFiscal;
    bool prossegue = true;
    iEmissorNFCe* emissor = g_emissor;
    {
        TTransacao t;
        marco("transacao");
        // Nothing has been written in this transaction yet, so a refusal here leaves the sale as
        // it was.
        if (!TEtapasFechamento::BloqueiaVenda(e.id_venda, &e.itens, e.encargos_venda)) return false;
        // The sale's earlier cash rows cleared, then its closing and closing lines written.
        dmCaixa().doLimparRegistrosMovimentacao(e.id_venda);
        dmCaixa().doResetaCaixaItem(e.id_venda);
        // The number returned here is needed by the closing lines and by the cash entries built
        // below, so this call has to come before them.
        venda.IdEncerraVenda = dmCaixa().doGravaEncerraVenda(venda);
        dmCaixa().doGravaEncerraVendaItem(venda, pagamentos);
        marco("encerravenda");
        // 18 (receivables: rows of this sale only).
        if (fiado) TEtapasFechamento::GravaContasAReceber(venda, *plano);
        // The fiscal document reads the customer's document and the totals from the row; without
        // one the finalization below writes them with the rest, the row once.
        if (fiscal) dmCaixa().doAtualizarClienteEValoresVenda(venda);
        marco("fiscal");
        // 21. The fiscal document reads the rows above inside this transaction.
        if (fiscal) {
            erroFiscal = TEtapasFechamento::EmiteNFCe(emissor, e.id_venda, a, false);
            // A message saying that offline mode was activated is no failure: the closing goes on
            // and the text is only shown afterwards. The upper-casing makes the match independent
            // of letter case.
            prossegue = erroFiscal.isEmpty() || erroFiscal.toUpper().contains(QLatin1String("OFFLINE ATIVADA"));
            if (!prossegue) e.FIsFalhouCupomFiscal = true;
        }
        // When this block is skipped, the transaction leaves its scope without a commit and the
        // rows written above are undone.
        if (prossegue) {
            // 17, 25, 18: stock, the cash entries and the customer's debit through the shared
            // posting, in its lock order.
            TPostagemVenda postagem;
            postagem.IdVenda = e.id_venda;
            postagem.Estoque = TEtapasFechamento::MovimentosEstoque(e.itens, e.id_venda);
            // Emptied first so that rows left from an earlier try or loading are not listed twice.
            e.cdsParcelasPagamentos.clear();
            for (std::size_t k = 0; k < pagamentos.size(); ++k) {
                const TPagamento& p = *pagamentos[k];
                Sistema::Beans::TCaixaItem c = TEtapasFechamento::CaixaItem(venda, p, int(k) + 1);
                if (const auto& tef = e.fRespostaTEF[linhaDoPagamento[k]]) CopiaResultadoCartao(*tef, c);
                postagem.Caixa.append(c);
                // The row shows what the customer handed over: 80.00 paid plus 20.00 change is
                // listed as 100.00, while the cash entry above keeps 80.00. The cash flag is
                // passed as false, so insereParcela adds one row per payment and merges none.
                insereParcela(e, p.IdFormaPagamento, p.DescricaoPagamento,
                              p.PagoEmDinhero ? p.ValorPago + p.ValorTroco : p.ValorPago, QString(), false, false, false);
            }
            if (fiado) postagem.ContaCliente.append(TEtapasFechamento::DebitoCliente(venda));
            // The lines marked paid with their costs, each line written once.
            postagem.MarcaItensPagos = true;
            doPostaVenda(postagem);
            marco("estoque");
            // The store credit spent.
            if (pagoComCredito) TEtapasFechamento::BaixaCredito(venda.CodigoCliente, totalCredito, e.id_venda);
            // The receipt number last: its lock is the one every new sale takes.
            venda.NumeroCupom = ProximoCodigo(QStringLiteral("venda"), QStringLiteral("numero_cupom"), EmpresaLogada(),
                                              QStringLiteral("emp_001"), QString());
            dmCaixa().doAtualizarFinalizacaoVenda(venda, sessao.iIDCaixa);
            marco("finalizacao");
            t.Commit();
            // Set after the commit, so the state never shows a receipt number or spent credit that
            // the database did not keep.
            e.total_credito = totalCredito;
            e.numero_cupom = venda.NumeroCupom;
            marco("commit");
        }
    }

    const bool fila = dm().FDadosEmpresa.ModoEscpos;
    const QString tituloFiscal = QStringLiteral("Erro ao enviar NFC-e [Venda %1]").arg(e.id_venda);
    // Shown only now that the transaction has ended, because a modal message would otherwise hold
    // the sale's lock until someone closed it.
    if (!erroFiscal.isEmpty())
        ufrmAvisoSistema::TfrmAvisoSistema::MensagemStatusModal(ufrmAvisoSistema::TTipoMensagem::tmErro, tituloFiscal,
                                                               erroFiscal);
    if (!prossegue) {
        // 23 and 24: the non-fiscal copy still prints; the closing rows went with the rollback.
        if (e.bImprimeViaNaoFiscal) TEtapasFechamento::Imprime(a, TImpressaoFechamento::ifViaNaoFiscal, fila, e);
        // The document of a failed attempt is removed unless the emitter reports it as pending. A
        // failure to remove it is shown, and the result is still false.
        if (emissor && !emissor->IsNFCePendente()) {
            try {
                emissor->doExcluiNFCe(e.id_venda);
            } catch (const Exception& ex) {
                TDialog::Danger(QStringLiteral("ERRO"), ex.message());
            }
        }
        return false;
    }
    marco("impressao");
    // The fiscal document printed, with the non-fiscal copy where asked.
    if (fiscal) {
        if (emissor) {
            try {
                TEtapasFechamento::ImprimeNFCe(emissor, e);
            } catch (const EAbort&) {
            } catch (const Exception& ex) {
                TDialog::Show(TTipoMensagem::tmDanger, QStringLiteral("ERRO DE IMPRESSÃO"), ex.message());
            }
        }
        if (e.bImprimeViaNaoFiscal) TEtapasFechamento::Imprime(a, TImpressaoFechamento::ifViaNaoFiscal, fila, e);
    }
    // The sale report, asked for unless the box says always.
    bool recibo = !fiscal || fiado;
    if (recibo && !e.ckImprimirCupom)
        recibo = TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                               QStringLiteral("Deseja imprimir o Relatório de Venda ?")) ==
                 Dialog::Sistema::mrYes;
    // Kept apart from recibo, which by now may hold the user's no: declining the report does not
    // cancel the product vouchers.
    const bool aplica = !fiscal || fiado;
    auto config = [](const char* secao, const char* campo) {
        return TConfigIni::LeBoolean(QLatin1String(secao), QLatin1String(campo), false);
    };
    // Counter sales print their extra copies by setting alone, even with a fiscal document. For
    // the other channels the vouchers depend on aplica as well.
    if (e.tipo_venda != QLatin1String("B")) {
        if (aplica) {
            if (recibo) TEtapasFechamento::Imprime(a, TImpressaoFechamento::ifVenda, fila, e);
            if (config("PDV", "IMPRIME_VALE_PRODUTO")) TEtapasFechamento::Imprime(a, TImpressaoFechamento::ifValeProduto, fila, e);
        }
    } else {
        if (aplica && recibo) TEtapasFechamento::Imprime(a, TImpressaoFechamento::ifVenda, fila, e);
        if (config("BALCAO", "IMPRESSAO_SEGUNDA_VIA_CAIXA")) TEtapasFechamento::Imprime(a, TImpressaoFechamento::ifSegundaVia, fila, e);
        if (config("BALCAO", "IMPRIME_REVISAO")) TEtapasFechamento::Imprime(a, TImpressaoFechamento::ifRevisao, fila, e);
        if (config("BALCAO", "IMPRESSAO_COZINHA")) TEtapasFechamento::Imprime(a, TImpressaoFechamento::ifCozinha, fila, e);
        if (config("BALCAO", "IMPRIME_VALE_PRODUTO")) TEtapasFechamento::Imprime(a, TImpressaoFechamento::ifValeProduto, fila, e);
    }
    // Order-number panel, store credit balance and the cash drawer.
    if (e.bUtilizaPainelSenha) TEtapasFechamento::Imprime(a, TImpressaoFechamento::ifPainelSenha, false, e);
    if (pagoComCredito && TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                                        QStringLiteral("Deseja imprimir o Saldo dos Créditos ?")) ==
                              Dialog::Sistema::mrYes)
        TEtapasFechamento::Imprime(a, TImpressaoFechamento::ifSaldoCreditos, false, e);
    if (e.bUtilizaGaveta) TEtapasFechamento::Imprime(a, TImpressaoFechamento::ifGaveta, false, e);
    // The print box is remembered for the next closing.
    try {
        GravaBooleanXML(QStringLiteral("PRE_FECHAMENTOPDVCKIMPCUPOM"), e.ckImprimirCupom, TServicosMenu::ArquivoCFG());
    } catch (const Exception&) {
        // A setting that cannot be stored does not reopen a closed sale.
    }
    return true;
}

}  // namespace zunfo::vendas
