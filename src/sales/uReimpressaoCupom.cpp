/*
 * Backs a console over closed sales that carry no fiscal key: it lists them for a period and
 * reprints, cancels or turns them into NFC-e or NF-e. Pesquisa builds the rows, and the other
 * methods take either a row, where null stands for no selection, or its sale number. Actions go
 * first through the caller's hooks in TAcoesConsole and, for most of them, fall back to the
 * system's own screens and services when a hook is not set. The rows are a snapshot: cancelling or
 * issuing does not change them, so the caller has to search again to see the new state. Only Marca
 * and MarcaTodos alter rows, together with the running total that the caller keeps.
 */
#include "sales/uReimpressaoCupom.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uCancelaVenda.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uDataSet.h"
#include "core/uDm.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"
#include "core/uServicosMenu.h"
#include "core/ufrmAvisoSistema.h"
#include "printing/uImpressao.h"
#include "sales/iEmissorNFCe.h"
#include "sales/uDmTEF.h"
#include "sales/uFechamentoVenda.h"
#include "sales/uTelasVenda.h"

namespace zunfo::vendas {

using Dialog::Sistema::TDialog;
using ufrmAvisoSistema::TTipoMensagem;

namespace {

const QString kAlerta = QStringLiteral("ALERTA");
const QString kConfirmacao = QStringLiteral("CONFIRMAÇÃO");
const QString kSemRegistros = QStringLiteral("Não existem registros selecionados !");
const QString kNFCE = QStringLiteral("NFCE");

// Without the key the value is 0, which lets GeraNFCe send online; the batch refuses to run when
// it is 1.
int tipoEnvio() { return TConfigIni::LeInteger(kNFCE, QStringLiteral("TIPO_ENVIO"), 0); }

// The caller's own connection test wins when it is set; otherwise the data module answers.
bool internet(const TAcoesConsole& a) {
    return a.IsExisteConexaoInternet ? a.IsExisteConexaoInternet() : dm().IsExisteConexaoInternet();
}

void status(const TAcoesConsole& a, const QString& texto) {
    if (a.MensagemStatus) a.MensagemStatus(texto);
}

// Both receipt layouts start on the consumer copy; the establishment copy follows when the
// company asks for it, and the layouts go back to the consumer copy.
void imprimeVias(iEmissorNFCe* emissor) {
    // The argument picks the copy: true for the consumer, false for the establishment.
    emissor->ImprimeNFCe(true);
    if (TEtapasFechamento::IsImprimeViaEstabelecimento()) emissor->ImprimeNFCe(false);
}

// The result gates printing only: on false GeraNFCe skips the print but still reports success,
// because the document has been issued by then.
bool configuraImpressao(iEmissorNFCe* emissor) {
    return emissor->doConfiguraImpressao(TServicosMenu::LerBoolean(QStringLiteral("SUPORTEESCPOS"), true));
}

}  // namespace

QString TReimpressaoCupom::Caption(const QString& aModo) {
    return IsModoCancelamento(aModo) ? QStringLiteral("Cancelar Venda (Caixa Atual)") : QStringLiteral("Reimprimir Cupom (Caixa Atual)");
}

// Needs TIPO_CUPOM to be exactly 1; a missing key reads as 0 and leaves the option out. It is not
// offered in cancellation mode either.
bool TReimpressaoCupom::IsExibeNFCe(const QString& aModo) {
    return !IsModoCancelamento(aModo) && TConfigIni::LeInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 0) == 1;
}

// Channel "M" shows the table's name as it stands, so the label is empty for a table sale whose
// table is not found. A code outside the five known ones becomes "Outro".
QString TReimpressaoCupom::TipoVenda(const QString& c, const QString& aMesa, int aPedido, int aComanda) {
    QString t;
    if (c == QLatin1String("M")) t = aMesa;
    else if (c == QLatin1String("B")) t = QStringLiteral("BALCÃO ") + QString::number(aPedido);
    else if (c == QLatin1String("C")) t = QStringLiteral("COMANDA ") + QString::number(aComanda);
    else if (c == QLatin1String("D")) t = QStringLiteral("DELIVERY ") + QString::number(aPedido);
    else if (c == QLatin1String("P")) t = QStringLiteral("PDV");
    else t = QStringLiteral("Outro");
    // Only a table name can reach this cut: the longest numbered label, such as "DELIVERY
    // 2147483647", has 19 characters.
    return t.left(20);
}

// Grows the condition text and the value list side by side, so each optional filter must add to
// both or to neither. Returns an empty list when nothing matches or the code cannot be a sale
// number.
QList<TVendaConsole> TReimpressaoCupom::Pesquisa(const TFiltroConsole& f) {
    QList<TVendaConsole> r;
    QString condicao;
    // The values carry no names, so they must stand in the order in which their placeholders
    // appear in the SQL: company, start, end, then channel and code. Times are dropped here; the
    // period counts in whole days.
    QVariantList valores{EmpresaLogada(), f.inicio.date(), f.fim.date()};
    // Any other situation adds no condition, so issued and cancelled sales come together.
    if (f.situacao == TSituacaoConsole::Emitidas) condicao += QStringLiteral(" AND v.sit_001 = 1");
    else if (f.situacao == TSituacaoConsole::Canceladas) condicao += QStringLiteral(" AND v.sit_001 = 2");
    static const QStringList canais{QStringLiteral("M"), QStringLiteral("D"), QStringLiteral("B"), QStringLiteral("C"),
                                    QStringLiteral("P")};
    // A channel outside the list, such as an empty one, is not an error: it means no channel
    // filter.
    if (canais.contains(f.canal)) {
        condicao += QStringLiteral(" AND v.ven_024 = :canal");
        valores << f.canal;
    }
    const QString codigo = f.codigo.trimmed();
    if (!codigo.isEmpty()) {
        bool ok = true;
        // Checks the characters by hand because toLongLong would also accept a sign, as in "-5" or
        // "+5". An empty code never gets here, so the loop sees at least one character.
        for (QChar ch : codigo) ok = ok && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        // Parsing in 64 bits lets the limit test below work: "2147483648" parses but exceeds an
        // int and ends the search, while longer runs of digits make toLongLong clear ok. The later
        // cast to int therefore loses nothing.
        const qlonglong n = ok ? codigo.toLongLong(&ok) : 0;
        // Not a sale number: nothing to show.
        if (!ok || n > std::numeric_limits<int>::max()) return r;
        condicao += QStringLiteral(" AND v.ven_001 = :codigo");
        valores << int(n);
    }
    TQuery q;
    // The lateral join keeps only the closing with the highest enc_001, so a sale closed twice
    // gives one row, dated by its last closing, and a sale without a closing is left out. The end
    // is exclusive at the next midnight: with an end of 10 March, a closing at 23:59 that day
    // still counts. Sales with a key in ven_038 or with a tipofiscal are excluded. Clients and
    // tables are left joins, so a sale without them stays in the list.
    Postagem::Abre(
        q,
        QStringLiteral("SELECT v.ven_001, v.emp_001, e.enc_002, v.numero_cupom, COALESCE(v.ven_009, 0), v.sit_001 = 2, "
                       "COALESCE(v.ven_024, ''), COALESCE(m.mes_002, ''), COALESCE(v.ven_029, 0), COALESCE(v.ven_026, 0), "
                       "COALESCE(c.cli_002, ''), COALESCE(v.ven_038, ''), COALESCE(v.ven_034, ''), COALESCE(v.cpf_cliente, '') "
                       "FROM venda v "
                       "JOIN LATERAL (SELECT enc_002 FROM encerravenda x WHERE x.ven_001 = v.ven_001 AND x.emp_001 = v.emp_001 "
                       "              ORDER BY x.enc_001 DESC LIMIT 1) e ON true "
                       "LEFT JOIN clientes c ON c.cli_001 = v.cli_001 AND c.emp_001 = v.emp_001 "
                       "LEFT JOIN mesa m ON m.mes_001 = v.ven_025 AND m.emp_001 = v.emp_001 "
                       "WHERE v.emp_001 = :emp AND COALESCE(v.ven_038, '') = '' AND v.tipofiscal IS NULL "
                       "AND e.enc_002 >= CAST(:inicio AS date) AND e.enc_002 < CAST(:fim AS date) + 1") +
            condicao + QStringLiteral(" ORDER BY v.ven_001 DESC"),
        valores);
    // Fields are read by position, so a change to the SELECT list has to be carried into these
    // indexes.
    for (q.First(); !q.Eof(); q.Next()) {
        TVendaConsole v;
        v.id_venda = q.Fields(0).AsInteger();
        v.id_empresa = q.Fields(1).AsInteger();
        const QDateTime emissao = q.Fields(2).AsDateTime();
        v.data_emissao = emissao.date();
        v.hora_emissao = emissao.time();
        // The query passes this column without COALESCE, unlike its neighbours, so a null can
        // arrive here.
        v.numero_cupom = q.Fields(3).Value();
        v.valor = q.Fields(4).AsFloat();
        v.venda_cancelada = q.Fields(5).AsBoolean();
        v.ven_024 = q.Fields(6).AsString();
        v.pedido = q.Fields(8).AsInteger();
        // Column 7 is the table's name and column 9 the comanda number; TipoVenda uses whichever
        // the channel calls for.
        v.tipo_venda = TipoVenda(v.ven_024, q.Fields(7).AsString(), v.pedido, q.Fields(9).AsInteger());
        v.nome_cliente = q.Fields(10).AsString();
        v.chave_acesso = q.Fields(11).AsString();
        v.chave_cancelamento = q.Fields(12).AsString();
        v.cpf_cliente = q.Fields(13).AsString();
        r << v;
    }
    return r;
}

// Lists the sale's lines in line order, cancelled ones included, since there is no filter on
// sit_001; the caller tells them apart by status. The left joins keep a line whose product or user
// is not found, with blank text in its place.
QList<TItemConsole> TReimpressaoCupom::Itens(int aVenda) {
    TQuery q;
    Postagem::Abre(q,
                   QStringLiteral("SELECT i.ite_001, COALESCE(i.mat_001, 0), COALESCE(i.ite_002, 0), COALESCE(i.ite_003, 0), "
                                  "COALESCE(i.acrescimo, 0), COALESCE(i.ite_005, 0), COALESCE(m.mat_003, ''), "
                                  "COALESCE(i.ite_009, ''), COALESCE(i.ite_006, ''), COALESCE(g.usu_003, ''), "
                                  "COALESCE(uc.usu_003, ''), COALESCE(i.hora_cancelamento, ''), i.sit_001 "
                                  "FROM vendaitem i "
                                  "LEFT JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
                                  "LEFT JOIN usuarios g ON g.usu_001 = i.gar_001 "
                                  "LEFT JOIN usuarios uc ON uc.usu_001 = i.id_usuario_cancelamento "
                                  "WHERE i.ven_001 = :venda AND i.emp_001 = :emp ORDER BY i.ite_001"),
                   {aVenda, EmpresaLogada()});
    QList<TItemConsole> r;
    for (q.First(); !q.Eof(); q.Next()) {
        TItemConsole i;
        i.item = q.Fields(0).AsInteger();
        i.produto = q.Fields(1).AsInteger();
        i.quantidade = q.Fields(2).AsFloat();
        i.unitario = q.Fields(3).AsFloat();
        i.acrescimo = q.Fields(4).AsFloat();
        i.total = q.Fields(5).AsFloat();
        i.descricao = q.Fields(6).AsString();
        i.hora_pedido = q.Fields(7).AsString();
        i.observacoes = q.Fields(8).AsString();
        i.responsavel = q.Fields(9).AsString();
        i.responsavel_cancelamento = q.Fields(10).AsString();
        i.hora_cancelamento = q.Fields(11).AsString();
        i.status = q.Fields(12).AsInteger();
        r << i;
    }
    return r;
}

// An option row without a company of its own takes that of the sale's item, so it still joins.
// Rows come grouped by item, in the order the options were stored by id.
QList<TOpcionalConsole> TReimpressaoCupom::Opcionais(int aVenda) {
    TQuery q;
    Postagem::Abre(q,
                   QStringLiteral("SELECT COALESCE(m.mat_003, ''), COALESCE(o.descricao, ''), COALESCE(i.ite_002, 0), "
                                  "COALESCE(vo.valor, 0) "
                                  "FROM vendaitemopcional vo "
                                  "JOIN vendaitem i ON i.ven_001 = vo.id_venda AND i.ite_001 = vo.id_vendaitem "
                                  " AND i.emp_001 = COALESCE(vo.id_empresa, i.emp_001) "
                                  "LEFT JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
                                  "LEFT JOIN opcional o ON o.id_opcional = vo.id_opcional "
                                  "WHERE vo.id_venda = :venda AND i.emp_001 = :emp ORDER BY vo.id_vendaitem, vo.id"),
                   {aVenda, EmpresaLogada()});
    QList<TOpcionalConsole> r;
    for (q.First(); !q.Eof(); q.Next()) {
        TOpcionalConsole o;
        o.produto = q.Fields(0).AsString();
        o.opcional = q.Fields(1).AsString();
        o.quantidade = q.Fields(2).AsFloat();
        o.valor = q.Fields(3).AsFloat();
        // The quantity is that of the item, not of the option: an option of 1.50 on an item with
        // quantity 2 gives 3.00. The product is not rounded here.
        o.total = o.quantidade * o.valor;
        r << o;
    }
    return r;
}

// Takes the payment lines of every closing of the sale, oldest enc_001 first, whereas Pesquisa
// looks at the last closing only. A line whose payment form is not found keeps its amount with an
// empty name.
QList<TPagamentoConsole> TReimpressaoCupom::Pagamentos(int aVenda) {
    TQuery q;
    Postagem::Abre(q,
                   QStringLiteral("SELECT COALESCE(f.for_002, ''), COALESCE(ei.ite_003, 0) "
                                  "FROM encerravenda e "
                                  "JOIN encerravendaitem ei ON ei.enc_001 = e.enc_001 AND ei.emp_001 = e.emp_001 "
                                  "LEFT JOIN formapgto f ON f.for_001 = ei.id_formapgto AND f.emp_001 = ei.emp_001 "
                                  "WHERE e.ven_001 = :venda AND e.emp_001 = :emp ORDER BY e.enc_001, ei.ite_001"),
                   {aVenda, EmpresaLogada()});
    QList<TPagamentoConsole> r;
    for (q.First(); !q.Eof(); q.Next()) r << TPagamentoConsole{q.Fields(0).AsString(), q.Fields(1).AsFloat()};
    return r;
}

// Adjusts the caller's total by one sale instead of adding up the whole list. The early return on
// an unchanged mark keeps a sale from counting twice: with a total of 10.00, ticking a sale of
// 5.25 gives 15.25, and ticking it again changes nothing. Rows out of range are ignored.
void TReimpressaoCupom::Marca(QList<TVendaConsole>& v, int aLinha, bool aMarcado, double& aTotal) {
    if (aLinha < 0 || aLinha >= v.size() || v[aLinha].selecionado == aMarcado) return;
    v[aLinha].selecionado = aMarcado;
    // Rounding at each step keeps floating-point residue from building up over many ticks.
    aTotal = RoundMoney(aTotal + (aMarcado ? v[aLinha].valor : -v[aLinha].valor));
}

// Builds the total anew rather than adjusting it, so the value passed in does not matter. Summing
// whole cents keeps it exact: 0.10 and 0.20 give 30 cents, then 0.30. Unticking ends at zero.
void TReimpressaoCupom::MarcaTodos(QList<TVendaConsole>& v, bool aMarcado, double& aTotal) {
    qint64 centavos = 0;
    for (TVendaConsole& s : v) {
        // Cancelled sales keep the mark they had and add nothing to the total.
        if (s.venda_cancelada) continue;
        s.selecionado = aMarcado;
        if (aMarcado) centavos += MoneyCents(s.valor);
    }
    aTotal = MoneyFromCents(centavos);
}

// Table and comanda sales share one permission. Any other code returns an empty name, which
// CancelaVenda treats as a refusal before it checks the user.
QString TReimpressaoCupom::PermissaoCancelamento(const QString& c) {
    if (c == QLatin1String("M") || c == QLatin1String("C")) return QStringLiteral("b_cancelamento_mesa");
    if (c == QLatin1String("D")) return QStringLiteral("b_cancelamento_delivery");
    if (c == QLatin1String("P")) return QStringLiteral("b_cancelamento_pdv");
    if (c == QLatin1String("B")) return QStringLiteral("b_cancelamento_balcao");
    return QString();
}

// Chooses between the ESC/POS queue and the template print. Failures in ESC/POS mode end in a
// dialog here, while those of the template route reach the caller.
void TReimpressaoCupom::Imprime(const TVendaConsole* v, const TAcoesConsole& a) {
    if (!v) {
        TDialog::Danger(kAlerta, kSemRegistros);
        return;
    }
    if (dm().FDadosEmpresa.ModoEscpos) {
        try {
            const int impressora = TConfigIni::LeInteger(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), 0);
            if (a.ImprimeFila) a.ImprimeFila(v->id_venda, impressora);
            else TImpressaoEscPos::New()->DoImprimeVenda(v->id_venda, impressora);
        } catch (const EAbort&) {
            // An abort passes on without the error dialog; the other actions with handlers treat
            // it the same way.
            throw;
        } catch (const Exception& e) {
            TDialog::Danger(QStringLiteral("ERRO"), e.message());
        }
        return;
    }
    if (a.ImprimeTemplate) a.ImprimeTemplate(v->id_venda);
    else TTelasVenda::Fechamento(nullptr, v->id_venda, false, 0, true);
}

// Returns true only when doCancelaVenda reports success; refusals, a dismissed reason and errors
// all give false. The cheap checks on the row come before the permission prompt, and the card
// refund is offered before the sale itself is cancelled.
bool TReimpressaoCupom::CancelaVenda(const TVendaConsole* v, const TAcoesConsole& a) {
    if (!v) {
        TDialog::Danger(kAlerta, kSemRegistros);
        return false;
    }
    if (v->venda_cancelada) {
        TDialog::Danger(kAlerta, QStringLiteral("Esta venda já foi cancelada !"));
        return false;
    }
    const QString permissao = PermissaoCancelamento(v->ven_024);
    if (permissao.isEmpty()) {
        TDialog::Danger(kAlerta, QStringLiteral("Sem permissão para cancelar esse tipo de venda !"));
        return false;
    }
    // Passed to the permission check and then on to doCancelaVenda, so the same variable links the
    // authorisation to the cancellation.
    int usuario = 0;
    if (!TServicosMenu::IsPossuiPermissao(permissao, QString(), usuario)) return false;
    // Declared outside the try so that both handlers can close the wait window. It is still null
    // when something throws before the window opens.
    TAguarde* espera = nullptr;
    try {
        // The card transactions are looked up only when the TEF integration is on, as && stops at
        // the first false.
        const bool temCartao = TFechamentoVenda::IsPossuiIntegracaoTEF() &&
                               (a.IsPossuiTransacaoTEF ? a.IsPossuiTransacaoTEF(v->id_venda) : TdmTEF::IsPossuiTransacaoTEF(v->id_venda));
        // The answer does not decide the cancellation: after a no, or once the TEF console
        // returns, the flow goes on to the reason either way.
        if (temCartao &&
            TDialog::QuestionWarning(kConfirmacao, QStringLiteral("Essa venda possui pagamento(s) no cartão !\r\n"
                                                                  "Deseja realizar o estorno desses pagamentos ?")) ==
                Dialog::Sistema::mrYes) {
            if (a.AbreConsoleTEF) a.AbreConsoleTEF();
            else TTelasVenda::AbreTela(QStringLiteral("TfrmTransacaoTEF"), nullptr, {});
        }
        int idJustificativa = 0;
        QString motivo;
        // Decides whether a written reason is compulsory: when it is off the text must not be
        // blank, when it is on a blank text is accepted and the reason's id goes along.
        const bool controla = dm().FDadosEmpresa.ControlaJustificativaCancelamento;
        if (TdmJustificativa::doAbreFormJustificativa(QStringLiteral("Por que deseja cancelar a venda Nº ") +
                                                          QString::number(v->id_venda) + QStringLiteral(" ?"),
                                                      idJustificativa, motivo, controla) != Dialog::Sistema::mrOk)
            return false;
        espera = MostraAguarde(QStringLiteral("Cancelando ..."), QString());
        // The wait window is already open at this point, so it has to be closed before the dialog
        // and the return.
        if (!controla && motivo.trimmed().isEmpty()) {
            FechaAguarde(espera);
            TDialog::Danger(kAlerta, QStringLiteral("É necessário uma justificativa !"));
            return false;
        }
        const bool cancelada = doCancelaVenda(v->id_venda, usuario, idJustificativa, motivo, true, true, true);
        FechaAguarde(espera);
        return cancelada;
    } catch (const EAbort&) {
        FechaAguarde(espera);
        throw;
    } catch (const Exception& e) {
        FechaAguarde(espera);
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return false;
    }
}

// True means that the document was issued or went into contingency, whether or not it was printed.
// False covers a missing or cancelled row, a refusal by the user and a failed send.
bool TReimpressaoCupom::GeraNFCe(const TVendaConsole* v, iEmissorNFCe* emissor, const TAcoesConsole& a) {
    if (!v) {
        TDialog::Danger(kAlerta, kSemRegistros);
        return false;
    }
    if (v->venda_cancelada) {
        TDialog::Warning(kAlerta, QStringLiteral("Não é possível autorizar Cupons que já foram cancelados"));
        return false;
    }
    if (TDialog::QuestionConfirmation(kConfirmacao, QStringLiteral("Deseja gerar um Cupom Fiscal dessa Venda ?")) !=
        Dialog::Sistema::mrYes)
        return false;
    // This hook has no fallback, unlike the others: when it is not set, nothing is issued.
    if (!a.InformaCPF || !a.InformaCPF(v->id_venda, v->cpf_cliente)) return false;
    try {
        // Thrown inside the try so that a missing emitter is reported like any other failure; this
        // is why the handler tests the pointer before using it.
        if (!emissor) throw Exception(QStringLiteral("A emissão de NFC-e ainda não está disponível nesta versão."));
        // Both conditions are needed for the online route; a lost connection alone is enough to go
        // offline. Online, the user is asked and only the consumer copy is printed. Offline, the
        // sale is first converted and then sent, and the copies print without a question.
        if (tipoEnvio() == 0 && internet(a)) {
            emissor->doEnviaNFCeNormal(v->id_venda, false);
            if (TDialog::QuestionConfirmation(kConfirmacao, QStringLiteral("Deseja imprimir o Cupom Fiscal ?")) ==
                    Dialog::Sistema::mrYes &&
                configuraImpressao(emissor))
                emissor->ImprimeNFCe(true);
        } else {
            emissor->doVendaToNFCe(v->id_venda, 1);
            emissor->doEnviarNFCeOffLine(v->id_venda, 0);
            if (configuraImpressao(emissor)) imprimeVias(emissor);
        }
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        if (emissor) emissor->FechaStatusEnvio();
        // Contingency is recognised by the text of the error alone, whatever its case, so the
        // emitter's wording must keep this phrase. It counts as success. The missing-emitter
        // message above does not contain it, so the pointer is valid in this branch.
        if (e.message().toUpper().contains(QStringLiteral("OFFLINE ATIVADA"))) {
            TfrmAvisoSistema::MensagemStatusModal(TTipoMensagem::tmErro, QStringLiteral("*** ATENÇÃO ***"), e.message());
            if (TDialog::QuestionConfirmation(kConfirmacao, QStringLiteral("Deseja imprimir as 2 vias de Contingência ?")) ==
                    Dialog::Sistema::mrYes &&
                configuraImpressao(emissor))
                imprimeVias(emissor);
            return true;
        }
        TfrmAvisoSistema::MensagemStatusModal(TTipoMensagem::tmErro, QStringLiteral("Erro ao enviar NFC-e"), e.message());
        return false;
    }
}

// Only delivery sales that are not cancelled qualify; a null row gives false, so callers may ask
// without a selection.
bool TReimpressaoCupom::IsPreencheNFe(const TVendaConsole* v) {
    return v && !v->venda_cancelada && v->ven_024 == QLatin1String("D");
}

// Repeats the test of IsPreencheNFe, so a call for an unsuitable row ends quietly with false.
bool TReimpressaoCupom::PreencheNFe(const TVendaConsole* v, QWidget* dono) {
    if (!IsPreencheNFe(v)) return false;
    if (TDialog::QuestionConfirmation(kConfirmacao, QStringLiteral("Deseja preencher uma NF-e dessa Venda ?")) !=
        Dialog::Sistema::mrYes)
        return false;
    // Only a result of 1 counts as filled; anything else stops before the notice and the NF-e
    // list.
    if (TTelasVenda::AbreTela(QStringLiteral("doVendaToNFe"), dono, {v->id_venda}) != 1) return false;
    TDialog::Information(QStringLiteral("MENSAGEM DO SISTEMA"),
                         QStringLiteral("A NF-e foi preenchida apenas em parte com os dados da venda e do cliente.\r\n"
                                        "Revise a nota e seus itens antes de enviá-la."));
    Classe::Dialog::Message::TDialogMessage::ShowWaitMessage(QStringLiteral("Iniciando Listagem de NF-e ..."), [dono] {
        TTelasVenda::AbreTela(QStringLiteral("TfrmConsultarNFe"), dono, {});
    });
    return true;
}

// False means that the batch never began: empty list, refusal or no connection. Once begun it
// returns true even after an error, so aEmitidas tells how far it got. If the third of five
// eligible sales fails, the count is 2 and the last two are not tried.
bool TReimpressaoCupom::GeraNFCeLote(const QList<TVendaConsole>& vendas, TLoteNFCe lote, iEmissorNFCe* emissor,
                                     const TAcoesConsole& a, int* aEmitidas) {
    if (aEmitidas) *aEmitidas = 0;
    if (vendas.isEmpty()) {
        TDialog::Danger(kAlerta, kSemRegistros);
        return false;
    }
    QString pergunta;
    switch (lote) {
    case TLoteNFCe::Marcadas: pergunta = QStringLiteral("Deseja autorizar todos os Cupons Marcados ?"); break;
    case TLoteNFCe::Grade: pergunta = QStringLiteral("Deseja autorizar todos os Cupons da Grade ?"); break;
    case TLoteNFCe::FormaFiscal:
        pergunta = QStringLiteral("Deseja autorizar todos os Cupons com Forma de Pagamento Fiscal ?");
        break;
    case TLoteNFCe::ComCPF: pergunta = QStringLiteral("Deseja autorizar todos os Cupons com CPF ou CNPJ informado ?"); break;
    }
    if (TDialog::QuestionDanger(kConfirmacao, pergunta) != Dialog::Sistema::mrYes) return false;
    if (!internet(a)) {
        TDialog::Danger(kAlerta, QStringLiteral("Você não possui conexão com a internet !"));
        return false;
    }
    int emitidas = 0;
    // Remembers the sale in hand for the error message; it stays 0 if the failure comes before the
    // first sale.
    int atual = 0;
    try {
        if (!emissor) throw Exception(QStringLiteral("A emissão de NFC-e ainda não está disponível nesta versão."));
        for (const TVendaConsole& v : vendas) {
            if (v.venda_cancelada) continue;
            atual = v.id_venda;
            // Tested before the selection below, so the first sale that is not cancelled stops an
            // offline setup, even if the chosen mode would have skipped it.
            if (tipoEnvio() == 1)
                throw Exception(QStringLiteral("Não será possível autorizar NFC-e, pois está configurado para envio OFFLINE !"));
            bool envia = false;
            // Cancelled sales are already out at this point, so even Grade sends only live ones.
            switch (lote) {
            case TLoteNFCe::Marcadas: envia = v.selecionado; break;
            case TLoteNFCe::Grade: envia = true; break;
            case TLoteNFCe::FormaFiscal: envia = Tdm::IsVendaPossuiFormaFiscal(v.id_venda); break;
            case TLoteNFCe::ComCPF: envia = !v.cpf_cliente.trimmed().isEmpty(); break;
            }
            if (!envia) continue;
            emissor->doEnviaNFCeNormal(v.id_venda, false);
            ++emitidas;
            // Updated after each send, not at the end, so the caller has the right count when a
            // later sale throws or an abort leaves the method.
            if (aEmitidas) *aEmitidas = emitidas;
            status(a, QStringLiteral("Aguarde ..."));
            // The pause follows each sent sale, the last one included; skipped sales cost no wait.
            Clock::Sleep(1000);
        }
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        if (emissor) emissor->FechaStatusEnvio();
        TfrmAvisoSistema::MensagemStatusModal(TTipoMensagem::tmErro,
                                              QStringLiteral("Erro ao enviar NFC-e [Venda %1]").arg(atual), e.message());
        return true;
    }
    // Needs no null test, because a missing emitter has already thrown and left through the
    // handler.
    emissor->FechaStatusEnvio();
    if (emitidas == 0)
        TDialog::Danger(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Nenhuma NFC-e Autorizada !"));
    else
        TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"),
                         QStringLiteral("Foram autorizadas ") + QString::number(emitidas) + QStringLiteral(" NFC-e !"));
    return true;
}

}  // namespace zunfo::vendas
