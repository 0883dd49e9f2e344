/*
 * Leads an order item through the option steps of its product and collects the chosen options with
 * their quantities and values. Carrega must run first: it reads the rows once, and LinhasEtapa
 * then picks those of the current step, on which Marca, Mais and Menos work by row index. Marked
 * options enter m_escolhidas at once, counted ones only when Proxima or Anterior leaves the step.
 * After the last step comes a review state; Resumo and cdsOpcoes give the collected list as text
 * or as a data set.
 */
#include "sales/uEtapasPedido.h"

#include "core/Dialog.Sistema.h"
#include "core/uDecimalText.h"
#include "core/uEtapasVenda.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"

#include <algorithm>

namespace zunfo::vendas {

using Dialog::Sistema::TDialog;

namespace {

// One row per active option of each active step, with the step's columns repeated on every row.
// Origin 'D' filters by exibe_delivery, any other value by exibe_salao. The opcao text carries the
// price unless the step's tipo is 'A': title "Bacon" at 2.5 reads "Bacon - (2,50 Und)".
// LinhasEtapa does not sort, so the ORDER BY also fixes the row indexes that callers pass in.
const QString kSqlOpcoes = QStringLiteral(
    "SELECT 0 AS selecionado, ep.ordem, e.id, e.tipo, e.titulo, e.resposta_obrigatoria, e.resposta_minima, "
    "e.resposta_maxima, e.minimo_soma_qtde_etapa, e.maximo_soma_qtde_etapa, e.tipo_resposta, e.exibe_delivery, "
    "e.exibe_salao, e.status, o.id AS id_1, o.id_etapa, o.tipo AS tipo_1, o.tamanho, o.id_registro, "
    "o.titulo AS titulo_1, o.titulo_cozinha, o.minimo_qtde, o.maximo_qtde, o.valor_normal, o.valor_etapa, "
    "o.status AS status_1, o.exporta_integracao, CAST(ep.ordem || ' - ' || e.titulo AS varchar(200)) AS titulo_etapa, "
    "e.titulo AS titulo_limpo, o.id AS id_opcao, 0 AS quantidade, "
    "CAST(CASE WHEN e.tipo = 'A' THEN o.titulo "
    "ELSE o.titulo || ' - (' || replace(trim(to_char(o.valor_etapa, '99999990.99')), '.', ',') || ' Und)' END AS varchar(100)) AS opcao "
    "FROM etapa_produtos ep JOIN etapa e ON e.id = ep.id_etapa JOIN etapa_opcoes o ON o.id_etapa = e.id "
    "WHERE ep.id_produto = :produto AND ep.id_empresa = :emp AND ep.status = 1 AND e.status = 1 AND o.status = 1 "
    "AND o.exporta_integracao "
    "AND CASE WHEN :origem = 'D' THEN e.exibe_delivery = 1 ELSE e.exibe_salao = 1 END "
    "ORDER BY o.titulo, o.id");

QString inteiro(int v) { return QString::number(v); }

}  // namespace

void TEtapasPedido::Carrega(const QString& fCodigoProduto, const QString& fOrigemPedido, int quantidade) {
    // Kept at 1 or more, because every step limit and the value of every marked option is
    // multiplied by it.
    m_quantidade = std::max(1, quantidade);
    m_opcoes.clear();
    m_ordens.clear();
    m_escolhidas.clear();
    m_revisao = false;
    TQuery q;
    // The values stand in the order in which the parameters first appear in the SQL.
    Postagem::Abre(q, kSqlOpcoes, {fCodigoProduto, EmpresaLogada(), fOrigemPedido});
    for (q.First(); !q.Eof(); q.Next()) {
        auto c = [&](const char* n) -> TField& { return q.FieldByName(QString::fromLatin1(n)); };
        TOpcaoEtapa o;
        o.ordem = c("ordem").AsInteger();
        o.id_etapa = c("id").AsInteger();
        o.tipo = c("tipo").AsString().trimmed();
        o.titulo_etapa = c("titulo_etapa").AsString();
        o.titulo_limpo = c("titulo_limpo").AsString();
        o.resposta_obrigatoria = c("resposta_obrigatoria").AsBoolean();
        o.resposta_minima = c("resposta_minima").AsInteger();
        o.resposta_maxima = c("resposta_maxima").AsInteger();
        o.minimo_soma_qtde_etapa = c("minimo_soma_qtde_etapa").AsInteger();
        o.maximo_soma_qtde_etapa = c("maximo_soma_qtde_etapa").AsInteger();
        o.tipo_resposta = c("tipo_resposta").AsString().trimmed();
        o.id_opcao = c("id_opcao").AsInteger();
        o.tipo_1 = c("tipo_1").AsString().trimmed();
        o.id_registro = c("id_registro").AsString();
        o.titulo_1 = c("titulo_1").AsString();
        o.valor_etapa = c("valor_etapa").AsFloat();
        o.opcao = c("opcao").AsString();
        m_opcoes.push_back(o);
        // Each step order is kept once, however many options the step has; the rows arrive sorted
        // by title, hence the sort after the loop.
        if (std::find(m_ordens.begin(), m_ordens.end(), o.ordem) == m_ordens.end()) m_ordens.push_back(o.ordem);
    }
    std::sort(m_ordens.begin(), m_ordens.end());
    // The total comes from a separate count and not from m_ordens; Proxima and TextoEtapa go by
    // this number.
    fTotalEtapas = TdmEtapasVenda::doCapturaQtdeEtapaProduto(fCodigoProduto, fOrigemPedido);
    fEtapaAtual = 1;
    fQtdeSelecionada = 0;
    carregaEtapa();
}

// The pointers lead into m_opcoes, so changes made through them last, but the next Carrega
// invalidates them. A step number outside m_ordens gives an empty list, which the callers have to
// allow for.
std::vector<TOpcaoEtapa*> TEtapasPedido::LinhasEtapa() {
    std::vector<TOpcaoEtapa*> r;
    if (fEtapaAtual < 1 || fEtapaAtual > static_cast<int>(m_ordens.size())) return r;
    // fEtapaAtual is a position starting at 1, not the stored order: with orders 10, 20 and 40,
    // step 3 shows the rows of order 40.
    const int ordem = m_ordens[static_cast<size_t>(fEtapaAtual - 1)];
    for (TOpcaoEtapa& o : m_opcoes)
        if (o.ordem == ordem) r.push_back(&o);
    return r;
}

bool TEtapasPedido::PossuiEtapaQuantidade() const {
    return std::any_of(m_opcoes.begin(), m_opcoes.end(), [](const TOpcaoEtapa& o) { return o.maximo_soma_qtde_etapa > 0; });
}

bool TEtapasPedido::IsEtapaQuantidade() {
    const auto linhas = LinhasEtapa();
    if (linhas.empty()) return false;
    // The first row speaks for the whole step. Either sign is enough: a maximum sum above zero, or
    // the answer type "QTDE".
    return linhas.front()->maximo_soma_qtde_etapa > 0 || linhas.front()->tipo_resposta == u"QTDE";
}

// Adds to fQtdeSelecionada without clearing it, so callers must set it to 0 first. The counts stay
// in m_opcoes, which is how a step visited again gets its sum back.
void TEtapasPedido::carregaEtapa() {
    for (TOpcaoEtapa* o : LinhasEtapa()) fQtdeSelecionada += o->quantidade;
}

QString TEtapasPedido::TextoEtapa() const { return QStringLiteral("ETAPA ") + inteiro(fEtapaAtual) + QStringLiteral(" DE ") + inteiro(fTotalEtapas); }
QString TEtapasPedido::TextoNumeroEtapa() const { return inteiro(fEtapaAtual) + QStringLiteral(" -"); }

QString TEtapasPedido::TituloEtapa() {
    const auto linhas = LinhasEtapa();
    return linhas.empty() ? QString() : linhas.front()->titulo_limpo;
}

// Any other tipo, also that of a step without rows, gets the last pair.
TCoresEtapa TEtapasPedido::Cores(const QString& tipo) {
    if (tipo == u"A") return {0x219289, 0xB5EEEA};
    if (tipo == u"O") return {0x1A1AFF, 0xE1E1FF};
    if (tipo == u"P") return {0x30A333, 0xBFFFBF};
    return {0x808080, 0xFFFFFF};
}

TCoresEtapa TEtapasPedido::CoresEtapa() {
    const auto linhas = LinhasEtapa();
    return Cores(linhas.empty() ? QString() : linhas.front()->tipo);
}

QString TEtapasPedido::Dica() {
    const auto linhas = LinhasEtapa();
    if (linhas.empty()) return {};
    const TOpcaoEtapa& e = *linhas.front();
    if (IsEtapaQuantidade()) {
        // Step limits hold for one unit of the item and are scaled here as in Mais and
        // IsEtapaValida: a maximum of 3 for 2 items reads "Selecione até 6 unidades".
        const int q = m_quantidade;
        if (e.minimo_soma_qtde_etapa < 1)
            return QStringLiteral("Selecione até ") + inteiro(e.maximo_soma_qtde_etapa * q) +
                   QStringLiteral(" unidades, você selecionou ") + inteiro(fQtdeSelecionada) + QStringLiteral(" unidade(s)");
        return QStringLiteral("Selecione o mínimo de ") + inteiro(e.minimo_soma_qtde_etapa * q) +
               QStringLiteral(" unidade(s) e o máximo de ") + inteiro(e.maximo_soma_qtde_etapa * q) +
               QStringLiteral(" unidade(s), você selecionou ") + inteiro(fQtdeSelecionada) + QStringLiteral(" unidade(s)");
    }
    // Limits on the number of marked answers are not multiplied by the item quantity, since a mark
    // already counts for all the units.
    if (e.resposta_minima >= 1)
        return QStringLiteral("Selecione no minímo ") + inteiro(e.resposta_minima) + QStringLiteral(" e no máximo ") +
               inteiro(e.resposta_maxima) + QStringLiteral(" resposta(s) !");
    if (e.resposta_maxima > 0) return QStringLiteral("Selecione até ") + inteiro(e.resposta_maxima) + QStringLiteral(" resposta(s) !");
    return QStringLiteral("Resposta não obrigatória !");
}

int TEtapasPedido::marcadas() {
    int a = 0;
    for (TOpcaoEtapa* o : LinhasEtapa()) a += o->selecionado == 1 ? 1 : 0;
    return a;
}

// Groups by tipo, then by step; the stable sort keeps options of the same step in the order they
// were added.
void TEtapasPedido::ordena() {
    std::stable_sort(m_escolhidas.begin(), m_escolhidas.end(), [](const TOpcaoEscolhida& a, const TOpcaoEscolhida& b) {
        if (a.tipo != b.tipo) return a.tipo < b.tipo;
        return a.ordem < b.ordem;
    });
}

bool TEtapasPedido::Marca(int linha, bool marcado) {
    const auto linhas = LinhasEtapa();
    if (linha < 0 || linha >= static_cast<int>(linhas.size())) return false;
    TOpcaoEtapa& o = *linhas[static_cast<size_t>(linha)];
    // A repeated call with the same state must not go on, or it would add the option to
    // m_escolhidas twice.
    if ((o.selecionado == 1) == marcado) return true;
    if (marcado) {
        o.selecionado = 1;
        // The row is marked before counting, so the count includes it; both refusals below have to
        // take the mark back. With a maximum of 2, the third mark gives 3 and is undone.
        const int a = marcadas();
        if (o.resposta_minima == 1 && o.resposta_maxima == 1 && a > 1) {
            o.selecionado = 0;
            TDialog::Warning(QString::fromUtf8(TituloAviso), QStringLiteral("Essa Etapa permite apenas 1 Resposta !"));
            return false;
        }
        if (o.resposta_maxima > 0 && a > o.resposta_maxima) {
            o.selecionado = 0;
            TDialog::Warning(QString::fromUtf8(TituloAviso), QStringLiteral("Essa Etapa permite apenas ") +
                                                                 inteiro(o.resposta_maxima) + QStringLiteral(" Resposta(s) !"));
            return false;
        }
        TOpcaoEscolhida e;
        e.id_registro = o.id_registro;
        e.tipo = o.tipo;
        e.descricao = o.opcao;
        e.descricao_simples = o.titulo_1;
        // The position of the step is stored here, not the order value from the database.
        e.ordem = e.ordem_item = fEtapaAtual;
        e.qtde = m_quantidade;
        // Ties the entry to the item quantity: MaisQuantidade and MenosQuantidade recompute it.
        // Two items at 1.50 give a value of 3.00, and a third item makes it 4.50.
        e.multiplica_item = 1;
        e.valor = m_quantidade * o.valor_etapa;
        e.valor_etapa = o.valor_etapa;
        e.id_opcao = o.id_opcao;
        m_escolhidas.push_back(e);
        ordena();
    } else {
        o.selecionado = 0;
        // Goes by id_opcao alone, because entries added by a mark are not given an id_etapa.
        std::erase_if(m_escolhidas, [&](const TOpcaoEscolhida& e) { return e.id_opcao == o.id_opcao; });
    }
    return true;
}

void TEtapasPedido::Mais(int linha) {
    const auto linhas = LinhasEtapa();
    if (linha < 0 || linha >= static_cast<int>(linhas.size())) return;
    TOpcaoEtapa& o = *linhas[static_cast<size_t>(linha)];
    if (o.maximo_soma_qtde_etapa <= 0) return;
    // The limit is shared by all rows of the step: with a maximum of 3 and 2 items, the rows
    // together may reach 6.
    const int limite = o.maximo_soma_qtde_etapa * m_quantidade;
    if (fQtdeSelecionada >= limite || o.quantidade >= limite) return;
    ++o.quantidade;
    ++fQtdeSelecionada;
}

void TEtapasPedido::Menos(int linha) {
    const auto linhas = LinhasEtapa();
    if (linha < 0 || linha >= static_cast<int>(linhas.size())) return;
    TOpcaoEtapa& o = *linhas[static_cast<size_t>(linha)];
    // Keeps the row's count from going negative and the step's sum equal to the sum of its rows.
    if (o.quantidade < 1) return;
    --o.quantidade;
    --fQtdeSelecionada;
}

// A "QTDE" step is judged by its sum, both ends included: minimum 1 and maximum 3 with 2 items
// accept 2 to 6. Other steps are judged by the number of marks. A step without rows passes, so it
// cannot block the way on.
bool TEtapasPedido::IsEtapaValida() {
    const auto linhas = LinhasEtapa();
    if (linhas.empty()) return true;
    const TOpcaoEtapa& e = *linhas.front();
    if (e.tipo_resposta == u"QTDE")
        return e.minimo_soma_qtde_etapa * m_quantidade <= fQtdeSelecionada &&
               fQtdeSelecionada <= e.maximo_soma_qtde_etapa * m_quantidade;
    const int a = marcadas();
    // A required step needs one mark even when its minimum is 0.
    if (e.resposta_obrigatoria && a == 0) return false;
    if (e.resposta_minima == 0 && e.resposta_maxima == 0) return true;
    if (e.resposta_minima > 0 && a < e.resposta_minima) return false;
    // A maximum below 1 means no upper limit: with minimum 2 and maximum 0, two or more marks
    // pass.
    if (e.resposta_maxima < 1) return true;
    return a <= e.resposta_maxima;
}

// Brings m_escolhidas in line with the counts of the current step. Existing entries are updated in
// place, so going back and forth does not duplicate them.
void TEtapasPedido::gravaQuantidades() {
    for (TOpcaoEtapa* o : LinhasEtapa()) {
        auto it = std::find_if(m_escolhidas.begin(), m_escolhidas.end(), [&](const TOpcaoEscolhida& e) {
            return e.id_etapa == o->id_etapa && e.id_opcao == o->id_opcao;
        });
        if (it != m_escolhidas.end()) {
            it->qtde = o->quantidade;
            it->valor = o->quantidade * o->valor_etapa;
        } else {
            TOpcaoEscolhida e;
            e.id_registro = o->id_registro;
            e.tipo = o->tipo;
            e.descricao = o->opcao;
            e.descricao_simples = o->titulo_1;
            e.ordem = e.ordem_item = fEtapaAtual;
            e.qtde = o->quantidade;
            // The count already covers all the units of the item, so a later change of the item
            // quantity must leave this entry alone.
            e.multiplica_item = 0;
            e.valor = o->quantidade * o->valor_etapa;
            e.valor_etapa = o->valor_etapa;
            e.id_opcao = o->id_opcao;
            e.id_etapa = o->id_etapa;
            m_escolhidas.push_back(e);
        }
    }
    // Options counted back to zero drop out here. Marked entries are not affected, as their qtde
    // is the item quantity, which is at least 1.
    std::erase_if(m_escolhidas, [](const TOpcaoEscolhida& e) { return e.qtde == 0; });
    ordena();
}

bool TEtapasPedido::Proxima() {
    if (m_revisao) return false;
    // Counts are stored before the check, so they stay in m_escolhidas even when the step is
    // refused.
    if (IsEtapaQuantidade()) gravaQuantidades();
    if (!IsEtapaValida()) {
        TDialog::Warning(QString::fromUtf8(TituloAviso), QStringLiteral("Marque a quantidade de Respostas obrigatórias da Etapa !"));
        return false;
    }
    // Cleared only after the check, which reads it, and before carregaEtapa adds up the next step.
    fQtdeSelecionada = 0;
    if (fEtapaAtual == fTotalEtapas) {
        // The step number stays on the last step during the review, so Anterior only has to drop
        // the flag to return to it.
        m_revisao = true;
        return true;
    }
    ++fEtapaAtual;
    carregaEtapa();
    return true;
}

void TEtapasPedido::Anterior() {
    // Going back stores the counts but does not check them, so an incomplete step can be left this
    // way. In the review they were already stored by Proxima.
    if (!m_revisao && IsEtapaQuantidade()) gravaQuantidades();
    fQtdeSelecionada = 0;
    if (m_revisao) m_revisao = false;
    else if (fEtapaAtual > 1) --fEtapaAtual;
    carregaEtapa();
}

// Only entries with multiplica_item 1 follow the item quantity. Counted options keep their
// numbers, though the limits of their steps grow with it.
void TEtapasPedido::MaisQuantidade() {
    ++m_quantidade;
    for (TOpcaoEscolhida& e : m_escolhidas)
        if (e.multiplica_item == 1) {
            e.qtde = m_quantidade;
            e.valor = m_quantidade * e.valor_etapa;
        }
}

void TEtapasPedido::MenosQuantidade() {
    // The quantity never goes below 1; an entry with qtde 0 would be erased by gravaQuantidades.
    if (m_quantidade <= 1) return;
    --m_quantidade;
    for (TOpcaoEscolhida& e : m_escolhidas)
        if (e.multiplica_item == 1) {
            e.qtde = m_quantidade;
            e.valor = m_quantidade * e.valor_etapa;
        }
}

// Follows the order set by ordena. Options of tipo "A" get a star and no quantity; the others
// start with theirs, written with a decimal comma.
QStringList TEtapasPedido::Resumo() const {
    QStringList r;
    for (const TOpcaoEscolhida& e : m_escolhidas)
        r << (e.tipo == u"A" ? QStringLiteral("* ") + e.descricao
                             : DecimalText::Plain(e.qtde).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral("x ") + e.descricao);
    return r;
}

// Builds a new data set on each call, owned by the caller, so changes to it do not reach
// m_escolhidas. The fields id_venda, id_item and tamanho are defined but not filled here.
std::unique_ptr<TDataSet> TEtapasPedido::cdsOpcoes() const {
    auto ds = std::make_unique<TDataSet>();
    using T = TFieldType;
    ds->FieldDefs() = {{QStringLiteral("id_registro"), T::ftString, 20}, {QStringLiteral("tipo"), T::ftString, 20},
                       {QStringLiteral("descricao"), T::ftString, 100}, {QStringLiteral("qtde"), T::ftFloat, 0},
                       {QStringLiteral("valor"), T::ftFloat, 0},        {QStringLiteral("id_venda"), T::ftInteger, 0},
                       {QStringLiteral("id_item"), T::ftInteger, 0},    {QStringLiteral("tamanho"), T::ftString, 10},
                       {QStringLiteral("id_etapa"), T::ftInteger, 0},   {QStringLiteral("id_opcao"), T::ftInteger, 0},
                       {QStringLiteral("descricao_simples"), T::ftString, 100}, {QStringLiteral("ordem"), T::ftInteger, 0},
                       {QStringLiteral("ordem_item"), T::ftInteger, 0}, {QStringLiteral("multiplica_item"), T::ftInteger, 0}};
    ds->CreateDataSet();
    for (const TOpcaoEscolhida& e : m_escolhidas) {
        ds->Append();
        auto f = [&](const char* n) -> TField& { return ds->FieldByName(QString::fromLatin1(n)); };
        f("id_registro").SetValue(e.id_registro);
        f("tipo").SetValue(e.tipo);
        f("descricao").SetValue(e.descricao);
        f("qtde").SetValue(e.qtde);
        f("valor").SetValue(e.valor);
        // A zero id is left unset instead of being written as a step number; only counted options
        // are given their id_etapa.
        if (e.id_etapa != 0) f("id_etapa").SetValue(e.id_etapa);
        f("id_opcao").SetValue(e.id_opcao);
        f("descricao_simples").SetValue(e.descricao_simples);
        f("ordem").SetValue(e.ordem);
        f("ordem_item").SetValue(e.ordem_item);
        f("multiplica_item").SetValue(e.multiplica_item);
        ds->Post();
    }
    // Appending leaves the cursor on the last row, so it is moved back for a caller that reads
    // from the start.
    ds->First();
    return ds;
}

}  // namespace zunfo::vendas
