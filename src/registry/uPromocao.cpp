/*
 * Stores promotions with their product rows and builds the list from which products are picked for
 * them. Apart from Categorias and Picker, which are given a company, the statements are bound to
 * the logged one, and product rows are reached through their promotion. Adding products takes two
 * steps: Picker returns one unmarked row per product or sold size, and Inclui writes those that
 * come back marked with a promotional price. Inclui needs the id of a stored promotion, so Grava
 * has to come first for a new one.
 */
#include "registry/uPromocao.h"

#include "registry/uCadastroProduto.h"

#include "core/uArredondamento.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSessao.h"
#include "registry/uSqlRegistro.h"
#include "registry/uTamanhosProduto.h"

namespace zunfo::registry {

namespace {

// lePromocao reads these columns by position, so a column added or moved here has to be matched
// there.
constexpr const char* kColunas = "id, nome, status, data_hora, delivery, balcao, pdv, mesa, comanda, tavlio";
// The promotion of that id when it is the logged company's: its windows and products are reached
// through it.
constexpr const char* kDaEmpresa = "(SELECT id FROM promocao WHERE id = ? AND id_empresa = ?)";

TPromocao lePromocao(const QSqlQuery& q) {
    TPromocao p;
    p.Id = q.value(0).toInt();
    p.Nome = q.value(1).toString();
    p.Status = q.value(2).toInt();
    p.DataHora = q.value(3).toDateTime();
    p.Delivery = q.value(4).toInt();
    p.Balcao = q.value(5).toInt();
    p.Pdv = q.value(6).toInt();
    p.Mesa = q.value(7).toInt();
    p.Comanda = q.value(8).toInt();
    p.Tavlio = q.value(9).toInt();
    return p;
}

}  // namespace

QList<TPromocao> TCadastroPromocao::Lista() {
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT %1 FROM promocao WHERE id_empresa = ? ORDER BY id").arg(QLatin1String(kColunas)),
                             {EmpresaLogada()});
    return LeLinhas(q, lePromocao);
}

std::optional<TPromocao> TCadastroPromocao::Le(int id) {
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT %1 FROM promocao WHERE id = ? AND id_empresa = ?").arg(QLatin1String(kColunas)),
                             {id, EmpresaLogada()});
    if (!q.next()) return std::nullopt;
    return lePromocao(q);
}

TPromocao TCadastroPromocao::Nova(const QDateTime& agora) {
    TPromocao p;
    p.DataHora = agora;
    return p;
}

int TCadastroPromocao::Grava(TPromocao& p) {
    // Changes the caller's record as well, so p holds the name as it is stored.
    p.Nome = p.Nome.trimmed().toUpper();
    // Follows the column order of both statements below, which is not that of kColunas: among the
    // channels pdv comes first here and delivery there. The values only one statement needs are
    // appended at the end.
    const QVariantList campos{p.Nome, p.Status, p.DataHora, p.Pdv, p.Balcao, p.Delivery, p.Mesa, p.Comanda, p.Tavlio};
    if (p.Id > 0) {
        ExecutaSql(QStringLiteral("UPDATE promocao SET nome = ?, status = ?, data_hora = ?, pdv = ?, balcao = ?, "
                                  "delivery = ?, mesa = ?, comanda = ?, tavlio = ? WHERE id = ? AND id_empresa = ?"),
                   campos + QVariantList{p.Id, EmpresaLogada()});
        return p.Id;
    }
    QSqlQuery q = ExecutaSql(QStringLiteral("INSERT INTO promocao (nome, status, data_hora, pdv, balcao, delivery, mesa, "
                                            "comanda, tavlio, id_empresa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"),
                             campos + QVariantList{EmpresaLogada()});
    // Storing the returned id in p makes a second Grava of the same record an update instead of
    // another insert.
    q.next();
    p.Id = q.value(0).toInt();
    return p.Id;
}

void TCadastroPromocao::GravaStatus(int id, int status) {
    ExecutaSql(QStringLiteral("UPDATE promocao SET status = ? WHERE id = ? AND id_empresa = ?"), {status, id, EmpresaLogada()});
}

void TCadastroPromocao::Exclui(int id) {
    TTransacao transacao;
    const QVariantList chave{id, EmpresaLogada()};
    // Windows and products go first because their deletes find the promotion through its own row.
    // With that row gone the subselect would be empty and they would stay behind.
    ExecutaSql(QStringLiteral("DELETE FROM promocao_agenda WHERE id_promocao IN %1").arg(QLatin1String(kDaEmpresa)), chave);
    ExecutaSql(QStringLiteral("DELETE FROM promocao_produto WHERE id_promocao IN %1").arg(QLatin1String(kDaEmpresa)), chave);
    ExecutaSql(QStringLiteral("DELETE FROM promocao WHERE id = ? AND id_empresa = ?"), chave);
    transacao.Commit();
}

QList<TProdutoPromocao> TCadastroPromocao::Produtos(int idPromocao) {
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT id, id_produto, COALESCE(produto, ''), COALESCE(valor, 0), "
                                            "COALESCE(tamanho, '') FROM promocao_produto WHERE id_promocao IN %1 "
                                            "ORDER BY produto, id")
                                 .arg(QLatin1String(kDaEmpresa)),
                             {idPromocao, EmpresaLogada()});
    return LeLinhas(q, [](const QSqlQuery& l) {
        return TProdutoPromocao{l.value(0).toInt(), l.value(1).toInt(), l.value(2).toString(), l.value(3).toDouble(),
                                l.value(4).toString().trimmed()};
    });
}

// Gets only the id of the line, so the company is checked through the promotion the line belongs
// to; the id of another company's line deletes nothing.
void TCadastroPromocao::ExcluiProduto(int idLinha) {
    ExecutaSql(QStringLiteral("DELETE FROM promocao_produto WHERE id = ? AND id_promocao IN (SELECT id FROM promocao "
                              "WHERE id_empresa = ?)"),
               {idLinha, EmpresaLogada()});
}

void TCadastroPromocao::LimpaProdutos(int idPromocao) {
    ExecutaSql(QStringLiteral("DELETE FROM promocao_produto WHERE id_promocao IN %1").arg(QLatin1String(kDaEmpresa)),
               {idPromocao, EmpresaLogada()});
}

QList<TCategoriaPromocao> TCadastroPromocao::Categorias(int empresa) {
    // The id 0 is the value for which Picker skips its category condition.
    QList<TCategoriaPromocao> lista{{0, QStringLiteral("NENHUMA")}};
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT cat_001, cat_002 FROM categoria WHERE sit_001 = 4 AND emp_001 = ? "
                                            "ORDER BY cat_001, cat_002"),
                             {empresa});
    lista += LeLinhas(q, [](const QSqlQuery& l) { return TCategoriaPromocao{l.value(0).toInt(), l.value(1).toString()}; });
    return lista;
}

QList<TLinhaPickerPromocao> TCadastroPromocao::Picker(int idPromocao, int categoria, const QString& descricao,
                                                      int empresa) {
    QString colunas;
    // Each size adds two columns, hall price then delivery price, behind the six fixed ones. Size
    // i therefore sits at 6 + 2 * i and 7 + 2 * i, which the reading loop relies on.
    for (const TTamanhoVenda& t : kTamanhosVenda)
        colunas += QStringLiteral(", m.%1, COALESCE(m.%2, 0)").arg(QLatin1String(t.Salao), QLatin1String(t.Delivery));
    // The category is bound twice, for the test against 0 and for the comparison. An empty
    // description matches every product, since strpos finds an empty text at position 1. The MAX
    // subselect gives 0 when the product has no row in this promotion.
    QSqlQuery q = ExecutaSql(
        QStringLiteral("SELECT m.mat_001, m.mat_003, COALESCE(m.b_venda_tamanho, false), COALESCE(m.mat_008, 0), "
                       "COALESCE(m.cat_001, 0), "
                       "COALESCE((SELECT MAX(pp.id_promocao) FROM promocao_produto pp "
                       "WHERE pp.id_promocao = ? AND pp.id_produto = m.mat_001), 0)%1 "
                       "FROM materiais m WHERE m.emp_001 = ? AND m.sit_001 = 4 AND (? = 0 OR m.cat_001 = ?) "
                       "AND strpos(upper(COALESCE(m.mat_003, '')), upper(COALESCE(?, ''))) > 0 ORDER BY m.mat_003, m.mat_001")
            .arg(colunas),
        {idPromocao, empresa, categoria, categoria, descricao.trimmed()});
    QList<TLinhaPickerPromocao> linhas;
    const QStringList nomes = TCadastroProduto::NomesTamanho(empresa);
    constexpr int kPrimeiroTamanho = 6;
    while (q.next()) {
        TLinhaPickerPromocao base;
        base.IdProduto = q.value(0).toInt();
        base.Descricao = q.value(1).toString();
        base.Categoria = q.value(4).toInt();
        base.Existe = q.value(5).toInt();
        // A product not sold by size gives one row under "M", with mat_008 as its normal price and
        // the delivery price from column 6 + 3 = 9. Unlike a size, it is listed even when its
        // price is 0.
        if (!q.value(2).toBool()) {
            base.Tamanho = QStringLiteral("M");
            base.ValorNormal = q.value(3).toDouble();
            base.ValorDelivery = q.value(kPrimeiroTamanho + 3).toDouble();  // valor_tam_m_delivery
            linhas << base;
            continue;
        }
        // Hall prices of 20 and 30 for two sizes and none for the rest give two rows. The 5 has to
        // stay in step with kTamanhosVenda, from which the columns were built.
        for (int i = 0; i < 5; ++i) {
            const QVariant salao = q.value(kPrimeiroTamanho + 2 * i);
            // A size without a hall price (null, or the 0 the editor leaves) is not sold.
            if (salao.isNull() || MoneyCents(salao.toDouble()) <= 0) continue;
            // Starts from a fresh copy for each size, so the suffixes do not pile up in the
            // description.
            TLinhaPickerPromocao l = base;
            l.Descricao += SufixoTamanho(nomes, i);
            l.Tamanho = QString::fromLatin1(kTamanhosVenda[i].Codigo);
            l.ValorNormal = salao.toDouble();
            l.ValorDelivery = q.value(kPrimeiroTamanho + 2 * i + 1).toDouble();
            linhas << l;
        }
    }
    return linhas;
}

int TCadastroPromocao::Inclui(int idPromocao, const QList<TLinhaPickerPromocao>& linhas) {
    int n = 0;
    TTransacao transacao;
    for (const TLinhaPickerPromocao& l : linhas) {
        // Existe is the state Picker read, so several new sizes of one product can go in with the
        // same call, while a product that already had a row is skipped in every size.
        if (!l.Selecionado || l.Existe != 0 || MoneyCents(l.ValorPromocao) <= 0) continue;
        // Selecting from promocao ties the insert to a promotion of the logged company. For any
        // other id no row is written, and the check of the affected rows keeps it out of the
        // count.
        QSqlQuery q = ExecutaSql(QStringLiteral("INSERT INTO promocao_produto (id_promocao, id_produto, produto, valor, tamanho) "
                                                "SELECT id, ?, ?, ?, ? FROM promocao WHERE id = ? AND id_empresa = ?"),
                                 {l.IdProduto, l.Descricao.left(100), l.ValorPromocao, l.Tamanho, idPromocao, EmpresaLogada()});
        if (q.numRowsAffected() < 1) continue;
        ++n;
    }
    transacao.Commit();
    return n;
}

}  // namespace zunfo::registry
