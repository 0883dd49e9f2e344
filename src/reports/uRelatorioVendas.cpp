#include "reports/uRelatorioVendas.h"

#include "core/Exceptions.h"

#include "core/uMainDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace zunfo::reports {

void TRelatorioVendas::Abre() {
    QSqlQuery q(MainDatabase());
    if (!q.exec(QStringLiteral("select codigo, nome, grupo from relatorios where status order by grupo, nome")))
        throw EDatabaseError(q.lastError().text());
    QList<TItemRelatorio> itens;
    int posicao = -1;
    while (q.next()) {
        TItemRelatorio r{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
        if (posicao < 0 && r.codigo == m_relatorio) posicao = itens.size();
        itens << r;
    }
    m_itens = itens;
    m_posicao = m_itens.isEmpty() ? -1 : qMax(posicao, 0);
}

const QStringList& TGraficoVendas::Graficos() {
    static const QStringList g = {
        QStringLiteral("20 PRODUTOS MAIS VENDIDOS"), QStringLiteral("20 PRODUTOS MENOS VENDIDOS"),
        QStringLiteral("20 MELHORES CLIENTES"),      QStringLiteral("LUCRO DE PRODUTOS VENDIDOS"),
        QStringLiteral("VENDAS POR CATEGORIA"),      QStringLiteral("FORMAS DE PAGAMENTO"),
    };
    return g;
}

TGraficoVendas::TGraficoVendas(int i_grafico) : m_indice(i_grafico >= 0 && i_grafico < Graficos().size() ? i_grafico : 0) {}

}  // namespace zunfo::reports
