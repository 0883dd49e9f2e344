#include "core/uDisponibilidadeEstoque.h"

#include "core/uDataSet.h"
#include "core/uDecimalText.h"
#include "core/uDm.h"
#include "core/uPostagemSQL.h"

namespace zunfo {

namespace {

QString quantidade(double valor) { return DecimalText::Grouped(valor, 3, QLatin1Char(','), QChar()); }

void acrescenta(QString& texto, const QString& linha) {
    if (!texto.isEmpty()) texto += QStringLiteral("\r\n");
    texto += linha;
}

}  // namespace

bool TdmDisponibilidadeEstoque::IsBloqueiaEstoqueNegativo() { return dm().FDadosEmpresa.BloqueiaVendaEstoqueNegativo; }

double TdmDisponibilidadeEstoque::ToQtdeEmAbertoProduto(const QString& aCodigo) {
    try {
        return Postagem::ValorDm(QStringLiteral("SELECT fn_qtde_em_aberto_produto(:codigo)"), {aCodigo}).toDouble();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        return 0;
    }
}

QString TdmDisponibilidadeEstoque::ToNotificaEstoqueIndisponivel(const QString& aCodigo, double aQtdePedido) {
    QString texto;
    try {
        // The product as ToLoadProduto finds it (with its unit and category), its linked product
        // likewise, and what open orders hold of each, in one call: it runs before every line.
        TQuery q;
        Tdm::doOpenSQL(q,
                       QStringLiteral("SELECT estoque, controla, fracionado, unidade, id_vinculado, conversao, em_aberto, "
                                      "vinculado, vinculado_descricao, vinculado_estoque, vinculado_controla, "
                                      "vinculado_unidade, vinculado_em_aberto FROM fn_estoque_venda(:codigo)"),
                       Postagem::Valores({aCodigo}));
        if (q.IsEmpty() || q.Fields(2).AsBoolean()) return texto;
        const double emAbertoProduto = q.Fields(6).AsFloat();
        if (q.Fields(1).AsInteger() == 1) {
            const double disponivel = q.Fields(0).AsFloat() - emAbertoProduto;
            if (disponivel <= 0)
                acrescenta(texto, QStringLiteral("Esse item não possui quantidade em estoque !"));
            else if (disponivel < aQtdePedido)
                acrescenta(texto, QStringLiteral("Esse item possui apenas %1 %2 em estoque !")
                                      .arg(quantidade(disponivel), q.Fields(3).AsString()));
        }
        if (q.Fields(4).AsInteger() <= 0 || q.Fields(7).IsNull() || q.Fields(10).AsInteger() != 1) return texto;
        const double conversao = q.Fields(5).AsFloat();
        const QString descricao = q.Fields(8).AsString();
        const double disponivel = q.Fields(9).AsFloat() - (q.Fields(12).AsFloat() + emAbertoProduto * conversao);
        if (disponivel <= 0)
            acrescenta(texto, QStringLiteral("Item vinculado \"%1\" não possui quantidade em estoque !").arg(descricao));
        else if (disponivel < aQtdePedido * conversao)
            acrescenta(texto, QStringLiteral("Item vinculado \"%1\" possui apenas %2 %3 em estoque !")
                                  .arg(descricao, quantidade(disponivel), q.Fields(11).AsString()));
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        // the text built so far
    }
    return texto;
}

}  // namespace zunfo
