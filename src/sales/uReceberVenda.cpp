/*
 * Loads one sale for closing, takes the payments typed against it and posts the closing. The
 * TEstadoMesa passed by reference is the state the methods share: Carrega fills it from the
 * database and the settings, and the other steps rely on its methods, buttons and suggested
 * amount. Payments are rows of e.parcelas; each change to them goes through AtualizaRestante,
 * which derives paid, change and remaining again through Valores. doReceberVenda asks its
 * questions first, then writes in one transaction, and prints only after the commit. A failed
 * attempt puts the state back as it was.
 */
#include "sales/uReceberVenda.h"

#include "cash/uDmCaixa.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uContaCliente.h"
#include "core/uDescontoVenda.h"
#include "core/uDm.h"
#include "core/uFuncoesDB.h"
#include "core/uImpressorasLog.h"
#include "core/uMainDatabase.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"
#include "core/uPostagemVenda.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "core/uTaxaServico.h"
#include "core/uTotaisVenda.h"
#include "core/uValoresFechamento.h"
#include "core/ufrmAvisoSistema.h"
#include "printing/uImpressao.h"
#include "sales/uDmTEF.h"
#include "sales/uPagamentoAntecipado.h"
#include "sales/uRecibosFechamento.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace zunfo::vendas {

using Dialog::Sistema::TDialog;
using Dialog::Sistema::TTipoMensagem;
using Sistema::Beans::TPagamento;
using Sistema::Beans::TVenda;
using ufrmAvisoSistema::TfrmAvisoSistema;

namespace {

const QString kAlerta = QStringLiteral("ALERTA");


// These three read the XML settings file named by TServicosMenu, while cfg and impressoraCaixa go
// through TConfigIni. The two stores are separate, so a key has to be read with the helper of the
// store that holds it.
bool cfgXML(const char* nome) { return LerBooleanXML(QLatin1String(nome), TServicosMenu::ArquivoCFG()); }
QString cfgXMLTexto(const char* nome) { return LerStringXML(QLatin1String(nome), TServicosMenu::ArquivoCFG()); }
double cfgXMLValor(const char* nome) { return LerFloatXML(QLatin1String(nome), TServicosMenu::ArquivoCFG()); }
bool cfg(const char* secao, const char* campo, bool padrao = false) {
    return TConfigIni::LeBoolean(QLatin1String(secao), QLatin1String(campo), padrao);
}
int impressoraCaixa() { return TConfigIni::LeInteger(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), 0); }

// Linear search of the methods loaded by CarregaFormas. nullptr means the id is not in that list,
// as with an advance payment whose method the list's filter leaves out. The pointer looks into
// e.formasMesa and holds only until that list is changed.
const TFormaMesa* forma(const TEstadoMesa& e, int id) {
    for (const TFormaMesa& f : e.formasMesa)
        if (f.for_001 == id) return &f;
    return nullptr;
}

// A refusal or error of the closing: what the handler logs and shows; a silent end carries
// no text.
struct EFimReceber {
    QString mensagem;
    bool silencioso = false;
};

// EFimReceber has no base class, so handlers for Exception let it pass; the catch-all of
// doReceberVenda rethrows it and picks out the text and the silent flag.
[[noreturn]] void recusa(const QString& texto) { throw EFimReceber{texto, false}; }
[[noreturn]] void fimSilencioso() { throw EFimReceber{QString(), true}; }

// The regulated fee as a line of the sale, numbered under the closing's lock of the sale row.
void gravaItemTaxaServico(int venda, double valor) {
    // The product that stands for the fee is registered on first use, and its id is looked up only
    // afterwards, because the new line needs it as mat_001.
    if (!TdmTaxaServico::IsExisteProdutoTaxaServico()) TdmTaxaServico::DoCadastraProdutoTaxaServico();
    const int produto = TdmTaxaServico::doCapturaIdItemTaxaServico();
    if (produto <= 0) throw Exception(QStringLiteral("[ERRO AO GRAVAR TAXA DE SERVIÇO]: produto da taxa não encontrado."));
    try {
        Postagem::Executa(
            QStringLiteral(
                "INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, ite_006, ite_009, "
                "gar_001, ite_013, ite_012, sit_001, ite_011, ite_008, tamanho, b_venda_tamanho, item_fracionado, "
                "quantidade_impressao, desconto, valor_sem_promocao, id_promocao) "
                "SELECT :emp, :venda, COALESCE(MAX(ite_001), 0) + 1, :produto, 1, :valor, :valor, '', :hora, :usuario, "
                "-1, 'N', 4, 'S', 'N', 'M', false, NULL, 1, NULL, 0, 0 "
                "FROM vendaitem WHERE ven_001 = :venda AND emp_001 = :emp"),
            {EmpresaLogada(), venda, produto, valor, QTime::currentTime().toString(QStringLiteral("HH:mm:ss")),
             DadosSessao().iUsuario});
    } catch (const Exception& ex) {
        // Thrown on with a prefix instead of being told here: the caller is inside the closing's
        // transaction and has to leave it without a commit.
        throw Exception(QStringLiteral("[ERRO AO GRAVAR TAXA DE SERVIÇO]: ") + ex.message());
    }
}

void comprovanteTef(const TAcoesMesa& a, int fila, const char* chave) {
    // Nothing is printed without the hook. A missing setting counts as yes, since the default
    // given is true.
    if (!a.ImprimeComprovanteTef || !cfg("TEF", chave, true)) return;
    try {
        a.ImprimeComprovanteTef(fila, impressoraCaixa());
    } catch (const Exception& ex) {
        // The error ends here because the card operation is already done. If it went on,
        // InserePagamento would leave before adding the row of an approved payment, and
        // RemovePagamento before dropping a refunded one.
        TDialog::Danger(QStringLiteral("ERRO"), ex.message());
    }
}

}  // namespace

// ---- loading ----

bool TReceberVenda::Carrega(TEstadoMesa& e, int aIdVenda, int aIdCaixa) {
    TQuery q;
    // The joins to vendaitem and caixa are inner ones, so a sale without active lines, or a shift
    // of another company, gives no row. Advance payments are summed in a subquery because the item
    // join would repeat them: 20.00 on a sale of three lines would come out as 60.00.
    Postagem::Abre(
        q,
        QStringLiteral(
            "SELECT v.ven_001, v.ven_029, v.ven_004, v.ven_024, v.cli_001, c.cli_002, v.cpf_cliente, COALESCE(v.ven_009, 0), "
            "v.ven_026, v.ven_027, v.numero_cupom, COALESCE(v.nro_pessoas, 0), COALESCE(SUM(vi.desconto), 0), "
            "COUNT(vi.ite_001), m.mes_002, COALESCE(v.nro_couvert_m, 0), COALESCE(v.nro_couvert_f, 0), v.ven_025, "
            "m.mes_003, COALESCE(v.integracao, ''), "
            "(SELECT SUM(a.valor) FROM venda_pag_antecipado a WHERE a.id_venda = v.ven_001 AND a.id_empresa = v.emp_001) "
            "FROM venda v "
            "JOIN vendaitem vi ON vi.ven_001 = v.ven_001 AND vi.emp_001 = v.emp_001 AND vi.sit_001 = 4 "
            "JOIN caixa cx ON cx.id_caixa = :caixa AND cx.id_empresa = v.emp_001 "
            "LEFT JOIN clientes c ON c.cli_001 = v.cli_001 AND c.emp_001 = v.emp_001 "
            "LEFT JOIN mesa m ON m.mes_001 = v.ven_025 AND m.emp_001 = v.emp_001 "
            "WHERE v.ven_001 = :venda AND v.emp_001 = :emp "
            "GROUP BY v.ven_001, v.emp_001, c.cli_002, m.mes_002, m.mes_003"),
        {aIdCaixa, aIdVenda, EmpresaLogada()});
    // Left before anything is assigned, so on false the state is still what the caller passed in.
    if (q.IsEmpty()) return false;
    // Columns are read by position in the SELECT. A new column belongs at its end, otherwise the
    // indexes after it point to the wrong values.
    auto f = [&](int i) { return q.Fields(i).Value(); };
    e.id_venda = f(0).toInt();
    e.nro_venda = f(1).toInt();
    e.data_abertura = f(2).toDateTime();
    e.tipo_venda = f(3).toString();
    e.cli_001 = f(4).toInt();
    e.nome_cliente = f(5).toString();
    e.cpf_cliente = f(6).toString();
    e.obs_mesa = f(9).toString();
    e.numero_cupom = f(10).toInt();
    e.nro_pessoas = f(11).toInt();
    e.valor_desconto_itens = f(12).toDouble();
    e.nro_itens = f(13).toInt();
    e.nro_couvert_m = f(15).toInt();
    e.nro_couvert_f = f(16).toInt();
    e.id_mesa = f(17).toInt();
    e.nro_mesa = f(18).toInt();
    e.integracao = f(19).toString();
    // SUM over no rows is NULL, which here means that nothing was paid in advance.
    e.total_pago_antecipado = f(20).isNull() ? 0 : f(20).toDouble();
    // The total charged is the total of the lines loaded with it, never one read apart.
    double itens = 0;
    // One call gives the lines, their total and the sale's charges. The list stays in the state:
    // the closing hands it to BloqueiaVenda and builds the stock movements from it.
    e.itens = TEtapasFechamento::ItensAtivos(e.id_venda, &itens, &e.encargos_venda);
    e.valor_venda = RoundABNT(itens + e.encargos_venda, 2);
    const QString canal = e.tipo_venda;
    // Whatever is neither M nor C is set up as a counter sale here, while the counter steps of
    // doReceberVenda test for B itself.
    const bool mesa = canal == QLatin1String("M"), comanda = canal == QLatin1String("C");
    if (mesa)
        e.descricao_mesa = f(14).toString().left(40);
    else if (comanda)
        e.descricao_mesa = (QStringLiteral("COMANDA ") + f(8).toString()).left(40);
    else
        e.descricao_mesa = QStringLiteral("BALCÃO");
    e.nro_nome_mesa = (f(14).toString() + QLatin1Char(' ') + e.obs_mesa).trimmed().left(100);

    // The channel's settings.
    const bool ifood = e.integracao.toUpper() == QLatin1String("IFOOD");
    if (mesa || comanda) {
        // An iFood sale carries no service fee even on a table or tab whose setting asks for it.
        // The other settings of the channel still apply to it.
        e.bTaxaAdicional = !ifood && cfgXML(mesa ? "TAXAADICIONAL" : "TAXAADICIONALCOMANDA");
        e.bCouvert = cfgXML(mesa ? "CKCOUVERTMESA" : "CKCOUVERTCOMANDA");
        e.valor_couvert_masc = cfgXMLValor(mesa ? "EDVALORCOUVERTMASC" : "EDVALORCOUVERTMASCCOMANDA");
        e.valor_couvert_fem = cfgXMLValor(mesa ? "EDVALORCOUVERTFEM" : "EDVALORCOUVERTFEMCOMANDA");
        e.sMensagemTxServico = cfgXMLTexto(mesa ? "EDMENSAGEMTXSERVICO" : "EDMENSAGEMTXSERVICOCOMANDA");
        e.sMensagemCouvert = cfgXMLTexto(mesa ? "EDMENSAGEMCOUVERTMESA" : "EDMENSAGEMCOUVERTCOMANDA");
        e.bAguardaLiberacao = cfgXML(mesa ? "CKLIBERACAOPOSFECHAMENTOMESA" : "CKLIBERACAOPOSFECHAMENTOCOMANDA");
        e.bPermiteDescontoBalcao = true;
        e.bImprimeViaNaoFiscal = false;
        e.bUtilizaPainelSenha = false;
    } else {
        // Outside tables and tabs there is no service fee, no cover charge and no wait for
        // release, whatever the settings of the other channels say.
        e.bTaxaAdicional = e.bCouvert = e.bAguardaLiberacao = false;
        e.valor_couvert_masc = e.valor_couvert_fem = 0;
        e.sMensagemTxServico.clear();
        e.bPermiteDescontoBalcao = cfgXML("CKPERMITEDESCONTOFECHAMENTOBALCAO");
        e.bImprimeViaNaoFiscal = cfgXML("CKIMPRIMIRVIANAOFISCALBALCAO");
        e.bUtilizaPainelSenha = cfgXML("CKUTILIZAPAINELSENHABALCAO");
    }
    if (e.sMensagemCouvert.trimmed().isEmpty()) e.sMensagemCouvert = QStringLiteral("Couvert (+):");
    e.bPermiteDesconto = true;
    e.bUtilizaGaveta = cfgXML("CKUTILIZAGAVETA");
    e.ckImprimirCupom = cfgXML("PRE_FECHAMENTOMESACKIMPCUPOM");
    // Only the value 2 turns fiscal issuing off; a missing setting reads as 0 and leaves it on.
    e.bEmiteFiscal = TConfigIni::LeInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 0) != 2;
    e.pagamentoCartaoRapido = cfg("BALCAO", "PAGAMENTO_CARTAO_RAPIDO");
    e.tipo_couvert = TdmTotais::doTipoCouvert(canal);
    e.solicita_qtde_pessoas = TdmDescontoVenda::IsSolicitaQtdePessoas(canal);
    e.fracaoTaxa = TdmTaxaServico::ToTaxaServico();
    e.ckTaxaServico = e.bTaxaAdicional;

    // A first fee, worked out with both discount totals as zero. They are read further down, and
    // TaxaServico then replaces this value if either is above zero.
    e.valor_tx = e.bTaxaAdicional ? TdmTaxaServico::ValorTaxa(e.fracaoTaxa, e.valor_venda, 0, 0) : 0;
    e.couvert_m = e.bCouvert ? e.valor_couvert_masc : 0;
    e.couvert_f = e.bCouvert ? e.valor_couvert_fem : 0;
    // Type 1 charges by one head count kept in nro_couvert_m. When the number of people is not
    // asked for, a count of 0 becomes 1, so a cover charge of 8.00 is charged once instead of not
    // at all.
    if (e.tipo_couvert == 1) {
        e.couvert_f = 0;
        if (!e.solicita_qtde_pessoas && e.nro_couvert_m == 0) e.nro_couvert_m = 1;
    }
    // Cleared before Calcula, because Valores takes the discount from the state and an old one
    // would lower the new total.
    e.desconto = e.desconto_percent = e.total_pago = e.valor_restante = e.valor_troco = 0;
    Calcula(e);

    // The methods have to be in the state before the buttons are built and before the advance
    // payments below look up their flags.
    CarregaFormas(e);
    e.parcelas.clear();
    e.valor_restante = e.valor_total_venda;
    e.edValor = e.fValorInicialEdit = e.valor_total_venda;
    e.maxDesconto = e.valor_total_venda;
    CarregaBotoes(e);

    e.FTotalDescontoCategoria = TdmTotais::doCalculaTotalItensComDesconto(e.id_venda);
    e.descontoSemTaxa = TdmTotais::doCalcularValorDescontoProdutosSemTaxa(e.id_venda);
    // Runs after edValor was set, since TaxaServico swaps the old fee for the new one inside that
    // amount. The box is passed as it stands, so a sale without the fee stays without it.
    if (MoneyCents(e.FTotalDescontoCategoria) > 0 || MoneyCents(e.descontoSemTaxa) > 0) TaxaServico(e, e.ckTaxaServico);

    // The advance payments already taken, each with its own cash entry.
    TQuery a;
    // The LEFT JOIN keeps a payment whose method row no longer exists: it comes without a name and
    // as not cash, but its amount still counts as paid.
    Postagem::Abre(a,
                   QStringLiteral("SELECT a.id_formapgto, a.valor, f.for_002, COALESCE(f.sfi_codigo, 0) = 1, "
                                  "COALESCE(f.b_fiado, false), COALESCE(f.forma_padrao, false), "
                                  "COALESCE(a.descricao_integracao, ''), COALESCE(a.item_caixaitem, 0), "
                                  "COALESCE(a.id_caixa, 0) FROM venda_pag_antecipado a "
                                  "LEFT JOIN formapgto f ON f.for_001 = a.id_formapgto AND f.emp_001 = a.id_empresa "
                                  "WHERE a.id_venda = :venda AND a.id_empresa = :emp ORDER BY a.id_venda_pag_antecipado"),
                   {e.id_venda, EmpresaLogada()});
    for (a.First(); !a.Eof(); a.Next()) {
        TParcelaMesa p;
        p.id_formapgto = a.Fields(0).AsInteger();
        p.valor = RoundMoney(a.Fields(1).AsFloat());
        p.dinheiro = a.Fields(3).AsBoolean();
        p.fiado = a.Fields(4).AsBoolean();
        // This flag keeps the row from being removed or converted, and makes the closing link the
        // existing cash entry instead of writing another.
        p.antecipado = true;
        // The entry and its shift travel through PagamentoDaParcela to the closing, where
        // doAtualizarCaixaItemPagoAntecipado receives them.
        p.item_caixaitem = a.Fields(7).AsInteger();
        p.id_caixa_antecipado = a.Fields(8).AsInteger();
        // A method marked forma_padrao shows the description stored with the payment by the
        // integration; the others show their own name. The suffix is added before the cut to 100
        // characters, so a very long name loses the suffix first.
        QString desc = a.Fields(5).AsBoolean() ? a.Fields(6).AsString() : a.Fields(2).AsString();
        if (!ifood) desc += QStringLiteral(" (ANTECIPADO)");
        p.desc_formapag = desc.left(100);
        if (const TFormaMesa* fm = forma(e, p.id_formapgto)) {
            p.gera_fiscal = fm->gera_fiscal;
            p.vale_credito = fm->vale_credito;
            p.indice_tef = fm->indice_tef;
        }
        e.parcelas.append(p);
    }
    // Without advance payments the amounts set above already hold. With them, paid, remaining and
    // the suggested amount have to be derived again, and the buttons go dark if nothing is left to
    // pay.
    if (!e.parcelas.isEmpty()) AtualizaRestante(e);
    return true;
}

void TReceberVenda::CarregaFormas(TEstadoMesa& e) {
    TQuery q;
    // Offers the company's active methods, without those for returns, and an on-credit method only
    // if it has an account to post to. The order by for_001 matters: CarregaBotoes gives a button
    // to the first method that fits.
    Postagem::Abre(q,
                   QStringLiteral("SELECT for_001, for_002, COALESCE(sfi_codigo, 0), COALESCE(b_fiado, false), "
                                  "COALESCE(bandeira_cartao, ''), COALESCE(tef, 0), COALESCE(indice_tef, 0), "
                                  "COALESCE(gera_fiscal, 0), COALESCE(ifood, ''), COALESCE(deliverymuch, ''), "
                                  "COALESCE(pix_anotaai, 0), COALESCE(vale_credito, false) "
                                  "FROM formapgto WHERE emp_001 = :emp AND sit_001 = 4 AND NOT COALESCE(b_devolucao, false) "
                                  "AND (NOT COALESCE(b_fiado, false) OR id_conta IS NOT NULL) ORDER BY for_001"),
                   {EmpresaLogada()});
    e.formasMesa.clear();
    for (q.First(); !q.Eof(); q.Next()) {
        TFormaMesa f;
        f.for_001 = q.Fields(0).AsInteger();
        f.for_002 = q.Fields(1).AsString();
        // One code sets at most one of the four kinds. On credit is a separate column, so a method
        // can carry it together with any of them.
        const int sfi = q.Fields(2).AsInteger();
        f.dinheiro = sfi == 1;
        f.cheque = sfi == 2;
        f.credito = sfi == 3;
        f.debito = sfi == 4;
        f.fiado = q.Fields(3).AsBoolean();
        // Trimmed and in capitals because CarregaBotoes looks it up in a list of capital letters;
        // " v" would otherwise get no menu entry.
        f.bandeira_cartao = q.Fields(4).AsString().trimmed().toUpper();
        f.tef = q.Fields(5).AsInteger();
        f.indice_tef = q.Fields(6).AsInteger();
        f.gera_fiscal = q.Fields(7).AsInteger();
        f.ifood = q.Fields(8).AsString();
        f.deliverymuch = q.Fields(9).AsString();
        f.pix_anotaai = q.Fields(10).AsInteger();
        f.vale_credito = q.Fields(11).AsBoolean();
        e.formasMesa.append(f);
    }
}

void TReceberVenda::CarregaBotoes(TEstadoMesa& e) {
    // Built apart and stored at the end: e.botoes must keep the previous buttons until the one-key
    // card methods have been copied from it.
    TBotoesPagamento b;
    static const QStringList marcas = {QStringLiteral("M"), QStringLiteral("V"), QStringLiteral("A"), QStringLiteral("E"),
                                       QStringLiteral("H"), QStringLiteral("D"), QStringLiteral("O")};
    // Handles credit and debit alike. With one-key cards only a method named exactly after the
    // kind lights the button, with or without the accent and in any case, and it sets the flag
    // that stops the search. Otherwise any card method lights the button and the menu gets the
    // first method of each brand.
    auto cartao = [&](const TFormaMesa& f, bool& botao, int& formaBotao, bool& rapido, QMap<QString, int>& menu,
                      const char* n1, const char* n2) {
        if (rapido) return;
        if (e.pagamentoCartaoRapido) {
            const QString nome = f.for_002.trimmed().toUpper();
            if (nome == QString::fromUtf8(n1) || nome == QLatin1String(n2)) {
                botao = true;
                formaBotao = f.for_001;
                rapido = true;
            }
            return;
        }
        botao = true;
        // A brand outside the list lights the button without adding a menu entry, and a second
        // method of the same brand is left out of the menu.
        if (marcas.contains(f.bandeira_cartao) && !menu.contains(f.bandeira_cartao)) menu.insert(f.bandeira_cartao, f.for_001);
    };
    for (const TFormaMesa& f : std::as_const(e.formasMesa)) {
        if (f.dinheiro && !b.dinheiro) {
            b.dinheiro = true;
            b.formaDinheiro = f.for_001;
        }
        if (f.credito) cartao(f, b.credito, b.formaCredito, e.fCreditoRapidoAtivo, b.menuCredito, "CRÉDITO", "CREDITO");
        if (f.debito) cartao(f, b.debito, b.formaDebito, e.fDebitoRapidoAtivo, b.menuDebito, "DÉBITO", "DEBITO");
        // Methods tied to an integration are passed over even when their name contains PIX. The
        // match does not end the turn: a Pix method that is none of the five kinds below is also
        // listed in outras.
        if (!b.pix && f.for_002.toUpper().contains(QLatin1String("PIX")) && f.ifood.isEmpty() && f.deliverymuch.isEmpty() &&
            f.pix_anotaai == 0) {
            b.pix = true;
            b.formaPix = f.for_001;
            b.nomePix = f.for_002;
        }
        if (f.fiado && !b.crediario) {
            b.crediario = true;
            b.formaCrediario = f.for_001;
        }
        // A cheque is kept out of this list.
        if (!f.dinheiro && !f.credito && !f.debito && !f.cheque && !f.fiado) {
            b.outras.append(f);
            b.outra = true;
        }
    }
    // With one-key cards the button keeps the method it was armed with.
    if (e.fCreditoRapidoAtivo && !b.formaCredito) {
        // With the flag already set on entry, the search above returned at once and b has no
        // method, so the one from the previous buttons is carried over.
        b.credito = true;
        b.formaCredito = e.botoes.formaCredito;
    }
    if (e.fDebitoRapidoAtivo && !b.formaDebito) {
        b.debito = true;
        b.formaDebito = e.botoes.formaDebito;
    }
    e.botoes = b;
}

// ---- amounts ----

TValoresFechamento TReceberVenda::Valores(const TEstadoMesa& e) {
    // The one place where total, paid, change and remaining are derived from the state, so the
    // screen and the closing work with the same figures.
    TValoresFechamento t;
    t.Itens = e.valor_venda;
    // total_couvert is read as stored. After a change to the counts or prices Calcula has to run
    // first, as it does in AtualizaRestante.
    t.Acrescimos = e.total_couvert + e.valor_tx;
    t.Desconto = e.desconto;
    // Pushed in the order of e.parcelas, so LinhaTroco and the index given to ValorPostado refer
    // to the same rows as the list on screen.
    for (const TParcelaMesa& p : e.parcelas) t.Recebimentos.push_back({p.valor, p.dinheiro, p.antecipado});
    t.Pessoas = e.nro_pessoas;
    t.OrigemTroco = TValoresFechamento::TTroco::PrimeiroDinheiro;
    t.Calcula();
    return t;
}

void TReceberVenda::Calcula(TEstadoMesa& e) {
    // Type 0 prices men and women apart: 2 at 10.00 and 3 at 8.00 make 44.00. Type 1 uses the
    // first count and price alone, and any other type charges nothing.
    if (e.tipo_couvert == 0)
        e.total_couvert = RoundMoney(e.nro_couvert_m * e.couvert_m + e.nro_couvert_f * e.couvert_f);
    else if (e.tipo_couvert == 1)
        e.total_couvert = RoundMoney(e.nro_couvert_m * e.couvert_m);
    else
        e.total_couvert = 0;
    e.valor_couver = e.total_couvert;
    // Has to follow the cover charge, which Valores adds to the total.
    e.valor_total_venda = Valores(e).Total;
    // The first share is of what the advance payments leave open, the second of the whole sale.
    // With a total of 120.00, 20.00 paid in advance and 4 people, PorCabeca gets 100.00 and then
    // 120.00.
    e.valor_pessoa = TValoresFechamento::PorCabeca(e.valor_total_venda - e.total_pago_antecipado, e.nro_pessoas);
    e.valor_pessoa_total = TValoresFechamento::PorCabeca(e.valor_total_venda, e.nro_pessoas);
    e.data_atual = QDateTime::currentDateTime();
}

void TReceberVenda::TaxaServico(TEstadoMesa& e, bool aMarcado) {
    e.ckTaxaServico = aMarcado;
    // The old fee leaves the suggested amount before valor_tx is overwritten. With 110.00
    // suggested and a fee of 10.00 it drops to 100.00, and a new fee of 8.00 then makes it 108.00;
    // with the box off it stays at 100.00.
    e.edValor = RoundMoney(e.edValor - RoundMoney(e.valor_tx));
    if (aMarcado) {
        e.valor_tx = TdmTaxaServico::ValorTaxa(e.fracaoTaxa, e.valor_venda, e.FTotalDescontoCategoria, e.descontoSemTaxa);
        e.edValor = RoundMoney(e.edValor + e.valor_tx);
    } else {
        e.valor_tx = 0;
    }
    e.valor_restante = e.edValor;
    Calcula(e);
    // The highest discount follows the total, which has just changed with the fee.
    e.maxDesconto = e.valor_total_venda;
}

void TReceberVenda::DescontoPercentual(TEstadoMesa& e) {
    // The base is the sale before any discount: 100.00 of items and a fee of 10.00 give 110.00.
    // Taking valor_total_venda instead would apply the percentage to an amount already discounted.
    const double base = e.valor_tx + e.valor_venda + e.total_couvert;
    e.desconto = TValoresFechamento::Percentual(base, e.desconto_percent);
    AtualizaRestante(e);
}

void TReceberVenda::DescontoValor(TEstadoMesa& e) {
    // Same base as in DescontoPercentual, so the two fields agree: 11.00 on 110.00 gives 10 %. The
    // percentage is not rounded.
    const double base = e.valor_tx + e.valor_venda + e.total_couvert;
    // Nothing to take a share of: 0 %, not a division by zero.
    e.desconto_percent = MoneyCents(base) == 0 ? 0 : e.desconto / base * 100;
    AtualizaRestante(e);
}

void TReceberVenda::AtualizaRestante(TEstadoMesa& e) {
    // Comes first because Valores needs the fresh cover charge. Every change to the rows or the
    // discount ends in this method.
    Calcula(e);
    const TValoresFechamento t = Valores(e);
    e.total_pago = t.Pago;
    e.valor_troco = t.Troco;
    e.valor_restante = t.Restante;
    e.edValor = e.valor_restante;
    // Keeps the amount that was due when the field was filled. InserePagamento compares the typed
    // value with it to find the change.
    e.fValorInicialEdit = e.edValor;
    if (MoneyCents(e.valor_restante) > 0) {
        // The flags are dropped first so that CarregaBotoes searches for the one-key methods
        // afresh; a flag still set would make it skip that search.
        e.fCreditoRapidoAtivo = e.fDebitoRapidoAtivo = false;
        CarregaBotoes(e);
    } else {
        // Nothing left to pay: the buttons go dark, while their method ids and menus are kept.
        // Removing a payment reopens an amount and builds them again.
        TBotoesPagamento b = e.botoes;
        b.dinheiro = b.debito = b.credito = b.pix = b.outra = b.crediario = false;
        e.botoes = b;
    }
}

// Copies a row as typed. The closing then overwrites ValorPago and ValorTroco with the posted
// amount and the change.
std::unique_ptr<TPagamento> TReceberVenda::PagamentoDaParcela(const TParcelaMesa& r, int aVenda) {
    auto p = TPagamento::New();
    p->IdVenda = aVenda;
    p->IdFormaPagamento = r.id_formapgto;
    p->ValorPago = r.valor;
    p->DescricaoPagamento = r.desc_formapag;
    p->PagoEmDinhero = r.dinheiro;
    p->PagoAntecipado = r.antecipado;
    p->ItemCaixaItem = r.item_caixaitem;
    p->IdCaixaItemCaixa = r.id_caixa_antecipado;
    p->PagoParcelado = r.fiado;
    // Only the value 1 asks for a fiscal document; one such row is enough to put the whole sale
    // through issuing.
    p->GeraFiscal = r.gera_fiscal == 1;
    p->IdContaReceber = r.id_conta;
    p->Rede = r.rede;
    p->RedeCnpj = r.rede_cnpj;
    p->NumeroAutorizacao = r.nro_autorizacao;
    p->Bandeira = r.bandeira;
    p->CodigoAutorizacao = r.codigo_autorizacao;
    p->TransacaoId = r.transacao_id;
    p->Taxa = r.taxa;
    p->ValorLiquido = r.valor_liquido;
    p->ValorTroco = r.valor_troco;
    p->ValeCredito = r.vale_credito;
    p->IndiceTEF = r.indice_tef;
    return p;
}

// The rows for the receipts. The amount is what was handed over, change included, and the change
// stands in its own field: 100.00 given for 80.00 prints from 100.00 and 20.00.
QList<TParcelaPagamento> TReceberVenda::ParcelasRecibo(const QList<TParcelaMesa>& aParcelas) {
    QList<TParcelaPagamento> lista;
    for (const TParcelaMesa& p : aParcelas) {
        TParcelaPagamento r;
        r.id_formapgto = p.id_formapgto;
        r.desc_formapag = p.desc_formapag;
        r.valor = p.valor;
        r.nro_autorizacao = p.nro_autorizacao;
        r.dinheiro = p.dinheiro;
        r.antecipado = p.antecipado;
        r.fiado = p.fiado;
        r.gera_fiscal = p.gera_fiscal;
        r.troco = p.valor_troco;
        lista.append(r);
    }
    return lista;
}

// Worked out from the rows at each call instead of trusting the amounts stored in the state.
bool TReceberVenda::IsAtingiuValorTotal(const TEstadoMesa& e) { return Valores(e).IsPago(); }

// ---- payments ----

bool TReceberVenda::InserePagamento(TEstadoMesa& e, const TAcoesMesa& a, int aForma, const QString& aDescricao, double aValor,
                                    bool aDinheiro, bool aAntecipado, bool aFiado) {
    const double valor = RoundMoney(aValor);
    // Tested in cents after rounding, so 0.004 is refused just like zero or a negative amount.
    if (MoneyCents(valor) <= 0) {
        TDialog::Danger(kAlerta, QStringLiteral("Valor inválido !"));
        return false;
    }
    const TFormaMesa* f = forma(e, aForma);
    // More was typed than was due. Read now, because AtualizaRestante replaces fValorInicialEdit
    // as soon as a row changes.
    const bool acimaInicial = CompareMoney(valor, e.fValorInicialEdit) > 0;
    // A second cash payment with the same method joins the first row. On a sale of 100.00, cash of
    // 50.00 and then 70.00 leaves one row of 120.00 with a change of 20.00. Advance rows are left
    // alone since their cash entry exists already.
    if (aDinheiro && !aAntecipado) {
        for (TParcelaMesa& p : e.parcelas)
            if (p.id_formapgto == aForma && !p.antecipado) {
                p.valor = RoundMoney(p.valor + valor);
                if (acimaInicial) p.valor_troco += RoundMoney(valor - e.fValorInicialEdit);
                AtualizaRestante(e);
                return true;
            }
    }
    int conta = 0;
    if (aFiado) {
        // Read from the database because CarregaFormas does not load the account. If it is gone by
        // now the result is 0, which is kept in the row and stops the closing later.
        conta = Postagem::Valor(QStringLiteral("SELECT id_conta FROM formapgto WHERE for_001 = :forma AND emp_001 = :emp"),
                                {aForma, EmpresaLogada()})
                    .toInt();
        // On credit also keeps a single typed row per method, here without any change.
        if (!aAntecipado)
            for (TParcelaMesa& p : e.parcelas)
                if (p.id_formapgto == aForma && !p.antecipado) {
                    p.valor = RoundMoney(p.valor + valor);
                    AtualizaRestante(e);
                    return true;
                }
    }
    std::shared_ptr<TPagamento> tef;
    // The card is charged before the row exists, so a refusal leaves the payments as they were.
    // Without the TEF integration the method is simply recorded as typed.
    if (!aAntecipado && f && f->tef == 1 && TFechamentoVenda::IsPossuiIntegracaoTEF()) {
        if (CompareMoney(valor, e.valor_total_venda) > 0) {
            TDialog::Danger(kAlerta, QStringLiteral("O valor Pago é maior que o valor da Venda !"));
            return false;
        }
        tef = a.ChamaTEFVenda ? a.ChamaTEFVenda(e.id_venda, f->indice_tef, valor, aDescricao, e.descricao_mesa, aFiado)
                              : nullptr;
        // An answer without Rede counts as not approved. The field matters later too:
        // RemovePagamento and PodeCancelar recognise a TEF payment by it.
        if (!tef || tef->Rede.isEmpty()) return false;
        TdmTEF::doGravaLogTEF(tef->CodigoAutorizacao, tef->NumeroAutorizacao, QStringLiteral("PAGAMENTO"),
                              QStringLiteral("PAGAMENTO NO FECHAMENTO"), DadosSessao().sUsuario, tef->Bandeira, valor,
                              e.id_venda);
        comprovanteTef(a, tef->IdFila, "IMPRIMI_VIA_CLIENTE_COMPUTADOR");
    }
    TParcelaMesa p;
    p.id_formapgto = aForma;
    p.desc_formapag = aDescricao.left(100);
    p.valor = valor;
    p.dinheiro = aDinheiro;
    p.antecipado = aAntecipado;
    p.fiado = aFiado;
    // The authorisation code and the transaction id must stay with the row, because
    // RemovePagamento needs them to refund the card.
    if (tef) {
        p.taxa = tef->Taxa;
        p.valor_liquido = tef->ValorLiquido;
        p.nro_autorizacao = tef->NumeroAutorizacao;
        p.rede = tef->Rede;
        p.rede_cnpj = tef->RedeCnpj;
        p.codigo_autorizacao = tef->CodigoAutorizacao;
        p.transacao_id = tef->TransacaoId;
        p.bandeira = tef->Bandeira;
    }
    if (f) {
        p.indice_tef = f->indice_tef;
        p.gera_fiscal = f->gera_fiscal;
        p.vale_credito = f->vale_credito;
    }
    // Only cash gives change: 100.00 typed with 80.00 due records 20.00. Other kinds keep the
    // field untouched.
    if (aDinheiro && acimaInicial) p.valor_troco = RoundMoney(valor - e.fValorInicialEdit);
    if (aFiado) p.id_conta = conta;
    e.parcelas.append(p);
    // The new row becomes the selected one, and the closing records the method of the selected row
    // as the first payment method.
    e.parcelaSelecionada = int(e.parcelas.size()) - 1;
    AtualizaRestante(e);
    return true;
}

bool TReceberVenda::Botao(TEstadoMesa& e, const TAcoesMesa& a, QChar t) {
    // This refers to e.botoes, which InserePagamento replaces along the way. The method id and the
    // amount are passed by value, so they are fixed before that happens.
    const TBotoesPagamento& b = e.botoes;
    // Letters work in either case, and a button that is dark answers false without a message. Each
    // key pays the whole suggested amount.
    switch (t.toUpper().unicode()) {
    case 'A': return b.dinheiro && InserePagamento(e, a, b.formaDinheiro, QStringLiteral("DINHEIRO"), e.edValor, true, false, false);
    case 'B':
        // A key pays by card only when a one-key method is armed; otherwise the card is picked
        // from the menu and arrives through ItemMenu.
        return b.debito && e.fDebitoRapidoAtivo &&
               InserePagamento(e, a, b.formaDebito, QStringLiteral("DÉBITO"), e.edValor, false, false, false);
    case 'C':
        return b.credito && e.fCreditoRapidoAtivo &&
               InserePagamento(e, a, b.formaCredito, QStringLiteral("CRÉDITO"), e.edValor, false, false, false);
    case 'D': return b.pix && InserePagamento(e, a, b.formaPix, QStringLiteral("Pix"), e.edValor, false, false, false);
    case 'F':
        return b.crediario &&
               InserePagamento(e, a, b.formaCrediario, QStringLiteral("CREDIÁRIO"), e.edValor, false, false, true);
    default: return false;
    }
}

bool TReceberVenda::ItemMenu(TEstadoMesa& e, const TAcoesMesa& a, QChar aMenu, int aForma, const QString& aCaption) {
    QString caption = aCaption;
    // Menu captions mark their shortcut with an ampersand, which must not reach the receipt:
    // "&Ouro" in menu C is recorded as "Crédito Ouro".
    caption.remove(QLatin1Char('&'));
    caption = caption.trimmed();
    QString desc = caption;
    if (aMenu == QLatin1Char('C')) desc = QStringLiteral("Crédito ") + caption;
    if (aMenu == QLatin1Char('B')) desc = QStringLiteral("Débito ") + caption;
    const TFormaMesa* f = forma(e, aForma);
    // Cash and on credit are taken from the loaded method, not from the menu. A method missing
    // from the list passes as neither.
    return InserePagamento(e, a, aForma, desc, e.edValor, f && f->dinheiro, false, f && f->fiado);
}

bool TReceberVenda::RemovePagamento(TEstadoMesa& e, const TAcoesMesa& a, int i) {
    if (i < 0 || i >= e.parcelas.size()) return false;
    const TParcelaMesa p = e.parcelas[i];
    if (p.antecipado) {
        TDialog::Warning(kAlerta, QStringLiteral("Não é possível excluir um pagamento antecipado !"));
        return false;
    }
    // No Rede means no card was charged, so a confirmation is enough. Otherwise the refund has to
    // succeed first.
    if (p.rede.isEmpty()) {
        if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                          QStringLiteral("Deseja excluir essa Forma de Pagamento \"%1\" ?").arg(p.desc_formapag)) !=
            Dialog::Sistema::mrYes)
            return false;
    } else {
        if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja CANCELAR essa Transação TEF ?")) !=
            Dialog::Sistema::mrYes)
            return false;
        auto est = a.ChamaTEFReembolso ? a.ChamaTEFReembolso(p.codigo_autorizacao, p.transacao_id, e.descricao_mesa, p.valor)
                                       : nullptr;
        // Without an approved refund the row stays, so the payment remains visible and the removal
        // can be tried again.
        if (!est || est->CodigoAutorizacao.isEmpty()) return false;
        TdmTEF::doGravaLogTEF(est->CodigoAutorizacao, est->NumeroAutorizacao, QStringLiteral("ESTORNO"),
                              QStringLiteral("EXCLUSÃO DURANTE O FECHAMENTO"), DadosSessao().sUsuario, p.bandeira, p.valor,
                              e.id_venda);
        comprovanteTef(a, est->IdFila, "IMPRIMI_VIA_REEMBOLSO_COMPUTADOR");
    }
    e.parcelas.removeAt(i);
    // The indexes moved with the removal, so the selection goes back to the first row, or to -1
    // when none is left.
    e.parcelaSelecionada = e.parcelas.isEmpty() ? -1 : 0;
    AtualizaRestante(e);
    return true;
}

bool TReceberVenda::IsConversaoHabilitada(const TEstadoMesa& e) {
    // Only tables and tabs can turn typed payments into partial ones; a counter sale cannot.
    return !e.parcelas.isEmpty() && (e.tipo_venda == QLatin1String("M") || e.tipo_venda == QLatin1String("C"));
}

bool TReceberVenda::PodeCancelar(const TEstadoMesa& e) {
    // A typed card row lives only in the state until the closing or a conversion writes it, so
    // leaving now would drop a charge already made. Advance payments are already posted and do not
    // hold the screen.
    for (const TParcelaMesa& p : e.parcelas)
        if (!p.antecipado && !p.rede.isEmpty() && !p.fiado) {
            TDialog::Danger(QStringLiteral("** AVISO **"),
                            QStringLiteral("Existem pagamentos via TEF finalizados, opções:\r\n1 - Finalize a Venda\r\n"
                                           "2 - Cancele os Pagamentos"));
            return false;
        }
    return true;
}

bool TReceberVenda::ConvertePagamentos(TEstadoMesa& e) {
    if (!IsConversaoHabilitada(e)) return false;
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja converter em Pagamento Parcial ?")) !=
        Dialog::Sistema::mrYes)
        return false;
    // Row numbers are gathered first and written afterwards, so a refusal in the middle of the
    // list finds nothing posted.
    QList<int> linhas;
    for (int i = 0; i < e.parcelas.size(); ++i) {
        const TParcelaMesa& p = e.parcelas[i];
        if (p.antecipado) continue;
        // Checked before anything is written: an on-credit row converts nothing.
        if (p.fiado) {
            TDialog::Danger(kAlerta, QStringLiteral("Crediário não é possível finalizar parcialmente !"));
            return false;
        }
        linhas.append(i);
    }
    if (linhas.isEmpty()) {
        TDialog::Warning(kAlerta, QStringLiteral("Não existe(m) pagamento(s) para conversão !"));
        return false;
    }
    try {
        // One transaction for all rows: if the third of three fails, the first two are undone with
        // it.
        TTransacao t;
        for (int i : std::as_const(linhas)) {
            const TParcelaMesa& p = e.parcelas[i];
            TDadosPagamentoAntecipado d;
            d.IdVenda = e.id_venda;
            d.IdCaixa = DadosSessao().iIDCaixa;
            d.IdFormaPagamento = p.id_formapgto;
            d.Valor = p.valor;
            d.RotuloVenda = e.descricao_mesa;
            // Declared inside the loop because d.Cartao points to it: it has to live until the
            // payment is written and start empty for the next row.
            TPagamento cartao;
            if (!p.nro_autorizacao.isEmpty()) {
                cartao.Rede = p.rede;
                cartao.RedeCnpj = p.rede_cnpj;
                cartao.NumeroAutorizacao = p.nro_autorizacao;
                cartao.CodigoAutorizacao = p.codigo_autorizacao;
                cartao.Bandeira = p.bandeira;
                cartao.Taxa = p.taxa;
                cartao.ValorLiquido = p.valor_liquido;
                d.Cartao = &cartao;
            }
            TPagamentoAntecipado::doGravaPagamentoAntecipado(d);
        }
        t.Commit();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& ex) {
        // Nothing was converted: the rows stay typed payments and nothing can be posted twice.
        TDialog::Danger(kAlerta, ex.message());
        return false;
    }
    // The state still holds these rows as typed payments. It has to be loaded again with Carrega
    // before it is used for a closing.
    TDialog::Success(QStringLiteral("MENSAGEM"),
                     QStringLiteral("Foram convertidos %1 pagamento(s) para Pagamento Parcial !").arg(linhas.size()));
    return true;
}

// ---- the closing ----

bool TReceberVenda::doReceberVenda(TEstadoMesa& e, const TAcoesMesa& a) {
    const Projeto& sessao = DadosSessao();
    // The screen's values as they stood: an attempt that fails gives them back.
    const TEstadoMesa antes = e;
    // Decides what an error means. Before the commit the state is restored and the failure told;
    // after it the sale is finished and the error is passed on.
    bool commitado = false;
    // Tells a failed fiscal document from other errors, so that the handler can remember it and
    // clear the document.
    bool falhaNFCe = false;
    bool pagoComCredito = false, fiado = false, fiscal = false;
    double totalCredito = 0;
    QString erroEstoque, alertaNFCe;
    TVenda venda;
    const bool fila = dm().FDadosEmpresa.ModoEscpos;
    iEmissorNFCe* emissor = EmissorNFCe();
    // An optional hook called at named points of the closing. What it throws inside the
    // transaction counts as a failure of the closing.
    auto marco = [&](const char* m) {
        if (a.Marco) a.Marco(m);
    };
    try {
        // Totals, which may never be negative.
        Calcula(e);
        if (MoneyCents(e.valor_total_venda) < 0) recusa(QStringLiteral("Valor Total da venda não pode ser NEGATIVO !"));
        // Discount authorisation.
        if (TdmDescontoVenda::IsSolictaSenhaDesconto()) {
            // The discount plus the total gives back the amount before the discount: 99.00 and
            // 11.00 make 110.00. The user goes through a local variable and reaches the state only
            // after approval.
            int usuario = e.FIdUsuarioDesconto;
            if (!TdmDescontoVenda::IsDescontoAutorizado(e.desconto + e.valor_total_venda, e.desconto, usuario))
                fimSilencioso();
            e.FIdUsuarioDesconto = usuario;
        }
        // Justification of the discount.
        if (MoneyCents(e.desconto) > 0 && dm().FDadosEmpresa.ControlaJustificativaDesconto && e.id_justificativa <= 0) {
            if (a.Foca) a.Foca(QStringLiteral("cmbJustificativaDesconto"));
            recusa(QStringLiteral("Informe a Justificativa Obrigatória do Desconto !"));
        }
        // The closing record of the sale.
        venda.IdVenda = e.id_venda;
        venda.CodigoCliente = e.cli_001;
        // A justification left over from a discount that was later removed is not recorded.
        venda.IdJustificativa = MoneyCents(e.desconto) > 0 && e.id_justificativa > 0 ? e.id_justificativa : 0;
        venda.CpfCliente = e.cpf_cliente;
        venda.DataAbertura = e.data_abertura;
        venda.ValorTroco = e.valor_troco;
        venda.ValorTotal = e.valor_total_venda;
        venda.Desconto = e.desconto;
        venda.IdUsuarioDesconto = e.FIdUsuarioDesconto;
        venda.DataFechamento = QDateTime::currentDateTime();
        venda.IdUsuarioFechamento = sessao.iUsuario;
        venda.IdCaixa = sessao.iIDCaixa;
        venda.NumeroCupom = e.nro_venda;
        venda.NumeroSenha = e.nro_venda;
        // The selection may be -1 or out of range, and then the first row stands in. An empty list
        // records 0 as the method.
        const int sel = e.parcelaSelecionada >= 0 && e.parcelaSelecionada < e.parcelas.size() ? e.parcelaSelecionada : 0;
        venda.IdPrimeiraFormaPagamento = e.parcelas.isEmpty() ? 0 : e.parcelas[sel].id_formapgto;
        const bool regulamentada = dm().FDadosEmpresa.TaxaServicoRegulamentada;
        // A regulated fee is written as a line of the sale further down, so counting it here as
        // well would charge it twice. With a cover charge of 20.00 and a fee of 10.00 this is
        // 20.00 if regulated and 30.00 if not; ValorTotal includes both either way.
        venda.Acrescimo = regulamentada ? e.total_couvert : e.valor_tx + e.total_couvert;
        venda.AguardaLiberacao = e.bAguardaLiberacao ? 1 : 0;
        venda.Canal = e.tipo_venda;
        venda.ValorPago = e.total_pago;
        venda.QtdeHomem = e.nro_couvert_m;
        venda.QtdeMulher = e.nro_couvert_f;
        venda.QtdePessoas = e.nro_pessoas;
        venda.Couvert = e.total_couvert;
        venda.Integracao = e.integracao;
        venda.ValorTaxaServico = e.valor_tx;
        venda.NomeCliente = e.nome_cliente;
        // What was paid must cover the sale; the change comes out of the first cash row that
        // is not an advance payment.
        AtualizaRestante(e);
        const TValoresFechamento valores = Valores(e);
        if (const QString m = valores.ConfereRecebimentos(); !m.isEmpty()) recusa(m);
        const int linhaTroco = valores.LinhaTroco;
        // The payments, the change kept out of its cash row.
        TdmCaixa::TListaPagamentos pagamentos;
        bool requerFiscal = false;
        for (int i = 0; i < e.parcelas.size(); ++i) {
            const TParcelaMesa& r = e.parcelas[i];
            auto p = PagamentoDaParcela(r, e.id_venda);
            // Replaces the typed amount. For a sale of 80.00 paid with 100.00 in cash, that row
            // posts 80.00 with a change of 20.00, and the other rows carry no change.
            p->ValorPago = valores.ValorPostado(i);
            p->ValorTroco = i == linhaTroco ? valores.Troco : 0;
            // On credit is tested first, so a method with both flags counts as on credit and does
            // not spend store credit. Amounts add up over the rows, while the sale keeps a single
            // account, that of the last on-credit row.
            if (r.fiado) {
                fiado = true;
                venda.ValorFiado = RoundMoney(venda.ValorFiado + r.valor);
                venda.IdContaReceber = r.id_conta;
            } else if (r.vale_credito) {
                pagoComCredito = true;
                totalCredito = RoundMoney(totalCredito + r.valor);
            }
            if (p->GeraFiscal) requerFiscal = true;
            pagamentos.push_back(std::move(p));
        }
        // On credit needs an account for the method.
        if (fiado && venda.IdContaReceber == 0) {
            TDialog::Warning(kAlerta, QStringLiteral("Não existe uma \"Conta\" configurada para forma de pagamento Fiado !"));
            fimSilencioso();
        }
        // Asks only if the sale has no customer yet, so a sale paid partly on credit and partly
        // with store credit asks once. The choice goes to both the state and the closing record,
        // which was filled before this point.
        auto escolheCliente = [&] {
            if (e.cli_001 == 0 && a.SelecionaCliente) {
                if (auto c = a.SelecionaCliente()) {
                    e.cli_001 = c->cli_001;
                    e.cpf_cliente = c->cpf;
                    e.nome_cliente = c->nome;
                    venda.CodigoCliente = e.cli_001;
                    venda.CpfCliente = e.cpf_cliente;
                    venda.NomeCliente = e.nome_cliente;
                }
            }
            return e.cli_001 != 0;
        };
        // On-credit customer and plan.
        std::optional<TPlanoConfirmado> plano;
        if (fiado) {
            if (!escolheCliente()) recusa(QStringLiteral("Cliente não informado para pagamento no \"Crediário\" !"));
            double saldo = 0, limite = 0;
            // The limit is checked against the part on credit, not against the whole sale.
            if (!IsLimiteCreditoDisponivel(saldo, limite, e.cli_001, EmpresaLogada(), venda.ValorFiado))
                recusa(QStringLiteral("O cliente %1 não possui saldo suficiente:\r\nSaldo: %2\r\nLimite: %3")
                           .arg(e.nome_cliente, FormataMoeda(saldo), FormataMoeda(limite)));
            if (a.PlanoCrediario) plano = a.PlanoCrediario(e.id_venda, e.cli_001, venda.ValorFiado);
            // No hook or a cancelled plan both end here, which is what allows the transaction
            // below to use *plano whenever fiado is set.
            if (!plano) recusa(QStringLiteral("Não foi gerado um pagamento no \"Crediário\" !"));
            venda.CodigoCliente = plano->id_cliente;
        }
        // Store credit.
        if (pagoComCredito) {
            if (!escolheCliente()) recusa(QStringLiteral("Cliente não informado para pagamento usando \"Vale Crédito\" !"));
            if (!TEtapasFechamento::VerificaCredito(e.cli_001, e.nome_cliente, totalCredito)) fimSilencioso();
            venda.CodigoCliente = e.cli_001;
        }
        // Fiscal decision, the last question.
        if (e.bEmiteFiscal) {
            // Issued without asking when a method requires it, when a sale not on credit has a
            // CPF, or when the setting says so. After an earlier fiscal failure the operator is
            // asked instead, so the sale can still be closed without the document. Closing that
            // question ends the attempt silently, with no transaction open yet.
            if (!e.FIsFalhouCupomFiscal &&
                (requerFiscal || (!fiado && !venda.CpfCliente.isEmpty()) || cfg("EMPRESA", "IMPRIME_CUPOM_FISCAL"))) {
                fiscal = TFechamentoVenda::IsEmiteNFCe();
            } else {
                const std::optional<bool> escolha = a.EscolhaFiscal ? a.EscolhaFiscal() : std::nullopt;
                if (!escolha) fimSilencioso();
                fiscal = *escolha;
            }
        }
        // 16.5: an earlier day's counter sale takes today's number before the closing.
        if (e.tipo_venda == QLatin1String("B"))
            if (const int numero = TEtapasFechamento::NumeroDiaAnterior(e.id_venda, e.data_abertura)) {
                // Zero means the number stays. A new one is committed apart from the closing, so
                // it outlives a failed attempt, and the handler below keeps it on the screen.
                venda.NumeroSenha = venda.NumeroCupom = numero;
                e.nro_venda = numero;
            }

        // The closing's one transaction, the sale row locked first with the lines charged.
        {
            // Leaving this block by any exception undoes what was written in it, so the steps
            // report failure by throwing.
            TTransacao t;
            marco("transacao");
            if (!TEtapasFechamento::BloqueiaVenda(e.id_venda, &e.itens, e.encargos_venda)) fimSilencioso();
            // The sale's earlier cash rows cleared, then its closing and closing lines written.
            dmCaixa().doLimparRegistrosMovimentacao(e.id_venda);
            dmCaixa().doResetaCaixaItem(e.id_venda);
            // The id of the closing goes into venda before the closing lines, receivables and cash
            // entries are written, since they all work from that record.
            venda.IdEncerraVenda = dmCaixa().doGravaEncerraVenda(venda);
            dmCaixa().doGravaEncerraVendaItem(venda, pagamentos);
            marco("encerravenda");
            // Receivables of an on-credit sale.
            if (fiado) TEtapasFechamento::GravaContasAReceber(venda, *plano);
            // The customer's document and the sale's totals.
            dmCaixa().doAtualizarCPFCliente(venda);
            dmCaixa().doAtualizarValoresVenda(venda);
            e.cpf_cliente = venda.CpfCliente;
            // 16.8: the regulated fee becomes a line; a failed insert stops the closing.
            if (regulamentada && MoneyCents(venda.ValorTaxaServico) > 0) {
                // The fee moves from its own field into the items, so the total stays the same:
                // 100.00 plus 10.00 becomes 110.00 plus 0.
                gravaItemTaxaServico(e.id_venda, venda.ValorTaxaServico);
                e.valor_venda = RoundMoney(e.valor_venda + e.valor_tx);
                e.valor_tx = 0;
            }
            marco("fiscal");
            // 17. Inside the transaction, before what other stations wait on.
            if (fiscal) {
                const QString erro = TEtapasFechamento::EmiteNFCe(emissor, e.id_venda, a, true);
                if (!erro.isEmpty()) {
                    // Offline issuing comes back as a text too, but the closing goes on and the
                    // text is shown after the commit. Any other text undoes the whole closing.
                    if (!erro.toUpper().contains(QLatin1String("OFFLINE ATIVADA"))) {
                        falhaNFCe = true;
                        throw Exception(QStringLiteral("[ERRO AO GERAR NFC-e]\r\n") + erro);
                    }
                    alertaNFCe = erro;
                }
            }
            // 19. Stock first (the posting's lock order), in a savepoint: a failure rolls back
            // the stock only, is told, and the closing goes on.
            {
                QSqlQuery sp(MainDatabase());
                sp.exec(QStringLiteral("SAVEPOINT baixa_estoque"));
                try {
                    TPostagemVenda estoque;
                    estoque.IdVenda = e.id_venda;
                    // Built from the lines loaded before the fee was inserted, so the regulated
                    // fee moves no stock.
                    estoque.Estoque = TEtapasFechamento::MovimentosEstoque(e.itens, e.id_venda);
                    if (a.Marco) a.Marco("estoque_antes");
                    doPostaVenda(estoque);
                    sp.exec(QStringLiteral("RELEASE SAVEPOINT baixa_estoque"));
                } catch (const EAbort&) {
                    throw;
                } catch (const Exception& ex) {
                    QSqlQuery(MainDatabase()).exec(QStringLiteral("ROLLBACK TO SAVEPOINT baixa_estoque"));
                    erroEstoque = ex.message();
                }
            }
            marco("estoque");
            // 16.2: cash entries of the typed payments and the customer's debit; advance
            // payments are linked through their own entries.
            TPostagemVenda postagem;
            postagem.IdVenda = e.id_venda;
            // Entries are numbered by the payment's place in the full list. With three payments of
            // which the second was made in advance, 1 and 3 are written here and 2 is linked
            // below.
            for (std::size_t k = 0; k < pagamentos.size(); ++k)
                if (!pagamentos[k]->PagoAntecipado)
                    postagem.Caixa.append(TEtapasFechamento::CaixaItem(venda, *pagamentos[k], int(k) + 1));
            if (fiado) postagem.ContaCliente.append(TEtapasFechamento::DebitoCliente(venda));
            // Skipped when the sale was paid entirely in advance, as there is nothing new to post.
            if (!postagem.Caixa.isEmpty() || !postagem.ContaCliente.isEmpty()) doPostaVenda(postagem);
            for (std::size_t k = 0; k < pagamentos.size(); ++k)
                if (pagamentos[k]->PagoAntecipado)
                    dmCaixa().doAtualizarCaixaItemPagoAntecipado(venda, *pagamentos[k], int(k) + 1);
            // Store credit spent.
            if (pagoComCredito) TEtapasFechamento::BaixaCredito(venda.CodigoCliente, totalCredito, e.id_venda);
            // The lines marked paid, the sale finished, the shift and the customer's consumption.
            dmCaixa().doAtualizarItensPago(venda);
            dmCaixa().doAtualizarFinalizacaoVenda(venda);
            dmCaixa().doAtualizarIdCaixa(e.id_venda, sessao.iIDCaixa);
            if (e.integracao.toUpper() == QLatin1String("ANOTAAI"))
                dmCaixa().doAtualizarStatusIntegracao(e.id_venda, QStringLiteral("FINALIZADO"));
            if (TConfigIni::LeInteger(QStringLiteral("CLIENTE"), QStringLiteral("ACUMULA_CONSUMO"), 0) == 1) {
                // The sign passed is "+" unless the discount given is exactly the consumption
                // discount. The test against zero is needed because a sale without any discount
                // would otherwise match a consumption discount of 0.00.
                const bool substitui = MoneyCents(e.fDescontoConsumo) > 0 && SameMoney(e.fDescontoConsumo, venda.Desconto);
                dmCaixa().doAtualizarConsumoCliente(venda.CodigoCliente, venda.ValorTotal,
                                                    substitui ? QString() : QStringLiteral("+"));
            }
            marco("finalizacao");
            t.Commit();
            // Set straight after the commit, before anything else can throw, so that an error from
            // here on does not restore the state of an open sale.
            commitado = true;
            e.nro_couvert_f = venda.QtdeMulher;
            e.nro_couvert_m = venda.QtdeHomem;
            e.nro_venda = venda.NumeroSenha;
            e.numero_cupom = venda.NumeroCupom;
            e.total_credito = totalCredito;
            marco("commit");
        }
    } catch (const EAbort&) {
        if (!commitado) e = antes;
        throw;
    } catch (...) {
        if (commitado) throw;
        QString mensagem;
        bool silencioso = false;
        try {
            // Rethrown to find its type: a refusal brings its own text and the silent flag, any
            // other Exception its message.
            throw;
        } catch (const EFimReceber& f) {
            mensagem = f.mensagem;
            silencioso = f.silencioso;
        } catch (const Exception& ex) {
            mensagem = ex.message();
        }
        // 22. The rollback took every row of the attempt; the screen gets its values back.
        const bool falhou = e.FIsFalhouCupomFiscal || falhaNFCe;
        // The order matters: restoring overwrites the whole state, so the fiscal failure was read
        // before and is written back after. It stays set for later attempts, which then ask about
        // the document.
        e = antes;
        e.FIsFalhouCupomFiscal = falhou;
        // The document is removed only if it is not pending. An error in doing so is added to the
        // message, so the first cause is still shown.
        if (falhaNFCe && emissor && !emissor->IsNFCePendente()) {
            try {
                emissor->doExcluiNFCe(e.id_venda);
            } catch (const Exception& ex) {
                mensagem += QStringLiteral("\r\n") + ex.message();
            }
        }
        if (e.tipo_venda == QLatin1String("B") && venda.NumeroSenha != antes.nro_venda && venda.NumeroSenha > 0)
            e.nro_venda = venda.NumeroSenha;  // that number was committed on its own
        // Placed after the restore, so a silent end also gives the values back; it only skips the
        // log and the message.
        if (silencioso) return false;
        TdmImpressorasLog::doGravarLogTXT(QString(), QString::fromLatin1(ArquivoLog), mensagem.trimmed());
        TfrmAvisoSistema::MensagemStatusModal(ufrmAvisoSistema::TTipoMensagem::tmErro,
                                              QStringLiteral("[ERRO AO FINALIZAR VENDA %1]").arg(e.id_venda), mensagem);
        if (a.Foca) a.Foca(QStringLiteral("edValor"));
        return false;
    }

    // After the commit the sale is finished: nothing below reopens it.
    marco("impressao");
    // The receipts read this copy, so it has to be filled before the first print.
    e.cdsParcelasPagamentos = ParcelasRecibo(e.parcelas);
    if (!alertaNFCe.isEmpty())
        TfrmAvisoSistema::MensagemStatusModal(ufrmAvisoSistema::TTipoMensagem::tmErro,
                                              QStringLiteral("[ALERTA AO GERAR NFC-e - Venda: %1]").arg(e.id_venda), alertaNFCe);
    if (!erroEstoque.isEmpty())
        TfrmAvisoSistema::MensagemStatusModal(ufrmAvisoSistema::TTipoMensagem::tmErro,
                                              QStringLiteral("[HOUVE UM PROBLEMA AO BAIXAR O ESTOQUE]"), erroEstoque);
    QString erroImpressao;
    try {
        // The fiscal document printed.
        if (fiscal && emissor) {
            // An EAbort from printing only ends that document; other errors go out with a prefix,
            // skip the remaining receipts and are shown at the end.
            try {
                TEtapasFechamento::ImprimeNFCe(emissor, e, 1);
            } catch (const EAbort&) {
            } catch (const Exception& ex) {
                throw Exception(QStringLiteral("[ERRO AO IMPRIMIR NFC-E]\r\n") + ex.message());
            }
        }
        // The sale's receipts, each asked for unless the box says always.
        auto pergunta = [&](const char* texto) {
            // With the box ticked the question is not asked at all and the receipt is printed.
            return e.ckImprimirCupom ||
                   TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QString::fromUtf8(texto)) == Dialog::Sistema::mrYes;
        };
        if (e.tipo_venda == QLatin1String("B")) {
            try {
                // The condition comes before the question, so the operator is asked only about
                // receipts that can be printed. After a fiscal document the sales report needs its
                // own setting.
                if ((!fiscal || e.bImprimeViaNaoFiscal) && pergunta("Deseja imprimir o Relatório de Venda ?"))
                    TEtapasFechamento::Imprime(a, TImpressaoFechamento::ifVenda, fila, e,
                                               QStringLiteral("ERRO IMPRESSÃO COMPROVANTE"));
                if (cfg("BALCAO", "IMPRESSAO_SEGUNDA_VIA_CAIXA") && pergunta("Deseja imprimir Segunda Via ?"))
                    TEtapasFechamento::Imprime(a, TImpressaoFechamento::ifSegundaVia, fila, e,
                                               QStringLiteral("ERRO DE IMPRESSÃO 2ª VIA"));
                if (cfg("BALCAO", "IMPRIME_REVISAO"))
                    TEtapasFechamento::Imprime(a, TImpressaoFechamento::ifRevisao, fila, e,
                                               QStringLiteral("ERRO DE IMPRESSÃO REVISÃO"));
                if (cfg("BALCAO", "IMPRESSAO_COZINHA") && pergunta("Deseja imprimir Itens na Produção ?"))
                    TEtapasFechamento::Imprime(a, TImpressaoFechamento::ifCozinha, fila, e,
                                               QStringLiteral("ERRO IMPRESSÃO DEPARTAMENTO"));
                if (cfg("BALCAO", "IMPRIME_VALE_PRODUTO"))
                    TEtapasFechamento::Imprime(a, TImpressaoFechamento::ifValeProduto, fila, e,
                                               QStringLiteral("ERRO DE IMPRESSÃO FICHA"));
                if (e.bUtilizaPainelSenha) TEtapasFechamento::Imprime(a, TImpressaoFechamento::ifPainelSenha, false, e);
            } catch (const EAbort&) {
            } catch (const Exception& ex) {
                throw Exception(QStringLiteral("[ERRO AO IMPRIMIR BALCÃO]\r\n") + ex.message());
            }
        } else if ((!fiscal || fiado) && pergunta("Deseja imprimir o Relatório de Venda ?")) {
            // With the print queue the report goes through Imprime; without it the screen's hook
            // prints the bill, or the default receipt if there is no hook.
            if (fila) {
                TEtapasFechamento::Imprime(a, TImpressaoFechamento::ifVenda, true, e,
                                           QStringLiteral("ERRO DE IMPRESSÃO COMPROVANTE"));
            } else {
                try {
                    if (a.ImprimeConta)
                        a.ImprimeConta(e);
                    else
                        TRecibosFechamento::ImprimeCupom(e);
                } catch (const EAbort&) {
                } catch (const Exception& ex) {
                    throw Exception(QStringLiteral("[ERRO AO IMPRIMIR CONTA]\r\n") + ex.message());
                }
            }
        }
    } catch (const Exception& ex) {
        // Held back so that the drawer, the credit balance and the saved choice still get their
        // turn before the message is shown.
        erroImpressao = ex.message();
    }
    if (e.bUtilizaGaveta) TEtapasFechamento::Imprime(a, TImpressaoFechamento::ifGaveta, false, e);
    if (pagoComCredito && TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                                        QStringLiteral("Deseja imprimir o Saldo dos Créditos ?")) ==
                              Dialog::Sistema::mrYes)
        TEtapasFechamento::Imprime(a, TImpressaoFechamento::ifSaldoCreditos, false, e);
    try {
        // The operator's choice becomes the starting value the next time Carrega reads this key. A
        // failure to save it is ignored, since the sale is already closed.
        GravaBooleanXML(QStringLiteral("PRE_FECHAMENTOMESACKIMPCUPOM"), e.ckImprimirCupom, TServicosMenu::ArquivoCFG());
    } catch (const Exception&) {
    }
    if (!erroImpressao.isEmpty()) {
        TdmImpressorasLog::doGravarLogTXT(QString(), QString::fromLatin1(ArquivoLog), erroImpressao.trimmed());
        TfrmAvisoSistema::MensagemStatusModal(ufrmAvisoSistema::TTipoMensagem::tmErro,
                                              QStringLiteral("[ALERTA AO IMPRIMIR VENDA %1]").arg(e.id_venda), erroImpressao);
    }
    // True tells that the sale was closed, even when a receipt failed or the stock was not posted;
    // those were only shown to the operator.
    return true;
}

}  // namespace zunfo::vendas
