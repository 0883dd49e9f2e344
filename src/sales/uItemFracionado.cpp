/*
 * Builds one sale item out of several products, each taking an equal fraction of it. A search by
 * product code leaves one pending flavour, which the insertion checks and moves to the list; every
 * insertion or removal then splits quantity and price again over all the lines. The size picked
 * for the first product sold by size is shared by the ones after it, until a removal empties the
 * list. The confirmation asks for at least two flavours, and the list is then turned into the
 * sale's lines.
 */
#include "sales/uItemFracionado.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uDataSet.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"
#include "core/uPrecos.h"

namespace zunfo::vendas {

namespace {

void aviso(const QString& texto) {
    Classe::Dialog::Message::TDialogMessage::ShowMessageDialog(
        texto, QStringLiteral("Atenção"), Classe::Dialog::Message::TMsgDlgType::mtInformation, {QStringLiteral("OK")});
}

// The joins are inner ones: a product without its unit or without a size description row in the
// company is reported as not found. valor_unit starts as the base price, which aplicaTamanho
// replaces for a product sold by size.
const QString kSqlSabor = QStringLiteral(
    "SELECT m.mat_001 AS id_material, m.mat_003 AS descricao, m.mat_003 AS descricao_old, "
    "dm.tamanho_p AS descricao_p, dm.tamanho_m AS descricao_m, dm.tamanho_g AS descricao_g, "
    "dm.tamanho_gg AS descricao_gg, dm.tamanho_extra AS descricao_extra, m.tamanho_padrao, m.b_venda_tamanho, "
    "m.valor_tam_p, m.valor_tam_m, m.valor_tam_g, m.valor_tam_gg, m.valor_tam_extra, u.uni_003 AS unidade, "
    "m.mat_008 AS valor_unit, m.mat_004 AS cod_ref, 1.00 AS quantidade, COALESCE(m.mat_021, 0) AS cod_impressora, "
    "0 AS id_promocao, 0 AS valor_sem_promocao FROM materiais m "
    "JOIN unidades u ON u.uni_001 = m.uni_001 AND u.emp_001 = m.emp_001 "
    "JOIN desc_tamanho_material dm ON dm.id_empresa = m.emp_001 "
    "WHERE m.mat_004 = :cod_ref AND m.emp_001 = :emp");

}  // namespace

TItemFracionado::TItemFracionado(const QString& aTipoVenda, bool b_item_maior_valor)
    : m_tipoVenda(aTipoVenda), m_maiorValor(b_item_maior_valor) {}

// Drops the pending flavour before searching, so after a code that isn't found doInserir has
// nothing to insert.
TItemFracionado::TBusca TItemFracionado::doBuscaItem(const QString& cod_ref) {
    m_sabor.reset();
    TQuery q;
    Postagem::Abre(q, kSqlSabor, {cod_ref, EmpresaLogada()});
    if (q.IsEmpty()) {
        aviso(QStringLiteral("Produto não encontrado!"));
        return TBusca::NaoEncontrado;
    }
    auto campo = [&](const char* nome) -> TField& { return q.FieldByName(QString::fromLatin1(nome)); };
    TSaborFracao s;
    s.id_material = campo("id_material").AsInteger();
    s.descricao = campo("descricao").AsString();
    s.descricao_p = campo("descricao_p").AsString();
    s.descricao_m = campo("descricao_m").AsString();
    s.descricao_g = campo("descricao_g").AsString();
    s.descricao_gg = campo("descricao_gg").AsString();
    s.descricao_extra = campo("descricao_extra").AsString();
    s.tamanho_padrao = campo("tamanho_padrao").AsString();
    s.b_venda_tamanho = campo("b_venda_tamanho").AsBoolean();
    s.unidade = campo("unidade").AsString();
    // A null price is not written as 0: valor_unit stays without a value, and doInserir refuses it
    // unless SetValorUnitario fills it first.
    if (!campo("valor_unit").IsNull()) s.valor_unit = campo("valor_unit").AsFloat();
    s.cod_ref = campo("cod_ref").AsString();
    s.cod_impressora = campo("cod_impressora").AsInteger();
    m_sabor = s;
    if (!s.b_venda_tamanho) return TBusca::Encontrado;

    // The size is asked only while none is set; later flavours take the same one without a
    // question. Without a picker, or with an empty choice, the flavour is dropped.
    if (m_tamanho.isEmpty()) {
        std::optional<QString> escolhido;
        try {
            if (m_escolheTamanho) escolhido = m_escolheTamanho(s.id_material);
        } catch (const EAbort&) {
            // The picker refused (no hall size price): the flavour stays with its base price.
            return TBusca::Recusado;
        }
        if (!escolhido || escolhido->isEmpty()) {
            m_sabor.reset();
            return TBusca::SemTamanho;
        }
        m_tamanho = *escolhido;
    }
    aplicaTamanho();
    return TBusca::Encontrado;
}

// Needs a pending flavour and a chosen size. The prices and the promotion are looked up with the
// upper-case size, and a size outside the five codes falls back to the product's plain
// description.
void TItemFracionado::aplicaTamanho() {
    TSaborFracao& s = *m_sabor;
    s.tamanho_padrao = m_tamanho;
    const QString t = m_tamanho.toUpper();
    if (t == u"P") m_tamanhoDesc = s.descricao_p;
    else if (t == u"M") m_tamanhoDesc = s.descricao_m;
    else if (t == u"G") m_tamanhoDesc = s.descricao_g;
    else if (t == u"GG") m_tamanhoDesc = s.descricao_gg;
    else if (t == u"E") m_tamanhoDesc = s.descricao_extra;
    else m_tamanhoDesc = s.descricao;
    s.valor_unit = TdmPrecos::doCapturaValorNormalOuPromocao(s.id_material, t, m_tipoVenda);
    s.valor_sem_promocao = TdmPrecos::doCapturaValorProdutoNormal(s.id_material, t, m_tipoVenda);
    s.id_promocao = TdmPrecos::doCapturaIdPromocao(s.id_material, t, m_tipoVenda);
}

void TItemFracionado::SetValorUnitario(double valor) {
    if (m_sabor) m_sabor->valor_unit = valor;
}

// The first check that fails decides the message and the field to focus. A refusal keeps the
// pending flavour, so the user can correct the price or the waiter and insert again.
TItemFracionado::TInsercao TItemFracionado::doInserir(bool semGarcom) {
    if (!m_sabor) return {false, static_cast<int>(m_itens.size()) == kMaximoSabores ? TFoco::Confirma : TFoco::Codigo};
    const TSaborFracao& s = *m_sabor;
    if (s.id_material == 0) {
        aviso(QStringLiteral("Não foi informado nenhum item a adicionar!"));
        return {false, TFoco::Codigo};
    }
    // Written as !(x > 0) so that NaN is refused along with zero and negatives.
    if (!s.valor_unit || !(*s.valor_unit > 0) || *s.valor_unit > 99999999) {
        aviso(QStringLiteral("Valor unitário inválido!"));
        return {false, TFoco::Valor};
    }
    for (const TFracao& f : m_itens)
        if (f.id_material == s.id_material) {
            aviso(QStringLiteral("Item já informado!"));
            return {false, TFoco::Codigo};
        }
    if (semGarcom) {
        Classe::Dialog::Message::TDialogMessage::ShowMessageDialog(
            QStringLiteral("Informe o Garçom!"), Classe::Dialog::Message::TMsgDlgType::mtWarning, {QStringLiteral("OK")});
        return {false, TFoco::Garcom};
    }
    if (static_cast<int>(m_itens.size()) > kMaximoSabores - 1) {
        aviso(QStringLiteral("Não é possível informar mais itens!"));
        return {false, TFoco::Codigo};
    }
    TFracao f;
    f.nro_item = static_cast<int>(m_itens.size()) + 1;
    f.id_material = s.id_material;
    // Provisional: rateiaValores sets the real fraction as soon as the line is in the list.
    f.quantidade = 1;
    f.descricao = s.descricao;
    f.cod_ref = s.cod_ref;
    f.valor_unit = *s.valor_unit;
    f.tamanho_desc = m_tamanhoDesc;
    f.tamanho = m_tamanho;
    f.cod_impressora = s.cod_impressora;
    f.id_promocao = s.id_promocao;
    f.valor_sem_promocao = s.valor_sem_promocao;
    m_itens.push_back(f);
    rateiaValores();
    // Only now, because s refers to the contents of m_sabor and is read until the line is filled.
    m_sabor.reset();
    return {true, static_cast<int>(m_itens.size()) == kMaximoSabores ? TFoco::Confirma : TFoco::Codigo};
}

// An index outside the list is ignored. Removing the last remaining line also clears the size, so
// the next flavour can choose another.
void TItemFracionado::doExcluir(int linha) {
    if (linha < 0 || linha >= static_cast<int>(m_itens.size())) return;
    m_itens.erase(m_itens.begin() + linha);
    rateiaValores();
}

void TItemFracionado::SetObservacao(int linha, const QString& texto) {
    if (linha < 0 || linha >= static_cast<int>(m_itens.size())) return;
    m_itens[static_cast<size_t>(linha)].observacao = texto.left(500);
}

bool TItemFracionado::doConfirma() {
    if (m_itens.size() < 2) {
        aviso(QStringLiteral("É necessário informar pelo menos dois itens!"));
        return false;
    }
    return true;
}

// With flavours at 30.00 and 40.00, the highest-price rule charges 40.00, 20.00 on each line; the
// average rule charges 35.00, split 15.00 and 20.00. flag_rateio is down during the work, so a
// nested call returns at once, and both exits must raise it again.
void TItemFracionado::rateiaValores() {
    if (!flag_rateio) return;
    flag_rateio = false;
    const int n = static_cast<int>(m_itens.size());
    if (n == 0) {
        m_tamanho.clear();
        m_tamanhoDesc.clear();
        m_valorItem = 0;
        flag_rateio = true;
        return;
    }
    double maior = 0, soma = 0;
    for (const TFracao& f : m_itens) {
        maior = std::max(maior, f.valor_unit);
        soma += f.valor_unit;
    }
    const double preco = m_maiorValor ? maior : RoundABNT(soma / n, 2);
    for (int i = 0; i < n; ++i) {
        TFracao& f = m_itens[static_cast<size_t>(i)];
        // Renumbers from 1, closing the gap a removal leaves.
        f.nro_item = i + 1;
        f.quantidade = 1.0 / n;
        f.tamanho = m_tamanho;
        f.tamanho_desc = m_tamanhoDesc;
        f.valor_fracionado = m_maiorValor ? preco / n : f.valor_unit / n;
    }
    m_valorItem = preco;
    flag_rateio = true;
}

std::vector<TNovoItemVenda> TItemFracionado::LinhasVenda() const {
    std::vector<TNovoItemVenda> r;
    for (const TFracao& f : m_itens) {
        TNovoItemVenda l;
        l.IdProduto = f.id_material;
        l.Quantidade = f.quantidade;
        l.ValorUnitario = f.valor_unit;
        // The share, not quantity times unit price: under the highest-price rule a 30.00 flavour
        // beside a 40.00 one goes out as 0.5 at 30.00 with a total of 20.00.
        l.ValorTotal = f.valor_fracionado;
        l.Tamanho = f.tamanho;
        l.VendaPorTamanho = !f.tamanho.isEmpty();
        l.Observacao = f.observacao.left(200);
        l.CodigoImpressora = f.cod_impressora;
        l.ItemFracionado = 1;  // replaced by the group the routine takes under the lock
        l.IdPromocao = f.id_promocao;
        l.ValorSemPromocao = f.valor_sem_promocao;
        r.push_back(std::move(l));
    }
    return r;
}

// Two decimals with a comma and no thousands separator: 1234.5 gives "R$ 1234,50".
QString TItemFracionado::TextoValorItem() const {
    return QStringLiteral("R$ %1").arg(QString::number(m_valorItem, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
}

}  // namespace zunfo::vendas
