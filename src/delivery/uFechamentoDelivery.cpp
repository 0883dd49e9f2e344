/*
 * Loads a delivery order into a screen state, collects its payment lines, and then either stores
 * them as a payment intent or settles the sale. Carrega fills the state that the other methods
 * share and change, and has to run first. Each change of payment, discount or fee ends in
 * CalculaValorPago, which derives total, paid, change and remainder through Valores. Confirma runs
 * its checks and questions before writing, then branches on FIsVendaConcluida: gravaPagamentos
 * keeps the order open, liquida closes it in one transaction. Printing comes after the commit and
 * reports its own errors.
 */
#include "delivery/uFechamentoDelivery.h"

#include "delivery/uRelatoriosDelivery.h"

#include "cash/uDmCaixa.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uContaCliente.h"
#include "core/uDescontoVenda.h"
#include "core/uDm.h"
#include "core/uDmHelpers.h"
#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"
#include "core/uPostagemVenda.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "core/uTotaisVenda.h"
#include "core/ufrmAvisoSistema.h"
#include "printing/uImpressao.h"
#include "printing/uImpressaoBalcao.h"
#include "printing/uImpressaoCozinhaGrafica.h"

#include <algorithm>

namespace zunfo::delivery {

using Dialog::Sistema::TDialog;
using Dialog::Sistema::TTipoMensagem;
using Sistema::Beans::TPagamento;
using Sistema::Beans::TVenda;
using vendas::TEtapasFechamento;
using vendas::TFormaMesa;
using vendas::TParcelaMesa;
using vendas::TReceberVenda;

namespace {

const QString kAlerta = QStringLiteral("ALERTA");
const QString kConfirmacao = QStringLiteral("CONFIRMAÇÃO");

QString arquivoCFG() { return TServicosMenu::ArquivoCFG(); }
bool cfgXML(const char* nome) { return LerBooleanXML(QLatin1String(nome), arquivoCFG()); }
bool cfg(const char* secao, const char* campo, bool padrao) {
    return TConfigIni::LeBoolean(QLatin1String(secao), QLatin1String(campo), padrao);
}

const TFormaMesa* forma(const TEstadoDelivery& e, int id) {
    // Returns a pointer into e.formasMesa, valid only until that list changes, and null when the
    // id is not in it; callers test for null.
    for (const TFormaMesa& f : e.formasMesa)
        if (f.for_001 == id) return &f;
    return nullptr;
}

// Returns false so that a refusing check can show its text and leave in one statement.
bool recusa(const QString& texto) {
    TDialog::Warning(kAlerta, texto);
    return false;
}

// The delivery screen's menus: a later method of the same brand takes the item over.
void carregaBotoes(TEstadoDelivery& e) {
    TReceberVenda::CarregaBotoes(e);
    static const QStringList marcas = {QStringLiteral("M"), QStringLiteral("V"), QStringLiteral("A"), QStringLiteral("E"),
                                       QStringLiteral("H"), QStringLiteral("D"), QStringLiteral("O")};
    for (const TFormaMesa& f : std::as_const(e.formasMesa)) {
        // Methods of a brand outside the list are left out of the card menus. A method flagged
        // both credit and debit goes into both.
        if (!marcas.contains(f.bandeira_cartao)) continue;
        if (f.credito) e.botoes.menuCredito.insert(f.bandeira_cartao, f.for_001);
        if (f.debito) e.botoes.menuDebito.insert(f.bandeira_cartao, f.for_001);
    }
}

int impressora(const char* campo, int padrao) {
    return TConfigIni::LeInteger(QStringLiteral("IMPRESSAO"), QLatin1String(campo), padrao);
}

// The default prints: the print queue in queue mode, the report copies otherwise.
void imprimePadrao(TImpressaoDelivery tipo, bool fila, const TEstadoDelivery& e) {
    // Queue mode and report mode exclude each other. In the queue, the cashier's copy and the sale
    // report are the same print on the CAIXA printer; the kitchen copy goes to the DELIVERY
    // printer.
    if (fila) {
        auto imp = TImpressaoEscPos::New();
        switch (tipo) {
        case TImpressaoDelivery::idViaCaixa:
        case TImpressaoDelivery::idRelatorioVenda: imp->DoImprimeVenda(e.id_venda, impressora("CAIXA", 0)); return;
        case TImpressaoDelivery::idViaCozinha: imp->DoImprimeVenda(e.id_venda, impressora("DELIVERY", 2)); return;
        case TImpressaoDelivery::idProducao: imp->DoImprimePedidoProducao(e.id_venda); return;
        }
        return;
    }
    if (tipo == TImpressaoDelivery::idProducao) {
        TImpressaoCozinhaGrafica::ImprimePedido(true, e.id_venda);
        return;
    }
    // The two last flags are opposites, so one call prints either the kitchen copy or the other
    // one, not both. The sale report therefore takes the same path as the cashier's copy.
    const bool cozinha = tipo == TImpressaoDelivery::idViaCozinha;
    TRelatoriosDelivery::ImprimirRelatorio(e, false, !cozinha, cozinha);
}

QString tituloErro(TImpressaoDelivery tipo) {
    switch (tipo) {
    case TImpressaoDelivery::idViaCozinha: return QStringLiteral("ERRO IMPRESSÃO 2ª VIA");
    case TImpressaoDelivery::idProducao: return QStringLiteral("ERRO IMPRESSÃO DEPARTAMENTO");
    default: return QStringLiteral("ERRO DE IMPRESSÃO");
    }
}

// What the scan of the lines finds (step 8 of Confirm).
struct TResumoLinhas {
    double fiado = 0;
    int contaFiado = 0;
    double credito = 0;
    bool geraFiscal = false;
};

TResumoLinhas resumo(const TEstadoDelivery& e) {
    TResumoLinhas r;
    // Summed in whole cents so that many small lines cannot drift: 0.10 and 0.20 add up as 10 + 20
    // = 30 cents, where doubles would give slightly more than 0.30.
    qint64 fiado = 0, credito = 0;
    for (const TParcelaMesa& p : e.parcelas) {
        if (p.fiado) {
            fiado += MoneyCents(p.valor);
            // With several on-credit lines the account of the last one stands for the whole
            // amount.
            r.contaFiado = p.id_conta;
        }
        if (p.vale_credito) credito += MoneyCents(p.valor);
        if (p.gera_fiscal == 1) r.geraFiscal = true;
    }
    r.fiado = MoneyFromCents(fiado);
    r.credito = MoneyFromCents(credito);
    return r;
}

// The entry-mode save: order values, the payment intent rewritten and the kitchen marks,
// together, so a failure leaves the intent that was stored.
void gravaPagamentos(const TEstadoDelivery& e, int justificativa, const TAcoesDelivery& a) {
    TTransacao t;
    Postagem::Executa(QStringLiteral("UPDATE venda SET ven_007 = :desconto, ven_008 = :taxa, ven_009 = :total, "
                                     "cpf_cliente = :cpf, id_justificativa = :justificativa, "
                                     "usuario_desconto = :usuario, id_caixa_abertura = :caixa "
                                     "WHERE ven_001 = :venda AND emp_001 = :emp"),
                      {e.desconto, e.valor_tx, e.valor_total_venda, e.cpf_cliente, justificativa, e.FIdUsuarioDesconto,
                       DadosSessao().iIDCaixa, e.id_venda, EmpresaLogada()});
    // The whole intent is replaced, not merged. The lines Carrega read from this table are still
    // in e.parcelas, so inserting without this delete would store them twice.
    Postagem::Executa(QStringLiteral("DELETE FROM venda_pag_antecipado WHERE id_venda = :venda AND id_empresa = :emp"),
                      {e.id_venda, EmpresaLogada()});
    if (a.Marco) a.Marco("intencao_excluida");
    for (const TParcelaMesa& p : e.parcelas)
        Postagem::Executa(QStringLiteral("INSERT INTO venda_pag_antecipado (id_venda, id_empresa, valor, id_formapgto, "
                                         "observacao, descricao_integracao) "
                                         "VALUES (:venda, :emp, :valor, :forma, :obs, :descricao)"),
                          {e.id_venda, EmpresaLogada(), p.valor, p.id_formapgto, p.nro_autorizacao, p.desc_formapag});
    // Only lines still at 'N' change, so saving the same order again leaves the lines already
    // marked as they are.
    Postagem::Executa(QStringLiteral("UPDATE vendaitem SET ite_011 = 'S' WHERE ven_001 = :venda AND emp_001 = :emp "
                                     "AND ite_008 = 'N'"),
                      {e.id_venda, EmpresaLogada()});
    t.Commit();
}

// The copies after the entry-mode save.
void imprimeEntrada(const TEstadoDelivery& e, const TAcoesDelivery& a) {
    // With the closing screen open none of these copies is printed or asked for.
    if (e.FIsTelaFinalizacaoAberta) return;
    const bool fila = dm().FDadosEmpresa.ModoEscpos;
    // A ticked box prints without asking, since the question is only reached when the box is off.
    if (e.ckImprimirCupom ||
        TDialog::QuestionConfirmation(kConfirmacao, QStringLiteral("Deseja imprimir a via do Caixa ?")) ==
            Dialog::Sistema::mrYes) {
        // In report mode the copy always prints. In queue mode an order with b_taxa_entrega prints
        // too, while one without it depends on the IMPRIMI_VIA_REDUZIDA_CAIXA setting, which is on
        // by default.
        if (!fila || e.b_taxa_entrega || cfg("DELIVERY", "IMPRIMI_VIA_REDUZIDA_CAIXA", true))
            TFechamentoDelivery::Imprime(a, TImpressaoDelivery::idViaCaixa, e);
    }
    Clock::Sleep(2);
    // The kitchen copies belong to a new order only, so editing the payments of an existing one
    // does not send it to the kitchen again. Each of the two copies has its own setting.
    if (e.FIsTelaEmModoInsert && TServicosMenu::LerBoolean(QStringLiteral("IMPRIMI_PEDIDO_COZINHA"), false)) {
        if (!fila || e.b_taxa_entrega || cfg("DELIVERY", "IMPRIMI_VIA_REDUZIDA", true))
            TFechamentoDelivery::Imprime(a, TImpressaoDelivery::idViaCozinha, e);
    }
    if (e.FIsTelaEmModoInsert && cfgXML("CKIMPRIMIRINGREDIENTESCOZINHADELIVERY"))
        TFechamentoDelivery::Imprime(a, TImpressaoDelivery::idProducao, e);
}

}  // namespace

// ---- loading ----

bool TFechamentoDelivery::Carrega(TEstadoDelivery& e, int aIdVenda, int aIdCaixa, bool aConcluir) {
    // The state is wiped first, so nothing of a previously loaded order, its payment lines
    // included, survives into this one. Values a caller wants to set by hand must be set after
    // this call.
    e = TEstadoDelivery();
    e.FIsVendaConcluida = aConcluir;
    e.FIsFalhouCupomFiscal = false;
    e.id_venda = aIdVenda;
    e.tipo_venda = QStringLiteral("D");
    TQuery q;
    // The inner joins decide whether there is a row at all: the order needs its customer, the
    // given cash register and at least one line in state 4, and the grouping folds those lines
    // into one row. The discount percentage is taken on the value before discount: a total of 90
    // with a discount of 10 gives 10 / 100 / 0.01 = 10. The customer's own document is offered
    // only when the order has none and came from no platform.
    Postagem::Abre(
        q,
        QStringLiteral(
            "SELECT COALESCE(v.id_justificativa, 0), v.ven_001, v.ven_029, COALESCE(v.ven_008, 0), "
            "COALESCE(v.valor_taxa_adicional, 0), v.dat_001_1, COALESCE(v.ven_007, 0), "
            "CASE WHEN COALESCE(v.ven_009, 0) = 0 THEN 0 ELSE COALESCE(v.ven_007, 0) / "
            " (v.ven_009 + COALESCE(v.ven_007, 0)) / 0.01 END, "
            "CASE WHEN COALESCE(v.cpf_cliente, '') <> '' THEN v.cpf_cliente "
            " WHEN v.integracao IS NULL THEN COALESCE(cl.cli_004, '') ELSE '' END, "
            "c.id_caixa, COALESCE(v.ven_027, ''), cl.cli_002, COALESCE(cl.cli_012, ''), COALESCE(cl.cli_013, ''), "
            "COALESCE(cl.celular1, ''), COALESCE(cl.cep_004, ''), COALESCE(cl.cli_008, ''), COALESCE(cl.cli_009, ''), "
            "COALESCE(cl.cli_007, ''), COALESCE(cl.cep_003, ''), COALESCE(cl.cidade_desc, ''), COALESCE(e.usu_002, ''), "
            "COALESCE(v.b_taxa_entrega, false), COALESCE(SUM(i.desconto), 0), COUNT(i.ite_001), cl.cli_001, "
            "COALESCE(v.numero_cupom, 0), COALESCE(v.referencia, ''), COALESCE(v.referencia_curta, ''), "
            "COALESCE(v.integracao, ''), COALESCE(v.contador_pedido, 0), COALESCE(v.descricao_beneficio, ''), "
            "COALESCE(v.usuario_desconto, 0) "
            "FROM venda v "
            "JOIN caixa c ON c.id_empresa = v.emp_001 AND c.id_caixa = :caixa "
            "JOIN clientes cl ON cl.cli_001 = v.cli_001 AND cl.emp_001 = v.emp_001 "
            "LEFT JOIN usuarios e ON e.usu_001 = v.id_entregador "
            "JOIN vendaitem i ON i.ven_001 = v.ven_001 AND i.emp_001 = v.emp_001 AND i.sit_001 = 4 "
            "WHERE v.ven_001 = :venda AND v.emp_001 = :emp "
            "GROUP BY v.ven_001, v.emp_001, c.id_caixa, cl.cli_001, cl.emp_001, e.usu_002"),
        {aIdCaixa, aIdVenda, EmpresaLogada()});
    e.ckImprimirCupom = cfgXML("PRE_FECHAMENTODELIVERYCKIMPCUPOM");
    e.sMensagemTxServico = LerStringXML(QStringLiteral("EDMENSAGEMCUPOMDELIVERY"), arquivoCFG());
    e.bTaxaAdicional = cfgXML("TAXAADICIONAL");
    e.bImprimeCupomFechamento = cfgXML("CKIMPRIMIRCUPOMFECHAMENTODELIVERY");
    e.bUtilizaGaveta = cfgXML("CKUTILIZAGAVETA");
    e.pagamentoCartaoRapido = false;
    // The methods have to be loaded before the buttons, which are built from them, and before the
    // stored payments further down, which look up their flags in the same list.
    TReceberVenda::CarregaFormas(e);
    carregaBotoes(e);
    // Settings, methods and buttons are filled even when the order is missing. Its carregado flag
    // then stays false, and Confirma refuses on it.
    if (q.IsEmpty()) return false;
    auto f = [&](int i) { return q.Fields(i); };
    e.carregado = true;
    e.id_justificativa = f(0).AsInteger();
    e.nro_venda = f(2).AsInteger();
    e.valor_tx = f(3).AsFloat();
    e.valor_taxa_adicional = f(4).AsFloat();
    e.data_abertura = f(5).AsDateTime();
    e.desconto = f(6).AsFloat();
    e.desconto_percent = f(7).AsFloat();
    e.cpf_cliente = f(8).AsString().left(100);
    e.id_caixa = f(9).AsInteger();
    e.observacoes = f(10).AsString().left(200);
    e.nome_cliente = f(11).AsString().left(80);
    e.telefone1 = f(12).AsString();
    e.telefone2 = f(13).AsString();
    e.celular1 = f(14).AsString();
    e.endereco = f(15).AsString().left(125);
    e.endereco_numero = f(16).AsString().left(10);
    e.endereco_complemento = f(17).AsString().left(150);
    e.endereco_referencia = f(18).AsString().left(150);
    // The combined texts are built from parts already cut to length and are then cut again: "RUA
    // A" and "10" give "RUA A, Nº: 10".
    e.rua_numero = (e.endereco + QStringLiteral(", Nº: ") + e.endereco_numero).left(200);
    e.complemento_referencia = (e.endereco_referencia + QStringLiteral(" - ") + e.endereco_complemento).left(130);
    e.bairro = f(19).AsString().left(50);
    e.cidade = f(20).AsString().left(100);
    e.nome_entregador = f(21).AsString().left(30);
    e.b_taxa_entrega = f(22).AsBoolean();
    e.valor_desconto_itens = f(23).AsFloat();
    e.nro_itens = f(24).AsInteger();
    e.cli_001 = f(25).AsInteger();
    e.numero_cupom = f(26).AsInteger();
    e.referencia = f(27).AsString();
    const QString curta = f(28).AsString();
    const QString integracao = f(29).AsString();
    // An own order is stored with an empty platform and shown as ZUNFO. Confirma compares origem
    // with this exact word to decide on the discount password, so both places must change
    // together.
    e.integracao = integracao.isEmpty() ? QStringLiteral("ZUNFO") : integracao.left(50);
    // A platform order shows its name and a number, such as "IFOOD #1234". The number is the short
    // reference, except for the one platform named here, which shows the long one.
    e.origem = integracao.isEmpty()
                   ? QStringLiteral("ZUNFO")
                   : (integracao + QStringLiteral(" #") +
                      (integracao.toUpper() == QLatin1String("TAVLIO") ? e.referencia : curta))
                         .left(50);
    e.contador_pedido = f(30).AsInteger();
    e.descricao_beneficio = f(31).AsString().isEmpty() ? QStringLiteral("** FORMAS DE PAGAMENTO") : f(31).AsString().left(100);
    e.usuario_desconto = f(32).AsInteger();
    e.data_atual = QDateTime::currentDateTime();
    // The total charged is the total of the lines loaded with it, never one read apart.
    double itens = 0;
    e.itens = TEtapasFechamento::ItensAtivos(aIdVenda, &itens);
    // A negative sum of lines is held at zero, so the amounts never start from a negative sale
    // value.
    e.valor_venda = std::max(itens, 0.0);
    // The ed fields are the values being edited on screen and start equal to the stored ones.
    // Confirma later takes the document from edCPF, not from the loaded cpf_cliente.
    e.edTaxa = e.valor_tx;
    e.edCPF = e.cpf_cliente;
    // Kept as loaded so that Confirma can tell whether the discount was changed on this screen; an
    // unchanged one needs no new authorisation.
    e.FDescontoInical = e.desconto;
    e.FIdUsuarioDesconto = e.usuario_desconto;
    // Runs before the stored payments are added, so that an order without any still gets its
    // totals, and because maxDesconto is read from the total on the next line.
    CalculaValorPago(e);
    e.maxDesconto = e.valor_total_venda;

    // The payment intent already stored, as advance lines.
    TQuery a;
    // Read in the order the lines were stored. That order matters, because the first cash line is
    // the one that gives the change.
    Postagem::Abre(a,
                   QStringLiteral("SELECT a.id_formapgto, a.valor, f.for_002, COALESCE(f.b_fiado, false), "
                                  "COALESCE(f.sfi_codigo, 0) = 1, COALESCE(f.forma_padrao, false), "
                                  "COALESCE(a.descricao_integracao, ''), COALESCE(a.observacao, '') "
                                  "FROM venda_pag_antecipado a "
                                  "JOIN formapgto f ON f.for_001 = a.id_formapgto AND f.emp_001 = a.id_empresa "
                                  "WHERE a.id_venda = :venda AND a.id_empresa = :emp ORDER BY a.id_venda_pag_antecipado"),
                   {aIdVenda, EmpresaLogada()});
    for (a.First(); !a.Eof(); a.Next()) {
        // For a method marked as forma_padrao the text saved with the payment is shown; any other
        // method shows its registered name.
        const QString descricao = a.Fields(5).AsBoolean() ? a.Fields(6).AsString() : a.Fields(2).AsString();
        // Goes through the same insertion as typed payments, with the advance flag set. Two stored
        // cash rows of one method, 20 and 30, therefore become a single line of 50, and a row of
        // zero is refused with the warning and skipped.
        insereParcela(e, a.Fields(0).AsInteger(), descricao, a.Fields(3).AsBoolean(), true, a.Fields(4).AsBoolean(),
                      a.Fields(7).AsString(), a.Fields(1).AsFloat());
    }
    return true;
}

// ---- amounts ----

TValoresFechamento TFechamentoDelivery::Valores(const TEstadoDelivery& e) {
    // Works on a copy of the amounts and changes nothing in the state, so it can be called at any
    // time. The lines are passed in the order of e.parcelas, which lets liquida use the same index
    // for a payment line and for its posted value.
    TValoresFechamento t;
    t.Itens = e.valor_venda;
    t.Acrescimos = e.valor_tx + e.valor_taxa_adicional;
    t.Desconto = e.desconto;
    // The payment intents are settled here too: the first cash line gives the change.
    for (const TParcelaMesa& p : e.parcelas) t.Recebimentos.push_back({p.valor, p.dinheiro, false});
    t.OrigemTroco = TValoresFechamento::TTroco::PrimeiroDinheiro;
    t.Calcula();
    return t;
}

// Has to follow any change to items, fees, discount or payment lines; the totals, the buttons and
// the proposed amount are stale until it has run.
void TFechamentoDelivery::CalculaValorPago(TEstadoDelivery& e) {
    const TValoresFechamento t = Valores(e);
    e.valor_total_venda = t.Total;
    e.total_pago = t.Pago;
    e.valor_troco = t.Troco;
    e.valor_restante = t.Restante;
    // While something is left to pay the buttons are rebuilt from the methods, which also brings
    // them back after a line was removed. Once the order is covered they are switched off, so
    // Botao adds nothing more. The comparison is in cents, so a tiny floating-point rest does not
    // count as a debt.
    if (MoneyCents(e.valor_restante) > 0) {
        carregaBotoes(e);
    } else {
        vendas::TBotoesPagamento& b = e.botoes;
        b.dinheiro = b.debito = b.credito = b.pix = b.outra = b.crediario = false;
    }
    // The next payment is proposed as exactly what is still missing: with 80 to pay and 30
    // entered, the field shows 50.
    e.edValor = e.valor_restante;
}

bool TFechamentoDelivery::insereParcela(TEstadoDelivery& e, int aForma, const QString& aDescricao, bool aFiado,
                                        bool aAntecipado, bool aDinheiro, const QString& aAutorizacao, double aValor) {
    // Zero and negative amounts are refused here, for typed and for stored payments alike, so each
    // line in e.parcelas started with a positive value.
    if (MoneyCents(aValor) <= 0) {
        TDialog::Warning(kAlerta, QStringLiteral("Valor do pedido é \"0,00\" !"));
        return false;
    }
    // Adds the amount to the first line of the same method that the given test accepts and
    // recalculates; false means no line matched and a new one is needed.
    auto soma = [&](auto&& aceita) {
        for (TParcelaMesa& p : e.parcelas)
            if (p.id_formapgto == aForma && aceita(p)) {
                p.valor += aValor;
                CalculaValorPago(e);
                return true;
            }
        return false;
    };
    // Typed cash goes into the advance cash line of the same method.
    if (aDinheiro && soma([](const TParcelaMesa& p) { return p.antecipado; })) return true;
    int conta = 0;
    // On-credit sales keep one line per method, so a second amount is added to the first. The
    // account looked up here is stored only on a new line, and resumo later hands it to the
    // settlement.
    if (aFiado) {
        conta = Postagem::Valor(QStringLiteral("SELECT id_conta FROM formapgto WHERE for_001 = :forma AND emp_001 = :emp"),
                                {aForma, EmpresaLogada()})
                    .toInt();
        if (soma([](const TParcelaMesa&) { return true; })) return true;
    }
    TParcelaMesa p;
    p.id_formapgto = aForma;
    p.desc_formapag = aDescricao.left(100);
    p.valor = aValor;
    p.nro_autorizacao = aAutorizacao.left(20);
    p.dinheiro = aDinheiro;
    p.antecipado = aAntecipado;
    p.fiado = aFiado;
    // The fiscal and store-credit flags come from the loaded method. For a method no longer in
    // that list they keep their defaults, and the line then counts neither as store credit in
    // resumo nor as asking for a receipt.
    if (const TFormaMesa* f = forma(e, aForma)) {
        p.gera_fiscal = f->gera_fiscal;
        p.vale_credito = f->vale_credito;
    }
    if (aFiado) p.id_conta = conta;
    e.parcelas.append(p);
    CalculaValorPago(e);
    return true;
}

bool TFechamentoDelivery::Botao(TEstadoDelivery& e, QChar aTecla) {
    const vendas::TBotoesPagamento& b = e.botoes;
    // Letters work in either case. The button's flag is tested before the insertion, so a button
    // switched off by CalculaValorPago returns false without a message. The amount is whatever
    // edValor holds at that moment.
    switch (aTecla.toUpper().unicode()) {
    case 'A': return b.dinheiro && insereParcela(e, b.formaDinheiro, QStringLiteral("DINHEIRO"), false, false, true, {}, e.edValor);
    case 'D': return b.pix && insereParcela(e, b.formaPix, QStringLiteral("Pix"), false, false, false, {}, e.edValor);
    case 'F':
        return b.crediario &&
               insereParcela(e, b.formaCrediario, QStringLiteral("CREDIÁRIO"), true, false, false, {}, e.edValor);
    default: return false;  // B, C and E open their menus
    }
}

bool TFechamentoDelivery::ItemMenu(TEstadoDelivery& e, QChar aMenu, int aForma, const QString& aCaption) {
    QString caption = aCaption;
    // Drops the first "&", the mark of a menu's shortcut letter, so that it is not stored in the
    // description: "&Outro" from menu B becomes "Débito Outro". Menus other than B and C use the
    // plain caption.
    const qsizetype amp = caption.indexOf(QLatin1Char('&'));
    if (amp >= 0) caption.remove(amp, 1);
    caption = caption.trimmed();
    QString desc = caption;
    if (aMenu == QLatin1Char('C')) desc = QStringLiteral("Crédito ") + caption;
    if (aMenu == QLatin1Char('B')) desc = QStringLiteral("Débito ") + caption;
    const TFormaMesa* f = forma(e, aForma);
    if (!f) return false;
    return insereParcela(e, aForma, desc, f->fiado, false, f->dinheiro, {}, e.edValor);
}

bool TFechamentoDelivery::RemoveParcela(TEstadoDelivery& e, int i) {
    // An index outside the list is ignored without a message, which also covers a grid with no row
    // selected.
    if (i < 0 || i >= e.parcelas.size()) return false;
    if (TDialog::QuestionDanger(kConfirmacao, QStringLiteral("Deseja excluir a Forma de Pagamento \"%1\" ?")
                                                  .arg(e.parcelas[i].desc_formapag)) != Dialog::Sistema::mrYes)
        return false;
    // Later lines move up by one, so an index kept by the caller is no longer valid. The
    // recalculation can also move the change to another cash line.
    e.parcelas.removeAt(i);
    CalculaValorPago(e);
    return true;
}

void TFechamentoDelivery::DescontoPercentual(TEstadoDelivery& e) {
    // The base is items plus delivery fee; valor_taxa_adicional is not part of it. DescontoValor
    // uses the same base, so the two fields convert into each other.
    e.desconto = TValoresFechamento::Percentual(e.valor_venda + e.valor_tx, e.desconto_percent);
    CalculaValorPago(e);
}

void TFechamentoDelivery::DescontoValor(TEstadoDelivery& e) {
    const double base = e.valor_venda + e.valor_tx;
    // The reverse of DescontoPercentual: items of 90 and a fee of 10 with a discount of 15 give 15
    // / 100 * 100 = 15 percent. A base of zero gives 0 percent instead of a division by zero.
    e.desconto_percent = MoneyCents(base) == 0 ? 0 : e.desconto / base * 100;
    CalculaValorPago(e);
}

void TFechamentoDelivery::TaxaEntrega(TEstadoDelivery& e, double aValor) {
    e.edTaxa = aValor;
    e.valor_tx = aValor;
    CalculaValorPago(e);
    // Must come after the recalculation, which sets edValor to the remaining amount; here the
    // field shows the whole new total instead.
    e.edValor = e.valor_total_venda;
}

bool TFechamentoDelivery::ValidaDocumento(TEstadoDelivery& e, const vendas::TAcoesFechamento& a) {
    // The check runs on the cleaned text, while Confirma stores edCPF as typed, only trimmed. An
    // empty document is accepted.
    const QString doc = TdmHelpers::LimparString(e.edCPF);
    if (doc.isEmpty() || ValidaCPF(doc) || ValidaCNPJ(doc)) return true;
    // With the screen not visible there is no field to correct, so the document is let through
    // without a message.
    if (!e.visivel) return true;
    TDialog::Danger(kAlerta, QStringLiteral("CPF/CNPJ inválido !\r\n\r\nInforme um Documento válido ou deixe o campo em Branco."));
    if (a.Foca) a.Foca(QStringLiteral("edtCPF"));
    return false;
}

void TFechamentoDelivery::Imprime(const TAcoesDelivery& a, TImpressaoDelivery tipo, const TEstadoDelivery& e) {
    const bool fila = dm().FDadosEmpresa.ModoEscpos;
    try {
        // A print hook given by the caller replaces the default prints completely, and still gets
        // the queue flag so that it can tell the modes apart.
        if (a.ImprimeDelivery)
            a.ImprimeDelivery(tipo, fila, e);
        else
            imprimePadrao(tipo, fila, e);
    } catch (const EAbort&) {
    } catch (const Exception& ex) {
        // The failure is shown and goes no further, so a caller can print after its commit without
        // guarding the call. An abort ends the print with no message at all.
        TDialog::Show(TTipoMensagem::tmDanger, tituloErro(tipo), ex.message());
    }
}

// ---- Confirm ----

namespace {

// The settlement of closing mode: everything in one transaction, the order row locked first.
// False when the order stays open (refusal, failed NFC-e); the rows are then as before.
bool liquida(TEstadoDelivery& e, const TAcoesDelivery& a, const TResumoLinhas& linhas,
             const std::optional<vendas::TPlanoConfirmado>& plano, int justificativa, bool fiscal) {
    const Projeto& sessao = DadosSessao();
    // Reports each stage by name to the caller's hook, when there is one. An exception thrown by
    // the hook before the commit undoes the settlement like any other.
    auto marco = [&](const char* m) {
        if (a.Marco) a.Marco(m);
    };
    TVenda venda;
    venda.IdVenda = e.id_venda;
    venda.Canal = QStringLiteral("D");
    // On an on-credit sale the customer confirmed in the plan is the one charged, and may differ
    // from the order's own. The credit check and the credit taken below use this code too.
    venda.CodigoCliente = plano ? plano->id_cliente : e.cli_001;
    venda.NomeCliente = e.nome_cliente;
    venda.CpfCliente = e.cpf_cliente;
    venda.ValorTotal = e.valor_total_venda;
    venda.Desconto = e.desconto;
    venda.Acrescimo = e.valor_tx;
    venda.ValorFiado = linhas.fiado;
    venda.IdContaReceber = linhas.contaFiado;
    venda.IdJustificativa = justificativa;
    venda.IdUsuarioDesconto = e.FIdUsuarioDesconto;
    venda.IdUsuarioFechamento = sessao.iUsuario;
    venda.IdCaixa = sessao.iIDCaixa;
    venda.DataFechamento = QDateTime::currentDateTime();
    venda.QtdePessoas = 1;
    venda.Entrega = e.b_taxa_entrega;
    venda.IdPrimeiraFormaPagamento = e.parcelas.isEmpty() ? 0 : e.parcelas.first().id_formapgto;
    venda.ValorTroco = e.valor_troco;

    // The change comes off the cash line the change check used.
    const TValoresFechamento valores = TFechamentoDelivery::Valores(e);
    TdmCaixa::TListaPagamentos pagamentos;
    for (int i = 0; i < e.parcelas.size(); ++i) {
        const TParcelaMesa& r = e.parcelas[i];
        // One record per payment line, in the same order, so index i means the same line in
        // e.parcelas, in valores and in pagamentos.
        auto p = TReceberVenda::PagamentoDaParcela(r, e.id_venda);
        // The payment intent has no cash entry of its own: every line gets one here.
        p->PagoAntecipado = false;
        p->ItemCaixaItem = 0;
        p->ValorPago = valores.ValorPostado(i);
        p->ValorTroco = i == valores.LinhaTroco ? valores.Troco : 0;
        pagamentos.push_back(std::move(p));
    }

    // May be null when no issuer is installed; the uses in this function test it before calling
    // it.
    vendas::iEmissorNFCe* emissor = vendas::EmissorNFCe();
    QString erroFiscal;
    // Set only when the NFC-e was refused. It separates that case, which ends in a message and an
    // order left open, from any other error, which is passed on to the caller.
    bool falhou = false;
    try {
        // Declared inside the try so that leaving it on an exception ends the transaction before
        // the handler runs; the NFC-e is then deleted outside of it.
        TTransacao t;
        marco("transacao");
        // Also reads the items again under the lock. The stock movements further down use this
        // list, not the one Carrega loaded, which may have changed at another station since.
        if (!TEtapasFechamento::BloqueiaVenda(e.id_venda, &e.itens)) return false;
        // The credit checked again under the customer's lock: another station may have spent
        // it since, and it is taken below in this same transaction.
        if (MoneyCents(linhas.credito) > 0 &&
            (!CreditoClienteBloqueado(venda.CodigoCliente, EmpresaLogada()) ||
             !TEtapasFechamento::VerificaCredito(venda.CodigoCliente, e.nome_cliente, linhas.credito)))
            return false;
        dmCaixa().doLimparRegistrosMovimentacao(e.id_venda);
        dmCaixa().doResetaCaixaItem(e.id_venda);
        // The id is stored in venda at once, because the payment rows and the receivables written
        // next receive the same object.
        venda.IdEncerraVenda = dmCaixa().doGravaEncerraVenda(venda);
        dmCaixa().doGravaEncerraVendaItem(venda, pagamentos);
        if (plano) TEtapasFechamento::GravaContasAReceber(venda, *plano);
        dmCaixa().doAtualizarCPFCliente(venda);
        dmCaixa().doAtualizarValoresVenda(venda);
        marco("encerravenda");
        if (fiscal) {
            erroFiscal = TEtapasFechamento::EmiteNFCe(emissor, e.id_venda, a, true);
            // An empty text means the NFC-e went through. A text saying that offline mode was
            // activated is not a failure either: the sale goes on and the text is shown after the
            // commit.
            if (!erroFiscal.isEmpty() && !erroFiscal.toUpper().contains(QLatin1String("OFFLINE ATIVADA"))) {
                falhou = true;
                // Thrown only to leave the block without reaching the commit; the handler below
                // recognises it by falhou.
                throw Exception(erroFiscal);
            }
        }
        marco("fiscal");
        TPostagemVenda postagem;
        postagem.IdVenda = e.id_venda;
        // Stock, cash and customer account are collected into one posting and written together. It
        // comes after the NFC-e, so a refused one stops the closing before these are touched.
        postagem.Estoque = TEtapasFechamento::MovimentosEstoque(e.itens, e.id_venda);
        // Cash items are numbered from 1 in the order of the payment lines.
        for (std::size_t k = 0; k < pagamentos.size(); ++k)
            postagem.Caixa.append(TEtapasFechamento::CaixaItem(venda, *pagamentos[k], int(k) + 1));
        if (plano) postagem.ContaCliente.append(TEtapasFechamento::DebitoCliente(venda));
        doPostaVenda(postagem);
        marco("estoque");
        dmCaixa().doAtualizarItensPago(venda);
        // Taken only now, under the customer lock obtained at the start of this transaction, so
        // the amount checked there cannot have been spent in between.
        if (MoneyCents(linhas.credito) > 0)
            TEtapasFechamento::BaixaCredito(venda.CodigoCliente, linhas.credito, e.id_venda);
        // The receipt number last: its lock is the one every new sale takes.
        venda.NumeroCupom = ProximoCodigo(QStringLiteral("venda"), QStringLiteral("numero_cupom"), EmpresaLogada(),
                                          QStringLiteral("emp_001"), QString());
        dmCaixa().doAtualizarFinalizacaoVenda(venda);
        dmCaixa().doAtualizarIdCaixa(e.id_venda, sessao.iIDCaixa);
        marco("finalizacao");
        t.Commit();
        // Copied to the screen state only after the commit, so a settlement that is undone does
        // not leave a receipt number on the screen.
        e.numero_cupom = venda.NumeroCupom;
        e.FIsFalhouCupomFiscal = false;
        marco("commit");
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& ex) {
        // Any error other than a refused NFC-e is not handled here and reaches the caller of
        // Confirma.
        if (!falhou) throw;
        // Remembered in the state so that the next Confirma asks for the fiscal choice again
        // instead of repeating the refused attempt by itself.
        e.FIsFalhouCupomFiscal = true;
        // An NFC-e still pending is kept. Otherwise its record is removed, and an error while
        // removing it is added to the message rather than hiding the first one.
        if (emissor && !emissor->IsNFCePendente()) {
            try {
                emissor->doExcluiNFCe(e.id_venda);
            } catch (const Exception& ex2) {
                erroFiscal += QStringLiteral("\r\n") + ex2.message();
            }
        }
        (void)ex;
    }
    // Reached by a refused NFC-e and by the offline notice alike; only the refusal then returns
    // false.
    if (!erroFiscal.isEmpty())
        ufrmAvisoSistema::TfrmAvisoSistema::MensagemStatusModal(ufrmAvisoSistema::TTipoMensagem::tmErro,
                                                               QStringLiteral("Erro ao enviar NFC-e [Venda %1]").arg(e.id_venda),
                                                               erroFiscal);
    if (falhou) return false;

    // After the commit: receipts and drawer; a failing print never undoes the settlement.
    marco("impressao");
    // The receipt lines are prepared before the first print, since both the NFC-e and the sale
    // report are given this state.
    e.cdsParcelasPagamentos = TReceberVenda::ParcelasRecibo(e.parcelas);
    if (fiscal && emissor) {
        try {
            TEtapasFechamento::ImprimeNFCe(emissor, e, 1);
        } catch (const EAbort&) {
        } catch (const Exception& ex) {
            TDialog::Show(TTipoMensagem::tmDanger, QStringLiteral("ERRO DE IMPRESSÃO"), ex.message());
        }
    }
    if (e.bImprimeCupomFechamento &&
        TDialog::QuestionConfirmation(kConfirmacao, QStringLiteral("Deseja imprimir o Relatório de Venda ?")) ==
            Dialog::Sistema::mrYes)
        TFechamentoDelivery::Imprime(a, TImpressaoDelivery::idRelatorioVenda, e);
    // The drawer opens whether or not the receipts were printed, and without a question.
    if (e.bUtilizaGaveta) TEtapasFechamento::Imprime(a, vendas::TImpressaoFechamento::ifGaveta, false, e);
    return true;
}

}  // namespace

// Returns true only when the payments were stored or the sale was closed. The checks run from the
// cheapest to those that ask the user, and any refusal leaves the database as it was; what they
// already changed in e, such as cpf_cliente or the authorising user, stays.
bool TFechamentoDelivery::Confirma(TEstadoDelivery& e, const TAcoesDelivery& a) {
    // The customer's document, and the order itself.
    if (!ValidaDocumento(e, a)) return false;
    if (!e.carregado) return recusa(QStringLiteral("O pedido %1 não foi encontrado !").arg(e.id_venda));
    // Discount authorisation, for orders taken here.
    if (e.origem == QLatin1String("ZUNFO") && TdmDescontoVenda::IsSolictaSenhaDesconto() &&
        !SameMoney(e.desconto, e.FDescontoInical)) {
        // A local copy, so that a refused authorisation leaves the user recorded in the state
        // unchanged.
        int usuario = e.FIdUsuarioDesconto;
        // The discount is judged against the value before it: a total of 90 with a discount of 10
        // is passed as 100 and 10.
        if (!TdmDescontoVenda::IsDescontoAutorizado(e.valor_total_venda + e.desconto, e.desconto, usuario)) return false;
        e.FIdUsuarioDesconto = usuario;
    }
    // Justification of the discount.
    int justificativa = 0;
    if (MoneyCents(e.desconto) > 0) {
        // Orders that carry a referencia are exempt, and so is any order without a discount, which
        // is saved with justification 0 even if one was loaded.
        if (dm().FDadosEmpresa.ControlaJustificativaDesconto && e.id_justificativa <= 0 && e.referencia.isEmpty())
            return recusa(QStringLiteral("Informe a Justificativa Obrigatória do Desconto !"));
        justificativa = e.id_justificativa > 0 ? e.id_justificativa : 0;
    }
    // The customer's document and what was paid, shown on the entry screen.
    e.cpf_cliente = e.edCPF.trimmed();
    // Repeated here so that the totals saved and shown on the entry screen match the payment lines
    // as they stand now.
    CalculaValorPago(e);
    if (a.Entrada)
        if (TRegistroEntrada* r = a.Entrada()) {
            r->total_venda = e.valor_total_venda;
            r->acrescimo = e.valor_tx;
        }
    // What was paid must cover the order; change only out of a cash line that covers it.
    if (const QString m = Valores(e).ConfereRecebimentos(); !m.isEmpty()) return recusa(m);
    // The lines summed by kind of payment.
    const TResumoLinhas linhas = resumo(e);
    // 9 and, in closing mode, the on-credit plan.
    std::optional<vendas::TPlanoConfirmado> plano;
    // The credit limit is checked in both modes, because stored on-credit payments count on it
    // too. The instalment plan is asked for only when closing.
    if (MoneyCents(linhas.fiado) > 0) {
        double saldo = 0, limite = 0;
        if (!IsLimiteCreditoDisponivel(saldo, limite, e.cli_001, EmpresaLogada(), linhas.fiado))
            return recusa(QStringLiteral("O cliente %1 não possui saldo suficente!\r\nSaldo: %2\r\nLimite: %3")
                              .arg(e.nome_cliente, FormataMoeda(saldo), FormataMoeda(limite)));
        if (e.FIsVendaConcluida) {
            // No plan, whether the user gave up or the caller supplied no hook, stops the closing
            // before anything is written.
            if (a.PlanoCrediario) plano = a.PlanoCrediario(e.id_venda, e.cli_001, linhas.fiado);
            if (!plano) return false;
        }
    }
    // Store credit.
    if (MoneyCents(linhas.credito) > 0 && !TEtapasFechamento::VerificaCredito(e.cli_001, e.nome_cliente, linhas.credito))
        return false;

    // Payments only, or the closing with its fiscal choice.
    if (!e.FIsVendaConcluida) {
        // The order stays open in this mode: values and payment lines are saved first and the
        // copies printed afterwards, so a printer problem cannot lose the payments.
        gravaPagamentos(e, justificativa, a);
        imprimeEntrada(e, a);
    } else {
        // The fiscal choice, the last question before anything is written.
        bool fiscal = false;
        const int tipoCupom = TConfigIni::LeInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 0);
        // With TIPO_CUPOM at 2 the whole fiscal part is skipped and the sale closes without an
        // NFC-e. At 1 one is issued unless the question below is asked and answered otherwise;
        // other values issue one only through that question.
        if (tipoCupom != 2) {
            const QString sat = a.CaminhoSAT ? a.CaminhoSAT() : LerStringXML(QStringLiteral("EDCAMINHODLLSAT"), arquivoCFG());
            // A reminder only, and it does not change the choice. It appears when the customer
            // gave a document and the SAT path is filled in and does not name an emulator.
            if (!e.cpf_cliente.isEmpty() && !sat.trimmed().isEmpty() && !sat.toUpper().contains(QLatin1String("EMULADOR")))
                TDialog::Warning(QStringLiteral("** ATENÇÃO **"),
                                 QStringLiteral("O Cliente solicitou CPF/CNPJ no Cupom Fiscal:\r\n") + e.cpf_cliente);
            // The question comes up after a refused NFC-e, or when no payment line demands a
            // receipt and the IMPRIME_CUPOM_FISCAL setting is off. In the other cases the setting
            // decides alone.
            if (e.FIsFalhouCupomFiscal ||
                (!linhas.geraFiscal && !cfg("EMPRESA", "IMPRIME_CUPOM_FISCAL", false))) {
                // An empty answer means the question was cancelled or no hook was given, and the
                // sale stays open; a plain "no" closes it without an NFC-e.
                const std::optional<bool> escolha = a.EscolhaFiscal ? a.EscolhaFiscal() : std::nullopt;
                if (!escolha) return false;
                fiscal = *escolha;
                e.FIsFalhouCupomFiscal = false;
            } else {
                fiscal = tipoCupom == 1;
            }
        }
        // A false here leaves the order open and also skips storing the print box below.
        if (!liquida(e, a, linhas, plano, justificativa, fiscal)) return false;
    }
    // The print box is remembered for the next closing.
    try {
        GravaBooleanXML(QStringLiteral("PRE_FECHAMENTODELIVERYCKIMPCUPOM"), e.ckImprimirCupom, arquivoCFG());
    } catch (const Exception&) {
        // A setting that cannot be stored does not undo the payments.
    }
    return !e.FIsFalhouCupomFiscal;
}

}  // namespace zunfo::delivery
