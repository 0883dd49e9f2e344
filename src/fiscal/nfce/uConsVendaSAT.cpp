/*
 * Lists fiscal sales by filter and runs the operator's actions on the selected row: preview,
 * reprint, cancellation, settling of pending NFC-e, sending of offline ones and rebuilding of XML.
 * Pesquisar loads Linhas in NFC-e or SAT mode, and the actions take their row from Linhas at
 * Atual, so that pair is the state they share. Fiscal work is delegated to FNFCe and to the SAT
 * module, while FAcoes can replace dialogs, settings and device checks. Actions that change
 * documents reload the list afterwards; batch runs set FEmLote where a nested cancellation would
 * otherwise reload it under their loop.
 */
#include "fiscal/nfce/uConsVendaSAT.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uCancelaVenda.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uDataSet.h"
#include "core/uDm.h"
#include "core/uPostagemSQL.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "core/ufrmAvisoSistema.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReDFeReport.h"
#include "fiscal/cfe/uZOReSAT.h"
#include "fiscal/nfce/uDmNFCe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReDFeDANFeReport.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "fiscal/sat/uDmSAT.h"
#include "sales/uDmTEF.h"
#include "sales/uFechamentoVenda.h"
#include "sales/uReimpressaoCupom.h"
#include "sales/uTelasVenda.h"

#include <algorithm>
#include <limits>

namespace zunfo {

using Dialog::Sistema::TDialog;
using ufrmAvisoSistema::TTipoMensagem;
using ufrmAvisoSistema::TfrmAvisoSistema;

namespace {

const QString kErro = QStringLiteral("ERRO");
const QString kAlerta = QStringLiteral("ALERTA");
const QString kConfirmacao = QStringLiteral("CONFIRMAÇÃO");
const QString kMensagemSistema = QStringLiteral("MENSAGEM DO SISTEMA");
const QString kSemRegistros = QStringLiteral("Não existem registros selecionados !");
const QString kSemCupons = QStringLiteral("Não existem Cupons selecionados !");
const QString kSemInternet = QStringLiteral("Você não possui conexão com a internet !");

// An action's failure shown under its title; the silent abort passes.
void mostraFalha(const QString& titulo, const std::function<void()>& acao) {
    try {
        acao();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(titulo, e.message());
    }
}

// Pads to three digits without cutting: 7 becomes "007" and 1234 stays "1234".
QString tres(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

// The typed document number: digits only, or nothing is found.
bool numeroDigitado(const QString& texto, int& numero) {
    bool ok = !texto.isEmpty();
    // QChar::isDigit also accepts digits of other scripts, so the test below 128 keeps only 0 to
    // 9. Signs and inner blanks fail too.
    for (QChar ch : texto) ok = ok && ch.isDigit() && ch.unicode() < 128;
    // Parsed as 64 bits so that a value beyond int is seen rather than wrapped: 2147483648 parses
    // but is refused by the next line, and a text too long even for 64 bits clears ok.
    const qlonglong n = ok ? texto.toLongLong(&ok) : 0;
    if (!ok || n > std::numeric_limits<int>::max()) return false;
    numero = int(n);
    return true;
}

// The channel filter of "Tipo de Venda" (index 1 to 5).
QString canalDoFiltro(int indice) {
    static const QStringList canais{QString(), QStringLiteral("M"), QStringLiteral("D"), QStringLiteral("B"),
                                    QStringLiteral("C"), QStringLiteral("P")};
    // Index 0 and any index outside the list give an empty text, which filtrosComuns takes as no
    // channel filter.
    return indice > 0 && indice < canais.size() ? canais.at(indice) : QString();
}

// Dates as a half-open range: the whole last day, whatever the time part.
QVariantList intervalo(const TFiltroConsVenda& f) {
    // For 1 to 3 May the bounds are 1 May 00:00 and 4 May 00:00. The queries compare with >= and
    // <, so a sale at 23:59:59 on the 3rd is included and one at midnight on the 4th is not.
    return {QDateTime(f.data1, QTime(0, 0)), QDateTime(f.data2.addDays(1), QTime(0, 0))};
}

// The logged company, then the period: its station signs, cancels and voids its documents with
// its own certificate and numbering.
QVariantList daEmpresaNoPeriodo(const TFiltroConsVenda& f) { return QVariantList{DadosSessao().iEmp} + intervalo(f); }

// The filters both modes share; false when the typed number can find nothing.
bool filtrosComuns(const TFiltroConsVenda& f, const QString& colunaNumero, QString& condicao, QVariantList& valores) {
    // Appends each condition together with its value. The values travel as a plain list, so they
    // must be added in the order their placeholders appear in the final text, after those of the
    // company and period. A new filter has to keep both sides in step.
    const QString numero = f.numero.trimmed();
    if (!numero.isEmpty()) {
        int n = 0;
        // Returning false makes the caller give back an empty list without querying; ignoring a
        // mistyped number would list the whole period instead.
        if (!numeroDigitado(numero, n)) return false;
        condicao += QStringLiteral(" AND ") + colunaNumero + QStringLiteral(" = :numero");
        valores << n;
    }
    const QString cliente = f.cliente.trimmed();
    if (!cliente.isEmpty()) {
        condicao += QStringLiteral(" AND c.cli_002 LIKE :cliente");
        valores << QStringLiteral("%") + cliente + QStringLiteral("%");
    }
    const QString canal = canalDoFiltro(f.tipoVenda);
    if (!canal.isEmpty()) {
        condicao += QStringLiteral(" AND v.ven_024 = :canal");
        valores << canal;
    }
    return true;
}

// The columns both modes read after their own ones, in this order.
const char* const kColunasVenda =
    "v.ven_001, v.emp_001, COALESCE(v.numero_cupom, 0), COALESCE(v.ven_024, ''), COALESCE(m.mes_002, ''), "
    "COALESCE(v.ven_029, 0), COALESCE(v.ven_026, 0), COALESCE(c.cli_002, ''), COALESCE(v.ven_034, ''), "
    "COALESCE(cx.id_situacao, 0), CASE WHEN v.valor_fiscal > 0 THEN v.valor_fiscal ELSE COALESCE(v.ven_009, 0) END, "
    "COALESCE(v.tipofiscal, '')";
// Left joins, so a sale without a customer or a table is still listed. The aliases c and m are the
// ones kColunasVenda and the customer filter refer to, and the query must already have venda as v.
const char* const kJuncoesVenda =
    "LEFT JOIN clientes c ON c.cli_001 = v.cli_001 AND c.emp_001 = v.emp_001 "
    "LEFT JOIN mesa m ON m.mes_001 = v.ven_025 AND m.emp_001 = v.emp_001 ";

// Both modes read emission, number, cancelled and key first, and the sale's columns at `base`.
TLinhaConsVenda leLinha(TQuery& q, int base) {
    // `base` is the index of the first column of kColunasVenda, that is, the number of columns the
    // query selects before it: 9 for the NFC-e list, 8 for failed attempts and 4 for SAT. Adding a
    // column in front of the shared ones means raising it at the call, and reordering
    // kColunasVenda means changing the offsets here.
    TLinhaConsVenda l;
    const QDateTime emissao = q.Fields(0).AsDateTime();
    l.data_emissao = emissao.date();
    l.hora_emissao = emissao.time();
    l.cupom_sat = q.Fields(1).AsInteger();
    l.sat_cancelado = q.Fields(2).AsBoolean();
    l.chave_acesso = q.Fields(3).AsString();
    l.id_venda = q.Fields(base).AsInteger();
    l.id_empresa = q.Fields(base + 1).AsInteger();
    l.nro_cupom = q.Fields(base + 2).AsInteger();
    l.ven_024 = q.Fields(base + 3).AsString();
    l.tipo_venda = vendas::TReimpressaoCupom::TipoVenda(l.ven_024, q.Fields(base + 4).AsString(),
                                                       q.Fields(base + 5).AsInteger(), q.Fields(base + 6).AsInteger());
    l.nome_cliente = q.Fields(base + 7).AsString();
    l.chave_cancelamento = q.Fields(base + 8).AsString();
    l.situacao_caixa = q.Fields(base + 9).AsInteger();
    l.valor = q.Fields(base + 10).AsFloat();
    l.tipofiscal = q.Fields(base + 11).AsString();
    return l;
}

}  // namespace

TConsVendaSAT::TConsVendaSAT(TdmNFCeDados& aNFCe, TdmSAT* aSAT, TAcoesConsVenda aAcoes)
    : FNFCe(aNFCe), FSAT(aSAT), FAcoes(std::move(aAcoes)) {
    // The search opens on the current day, taken from Clock.
    Filtro.data1 = Filtro.data2 = Clock::Now().date();
}

bool TConsVendaSAT::IsAbreEmNFCe() {
    return TConfigIni::LeInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 0) != 0;
}

// Lists the NFC-e documents of the company issued in the period, newest sale first and, within a
// sale, newest document first. A sale with several documents therefore gives several rows. State 6
// also brings in the attempts recorded in nfce_erro.
QList<TLinhaConsVenda> TConsVendaSAT::doFiltrarNFCe(const TFiltroConsVenda& f) {
    QList<TLinhaConsVenda> r;
    QVariantList valores = daEmpresaNoPeriodo(f);
    QString condicao;
    if (!filtrosComuns(f, QStringLiteral("n.numero"), condicao, valores)) return r;
    static const QStringList situacoes{QString(),
                                       QStringLiteral("Autorizada"),
                                       QStringLiteral("Cancelada"),
                                       QStringLiteral("Offline"),
                                       QStringLiteral("Pendente"),
                                       QStringLiteral("Inutilizada"),
                                       QStringLiteral("Erro")};
    // Index 0 means any state. The list position is the filter's index, so the order of the texts
    // must match the choices offered.
    if (f.situacao > 0 && f.situacao < situacoes.size()) {
        condicao += QStringLiteral(" AND n.situacao = :situacao");
        valores << situacoes.at(f.situacao);
    }
    TQuery q;
    Postagem::Abre(q,
                   QStringLiteral("SELECT DISTINCT n.dthr_emissao, COALESCE(n.numero, 0), COALESCE(n.situacao, '') = 'Cancelada', "
                                  "COALESCE(n.chave_acesso, ''), n.id, COALESCE(n.situacao, ''), COALESCE(n.serie, 0), "
                                  "COALESCE(n.cstat, 0), COALESCE(n.chave_substituta, ''), ") +
                       QLatin1String(kColunasVenda) +
                       QStringLiteral(" FROM venda v JOIN caixa cx ON cx.id_caixa = v.id_caixa_abertura AND cx.id_empresa = v.emp_001 "
                                      "JOIN nfce n ON n.venda = v.ven_001 AND n.id_empresa = v.emp_001 ") +
                       QLatin1String(kJuncoesVenda) +
                       QStringLiteral("WHERE v.emp_001 = :emp AND n.dthr_emissao >= :data1 AND n.dthr_emissao < :data2") +
                       condicao +
                       QStringLiteral(" ORDER BY v.ven_001 DESC, n.id DESC"),
                   valores);
    for (q.First(); !q.Eof(); q.Next()) {
        // Columns 0 to 3 are the common ones and 4 to 8 belong to the document, so the sale's
        // columns start at 9.
        TLinhaConsVenda l = leLinha(q, 9);
        l.id_documento = q.Fields(4).AsInteger();
        l.situacao = q.Fields(5).AsString();
        l.serie = q.Fields(6).AsInteger();
        l.cstat = q.Fields(7).AsInteger();
        l.chave_substituta = q.Fields(8).AsString();
        r << l;
    }
    if (f.situacao == 6) {
        // With the rows in state "Erro", the failed attempts kept apart, newest sale first.
        r << doFiltrarNFCeComErro(f);
        // The two lists arrive sorted separately and are merged by sale. The stable sort keeps the
        // order within one sale: its documents first, then its failed attempt.
        std::stable_sort(r.begin(), r.end(), [](const TLinhaConsVenda& a, const TLinhaConsVenda& b) { return a.id_venda > b.id_venda; });
    }
    return r;
}

QList<TLinhaConsVenda> TConsVendaSAT::doFiltrarNFCeComErro(const TFiltroConsVenda& f) {
    QList<TLinhaConsVenda> r;
    QVariantList valores = daEmpresaNoPeriodo(f);
    QString condicao;
    if (!filtrosComuns(f, QStringLiteral("e.numero"), condicao, valores)) return r;
    TQuery q;
    // A failure is history once its sale stands on a document (or one may be at the authority):
    // only the last failure of each sale still without one.
    Postagem::Abre(q,
                   QStringLiteral("SELECT DISTINCT ON (v.ven_001) e.dthr_erro, COALESCE(e.numero, 0), false, '', 0, "
                                  "COALESCE(e.serie, 0), COALESCE(e.cstat, 0), COALESCE(e.xmotivo, ''), ") +
                       QLatin1String(kColunasVenda) +
                       QStringLiteral(" FROM nfce_erro e JOIN venda v ON v.ven_001 = e.venda AND v.emp_001 = e.id_empresa "
                                      "LEFT JOIN caixa cx ON cx.id_caixa = v.id_caixa_abertura AND cx.id_empresa = v.emp_001 ") +
                       QLatin1String(kJuncoesVenda) +
                       QStringLiteral("WHERE e.id_empresa = :emp AND e.dthr_erro >= :data1 AND e.dthr_erro < :data2 "
                                      "AND NOT EXISTS (SELECT 1 FROM nfce n WHERE n.venda = e.venda AND n.id_empresa = e.id_empresa "
                                      "AND n.situacao IN ('Autorizada', 'Offline', 'Pendente', 'Cancelada', 'Denegada') "
                                      "OR n.venda = e.venda AND n.id_empresa = e.id_empresa AND n.situacao = 'EM ABERTO' "
                                      "AND COALESCE(n.xml, '') <> '')") +
                       condicao + QStringLiteral(" ORDER BY v.ven_001 DESC, e.id DESC"),
                   valores);
    for (q.First(); !q.Eof(); q.Next()) {
        TLinhaConsVenda l = leLinha(q, 8);
        // Marks a row with no document behind it, which Habilitacao uses to refuse editing even
        // though its state also reads "Erro".
        l.falha = true;
        l.situacao = QStringLiteral("Erro");
        l.serie = q.Fields(5).AsInteger();
        l.cstat = q.Fields(6).AsInteger();
        l.motivo = q.Fields(7).AsString();
        r << l;
    }
    return r;
}

QList<TLinhaConsVenda> TConsVendaSAT::doFiltrarSAT(const TFiltroConsVenda& f) {
    QList<TLinhaConsVenda> r;
    QVariantList valores = intervalo(f);
    QString condicao;
    if (!filtrosComuns(f, QStringLiteral("v.cupom_sat"), condicao, valores)) return r;
    // The state index has its own meaning in this mode: 1 selects sales without a cancellation key
    // and 2 those with one. Other values add no condition.
    if (f.situacao == 1) condicao += QStringLiteral(" AND (v.ven_034 IS NULL OR v.ven_034 = '')");
    else if (f.situacao == 2) condicao += QStringLiteral(" AND v.ven_034 IS NOT NULL");
    TQuery q;
    // One row per sale, whatever number of cash items it has.
    Postagem::Abre(q,
                   QStringLiteral("SELECT DISTINCT v.ven_037, COALESCE(v.cupom_sat, 0), v.ven_034 IS NOT NULL, "
                                  "COALESCE(v.ven_038, ''), ") +
                       QLatin1String(kColunasVenda) +
                       QStringLiteral(" FROM venda v JOIN caixaitem ci ON ci.id_venda = v.ven_001 AND ci.id_empresa = v.emp_001 "
                                      "JOIN caixa cx ON cx.id_caixa = ci.id_caixa AND cx.id_empresa = ci.id_empresa ") +
                       QLatin1String(kJuncoesVenda) +
                       QStringLiteral("WHERE v.ven_038 IS NOT NULL AND v.tipofiscal = 'SAT' AND v.ven_037 >= :data1 "
                                      "AND v.ven_037 < :data2") +
                       condicao + QStringLiteral(" ORDER BY v.ven_001 DESC"),
                   valores);
    // Only four columns come before the shared ones. The situacao field is not filled for SAT
    // rows, and Habilitacao relies on it being empty to allow cancelling, viewing and printing.
    for (q.First(); !q.Eof(); q.Next()) r << leLinha(q, 4);
    return r;
}

// Keeps the selection by position, not by document, limited to the new list: position 5 with three
// rows left becomes 2, and -1 with rows present becomes 0. Linhas is replaced, so a pointer
// obtained from Linha() earlier must not be used after this call.
void TConsVendaSAT::Pesquisar() {
    const int atual = Atual;
    Linhas = ModoNFCe ? doFiltrarNFCe(Filtro) : doFiltrarSAT(Filtro);
    Atual = Linhas.isEmpty() ? -1 : qBound(0, atual, int(Linhas.size()) - 1);
}

// The pointer refers to an element of Linhas and lasts only until the list is reloaded or altered.
// Actions that may do either copy the row first. It is null when nothing is selected.
const TLinhaConsVenda* TConsVendaSAT::Linha() const {
    return Atual >= 0 && Atual < Linhas.size() ? &Linhas.at(Atual) : nullptr;
}

double TConsVendaSAT::Total() const {
    double t = 0;
    for (const TLinhaConsVenda& l : Linhas) t += l.valor;
    return t;
}

THabilitacaoConsVenda TConsVendaSAT::Habilitacao(const TLinhaConsVenda* l) {
    THabilitacaoConsVenda h;
    // Without a row the defaults of the structure are returned.
    if (!l) return h;
    const QString& s = l->situacao;
    const auto e = [&](const char* t) { return s == QLatin1String(t); };
    // A failed attempt has no document to edit: its sale is closed again once its products'
    // fiscal codes are right.
    h.editar = (e("Erro") && !l->falha) || e("Offline") || e("Pendente");
    // An empty state stands for a SAT row here, whose list query has no state column.
    h.cancelar = e("Autorizada") || s.isEmpty();
    h.regularizar = e("Pendente");
    h.autorizar = e("Offline");
    h.visualizar = e("Offline") || e("Autorizada") || s.isEmpty();
    // Wider than viewing: a cancelled row cannot be previewed, but it can be printed, because
    // reprinting it produces the cancellation receipt.
    h.imprimir = h.visualizar || l->sat_cancelado;
    return h;
}

bool TConsVendaSAT::Internet() {
    return FAcoes.IsExisteConexaoInternet ? FAcoes.IsExisteConexaoInternet() : FNFCe.IsExisteConexaoInternet();
}

// The module given to the constructor wins; otherwise the existing instance is used. A missing one
// raises instead of being created here, so callers need to be ready for the exception.
TdmSAT& TConsVendaSAT::SAT() {
    if (FSAT) return *FSAT;
    if (!TdmSAT::IsCriado()) throw Exception(QStringLiteral("O módulo SAT não está disponível nesta estação !"));
    return TdmSAT::Instancia();
}

// Builds the late-cancellation question from the emission date and the elapsed hours computed by
// doCancelaNFCe.
QString TConsVendaSAT::TextoPrazoCancelamento(const QDate& aEmissao, qint64 aHoras) {
    return QStringLiteral("O prazo de cancelamento da nota fiscal do consumidor eletrônica não pode exceder 24 horas da data "
                          "do protocolo de autorização.\r\nData/Hora do protocolo de autorização: ") +
           aEmissao.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\r\n") + QStringLiteral("Prazo decorrido: ") +
           QString::number(aHoras) + QStringLiteral(" hora(s).") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("O cancelamento após o prazo regulamentar pode resultar em multa, deseja continuar mesmo assim?");
}

// ---------------------------------------------------------------- preview and reprint

bool TConsVendaSAT::ChecaVisualizacao(const TLinhaConsVenda* l) {
    QString m;
    if (!l) m = kSemCupons;
    else if (l->sat_cancelado) m = QStringLiteral("Não é possível visualizar Cupons cancelados !");
    else if (l->situacao == QLatin1String("Inutilizada")) m = QStringLiteral("Não é possível visualizar Cupons inutilizados !");
    else if (l->situacao == QLatin1String("Pendente")) m = QStringLiteral("Não é possível visualizar Cupons pendentes !");
    // The first matching reason is the one shown, and a missing row is tested first because the
    // later tests dereference it.
    if (m.isEmpty()) return true;
    TDialog::Danger(kErro, m);
    return false;
}

namespace {

void configuraImpressaoNFCe(TdmNFCeDados& nfce, bool escpos) {
    // A callback that is not set counts as a failure, so printing does not go ahead on an
    // unconfigured printer.
    if (!nfce.ConfiguraImpressao || !nfce.ConfiguraImpressao(escpos))
        throw Exception(QStringLiteral("Não foi possível configurar a impressora do cupom fiscal !"));
}

TZOReDFeDANFeReport& danfe(TdmNFCeDados& nfce) {
    TZOReDFeDANFeReport* d = nfce.ZOReNFCe().DANFE();
    if (!d) throw Exception(QStringLiteral("Nenhum layout de impressão da NFC-e configurado !"));
    return *d;
}

}  // namespace

void TConsVendaSAT::Visualizar() {
    const TLinhaConsVenda* l = Linha();
    if (!ChecaVisualizacao(l)) return;
    mostraFalha(kErro, [&] {
        if (ModoNFCe) {
            // The print setup and the preview flag come before the XML is loaded and printed. Any
            // failure, including a missing layout, ends in the error dialog of mostraFalha.
            configuraImpressaoNFCe(FNFCe, false);
            danfe(FNFCe).SetMostraPreview(true);
            FNFCe.doCarregarXMLNFeFromDB(l->chave_acesso);
            FNFCe.ZOReNFCe().NotasFiscais().Imprimir();
        } else {
            TdmSAT& sat = SAT();
            sat.doCarregaXmlImpressaoExtrato(l->id_venda);
            sat.doConfiguraImpressao(true);
            sat.ZOReSAT().ImprimirExtrato();
        }
    });
}

void TConsVendaSAT::Imprimir() {
    if (!Linha()) {
        TDialog::Warning(kAlerta, kSemRegistros);
        return;
    }
    mostraFalha(kErro, [&] {
        if (ModoNFCe) doReimpressaoNFCe();
        else doReimpressaoSAT();
    });
}

// A cancelled document is diverted to its cancellation receipt. Otherwise the ESC/POS choice comes
// from the callback when there is one and from the service setting, true by default, when there is
// not. Errors are raised to Imprimir, which shows them.
void TConsVendaSAT::doReimpressaoNFCe() {
    const TLinhaConsVenda* l = Linha();
    if (!l) throw Exception(kSemRegistros);
    if (l->sat_cancelado) {
        doImprimirCancelamentoNFCe();
        return;
    }
    const bool escpos = FAcoes.IsSuporteEscPos ? FAcoes.IsSuporteEscPos()
                                                : TServicosMenu::LerBoolean(QStringLiteral("SUPORTEESCPOS"), true);
    configuraImpressaoNFCe(FNFCe, escpos);
    FNFCe.doCarregarXMLNFeFromDB(l->chave_acesso);
    FNFCe.ImprimeDocumento(true);
    const int via = FAcoes.ViaEstabelecimento ? FAcoes.ViaEstabelecimento()
                                              : (vendas::TEtapasFechamento::IsImprimeViaEstabelecimento() ? 1 : 0);
    // Only an offline document gets a second print, and only when the establishment copy is
    // enabled; the false argument sets it apart from the first.
    if (l->situacao == QLatin1String("Offline") && via == 1) FNFCe.ImprimeDocumento(false);
}

void TConsVendaSAT::doReimpressaoSAT() {
    const TLinhaConsVenda* l = Linha();
    if (!l) throw Exception(kSemRegistros);
    if (l->sat_cancelado) {
        doImprimirCancelamentoSAT();
        return;
    }
    // Sales of another fiscal type are left alone without a message.
    if (l->tipofiscal != QLatin1String("SAT")) return;
    TdmSAT& sat = SAT();
    sat.doCarregaXmlImpressaoExtrato(l->id_venda);
    sat.doConfiguraImpressao();
    sat.ZOReSAT().ImprimirExtrato();
}

// Finds which kind of cancellation event was recorded last, loads that event beside the document's
// XML and prints it without preview. Called from the reprint, whose caller shows the error, and
// from doCancelaNFCe, which shows it itself.
void TConsVendaSAT::doImprimirCancelamentoNFCe() {
    const TLinhaConsVenda* l = Linha();
    if (!l) throw Exception(kSemRegistros);
    try {
        configuraImpressaoNFCe(FNFCe, false);
        FNFCe.doCarregarXMLNFeFromDB(l->chave_acesso);
        // The latest cancellation of either kind: plain or by substitution.
        std::vector<QVariantMap> ev;
        // A failed query and an empty result end in the same message, as neither gives an event to
        // print. The newest id decides between the two kinds.
        if (!FNFCe.doExecuteQueryConsulta(QStringLiteral("SELECT e.tipo FROM nfce_evento e JOIN nfce n ON n.id = e.id_nfce "
                                                         "AND n.id_empresa = ? WHERE e.id_nfce = ? AND e.tipo IN "
                                                         "('CANC', 'CANC_SUBST') ORDER BY e.id DESC LIMIT 1"),
                                          QVariantList{FNFCe.IdEmpresa(), l->id_documento}, ev) ||
            ev.empty())
            throw Exception(QStringLiteral("Não foi encontrado o evento de cancelamento da NFC-e %1 !").arg(tres(l->cupom_sat)));
        FNFCe.doCarregarXMLEventoFromDB(l->id_documento, ev.front().value(QStringLiteral("tipo")).toString());
        TZOReDFeDANFeReport& d = danfe(FNFCe);
        d.SetMostraPreview(false);
        d.ImprimirEVENTO();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // Raised again as a plain Exception with only the message, so callers do not see the more
        // specific type.
        throw Exception(e.message());
    }
}

void TConsVendaSAT::doImprimirCancelamentoSAT() {
    const TLinhaConsVenda* l = Linha();
    if (!l) throw Exception(kSemRegistros);
    TdmSAT& sat = SAT();
    // The cancellation receipt is printed from two XMLs, so both the sale and its cancellation are
    // loaded before the printer is configured.
    sat.doCarregaXmlVenda(l->id_venda);
    sat.doCarregaXmlCancelamento(l->id_venda);
    sat.doConfiguraImpressao();
    sat.ZOReSAT().ImprimirExtratoCancelamento();
}

// ---------------------------------------------------------------- cancellation

namespace {

// Permission, card refund and justification, asked in this order; false when the operator
// gave up (nothing changed). `aMinimo` is the refusal text of a short justification.
struct TPerguntasCancelamento {
    // Filled in by the permission check and passed on to doCancelaVenda with the justification.
    int usuario = 0;
    int idJustificativa = 0;
    QString motivo;
};

bool perguntaCancelamento(const TLinhaConsVenda& l, const TAcoesConsVenda& a, const QString& aPergunta,
                          const QString& aMinimo, TPerguntasCancelamento& r) {
    // The permission depends on the sale's channel, upper-cased first. A channel with no
    // permission of its own raises, while a user who is refused only gets false.
    const QString permissao = vendas::TReimpressaoCupom::PermissaoCancelamento(l.ven_024.toUpper());
    if (permissao.isEmpty()) throw Exception(QStringLiteral("Sem permissão para cancelar esse tipo de venda !"));
    if (!TServicosMenu::IsPossuiPermissao(permissao, QString(), r.usuario)) return false;
    const bool tef = a.IsPossuiIntegracaoTEF ? a.IsPossuiIntegracaoTEF() : vendas::TFechamentoVenda::IsPossuiIntegracaoTEF();
    // The search for card payments runs only when the integration is active. Answering No skips
    // the refund but not the cancellation.
    if (tef && (a.IsPossuiTransacaoTEF ? a.IsPossuiTransacaoTEF(l.id_venda) : TdmTEF::IsPossuiTransacaoTEF(l.id_venda)) &&
        TDialog::QuestionWarning(kConfirmacao, QStringLiteral("Essa venda possui pagamento(s) no cartão !\r\n"
                                                              "Deseja realizar o estorno desses pagamentos ?")) ==
            Dialog::Sistema::mrYes) {
        if (a.AbreConsoleTEF) a.AbreConsoleTEF();
        else vendas::TTelasVenda::AbreTela(QStringLiteral("TfrmTransacaoTEF"), nullptr, {});
    }
    const bool controla = a.ControlaJustificativa ? a.ControlaJustificativa() : dm().FDadosEmpresa.ControlaJustificativaCancelamento;
    if (TdmJustificativa::doAbreFormJustificativa(aPergunta, r.idJustificativa, r.motivo, controla) != Dialog::Sistema::mrOk)
        return false;
    // Measured as it will be sent: fifteen blanks are no justification.
    r.motivo = TextoJustificativa(r.motivo);
    // Counted on the text returned by TextoJustificativa: 14 characters raise the aMinimo message
    // and 15 pass.
    if (r.motivo.size() < 15) throw Exception(aMinimo);
    return true;
}

}  // namespace

// Validates the row, asks the questions, cancels the document at the authority and then, if asked
// to, the sale. Returns true only once the document's cancellation has gone through. Refusals and
// errors give false, errors after being shown here, so callers need no handling of their own
// beyond the silent abort. RegularizaPendente calls it with (false, true) to cancel a duplicate
// while keeping the sale.
bool TConsVendaSAT::doCancelaNFCe(bool aCancelaVenda, bool aCancelamentoPorSubstituicao) {
    try {
        const TLinhaConsVenda* p = Linha();
        if (!p) throw Exception(kSemRegistros);
        // A copy, because the dialogs and calls that follow may outlast the element that Linha()
        // points to.
        const TLinhaConsVenda l = *p;
        if (!Internet()) throw Exception(kSemInternet);
        if (l.sat_cancelado) throw Exception(QStringLiteral("Este cupom já foi cancelado !"));
        // State 4 is the only one accepted for the cash register of the sale; a row without a
        // register reads as 0 and is refused as well.
        if (l.situacao_caixa != 4) throw Exception(QStringLiteral("O caixa dessa venda não encontra-se aberto !"));
        // Whole hours from 00:00 of the emission day: for a document of 5 May, 01:30 on 6 May
        // gives 25 and asks for confirmation, while 23:59 on 5 May gives 23 and does not.
        const qint64 horas = QDateTime(l.data_emissao, QTime(0, 0)).secsTo(Clock::Now()) / 3600;
        if (horas >= 24 && TDialog::QuestionConfirmation(QStringLiteral("PRAZO DE CANCELAMENTO !"),
                                                         TextoPrazoCancelamento(l.data_emissao, horas)) !=
                               Dialog::Sistema::mrYes)
            return false;
        TPerguntasCancelamento r;
        if (!perguntaCancelamento(l, FAcoes,
                                  QStringLiteral("Por que deseja cancelar o Cupom Fiscal Nº ") + QString::number(l.cupom_sat) +
                                      QStringLiteral(" ?"),
                                  QStringLiteral("É necessário uma justificativa com mais 15 caracteres !"), r))
            return false;
        // The fiscal document comes first: if the authority refuses, the exception skips the
        // sale's cancellation below and the sale stays as it was.
        if (aCancelamentoPorSubstituicao)
            FNFCe.doCancelaNFCeSubstiticao(l.chave_acesso, l.chave_substituta, r.motivo, l.id_documento);
        else
            FNFCe.doCancelaNFCe(l.chave_acesso, r.motivo, l.id_documento);
        if (aCancelaVenda) doCancelaVenda(l.id_venda, r.usuario, r.idJustificativa, r.motivo, true, true, true);
        if (TDialog::QuestionConfirmation(kConfirmacao, QStringLiteral("Deseja imprimir o Cupom de Cancelamento ?")) ==
            Dialog::Sistema::mrYes) {
            // Has its own handler because the cancellation is already done: a printer failure is
            // shown, but must not reach the outer handler and turn the result into false.
            try {
                doImprimirCancelamentoNFCe();
            } catch (const EAbort&) {
                throw;
            } catch (const Exception& e) {
                TDialog::Danger(kErro, e.message());
            }
        }
        // During a regularisation the caller is still working with Linhas and Atual, so the reload
        // is left to it.
        if (!FEmLote) Pesquisar();
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(kErro, e.message());
        return false;
    }
}

// The checks at the top raise to Cancelar, which shows them. From the SAT call on, errors are
// handled here so that the message can name the sale and the status window can be closed.
void TConsVendaSAT::doCancelaSAT() {
    const TLinhaConsVenda* p = Linha();
    if (!p) throw Exception(kSemRegistros);
    const TLinhaConsVenda l = *p;
    if (l.sat_cancelado) throw Exception(QStringLiteral("Esta venda já foi cancelada !"));
    if (l.situacao_caixa != 4) throw Exception(QStringLiteral("O caixa dessa venda não encontra-se aberto !"));
    TPerguntasCancelamento r;
    if (!perguntaCancelamento(l, FAcoes,
                              QStringLiteral("Por que deseja cancelar o Cupom Fiscal Nº ") + QString::number(l.cupom_sat) +
                                  QStringLiteral(" ?"),
                              QStringLiteral("É necessário uma justificativa com  mais 15 caracteres !"), r))
        return;
    // Tested after the questions; a sale of another fiscal type ends here with nothing cancelled.
    if (l.tipofiscal != QLatin1String("SAT")) return;
    try {
        TdmSAT& sat = SAT();
        // The equipment cancels the coupon before the sale is cancelled in the database, so a
        // refusal by the SAT leaves the sale untouched.
        sat.doCancelaCupom(l.id_venda);
        doCancelaVenda(l.id_venda, r.usuario, r.idJustificativa, r.motivo, true, true, true);
        if (TDialog::QuestionConfirmation(kConfirmacao, QStringLiteral("Deseja imprimir o Cupom de Cancelamento ?")) ==
            Dialog::Sistema::mrYes) {
            sat.doConfiguraImpressao();
            sat.ZOReSAT().ImprimirExtratoCancelamento();
        }
        Pesquisar();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // Asked first because SAT() raises when there is no module, and an exception thrown here
        // would hide the original error.
        if (FSAT || TdmSAT::IsCriado()) {
            TdmSAT& sat = SAT();
            if (sat.OnFechaStatus) sat.OnFechaStatus();
        }
        TDialog::Danger(kAlerta, QStringLiteral("Erro ao cancelar Cupom SAT [Venda %1]").arg(l.id_venda) + QStringLiteral("\r\n") +
                                     e.message());
    }
}

void TConsVendaSAT::Cancelar() {
    if (ModoNFCe) {
        // Not wrapped in mostraFalha, since doCancelaNFCe shows its own errors; the SAT path below
        // raises some of them and needs it.
        doCancelaNFCe(true, false);
        return;
    }
    mostraFalha(kErro, [&] {
        doCancelaSAT();
    });
}

// ---------------------------------------------------------------- pending and offline documents

TConsVendaSAT::TDesfechoPendente TConsVendaSAT::RegularizaPendente(const TLinhaConsVenda& l, QString& aMotivo) {
    // Decides what a pending document becomes from the authority's answer. If authorised, its
    // protocol is recorded and it is cancelled by substitution; if certainly not held, its number
    // is voided; in any doubt it stays pending and aMotivo says why. Callers must have Atual on
    // the row passed as l and FEmLote set, because the nested cancellation reads the selected row
    // and would otherwise reload the list.
    if (FNFCe.IsNFCeAutorizadaPorChave(l.chave_acesso)) {
        FNFCe.doGravaProtocoloPorChave(l.id_venda, FNFCe.UltimaConsulta());
        // The recorded row is cancelled by substitution; the sale and its substitute stay.
        TLinhaConsVenda autorizada = l;
        autorizada.situacao = QStringLiteral("Autorizada");
        const int atual = Atual;
        // doCancelaNFCe takes its row from Linha(), so the list has to hold the updated copy at
        // Atual before the call.
        Linhas.replace(Atual, autorizada);
        const bool cancelou = doCancelaNFCe(false, true);
        Atual = atual;
        if (cancelou) return TDesfechoPendente::Cancelada;
        // Authorised but not cancelled: the sale stands on its substitute, so this one must not
        // stay taxed. It stays pending with its protocol: the next regularisation asks again and
        // retries the cancellation.
        FNFCe.doAtualizarSituacaoNFCe(l.id_documento, QStringLiteral("Pendente"));
        return TDesfechoPendente::AutorizadaNaoCancelada;
    }
    // The answer left by the query above, read only after it came back as not authorised.
    const TRetConsultaNFCe& r = FNFCe.UltimaConsulta();
    // Tested before the status code, so a protocol that does not match the stored XML can never
    // lead to the number being voided.
    if (!r.DigestConfere) {
        aMotivo = QStringLiteral("o protocolo da SEFAZ não corresponde ao XML guardado desta NFC-e");
        return TDesfechoPendente::SemResposta;
    }
    // Only 217 goes on towards voiding. Code 0 is reported as no answer, and any other code is
    // shown with the authority's own text.
    if (r.cStat != 217) {
        aMotivo = r.cStat == 0 ? QStringLiteral("sem resposta") : QStringLiteral("%1 - %2").arg(r.cStat).arg(r.XMotivo);
        return TDesfechoPendente::SemResposta;
    }
    // Not held settles nothing while the authority may still register its last request.
    if (!FNFCe.IsJanelaEncerrada(l.id_documento)) {
        aMotivo = QStringLiteral("217 - a SEFAZ ainda pode registrá-la; consulte novamente daqui a alguns minutos");
        return TDesfechoPendente::SemResposta;
    }
    // Reached only with a matching digest, status 217 and the waiting window closed, because
    // voiding a number that may still be authorised would contradict the authority's record.
    FNFCe.InutilizaNumero(l.id_documento, QStringLiteral("NFC-e DUPLICADA DEVIDO A TIMEOUT DE CONEXÃO AO TENTAR AUTORIZAR"));
    return TDesfechoPendente::Inutilizada;
}

void TConsVendaSAT::RegularizarSelecionada() {
    try {
        const TLinhaConsVenda* p = Linha();
        if (!p) throw Exception(kSemCupons);
        const TLinhaConsVenda l = *p;
        if (!Internet()) throw Exception(kSemInternet);
        if (l.situacao != QLatin1String("Pendente")) throw Exception(QStringLiteral("Só é possível regularizar Cupons Pendentes !"));
        // Keeps the nested cancellation from reloading the list. Every way out of this block has
        // to clear it, which is why both handlers do so too; left set, later cancellations would
        // no longer refresh the screen.
        FEmLote = true;
        QString motivo;
        const TDesfechoPendente d = RegularizaPendente(l, motivo);
        FEmLote = false;
        const QString n = tres(l.cupom_sat);
        switch (d) {
            case TDesfechoPendente::Cancelada:
                TDialog::Warning(kAlerta, QStringLiteral("A consulta da NFC-e %1 retornou que a mesma constava no SEFAZ como "
                                                         "Autorizada.\r\nO sistema solicitou o CANCELAMENTO da NFC-e para que "
                                                         "não seja tributada !")
                                              .arg(n));
                break;
            case TDesfechoPendente::AutorizadaNaoCancelada:
                TDialog::Warning(kAlerta, QStringLiteral("A consulta da NFC-e %1 retornou que a mesma constava no SEFAZ como "
                                                         "Autorizada.\r\nO protocolo foi gravado, mas o CANCELAMENTO não foi "
                                                         "concluído: a NFC-e continua Pendente e o cancelamento será tentado "
                                                         "de novo na próxima regularização !")
                                              .arg(n));
                break;
            case TDesfechoPendente::Inutilizada:
                TDialog::Warning(kAlerta, QStringLiteral("A consulta da NFC-e %1 retornou que a mesma NÃO consta no SEFAZ como "
                                                         "Autorizada.\r\nO sistema solicitou a INUTILIZAÇÃO do número %2 !")
                                              .arg(n, n));
                // Both placeholders take the same padded number, first as the document and then as
                // the number voided.
                break;
            case TDesfechoPendente::SemResposta:
                TDialog::Warning(kAlerta, QStringLiteral("A consulta da NFC-e %1 não confirmou a situação da mesma no SEFAZ "
                                                         "(%2).\r\nA NFC-e continua Pendente: consulte novamente mais tarde !")
                                              .arg(n, motivo));
                break;
        }
    } catch (const EAbort&) {
        FEmLote = false;
        throw;
    } catch (const Exception& e) {
        FEmLote = false;
        TDialog::Danger(QStringLiteral("ERRO AO REGULARIZAR NFC-e"), e.message());
    }
    // Runs after a failure as well, since part of the work, such as recording the protocol, may
    // already have changed the row. A silent abort skips it.
    Pesquisar();
}

// An empty list is tested first, so the connection is not checked when there is nothing to
// process.
bool TConsVendaSAT::ChecaLote() {
    const QString m = Linhas.isEmpty() ? kSemRegistros : (!Internet() ? kSemInternet : QString());
    if (m.isEmpty()) return true;
    TDialog::Danger(kAlerta, m);
    return false;
}

// Goes through the loaded list once, counting each pending row under its outcome. An error is
// shown and counted and the loop goes on; only the silent abort stops it. The list is reloaded
// once, at the end.
TResultadoLote TConsVendaSAT::RegularizarTodas() {
    TResultadoLote r;
    if (!ChecaLote()) return r;
    FEmLote = true;
    for (int i = 0; i < Linhas.size(); ++i) {
        // RegularizaPendente replaces the element at Atual and cancels the selected row, so the
        // selection has to follow the loop.
        Atual = i;
        // A copy, because the element in Linhas may be replaced while the row is being processed.
        const TLinhaConsVenda l = Linhas.at(i);
        if (l.situacao == QLatin1String("Pendente")) {
            try {
                QString motivo;
                switch (RegularizaPendente(l, motivo)) {
                    case TDesfechoPendente::Cancelada: ++r.canceladas; break;
                    case TDesfechoPendente::AutorizadaNaoCancelada: ++r.aCancelar; break;
                    case TDesfechoPendente::Inutilizada: ++r.inutilizadas; break;
                    case TDesfechoPendente::SemResposta: ++r.semResposta; break;
                }
            } catch (const EAbort&) {
                FEmLote = false;
                throw;
            } catch (const Exception& e) {
                ++r.erros;
                TDialog::Danger(kErro, e.message());
            }
        }
        Clock::Sleep(kPausaLote);
    }
    FEmLote = false;
    Pesquisar();
    // Errors are left out of the sum since each was already shown. A run with errors only, or with
    // no pending row, ends without a summary.
    if (r.inutilizadas + r.canceladas + r.aCancelar + r.semResposta > 0) {
        QString texto = QStringLiteral("Foram Inutilizadas %1 número(s) de NFC-e.\r\nForam Canceladas %2 NFC-e")
                            .arg(r.inutilizadas)
                            .arg(r.canceladas);
        // The optional lines appear only for counts above zero, so a run with 2 voided and 1
        // cancelled shows just the first two lines.
        if (r.aCancelar > 0)
            texto += QStringLiteral("\r\n%1 NFC-e constam Autorizadas no SEFAZ e continuam Pendentes até o cancelamento")
                         .arg(r.aCancelar);
        if (r.semResposta > 0)
            texto += QStringLiteral("\r\n%1 NFC-e continuam Pendentes (o SEFAZ não confirmou a situação)").arg(r.semResposta);
        TDialog::Success(kMensagemSistema, texto);
    }
    return r;
}

// Returns 1 when only the protocol had to be recorded and 0 when the document was sent. A cstat of
// -1 marks a request that may already have reached the authority, so it is queried first and not
// sent again if found authorised. Any other code goes straight to sending, and failures are
// raised.
int TConsVendaSAT::AutorizaOffline(const TLinhaConsVenda& l) {
    if (l.cstat == -1 && FNFCe.IsNFCeAutorizadaPorChave(l.chave_acesso)) {
        FNFCe.doGravaProtocoloPorChave(l.id_venda, FNFCe.UltimaConsulta());
        return 1;
    }
    FNFCe.doAutorizarNFCePosOffline(l.chave_acesso, l.id_venda);
    return 0;
}

void TConsVendaSAT::AutorizarSelecionada() {
    mostraFalha(kErro, [&] {
        const TLinhaConsVenda* p = Linha();
        if (!p) throw Exception(kSemRegistros);
        const TLinhaConsVenda l = *p;
        if (!Internet()) throw Exception(kSemInternet);
        if (l.situacao != QLatin1String("Offline")) throw Exception(QStringLiteral("Só é possível autorizar Cupons emitidos Offline !"));
        // The result only chooses the message, and a failure raises past both.
        if (AutorizaOffline(l) == 1)
            TDialog::Success(kMensagemSistema,
                             QStringLiteral("Adicionado Protocolo na NFC-e ") + tres(l.cupom_sat) + QStringLiteral(" com sucesso !"));
        else
            TDialog::Success(kMensagemSistema, QStringLiteral("NFC-e ") + tres(l.cupom_sat) + QStringLiteral(" Autorizada com sucesso !"));
    });
    // Outside mostraFalha, so the list is refreshed even when the sending failed and its error was
    // shown.
    Pesquisar();
}

// Sends every offline row of the loaded list, going on after errors. FEmLote is not needed here
// because this path never calls doCancelaNFCe, so nothing reloads the list during the loop.
TResultadoLote TConsVendaSAT::AutorizarTodas() {
    TResultadoLote r;
    if (!ChecaLote()) return r;
    for (int i = 0; i < Linhas.size(); ++i) {
        Atual = i;
        const TLinhaConsVenda l = Linhas.at(i);
        // Skipped rows also skip the pause, so the wait applies only between documents that were
        // sent or queried.
        if (l.situacao != QLatin1String("Offline")) continue;
        try {
            if (AutorizaOffline(l) == 1) ++r.protocoladas;
            else ++r.autorizadas;
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& e) {
            ++r.erros;
            TfrmAvisoSistema::MensagemStatusModal(TTipoMensagem::tmErro, QStringLiteral("Erro ao enviar NFC-e"), e.message());
        }
        Clock::Sleep(kPausaLote);
    }
    Pesquisar();
    if (r.autorizadas + r.protocoladas > 0)
        TDialog::Success(kMensagemSistema, QStringLiteral("Foram Autorizadas %1 NFC-e e Protocoladas %2 NFC-e.")
                                               .arg(r.autorizadas)
                                               .arg(r.protocoladas));
    return r;
}

// ---------------------------------------------------------------- the other actions

void TConsVendaSAT::Inutilizar() {
    // The voiding screen covers both models, and its argument selects NFC-e when no callback
    // replaces it.
    if (FAcoes.AbreInutilizacao) FAcoes.AbreInutilizacao();
    else vendas::TTelasVenda::AbreTela(QStringLiteral("TfrmEnviarInutilizacaoNFe"), nullptr, {QStringLiteral("NFC-e")});
}

void TConsVendaSAT::EnviarEmail() {
    if (!Internet()) {
        TDialog::Danger(kErro, QStringLiteral("Você não possui conexão com a internet."));
        return;
    }
    const TLinhaConsVenda* l = Linha();
    if (!ChecaVisualizacao(l)) return;
    // Copied before the address prompt opens, so the key does not depend on the row staying in
    // place.
    const QString chave = l->chave_acesso;
    mostraFalha(kErro, [&] {
        QString email;
        // A missing callback or a cancelled prompt ends the action with no message and nothing
        // sent.
        if (!FAcoes.PedeEmail || !FAcoes.PedeEmail(email)) return;
        FNFCe.DoEnviaNFCePorEmail(chave, email, QString());
        TDialog::Success(QStringLiteral("AVISO"), QStringLiteral("E-mail enviado com sucesso !"));
    });
}

// Queries the authority and shows its answer without storing anything; ConsultarAtualizar is the
// action that records the protocol.
void TConsVendaSAT::ConsultarStatus() {
    mostraFalha(kErro, [&] {
        const TLinhaConsVenda* l = Linha();
        if (!l) throw Exception(kSemRegistros);
        if (!Internet()) throw Exception(kSemInternet);
        // The returned flag is ignored on purpose of this screen: the answer in UltimaConsulta is
        // shown whether the document is authorised or not.
        FNFCe.IsNFCeAutorizadaPorChave(l->chave_acesso);
        const TRetConsultaNFCe& r = FNFCe.UltimaConsulta();
        // The setting counts from 0 and the screen from 1: AMBIENTE 0 is shown as "1" and any
        // other value as "2".
        const QString ambiente = FNFCe.LeConfigNFCe().AMBIENTE == 0 ? QStringLiteral("1") : QStringLiteral("2");
        TfrmAvisoSistema::MensagemStatusModal(TTipoMensagem::tmInformacao, QStringLiteral("Consulta de NFC-e"),
                                              QStringLiteral("Ambiente:      ") + ambiente + QStringLiteral("\r\n") +
                                                  QStringLiteral("Protocolo:     ") + r.Protocolo + QStringLiteral("\r\n") +
                                                  QStringLiteral("Código Status: ") + QString::number(r.cStat) +
                                                  QStringLiteral("\r\n") + QStringLiteral("Motivo:        ") + r.XMotivo);
    });
}

// Shared by ConsultarAtualizar and MontarXML. The protocol is recorded only for a key the
// authority reports as authorised; otherwise nothing is written.
void TConsVendaSAT::ConsultaEAtualiza(const QString& aChave, int aVenda) {
    if (FNFCe.IsNFCeAutorizadaPorChave(aChave)) {
        FNFCe.doGravaProtocoloPorChave(aVenda, FNFCe.UltimaConsulta());
        TDialog::Success(QStringLiteral("AVISO"), QStringLiteral("NFC-e atualizada com o Protocolo de Autorização !"));
    } else {
        TDialog::Danger(kAlerta, QStringLiteral("NFC-e não consta na SEFAZ !"));
    }
}

void TConsVendaSAT::ConsultarAtualizar() {
    mostraFalha(kErro, [&] {
        const TLinhaConsVenda* l = Linha();
        if (!l) throw Exception(kSemRegistros);
        if (!Internet()) throw Exception(kSemInternet);
        ConsultaEAtualiza(l->chave_acesso, l->id_venda);
    });
}

// Builds and signs the document again for a row that has neither a protocol nor a request possibly
// under way, stores the new key and XML, and then queries that key. Each refusal raises before
// anything is built.
void TConsVendaSAT::MontarXML() {
    mostraFalha(kErro, [&] {
        const TLinhaConsVenda* p = Linha();
        if (!p) throw Exception(kSemRegistros);
        const TLinhaConsVenda l = *p;
        if (!Internet()) throw Exception(kSemInternet);
        // Never over a document the authority has authorised: its key and XML stay.
        std::vector<QVariantMap> linha;
        // The state is read from the database instead of the list, which may have been loaded
        // before another station changed the document.
        if (!FNFCe.doExecuteQueryConsulta(QStringLiteral("SELECT COALESCE(nprot, '') AS nprot, COALESCE(situacao, '') AS "
                                                         "situacao, COALESCE(xml, '') <> '' AS guardada, COALESCE(cstat, 0) AS "
                                                         "cstat FROM nfce WHERE id = ? AND id_empresa = ?"),
                                          QVariantList{l.id_documento, FNFCe.IdEmpresa()}, linha) ||
            linha.empty())
            throw Exception(QStringLiteral("NFC-e não encontrada !"));
        const QString situacao = linha.front().value(QStringLiteral("situacao")).toString();
        // A protocol alone is enough to refuse, whatever the state says. The four states named
        // here are refused even without one.
        if (!linha.front().value(QStringLiteral("nprot")).toString().isEmpty() || situacao == QLatin1String("Autorizada") ||
            situacao == QLatin1String("Cancelada") || situacao == QLatin1String("Inutilizada") ||
            situacao == QLatin1String("Denegada"))
            throw Exception(QStringLiteral("Só é possível montar o XML de NFC-e sem protocolo de autorização !"));
        // Nor over one whose request may have reached the authority: only its query settles it.
        if (situacao == QLatin1String("Pendente") || linha.front().value(QStringLiteral("cstat")).toInt() == -1 ||
            (situacao == QLatin1String("EM ABERTO") && linha.front().value(QStringLiteral("guardada")).toBool()))
            throw Exception(QStringLiteral("Esta NFC-e pode ter chegado à SEFAZ: consulte a situação dela antes de montar "
                                           "o XML de novo !"));
        FNFCe.doMontaXML(l.id_venda);
        // Read after doMontaXML, since the component then holds the rebuilt document. The key and
        // the signed XML are stored together, so the query that follows and the row refer to the
        // same document.
        const QString chave = FNFCe.ToChaveAcessoComponente();
        FNFCe.doGravarChaveEXML(l.id_documento, chave, FNFCe.ZOReNFCe().NotasFiscais().Items(0).XMLAssinado());
        ConsultaEAtualiza(chave, l.id_venda);
    });
    Pesquisar();
}

// Raises to its caller instead of showing the error, unlike most actions here, so whoever calls it
// must handle the exception. Without a row, without the callback or with no file chosen, it does
// nothing.
void TConsVendaSAT::ExportarXML() {
    const TLinhaConsVenda* l = Linha();
    if (!l || !FAcoes.PedeArquivoXML) return;
    // The access key with ".xml" is the suggested name; the callback returns the path actually
    // chosen.
    const QString arquivo = FAcoes.PedeArquivoXML(l->chave_acesso + QStringLiteral(".xml"));
    if (arquivo.isEmpty()) return;
    FNFCe.doCarregarXMLNFeFromDB(l->chave_acesso);
    if (!FNFCe.ZOReNFCe().NotasFiscais().GravarXML(arquivo))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\" !").arg(arquivo));
    TDialog::Success(kMensagemSistema, QStringLiteral("XML gravado com sucesso !"));
}

// Passes on the sale and document ids and does not reload the list itself. Without a row or a
// callback nothing happens.
void TConsVendaSAT::Editar() {
    const TLinhaConsVenda* l = Linha();
    if (!l) return;
    if (FAcoes.AbreEdicao) FAcoes.AbreEdicao(l->id_venda, l->id_documento);
}

}  // namespace zunfo
