/*
 * Works on an in-memory copy of one sale's lines and add-ons: the constructor loads what the
 * screen mode needs, the setters change that copy, and the confirm methods write it to the
 * database. Most edits act on the current line, chosen by SetAtual, while cancellation goes
 * through the ticked lines. Lines sharing a non-zero item_fracionado form one split group, and
 * cancelling a line, adding an add-on with Adiciona or removing one spreads over that group.
 * CarregaLinhas rebuilds the line list, so unsaved edits, ticks and pointers from LinhaAtual do
 * not outlive it. Cancelling can also print a ticket, which is read back from the rows just
 * updated.
 */
#include "sales/uItensAcoes.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uDataSet.h"
#include "core/uDescontoVenda.h"
#include "core/uDm.h"
#include "core/uFuncoesDB.h"
#include "core/uImpressorasLog.h"
#include "core/uLancamentoVenda.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"
#include "core/uServicosMenu.h"
#include "core/ufrmAvisoSistema.h"
#include "platform/report/uRelatorio.h"

#include <QLocale>
#include <cmath>

// The templates this area prints, built in as resources (a static library's resources are
// registered by hand).
static void CarregaRelatoriosVendas() {
    // The static local runs the lambda once, on the first call, and later calls cost nothing. The
    // function stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
    static const bool carregado = [] {
        Q_INIT_RESOURCE(relatorios_vendas);
        return true;
    }();
    (void)carregado;
}

namespace zunfo::vendas {

using Dialog::Sistema::TDialog;

namespace {

// The line list's columns; the condition on the lines comes after it.
const QString kSqlLinhas = QString::fromUtf8(
    "SELECT ite.emp_001 AS id_empresa, ite.ven_001 AS id_venda, ite.ite_001 AS nro_item, ite.ite_002 AS qtdevenda, "
    "ite.ite_003 AS vlrvenda, CAST(mat.mat_003 AS varchar(50)) AS descricao_item, mat.cat_001 AS categoria, "
    "mat.mat_021 AS impressora, ite.id_justificativa AS justificativa, CAST(ite.ite_006 AS varchar(200)) AS observacao, "
    "GREATEST(COALESCE(ite.desconto, 0), 0) AS desconto, "
    "CASE WHEN COALESCE(ite.ite_003, 0) = 0 OR COALESCE(ite.ite_002, 0) = 0 THEN 0 "
    "ELSE COALESCE(ite.desconto, 0) / ite.ite_002 / ite.ite_003 * 100 END AS desconto_perc, "
    "ite.ite_005 AS valor_total, ite.item_fracionado, "
    "COALESCE(ite.ite_005, 0) - COALESCE(ite.acrescimo, 0) + COALESCE(ite.desconto, 0) AS valor_bruto, "
    "CAST(CASE WHEN ite.item_fracionado IS NOT NULL THEN 'SIM' ELSE '' END AS varchar(3)) AS fracionado, "
    "COALESCE(ite.acrescimo, 0) AS acrescimo, CAST(v.ven_024 AS varchar(1)) AS tipo_venda, "
    "CAST(CASE v.ven_024 WHEN 'M' THEN 'MESA ' || v.ven_025 WHEN 'C' THEN 'COMANDA ' || v.ven_026 "
    "WHEN 'B' THEN 'BALCÃO' WHEN 'D' THEN 'DELIVERY' ELSE 'ATENDIMENTO' END AS varchar(10)) AS descricao_mesa, "
    "v.ven_029 AS nro_venda, CAST(u.usu_003 AS varchar(30)) AS usuario, ite.ite_009 AS hora, "
    "ite.sit_001 AS cod_status, fn_situacoes(ite.sit_001) AS status, "
    "row_number() OVER (ORDER BY ite.ite_001) AS ordem_item, ite.mat_001 AS id_material "
    "FROM vendaitem ite JOIN materiais mat ON mat.mat_001 = ite.mat_001 AND mat.emp_001 = ite.emp_001 "
    "JOIN venda v ON v.ven_001 = ite.ven_001 AND v.emp_001 = ite.emp_001 "
    "LEFT JOIN usuarios u ON u.usu_001 = ite.gar_001 ");

// Runs the shared line query with a caller's condition. The text must begin with WHERE, since it
// goes straight after the joins and before the ORDER BY, and its named parameters take their
// values from the list in order. It filters no status itself: CarregaLinhas does, while
// MontaTicket leaves the status out so it can still read cancelled lines.
std::vector<TLinhaAcao> leLinhas(const QString& condicao, const QVariantList& valores) {
    TQuery q;
    Postagem::Abre(q, kSqlLinhas + condicao + QStringLiteral(" ORDER BY ite.ite_001"), valores);
    std::vector<TLinhaAcao> r;
    for (q.First(); !q.Eof(); q.Next()) {
        auto c = [&](const char* n) -> TField& { return q.FieldByName(QString::fromLatin1(n)); };
        TLinhaAcao l;
        l.id_empresa = c("id_empresa").AsInteger();
        l.id_venda = c("id_venda").AsInteger();
        l.nro_item = c("nro_item").AsInteger();
        l.qtdevenda = c("qtdevenda").AsFloat();
        l.vlrvenda = c("vlrvenda").AsFloat();
        l.descricao_item = c("descricao_item").AsString();
        l.categoria = c("categoria").AsInteger();
        l.impressora = c("impressora").AsInteger();
        l.justificativa = c("justificativa").AsInteger();
        l.observacao = c("observacao").AsString();
        l.desconto = c("desconto").AsFloat();
        l.desconto_perc = c("desconto_perc").AsFloat();
        // Both totals start equal. CalculaDesconto moves only valor_total_calc, and valor_total
        // follows once ConfirmaDesconto has written the row.
        l.valor_total = l.valor_total_calc = c("valor_total").AsFloat();
        l.valor_bruto = c("valor_bruto").AsFloat();
        l.item_fracionado = c("item_fracionado").AsInteger();
        l.fracionado = c("fracionado").AsString();
        l.acrescimo = c("acrescimo").AsFloat();
        l.tipo_venda = c("tipo_venda").AsString();
        l.descricao_mesa = c("descricao_mesa").AsString();
        l.nro_venda = c("nro_venda").AsInteger();
        l.usuario = c("usuario").AsString();
        l.hora = c("hora").AsString();
        l.cod_status = c("cod_status").AsInteger();
        l.status = c("status").AsString();
        l.id_material = c("id_material").AsInteger();
        r.push_back(std::move(l));
    }
    return r;
}

// Compares money at four decimals, so noise from floating-point arithmetic does not count as a
// change: 5.00004 and 5 both become 50000 and are equal, while 5.01 becomes 50100 and differs.
bool iguais(double a, double b) { return std::llround(a * 10000) == std::llround(b * 10000); }

void alerta(const QString& texto) { TDialog::Danger(QStringLiteral("ALERTA"), texto); }

}  // namespace

// The lines are loaded before anything that looks at the first one: the starting discount and the
// sale's channel both come from it. With no lines the channel is empty and the cancellation ticket
// stays off.
TItensAcoes::TItensAcoes(int id_venda, int id_usuario, int modoTela, bool modoTouch)
    : m_venda(id_venda), m_usuario(id_usuario), m_modo(modoTela), m_touch(modoTouch) {
    const QVariant nome = Postagem::Valor(QStringLiteral("SELECT usu_002 FROM usuarios WHERE usu_001 = :usu"), {id_usuario});
    m_nomeUsuario = nome.toString();
    CarregaLinhas();
    // The stored discount is the baseline ConfirmaDesconto compares with, so confirming without a
    // change writes nothing.
    if (m_modo == Desconto && !m_linhas.empty()) FDescontoInicial = m_linhas.front().desconto;
    // In the notes, discount and cancellation modes the add-on list stays empty. ConfirmaOpcionais
    // hands over the list as the sale's complete set, so it must be called only in a mode that
    // loaded it here.
    if (m_modo != Observacoes && m_modo != Desconto && m_modo != Cancelamento) carregaOpcionais();
    // Only table (M) and tab (C) sales read a setting for the cancellation ticket, each its own;
    // for other channels the flag keeps its default, false.
    const QString canal = m_linhas.empty() ? QString() : m_linhas.front().tipo_venda;
    if (canal == u"M")
        bImprimeCupomItemCancelado = LerBooleanXML(QStringLiteral("CKIMPRIMIRCUPOMCANCELAMENTOITEMMESA"), TServicosMenu::ArquivoCFG());
    else if (canal == u"C")
        bImprimeCupomItemCancelado = LerBooleanXML(QStringLiteral("CKIMPRIMIRCUPOMCANCELAMENTOITEMCOMANDA"), TServicosMenu::ArquivoCFG());
}

// Reads the lines again, leaving out statuses 0 to 3. ConfirmaCancelamento writes status 2, so
// cancelled lines drop out of the list at the next load.
void TItensAcoes::CarregaLinhas() {
    m_linhas = leLinhas(QStringLiteral("WHERE ite.ven_001 = :id_venda AND ite.emp_001 = :emp AND ite.sit_001 NOT IN (0, 1, 2, 3)"),
                        {m_venda, EmpresaLogada()});
    // The list may have become shorter, so a position past its end returns to the first line. On
    // an empty list it stays 0, and LinhaAtual then answers null.
    if (m_atual >= static_cast<int>(m_linhas.size())) m_atual = 0;
}

// Loads the add-ons of the whole sale, including those on lines the list leaves out, because
// ConfirmaOpcionais writes the full set again. The left join keeps a row whose add-on is no longer
// in the catalogue, and ordem, quantidade and imprime_completo are read so that they can be
// written back.
void TItensAcoes::carregaOpcionais() {
    TQuery q;
    Postagem::Abre(q,
                   QStringLiteral("SELECT vo.id_venda, vo.id_empresa, vo.id_vendaitem, vo.id_opcional, "
                                  "CAST(upper(o.descricao) AS varchar(100)) AS descricao, vo.valor, vo.unitario_fracao, "
                                  "COALESCE(vo.ordem, 0) AS ordem, COALESCE(vo.quantidade, 0) AS quantidade, "
                                  "COALESCE(vo.imprime_completo, 1) AS imprime_completo "
                                  "FROM vendaitemopcional vo LEFT JOIN opcional o ON o.id_opcional = vo.id_opcional "
                                  "AND o.id_empresa = vo.id_empresa WHERE vo.id_venda = :venda AND vo.id_empresa = :emp "
                                  "ORDER BY vo.id"),
                   {m_venda, EmpresaLogada()});
    // Cleared only after the query has opened, so an exception from the query leaves the previous
    // list in place.
    m_opcionais.clear();
    for (q.First(); !q.Eof(); q.Next()) {
        auto c = [&](const char* n) -> TField& { return q.FieldByName(QString::fromLatin1(n)); };
        m_opcionais.push_back({c("id_venda").AsInteger(), c("id_empresa").AsInteger(), c("id_vendaitem").AsInteger(),
                               c("id_opcional").AsInteger(), c("descricao").AsString(), c("valor").AsFloat(),
                               c("unitario_fracao").AsBoolean(), c("ordem").AsInteger(), c("quantidade").AsFloat(),
                               c("imprime_completo").AsInteger()});
    }
}

// Null when the list is empty, so callers must test it. The pointer goes into m_linhas and must
// not be kept across CarregaLinhas.
TLinhaAcao* TItensAcoes::LinhaAtual() {
    if (m_atual < 0 || m_atual >= static_cast<int>(m_linhas.size())) return nullptr;
    return &m_linhas[static_cast<size_t>(m_atual)];
}

// A position outside the list is ignored and the current line stays. In the discount mode the
// baseline moves along with the line; otherwise ConfirmaDesconto would compare the new line with
// the previous line's discount.
void TItensAcoes::SetAtual(int linha) {
    if (linha < 0 || linha >= static_cast<int>(m_linhas.size())) return;
    m_atual = linha;
    if (m_modo == Desconto) FDescontoInicial = m_linhas[static_cast<size_t>(linha)].desconto;
}

// IsDmCriado is tested before dm() is used, so without the data module the panel is simply off and
// no justification is demanded.
bool TItensAcoes::PainelJustificativaDesconto() const {
    return m_modo == Desconto && IsDmCriado() && dm().FDadosEmpresa.ControlaJustificativaDesconto;
}

bool TItensAcoes::PainelJustificativaCancelamento() const {
    return m_modo == Cancelamento && IsDmCriado() && dm().FDadosEmpresa.ControlaJustificativaCancelamento;
}

std::vector<TJustificativa> TItensAcoes::Justificativas(const QString& tipo) {
    std::vector<TJustificativa> r{{0, QStringLiteral("SELECIONE")}};
    TQuery q;
    Postagem::Abre(q,
                   QStringLiteral("SELECT id, CAST(CONCAT('* ', nome) AS varchar(50)) AS nome FROM tipo_justificativa "
                                  "WHERE status = 1 AND tipo IN ('TODOS', :tipo) ORDER BY nome"),
                   {tipo});
    for (q.First(); !q.Eof(); q.Next())
        r.push_back({q.FieldByName(QStringLiteral("id")).AsInteger(), q.FieldByName(QStringLiteral("nome")).AsString()});
    return r;
}

void TItensAcoes::SetJustificativa(int id) {
    if (TLinhaAcao* l = LinhaAtual()) l->justificativa = id;
}

// The text is cut to 200 characters, the same width the line query reads back.
void TItensAcoes::SetObservacao(int linha, const QString& texto) {
    if (linha < 0 || linha >= static_cast<int>(m_linhas.size())) return;
    m_linhas[static_cast<size_t>(linha)].observacao = texto.left(200);
}

// Writes the note of every loaded line, changed or not, inside one transaction committed after the
// last update.
void TItensAcoes::ConfirmaObservacoes() {
    TTransacaoPostagem t;
    for (const TLinhaAcao& l : m_linhas)
        Postagem::Executa(QStringLiteral("UPDATE vendaitem SET ite_006 = :obs WHERE emp_001 = :emp AND ven_001 = :id_venda "
                                         "AND ite_001 = :nro_item"),
                          {l.observacao, l.id_empresa, l.id_venda, l.nro_item});
    t.Commit();
}

// Works out the discount and new total in memory; nothing is stored until ConfirmaDesconto. The
// typed value is rounded to cents and held between 0 and 9999.99 before it is read as money or
// percent.
void TItensAcoes::CalculaDesconto(double v) {
    TLinhaAcao* l = LinhaAtual();
    if (!l) return;
    v = std::clamp(RoundABNT(v, 2), 0.0, 9999.99);
    // On the line's own value: a split item's share keeps its group adding up to the price.
    const double b = l->valor_bruto, a = l->acrescimo;
    // A percentage applies to the line's own value plus its add-ons. With 40.00 gross, 5.00 of
    // add-ons and 10 percent, the discount is 4.50 and the total 40 - 4.50 + 5 = 40.50.
    const double d = fPercentual ? RoundABNT((b + a) * v * 0.01, 2) : v;
    l->desconto = std::max(0.0, d);
    l->valor_total_calc = RoundABNT(b - l->desconto + a, 2);
}

// Checks authorisation first, then the justification, and only then whether the discount changed.
// Without a current line there is nothing to save and the answer is true. CalculaDesconto must
// have run for the box's value, since the figures saved are the ones it left on the line.
bool TItensAcoes::ConfirmaDesconto() {
    TLinhaAcao* l = LinhaAtual();
    if (!l) return true;
    // The authorisation step is skipped when the settings do not ask for a password or when
    // FIsDescontoAutorizado is already set.
    if (TdmDescontoVenda::IsSolictaSenhaDesconto() && !FIsDescontoAutorizado) {
        if (!TdmDescontoVenda::IsDescontoAutorizado(l->valor_bruto, l->desconto, FIdUsuarioDesconto))
            return false;
    }
    if (PainelJustificativaDesconto() && l->justificativa == 0) {
        alerta(QStringLiteral("Informe a Justificativa Obrigatória para desconto !"));
        return false;
    }
    if (iguais(l->desconto, FDescontoInicial)) return true;
    Postagem::Executa(QStringLiteral("UPDATE vendaitem SET desconto = :desconto, id_justificativa = :just, ite_005 = :total, "
                                     "usuario_desconto = :usuario WHERE ven_001 = :venda AND ite_001 = :item AND emp_001 = :emp"),
                      {l->desconto, Postagem::NuloSeZero(l->justificativa), l->valor_total_calc,
                       Postagem::NuloSeZero(FIdUsuarioDesconto), l->id_venda, l->nro_item, l->id_empresa});
    // The saved discount becomes the new baseline, so a second confirm with the same value returns
    // without another update.
    FDescontoInicial = l->desconto;
    l->valor_total = l->valor_total_calc;
    return true;
}

void TItensAcoes::Marca(int linha, bool marcado) {
    if (linha < 0 || linha >= static_cast<int>(m_linhas.size())) return;
    m_linhas[static_cast<size_t>(linha)].marcado = marcado;
    // Counted again from all lines rather than stepped up or down, so ticking the same line twice
    // does not count it twice.
    FContadorItem = 0;
    for (const TLinhaAcao& l : m_linhas) FContadorItem += l.marcado ? 1 : 0;
}

// The first text that is not empty stays; later calls change nothing. ConfirmaCancelamento calls
// it too, so a reason still in the box is taken even if leaving the box was never reported.
void TItensAcoes::SaiMotivo(const QString& texto) {
    if (FObservacao.isEmpty()) FObservacao = texto;
}

// Settles one reason for all ticked lines, then updates and, if set, prints line by line. The
// refusals come before the first update: the reason is kept once found, so a line that passes the
// check lets the later ones pass as well.
bool TItensAcoes::ConfirmaCancelamento(const QString& textoMotivo) {
    if (FContadorItem == 0) {
        alerta(QStringLiteral("Selecione os itens para cancelamento !"));
        return false;
    }
    const bool painel = PainelJustificativaCancelamento();
    if (painel && LinhaAtual() && LinhaAtual()->justificativa == 0) {
        alerta(QStringLiteral("Informe a Justificativa Obrigatória para cancelamento!"));
        return false;
    }
    SaiMotivo(textoMotivo);
    for (TLinhaAcao& l : m_linhas) {
        if (!l.marcado) continue;
        // With no reason typed, the first ticked line that has a note lends it, and that text then
        // serves the following lines too. It is stored in ite_006 and so replaces each line's own
        // note.
        if (FObservacao.isEmpty()) FObservacao = l.observacao;
        l.observacao = FObservacao;
        // Any answer but yes skips this line only, and the loop goes on with the other ticked
        // lines.
        if (l.IsFracionado() &&
            TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                          QStringLiteral("Este item faz parte de uma composição (item fracionado), todos os "
                                                         "itens serão removidos. Deseja continuar ?")) != Dialog::Sistema::mrYes)
            continue;
        // An empty reason is accepted in touch mode or when the justification panel is in use. A
        // reason made only of spaces counts as empty here.
        if (FObservacao.trimmed().isEmpty() && !m_touch && !painel) {
            alerta(QStringLiteral("Informe o motivo do cancelamento para continuar !"));
            CarregaLinhas();
            return false;
        }
        const QString alvo = l.IsFracionado() ? QStringLiteral("item_fracionado = :alvo") : QStringLiteral("ite_001 = :alvo");
        Postagem::Executa(QStringLiteral("UPDATE vendaitem SET sit_001 = 2, id_usuario_cancelamento = :usuario, ite_006 = :motivo, "
                                         "id_justificativa = :just WHERE emp_001 = :emp AND ven_001 = :venda AND ") + alvo,
                          {m_usuario, FObservacao.left(200), Postagem::NuloSeZero(l.justificativa), l.id_empresa, l.id_venda,
                           l.IsFracionado() ? l.item_fracionado : l.nro_item});
        // Must follow the update: the ticket is read from the table, and the note it prints is the
        // reason that was just stored.
        if (bImprimeCupomItemCancelado)
            doImprimirCancelamento(l.id_venda, l.nro_item, l.IsFracionado() ? l.item_fracionado : 0);
    }
    CarregaLinhas();
    return true;
}

// Offers the add-ons linked to the current line's category, or none without a current line. The
// filter is applied here and not in the SQL, so % and _ are ordinary characters; both sides are in
// upper case, which makes the search ignore case.
std::vector<TOpcionalDisponivel> TItensAcoes::OpcionaisDisponiveis(const QString& filtro) const {
    std::vector<TOpcionalDisponivel> r;
    if (m_atual < 0 || m_atual >= static_cast<int>(m_linhas.size())) return r;
    TQuery q;
    Postagem::Abre(q,
                   QStringLiteral("SELECT o.id_opcional, CAST(upper(o.descricao) AS varchar(100)) AS descricao, o.valor "
                                  "FROM opcional o JOIN opcional_categoria oc ON oc.id_opcional = o.id_opcional "
                                  "AND oc.id_empresa = o.id_empresa "
                                  "WHERE o.id_empresa = :emp AND o.id_situacao = 4 AND oc.id_categoria = :categoria "
                                  "ORDER BY descricao"),
                   {EmpresaLogada(), m_linhas[static_cast<size_t>(m_atual)].categoria});
    const QString f = filtro.toUpper();
    for (q.First(); !q.Eof(); q.Next()) {
        TOpcionalDisponivel o{q.FieldByName(QStringLiteral("id_opcional")).AsInteger(),
                              q.FieldByName(QStringLiteral("descricao")).AsString(),
                              q.FieldByName(QStringLiteral("valor")).AsFloat()};
        if (f.isEmpty() || o.descricao.contains(f)) r.push_back(o);
    }
    return r;
}

// Returns positions in m_opcionais, not add-on ids. Remove shifts the positions after an erased
// row, so ask for them again after it.
std::vector<int> TItensAcoes::OpcionaisDaLinha() const {
    std::vector<int> r;
    if (m_atual < 0 || m_atual >= static_cast<int>(m_linhas.size())) return r;
    const int item = m_linhas[static_cast<size_t>(m_atual)].nro_item;
    for (size_t i = 0; i < m_opcionais.size(); ++i)
        if (m_opcionais[i].id_vendaitem == item) r.push_back(static_cast<int>(i));
    return r;
}

// Looks only at the given line, not at the rest of its split group, and shows the notice itself,
// so callers just stop when it answers true.
bool TItensAcoes::duplicado(const TLinhaAcao& l, const TOpcionalDisponivel& o) const {
    for (const TOpcionalLinha& x : m_opcionais)
        if (x.id_vendaitem == l.nro_item && x.id_opcional == o.id_opcional) {
            TfrmAvisoSistema::MensagemStatusModal(ufrmAvisoSistema::TTipoMensagem::tmErro, QStringLiteral("ALERTA !"),
                                                  QStringLiteral("OPCIONAL \"") + o.descricao +
                                                      QStringLiteral("\" JÁ FOI ADICIONADO PARA O ITEM \"") +
                                                      l.descricao_item + QLatin1Char('"'));
            return true;
        }
    return false;
}

// On a plain line the add-on becomes one row, valued by ValorOpcional for the line's quantity. On
// a split line its price is shared among the loaded lines of the group, one row each. Everything
// stays in memory until ConfirmaOpcionais.
bool TItensAcoes::Adiciona(const TOpcionalDisponivel& o) {
    TLinhaAcao* l = LinhaAtual();
    if (!l) return false;
    if (duplicado(*l, o)) return false;
    const int emp = EmpresaLogada();
    if (!l->IsFracionado()) {
        // The row's remaining fields keep their defaults: ordem 0, quantidade 0 and
        // imprime_completo 1.
        m_opcionais.push_back({m_venda, emp, l->nro_item, o.id_opcional, o.descricao,
                               TLancamentoVenda::ValorOpcional(o.valor, l->qtdevenda), true});
        return true;
    }
    std::vector<const TLinhaAcao*> grupo;
    for (const TLinhaAcao& x : m_linhas)
        if (x.item_fracionado == l->item_fracionado) grupo.push_back(&x);
    // Shares in ten-thousandths: each cut to the cent, the remainder on the group's last line.
    const qint64 preco = std::llround(o.valor * 10000);
    const qint64 n = static_cast<qint64>(grupo.size());
    // Integer division cuts each share to whole cents, and the last line takes what is left so
    // that the shares add up to the price. For 10.00 over three lines: 100000 / 3 = 33333, cut to
    // 33300, so two lines get 3.33 and the last gets 100000 - 66600 = 33400, or 3.34.
    const qint64 parte = preco / n / 100 * 100;
    for (size_t i = 0; i < grupo.size(); ++i) {
        const qint64 v = i + 1 == grupo.size() ? preco - (n - 1) * parte : parte;
        m_opcionais.push_back({m_venda, emp, grupo[i]->nro_item, o.id_opcional, o.descricao, v / 10000.0, false});
    }
    return true;
}

// Goes by the quantity, not by the group number: a line of 0.5 qualifies, a line of 1 does not.
bool TItensAcoes::PermiteAdicionarNaFracao() {
    const TLinhaAcao* l = LinhaAtual();
    return l && l->qtdevenda < 1;
}

// Puts the whole price on the current line alone, without sharing it as Adiciona does, and marks
// the row with unitario_fracao. It does not test the quantity; PermiteAdicionarNaFracao answers
// that separately.
bool TItensAcoes::AdicionaNaFracao(const TOpcionalDisponivel& o) {
    TLinhaAcao* l = LinhaAtual();
    if (!l) return false;
    if (duplicado(*l, o)) return false;
    m_opcionais.push_back({m_venda, EmpresaLogada(), l->nro_item, o.id_opcional, o.descricao, o.valor, true});
    return true;
}

// Takes the add-on's id from the indexed row and erases every row with that id on the chosen
// lines. For a split line these are all lines of its group, so no share is left behind. For a
// plain line the indexed row must belong to it; otherwise the line list stays empty and nothing is
// erased.
void TItensAcoes::Remove(int indice) {
    TLinhaAcao* l = LinhaAtual();
    if (!l || indice < 0 || indice >= static_cast<int>(m_opcionais.size())) return;
    // Copied before the erase, which moves the rows that the index refers to.
    const int opcional = m_opcionais[static_cast<size_t>(indice)].id_opcional;
    std::vector<int> itens;
    if (l->IsFracionado()) {
        for (const TLinhaAcao& x : m_linhas)
            if (x.item_fracionado == l->item_fracionado) itens.push_back(x.nro_item);
    } else if (m_opcionais[static_cast<size_t>(indice)].id_vendaitem == l->nro_item) {
        itens.push_back(l->nro_item);
    }
    std::erase_if(m_opcionais, [&](const TOpcionalLinha& o) {
        return o.id_opcional == opcional && std::find(itens.begin(), itens.end(), o.id_vendaitem) != itens.end();
    });
}

// QString::number ignores the locale, so the decimal mark is a point: add-ons of 5 and 1.5 give
// "Total: R$ 6.50".
QString TItensAcoes::TextoTotalOpcionais() const {
    double total = 0;
    for (int i : OpcionaisDaLinha()) total += m_opcionais[static_cast<size_t>(i)].valor;
    return QStringLiteral("Total: R$ ") + QString::number(total, 'f', 2);
}

QString TItensAcoes::TextoItensOpcionais() const {
    return QStringLiteral("Itens: %1 ").arg(OpcionaisDaLinha().size());
}

// Passes the whole list, not just the changes, to the routine that stores the sale's add-ons, then
// reloads the lines because their add-on charge and totals may have moved.
void TItensAcoes::ConfirmaOpcionais() {
    std::vector<TOpcionalVenda> linhas;
    for (const TOpcionalLinha& o : m_opcionais)
        linhas.push_back({o.id_vendaitem, o.id_opcional, o.valor, o.unitario_fracao, o.ordem, o.quantidade,
                          o.imprime_completo});
    TLancamentoVenda::doGravaOpcionaisVenda(m_venda, linhas);
    CarregaLinhas();
}

// A group number above 0 selects the whole group and aItem is ignored; otherwise the single line
// is read. The table name, note and printer code come from the first line. When no line matches,
// the ticket has no lines and aImpressora is left untouched.
TTicketCancelamento TItensAcoes::MontaTicket(int aVenda, int aItem, int aFracionado, int* aImpressora) {
    const auto linhas = leLinhas(QStringLiteral("WHERE ite.ven_001 = :venda AND ite.emp_001 = :emp AND ") +
                                     (aFracionado > 0 ? QStringLiteral("ite.item_fracionado = :x") : QStringLiteral("ite.ite_001 = :x")),
                                 {aVenda, EmpresaLogada(), aFracionado > 0 ? aFracionado : aItem});
    if (aImpressora && !linhas.empty()) *aImpressora = linhas.front().impressora;
    TTicketCancelamento t;
    t.venda = aVenda;
    t.data = QDateTime::currentDateTime();
    // The user who opened the dialog, not the one recorded on the line.
    t.usuario = m_nomeUsuario;
    if (!linhas.empty()) {
        t.descricao_mesa = linhas.front().descricao_mesa;
        t.observacao = linhas.front().observacao;
    }
    for (const TLinhaAcao& l : linhas) t.linhas.push_back({l.descricao_item, l.qtdevenda, l.fracionado});
    return t;
}

void TItensAcoes::PreparaTicket(const TTicketCancelamento& t, Relatorio::TRelatorio& r) {
    // The template is a built-in resource of a static library, so it has to be registered before
    // Carregar looks for it.
    CarregaRelatoriosVendas();
    r.Carregar(QStringLiteral("repCancelamentoItem.xml"));
    r.SetVariavel(QStringLiteral("descricao_mesa"), t.descricao_mesa);
    r.SetVariavel(QStringLiteral("venda"), QString::number(t.venda));
    r.SetVariavel(QStringLiteral("data"), t.data.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    r.SetVariavel(QStringLiteral("usuario"), t.usuario);
    r.SetVariavel(QStringLiteral("observacao"), t.observacao);
    Relatorio::TTabela itens;
    itens.Campos = {QStringLiteral("descricao"), QStringLiteral("qtde"), QStringLiteral("fracionado")};
    for (const auto& l : t.linhas) itens.Linhas.append({l.descricao, l.qtde, l.fracionado});
    r.SetDados(QStringLiteral("itens"), itens);
    r.Preparar();
}

// Runs after the cancellation is stored, so a printing failure is shown and does not stop the
// caller's loop. EAbort alone is passed on, without a message.
void TItensAcoes::doImprimirCancelamento(int aVenda, int aItem, int aFracionado) {
    try {
        int codigo = 0;
        const TTicketCancelamento t = MontaTicket(aVenda, aItem, aFracionado, &codigo);
        // A ticket without lines takes the same path as a code with no printer: the empty path
        // raises the exception below, which this method's own handler shows as the error message.
        const QString impressora = t.linhas.empty() ? QString() : TdmImpressorasLog::doCapturaCaminhoImpressora(QString::number(codigo));
        if (impressora.trimmed().isEmpty())
            throw Exception(QStringLiteral("Impressora do código %1 não cadastrada neste computador.").arg(codigo));
        Relatorio::TRelatorio r;
        PreparaTicket(t, r);
        r.Imprimir(impressora);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    } catch (const std::exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), QString::fromUtf8(e.what()));
    }
}

}  // namespace zunfo::vendas
