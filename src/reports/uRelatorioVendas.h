#pragma once
// The report catalogue behind TfrmRelatorioVendas: the active rows of `relatorios`, by group
// and name, positioned on the row the ribbon asks for.
#include <QString>
#include <QList>

namespace zunfo::reports {

struct TItemRelatorio {
    int codigo = 0;
    QString nome;
    QString grupo;
};

class TRelatorioVendas {
public:
    explicit TRelatorioVendas(int i_relatorio) : m_relatorio(i_relatorio) {}
    // Reads the list anew and positions it; a code not in the list leaves the first row.
    void Abre();
    const QList<TItemRelatorio>& Itens() const { return m_itens; }
    // Index of the current row, -1 when the list is empty.
    int Posicao() const { return m_posicao; }
    const TItemRelatorio* Atual() const { return m_posicao < 0 ? nullptr : &m_itens[m_posicao]; }

private:
    int m_relatorio;
    QList<TItemRelatorio> m_itens;
    int m_posicao = -1;
};

// The charts of TfrmGraficoVendas, in the order of its selector; the ribbon passes 0 to 3 and 5.
class TGraficoVendas {
public:
    explicit TGraficoVendas(int i_grafico);
    static const QStringList& Graficos();
    // The selector's index: i_grafico, or 0 when it names no chart.
    int Indice() const { return m_indice; }

private:
    int m_indice = 0;
};

}  // namespace zunfo::reports
