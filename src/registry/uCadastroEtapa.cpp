/*
 * Loads, edits and stores one order step with its answer options, and runs the queries for
 * browsing, linking and purging steps. A new step keeps its options in m_memoria under negative
 * ids, while a saved one has them written straight to etapa_opcoes. Pending active flags wait in
 * m_ativos in both cases, and Opcoes() lays them over the rows, so Valida() and the picker judge
 * the pending state. Salva() does not call Valida(), so the caller must run it first. Writes that
 * span several tables share one TTransacao, ended by Commit().
 */
#include "registry/uCadastroEtapa.h"

#include "registry/uCadastroProduto.h"

#include "core/uArredondamento.h"
#include "core/uFuncoesDB.h"
#include "core/uSessao.h"
#include "registry/uSqlRegistro.h"
#include "registry/uTamanhosProduto.h"

#include <algorithm>

namespace zunfo::registry {

namespace {

TRecusa alerta(const QString& texto, const QString& campo = QString()) {
    TRecusa r;
    r.Texto = texto;
    r.Titulo = QStringLiteral("ALERTA");
    r.Campo = campo;
    return r;
}

// Reads by position, so the column order must match the SELECT in Opcoes(). A change there has to
// be made here too.
TOpcaoEtapa leOpcao(const QSqlQuery& q) {
    TOpcaoEtapa o;
    o.Id = q.value(0).toInt();
    // Trimmed because LinhasPicker() compares the type as a whole string, and padding would make
    // "O" or "P" miss.
    o.Tipo = q.value(1).toString().trimmed();
    o.Tamanho = q.value(2).toString().trimmed();
    o.IdRegistro = q.value(3).toString();
    o.Titulo = q.value(4).toString();
    o.MinimoQtde = q.value(5).toInt();
    o.MaximoQtde = q.value(6).toInt();
    o.ValorNormal = q.value(7).toDouble();
    o.ValorEtapa = q.value(8).toDouble();
    o.Status = q.value(9).toInt();
    // A NULL flag counts as active; a plain toBool() would turn it into false.
    o.Ativo = q.value(10).isNull() ? true : q.value(10).toBool();
    return o;
}

// The key is left to the table: o.Id is not among the columns, so a negative temporary id never
// reaches the database.
void insereOpcao(int idEtapa, const TOpcaoEtapa& o) {
    // Observation options leave tipo and tamanho to their column defaults; the flag keeps its
    // default (true) unless the option was switched off before it was first written.
    const QVariant tipo = o.Tipo.isEmpty() ? QVariant() : QVariant(o.Tipo);
    const QVariant tamanho = o.Tamanho.isEmpty() ? QVariant() : QVariant(o.Tamanho);
    ExecutaSql(QStringLiteral("INSERT INTO etapa_opcoes (id_etapa, tipo, tamanho, id_registro, titulo, minimo_qtde, "
                              "maximo_qtde, valor_normal, valor_etapa, status, exporta_integracao) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {idEtapa, tipo, tamanho, o.IdRegistro, o.Titulo, o.MinimoQtde, o.MaximoQtde, o.ValorNormal, o.ValorEtapa,
                o.Status, o.Ativo});
}

using TTamanhoEtapa = TTamanhoVenda;
// The order of this table fixes the order of the price columns in LinhasPicker() and the index
// given to SufixoTamanho().
constexpr const auto& kTamanhos = kTamanhosVenda;

}  // namespace

// An id of zero or less, or one with no row, leaves the defaults in place. Etapa.Id then stays 0,
// so IsNova() is true and Salva() would insert. The status is not filtered, so a soft-deleted step
// can still be loaded.
TCadastroEtapa::TCadastroEtapa(int idEtapa) {
    if (idEtapa <= 0) return;
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT id, tipo, titulo, resposta_obrigatoria, resposta_minima, "
                                            "resposta_maxima, minimo_soma_qtde_etapa, maximo_soma_qtde_etapa, "
                                            "tipo_resposta, exibe_delivery, exibe_salao FROM etapa WHERE id = ?"),
                             {idEtapa});
    if (!q.next()) return;
    Etapa.Id = q.value(0).toInt();
    Etapa.Tipo = q.value(1).toString().trimmed();
    // Undoes the mapping made in Salva(): a quantity step is stored as type "P" with tipo_resposta
    // "QTDE" and is edited as "Q".
    if (q.value(8).toString().trimmed() == QLatin1String("QTDE")) Etapa.Tipo = QStringLiteral("Q");
    Etapa.Titulo = q.value(2).toString();
    // NULL leaves the optional empty, which Valida() refuses until the user answers; toBool()
    // would have passed it off as "no".
    if (!q.value(3).isNull()) Etapa.RespostaObrigatoria = q.value(3).toBool();
    Etapa.RespostaMinima = q.value(4).toInt();
    Etapa.RespostaMaxima = q.value(5).toInt();
    Etapa.MinimoSomaQtde = q.value(6).toInt();
    Etapa.MaximoSomaQtde = q.value(7).toInt();
    Etapa.ExibeDelivery = q.value(9).toInt();
    Etapa.ExibeSalao = q.value(10).toInt();
}

// A saved step is queried again on each call, so options written directly by the other methods
// show up at once.
QList<TOpcaoEtapa> TCadastroEtapa::Opcoes() const {
    QList<TOpcaoEtapa> lista;
    if (IsNova()) {
        for (const TOpcaoEtapa& o : m_memoria)
            if (o.Status == 1) lista << o;
    } else {
        QSqlQuery q = ExecutaSql(QStringLiteral("SELECT id, tipo, tamanho, id_registro, titulo, minimo_qtde, maximo_qtde, "
                                                "valor_normal, valor_etapa, status, exporta_integracao FROM etapa_opcoes "
                                                "WHERE id_etapa = ? AND status = 1"),
                                 {Etapa.Id});
        while (q.next()) lista << leOpcao(q);
    }
    // A pending flag wins over the stored one. With exporta_integracao true in the row and {12,
    // false} in m_ativos, option 12 is returned inactive although the table has not changed yet.
    for (TOpcaoEtapa& o : lista)
        for (const auto& [id, ativo] : m_ativos)
            if (id == o.Id) o.Ativo = ativo;
    // QString's operator< compares character codes, so upper case sorts before lower case. Options
    // with equal titles keep the order in which they were read or added.
    std::stable_sort(lista.begin(), lista.end(),
                     [](const TOpcaoEtapa& a, const TOpcaoEtapa& b) { return a.Titulo < b.Titulo; });
    return lista;
}

void TCadastroEtapa::AdicionaOpcao(TOpcaoEtapa opcao) {
    if (IsNova()) {
        // Temporary ids count down from -1: the first option gets -1, the second -2. The counter
        // is not wound back on removal, so an id kept in m_ativos cannot come to mean another
        // option.
        opcao.Id = m_proximoTemporario--;
        m_memoria << opcao;
        return;
    }
    insereOpcao(Etapa.Id, opcao);
}

// The sign of the id chooses the target, not IsNova(). After the first save m_memoria is empty, so
// a negative id kept from before finds nothing and changes nothing; the caller must take fresh ids
// from Opcoes(). For a stored option the update is immediate and does not wait for Salva().
void TCadastroEtapa::AlteraTitulo(int idOpcao, const QString& titulo) {
    if (idOpcao < 0) {
        for (TOpcaoEtapa& o : m_memoria)
            if (o.Id == idOpcao) o.Titulo = titulo;
        return;
    }
    ExecutaSql(QStringLiteral("UPDATE etapa_opcoes SET titulo = ? WHERE id = ?"), {titulo, idOpcao});
}

// Follows the same id rule as AlteraTitulo(). Only the price within the step changes; ValorNormal
// keeps the price copied when the option was added.
void TCadastroEtapa::AlteraValorEtapa(int idOpcao, double valor) {
    if (idOpcao < 0) {
        for (TOpcaoEtapa& o : m_memoria)
            if (o.Id == idOpcao) o.ValorEtapa = valor;
        return;
    }
    ExecutaSql(QStringLiteral("UPDATE etapa_opcoes SET valor_etapa = ? WHERE id = ?"), {valor, idOpcao});
}

// Keeps at most one pair per option, the last choice winning, so Salva() writes a single value for
// it. Temporary and stored ids share the list without clashing, since their signs differ.
void TCadastroEtapa::SetAtivo(int idOpcao, bool ativo) {
    for (auto& par : m_ativos)
        if (par.first == idOpcao) {
            par.second = ativo;
            return;
        }
    m_ativos.append({idOpcao, ativo});
}

void TCadastroEtapa::ExcluiOpcao(int idOpcao) {
    if (idOpcao < 0) {
        for (TOpcaoEtapa& o : m_memoria)
            if (o.Id == idOpcao) {
                // The entry stays in m_memoria: Opcoes() hides it by its status, but the first
                // save still inserts it, as a row with status 0. ExcluiOpcaoDoBanco() is the one
                // that drops it altogether.
                o.Status = 0;
                o.Ativo = false;
            }
        return;
    }
    ExecutaSql(QStringLiteral("UPDATE etapa_opcoes SET status = 0, exporta_integracao = false WHERE id = ?"), {idOpcao});
}

// A pending flag for the option may remain in m_ativos. It does no harm, because the UPDATE in
// Salva() then matches no row.
void TCadastroEtapa::ExcluiOpcaoDoBanco(int idOpcao) {
    if (idOpcao < 0) {
        m_memoria.erase(std::remove_if(m_memoria.begin(), m_memoria.end(),
                                       [idOpcao](const TOpcaoEtapa& o) { return o.Id == idOpcao; }),
                        m_memoria.end());
        return;
    }
    ExecutaSql(QStringLiteral("DELETE FROM etapa_opcoes WHERE id = ?"), {idOpcao});
}

// Stops at the first refusal, so the order of the checks is the order in which the user meets the
// messages.
std::optional<TRecusa> TCadastroEtapa::Valida() const {
    if (Etapa.Titulo.trimmed().isEmpty()) return alerta(QStringLiteral("Informe a Pergunta para Etapa !"), QStringLiteral("titulo"));
    static const QStringList kTipos{QStringLiteral("A"), QStringLiteral("O"), QStringLiteral("P"), QStringLiteral("Q")};
    if (!kTipos.contains(Etapa.Tipo)) return alerta(QStringLiteral("Informe o Tipo da Etapa !"), QStringLiteral("tipo"));
    if (!Etapa.RespostaObrigatoria)
        return alerta(QString::fromUtf8("Informe se a Etapa deverá conter Resposta Obrigatória !"),
                      QStringLiteral("resposta_obrigatoria"));
    // The dereference relies on the check above having returned for an unanswered value. A minimum
    // of 2 with the answer "no" is refused here, while a minimum of 0 passes with either answer.
    if (Etapa.RespostaMinima > 0 && !*Etapa.RespostaObrigatoria)
        return alerta(QString::fromUtf8("Qtde mínima de respostas é maior que zero \"0\".\r\nMarque a opção \"Resposta "
                                        "Obrigatória\" com o valor \"SIM\" !"),
                      QStringLiteral("resposta_minima"));
    const QList<TOpcaoEtapa> opcoes = Opcoes();
    // Pending flags count: a step whose only option was just switched off is refused even though
    // the table still has it active. An empty list is refused as well, since none_of is true for
    // it.
    if (std::none_of(opcoes.begin(), opcoes.end(), [](const TOpcaoEtapa& o) { return o.Ativo; }))
        return alerta(QString::fromUtf8("Não existem Opções de Resposta para essa Etapa !"));
    return std::nullopt;
}

// In-memory state changes only after the commit. If a statement raises, the options, flags and
// missing key are still there, and the same object can be saved again.
void TCadastroEtapa::Salva() {
    const bool qtde = Etapa.Tipo == QLatin1String("Q");
    const QString tipo = qtde ? QStringLiteral("P") : Etapa.Tipo;
    const QString tipoResposta = qtde ? QStringLiteral("QTDE") : QStringLiteral("CHECK");
    // The order serves both statements: the INSERT computes the id itself and takes these ten
    // values, and the UPDATE takes the same ten followed by the id for its WHERE.
    const QVariantList campos{tipo,
                              Etapa.Titulo.trimmed().toUpper(),
                              Etapa.RespostaObrigatoria.value_or(false),
                              Etapa.RespostaMinima,
                              Etapa.RespostaMaxima,
                              Etapa.MinimoSomaQtde,
                              Etapa.MaximoSomaQtde,
                              tipoResposta,
                              Etapa.ExibeDelivery,
                              Etapa.ExibeSalao};
    TTransacao transacao;
    int id = Etapa.Id;
    if (IsNova()) {
        // Must come before the MAX(id) is read, otherwise two stations could compute the same next
        // key.
        BloqueiaProximoCodigo(QStringLiteral("etapa"));
        // The aggregate returns one row even when the table is empty, giving id 1. With 41 as the
        // largest id the new step gets 42; soft-deleted steps count too, so their keys are not
        // given out again while the rows exist.
        QSqlQuery q = ExecutaSql(
            QStringLiteral("INSERT INTO etapa (id, tipo, titulo, resposta_obrigatoria, resposta_minima, resposta_maxima, "
                           "minimo_soma_qtde_etapa, maximo_soma_qtde_etapa, tipo_resposta, exibe_delivery, exibe_salao, "
                           "status) SELECT COALESCE(MAX(id), 0) + 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1 FROM etapa "
                           "RETURNING id"),
            campos);
        q.next();
        id = q.value(0).toInt();
        for (const TOpcaoEtapa& o : m_memoria) {
            TOpcaoEtapa gravada = o;
            // The flags are matched by temporary id, which is why they are applied to a copy here,
            // before the database assigns the real option keys.
            for (const auto& [idAtivo, ativo] : m_ativos)
                if (idAtivo == o.Id) gravada.Ativo = ativo;
            insereOpcao(id, gravada);
        }
    } else {
        ExecutaSql(QStringLiteral("UPDATE etapa SET tipo = ?, titulo = ?, resposta_obrigatoria = ?, resposta_minima = ?, "
                                  "resposta_maxima = ?, minimo_soma_qtde_etapa = ?, maximo_soma_qtde_etapa = ?, "
                                  "tipo_resposta = ?, exibe_delivery = ?, exibe_salao = ? WHERE id = ?"),
                   campos + QVariantList{id});
        // The id_etapa condition confines the change to options of this step.
        for (const auto& [idOpcao, ativo] : m_ativos)
            ExecutaSql(QStringLiteral("UPDATE etapa_opcoes SET exporta_integracao = ? WHERE id = ? AND id_etapa = ?"),
                       {ativo, idOpcao, id});
    }
    transacao.Commit();
    Etapa.Id = id;
    // Brings the object in line with the title just stored.
    Etapa.Titulo = Etapa.Titulo.trimmed().toUpper();
    m_memoria.clear();
    m_ativos.clear();
}

// Optionals give one row each. Products give one row, or one per priced size when sold by size.
// All come from the logged company.
QList<TLinhaPicker> TCadastroEtapa::LinhasPicker(const QString& tipo) const {
    QList<TLinhaPicker> linhas;
    const QList<TOpcaoEtapa> opcoes = Opcoes();
    // "Q" differs from "P" only in how the step is answered; the options of both are products
    // stored as "P".
    const QString tipoOpcao = tipo == QLatin1String("O") ? QStringLiteral("O") : QStringLiteral("P");
    // Compares type and code but not size, so once one size of a product is in the step, all its
    // size rows are marked as present.
    const auto naEtapa = [&](const QString& registro) {
        return std::any_of(opcoes.begin(), opcoes.end(),
                           [&](const TOpcaoEtapa& o) { return o.Tipo == tipoOpcao && o.IdRegistro == registro; });
    };
    if (tipo == QLatin1String("O")) {
        QSqlQuery q = ExecutaSql(QStringLiteral("SELECT id_opcional, descricao, COALESCE(valor, 0) FROM opcional "
                                                "WHERE id_situacao = 4 AND id_empresa = ? ORDER BY descricao"),
                                 {DadosSessao().iEmp});
        while (q.next()) {
            TLinhaPicker l;
        l.IdRegistro = q.value(0).toString();
        l.Tamanho = QStringLiteral("M");
        l.Titulo = q.value(1).toString();
        l.ValorNormal = q.value(2).toDouble();
        l.ValorEtapa = l.ValorNormal;
        l.JaNaEtapa = naEtapa(l.IdRegistro);
            // The step's own price of an option already there, when it differs.
            for (const TOpcaoEtapa& o : opcoes)
                if (o.Tipo == QLatin1String("O") && o.IdRegistro == l.IdRegistro && !SameMoney(o.ValorEtapa, l.ValorNormal))
                    l.ValorEtapa = o.ValorEtapa;
            linhas << l;
        }
        return linhas;
    }
    QString colunas;
    // Appends a hall and delivery pair per size after the four fixed columns, so size i has its
    // hall price at 4 + 2i and its delivery price at 5 + 2i.
    for (const TTamanhoEtapa& t : kTamanhos)
        colunas += QStringLiteral(", COALESCE(m.%1, 0), COALESCE(m.%2, 0)").arg(QLatin1String(t.Salao), QLatin1String(t.Delivery));
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT m.mat_004, m.mat_003, COALESCE(c.cat_002, ''), "
                                            "COALESCE(m.b_venda_tamanho, false)%1 FROM materiais m "
                                            "LEFT JOIN categoria c ON c.cat_001 = m.cat_001 AND c.emp_001 = m.emp_001 "
                                            "WHERE m.emp_001 = ? ORDER BY c.cat_002, m.mat_003")
                                 .arg(colunas),
                             {DadosSessao().iEmp});
    const QStringList nomes = TCadastroProduto::NomesTamanho(DadosSessao().iEmp);
    while (q.next()) {
        TLinhaPicker base;
        base.IdRegistro = q.value(0).toString();
        base.Categoria = q.value(2).toString();
        base.JaNaEtapa = naEtapa(base.IdRegistro);
        // A product not sold by size becomes a single "M" row with the delivery price of that
        // size. M has index 1, so the column is 4 + 2 + 1 = 7. The hall price is not checked on
        // this path.
        if (!q.value(3).toBool()) {
            TLinhaPicker l = base;
        l.Tamanho = QStringLiteral("M");
        l.Titulo = q.value(1).toString();
        l.ValorNormal = q.value(4 + 2 * 1 + 1).toDouble();  // valor_tam_m_delivery
            linhas << l;
            continue;
        }
        // For i = 2 the hall price is column 8 and the delivery price column 9. The hall price
        // decides whether the size is listed, but the delivery price is the one shown.
        for (int i = 0; i < 5; ++i) {
            if (MoneyCents(q.value(4 + 2 * i).toDouble()) <= 0) continue;  // sizes without a hall price are not sold
            TLinhaPicker l = base;
        l.Tamanho = QString::fromLatin1(kTamanhos[i].Codigo);
        l.Titulo = q.value(1).toString() + SufixoTamanho(nomes, i);
        l.ValorNormal = q.value(5 + 2 * i).toDouble();
            linhas << l;
        }
    }
    return linhas;
}

// JaNaEtapa is the mark made when the rows were built, so they should come from a recent
// LinhasPicker() call. The result counts only the rows added: three ticked with one already
// present give 2.
int TCadastroEtapa::AdicionaDoPicker(const QString& tipo, const QList<TLinhaPicker>& marcadas) {
    int n = 0;
    for (const TLinhaPicker& l : marcadas) {
        if (l.JaNaEtapa) continue;
        TOpcaoEtapa o;
        o.IdRegistro = l.IdRegistro;
        o.Titulo = l.Titulo;
        o.MinimoQtde = 0;
        o.MaximoQtde = 1;
        o.ValorNormal = l.ValorNormal;
        // An optional carries the price set in the picker, while a product enters the step at 0
        // and keeps its usual price in ValorNormal. AlteraValorEtapa() can change it later.
        o.ValorEtapa = tipo == QLatin1String("O") ? l.ValorEtapa : 0.0;
        o.Tipo = tipo == QLatin1String("O") ? QStringLiteral("O") : QStringLiteral("P");
        o.Tamanho = tipo == QLatin1String("O") ? QStringLiteral("M") : l.Tamanho;
        AdicionaOpcao(o);
        ++n;
    }
    return n;
}

// "Q" yields an empty text. The browser passes the stored type, so quantity steps appear there as
// "PRODUTO".
QString TCadastroEtapa::TextoTipo(const QString& tipo) {
    if (tipo == QLatin1String("O")) return QStringLiteral("OPCIONAL");
    if (tipo == QLatin1String("A")) return QString::fromUtf8("OBSERVAÇÃO");
    if (tipo == QLatin1String("P")) return QStringLiteral("PRODUTO");
    return {};
}

// ---- browser ----

QList<TLinhaEtapa> TConsultaEtapas::Lista(const QString& busca) {
    // A null search text may be bound as NULL, and comparing with NULL would drop all rows;
    // COALESCE turns it into '', which strpos finds at position 1, so everything matches. Unlike
    // LIKE, strpos takes % and _ literally. The joined option titles are cut at 300 characters.
    QSqlQuery q = ExecutaSql(
        QStringLiteral("SELECT e.id, e.tipo, e.titulo, "
                       " left((SELECT string_agg(o.titulo, ', ' ORDER BY o.titulo) FROM etapa_opcoes o "
                       "       WHERE o.id_etapa = e.id AND o.status = 1), 300) "
                       "FROM etapa e WHERE e.status = 1 "
                       "AND EXISTS (SELECT 1 FROM etapa_opcoes o WHERE o.id_etapa = e.id AND o.status = 1) "
                       "AND strpos(upper(e.titulo), upper(COALESCE(?, ''))) > 0 "
                       "ORDER BY e.tipo, e.id"),
        {busca});
    return LeLinhas(q, [](const QSqlQuery& q) {
        TLinhaEtapa l;
        l.Id = q.value(0).toInt();
        l.Tipo = q.value(1).toString().trimmed();
        l.TipoTexto = TCadastroEtapa::TextoTipo(l.Tipo);
        l.Titulo = q.value(2).toString();
        l.Opcoes = q.value(3).toString();
        return l;
    });
}

// The LEFT JOIN keeps links whose product code no longer matches a product: the code then stands
// in for the name and IdProduto is 0. ORDER BY 4 sorts by that name, not by the position in ordem.
QList<TVinculoEtapa> TConsultaEtapas::ProdutosVinculados(int idEtapa) {
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT v.id, v.ordem, v.id_produto, COALESCE(m.mat_003, v.id_produto), "
                                            "COALESCE(m.mat_001, 0) FROM etapa_produtos v "
                                            "LEFT JOIN materiais m ON m.mat_004 = v.id_produto AND m.emp_001 = v.id_empresa "
                                            "WHERE v.id_empresa = ? AND v.id_etapa = ? AND v.status = 1 ORDER BY 4, v.id"),
                             {DadosSessao().iEmp, idEtapa});
    return LeLinhas(q, [](const QSqlQuery& q) {
        TVinculoEtapa v;
        v.Id = q.value(0).toInt();
        v.Ordem = q.value(1).toInt();
        v.Codigo = q.value(2).toString();
        v.Produto = q.value(3).toString();
        v.IdProduto = q.value(4).toInt();
        return v;
    });
}

void TConsultaEtapas::ExcluiVinculo(int idVinculo) {
    ExecutaSql(QStringLiteral("UPDATE etapa_produtos SET status = 0 WHERE id = ? AND id_empresa = ?"),
               {idVinculo, DadosSessao().iEmp});
}

// Clearing the options and links along with the step leaves no active row pointing at a removed
// one, and lets LimpaInativas() collect them later.
void TConsultaEtapas::ExcluiEtapa(int idEtapa) {
    TTransacao transacao;
    ExecutaSql(QStringLiteral("UPDATE etapa SET status = 0 WHERE id = ?"), {idEtapa});
    ExecutaSql(QStringLiteral("UPDATE etapa_opcoes SET status = 0, exporta_integracao = false WHERE id_etapa = ?"), {idEtapa});
    // The step is the establishment's: its links in every company go with it.
    ExecutaSql(QStringLiteral("UPDATE etapa_produtos SET status = 0 WHERE id_etapa = ?"), {idEtapa});
    transacao.Commit();
}

// Only active links count: with positions 1, 2 and 4 the next is 5, and if 4 is removed it is 3.
// The number is reliable only while the caller holds the etapa_produtos lock, as
// VinculaMultiplos() does.
int TConsultaEtapas::ProximaOrdem(const QString& codigo) {
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT COALESCE(MAX(ordem), 0) + 1 FROM etapa_produtos "
                                            "WHERE id_produto = ? AND status = 1 AND id_empresa = ?"),
                             {codigo, DadosSessao().iEmp});
    return q.next() ? q.value(0).toInt() : 1;
}

int TConsultaEtapas::VinculaMultiplos(const QList<int>& etapas, const QStringList& codigos) {
    int n = 0;
    TTransacao transacao;
    // The positions of a product are read and taken under one lock, so two stations linking
    // at once do not give two steps the same place.
    BloqueiaProximoCodigo(QStringLiteral("etapa_produtos"));
    for (int etapa : etapas)
        for (const QString& codigo : codigos) {
            // Also sees the rows inserted earlier in this loop, so a repeated step or code in the
            // input is linked once. A link with status 0 does not count; a new row is added beside
            // it.
            QSqlQuery existe = ExecutaSql(QStringLiteral("SELECT 1 FROM etapa_produtos WHERE id_etapa = ? AND id_produto = ? "
                                                         "AND status = 1 AND id_empresa = ?"),
                                          {etapa, codigo, DadosSessao().iEmp});
            if (existe.next()) continue;
            // The position is computed anew for each insert, so steps follow the order of the
            // list. If a product's last position is 2, linking steps 7 and 9 gives them 3 and 4.
            ExecutaSql(QStringLiteral("INSERT INTO etapa_produtos (id_etapa, id_produto, ordem, status, id_empresa) "
                                      "VALUES (?, ?, ?, 1, ?)"),
                       {etapa, codigo, ProximaOrdem(codigo), DadosSessao().iEmp});
            ++n;
        }
    transacao.Commit();
    return n;
}

QList<TProdutoVinculavel> TConsultaEtapas::ProdutosParaVincular(const QString& busca, int categoria) {
    // The category is bound twice because the placeholders are positional: once for the test
    // against 0, which lets all categories through, and once for the comparison. A NULL fracionado
    // counts as not fractional.
    QSqlQuery q = ExecutaSql(
        QStringLiteral("SELECT m.mat_004, m.mat_003, COALESCE(c.cat_002, '') FROM materiais m "
                       "LEFT JOIN categoria c ON c.cat_001 = m.cat_001 AND c.emp_001 = m.emp_001 "
                       "WHERE m.sit_001 = 4 AND COALESCE(m.fracionado, false) = false "
                       "AND strpos(upper(m.mat_003), upper(COALESCE(?, ''))) > 0 AND (? = 0 OR m.cat_001 = ?) "
                       "AND m.emp_001 = ? ORDER BY m.mat_003"),
        {busca, categoria, categoria, DadosSessao().iEmp});
    QList<TProdutoVinculavel> lista;
    while (q.next()) lista.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return lista;
}

// Calling an empty std::function throws, hence the test before the call. The question is asked
// before the transaction opens, so nothing is held while the user answers. Once authorised, an
// empty list also returns true.
bool TConsultaEtapas::ExcluiEtapasDoBanco(const QList<int>& etapas, const std::function<bool()>& autoriza) {
    if (!autoriza || !autoriza()) return false;
    TTransacao transacao;
    for (int id : etapas) {
        ExecutaSql(QStringLiteral("DELETE FROM etapa_opcoes WHERE id_etapa = ?"), {id});
        // The step is the establishment's: its links in every company go with it.
        ExecutaSql(QStringLiteral("DELETE FROM etapa_produtos WHERE id_etapa = ?"), {id});
        ExecutaSql(QStringLiteral("DELETE FROM etapa WHERE id = ?"), {id});
    }
    transacao.Commit();
    return true;
}

bool TConsultaEtapas::LimpaInativas(const std::function<bool()>& autoriza) {
    if (!autoriza || !autoriza()) return false;
    TTransacao transacao;
    // Has to run before the options are purged: the next statement takes only options whose step
    // is gone, so those of the steps deleted here qualify only afterwards. Soft-deleted options of
    // a step that still exists are kept.
    ExecutaSql(QStringLiteral("DELETE FROM etapa WHERE status = 0"), {});
    ExecutaSql(QStringLiteral("DELETE FROM etapa_opcoes o WHERE o.status = 0 "
                              "AND NOT EXISTS (SELECT 1 FROM etapa e WHERE e.id = o.id_etapa)"),
               {});
    // Limited to the logged company, so removed links of the others stay until the purge runs
    // there.
    ExecutaSql(QStringLiteral("DELETE FROM etapa_produtos WHERE status = 0 AND id_empresa = ?"), {DadosSessao().iEmp});
    transacao.Commit();
    return true;
}

}  // namespace zunfo::registry
