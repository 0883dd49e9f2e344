#include "registry/forms/uListaItensEstoque.h"

#include "ui/uAberturaTela.h"

#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QPushButton>

namespace zunfo::registry {

TListaItensEstoque::TListaItensEstoque(QWidget* parent) : QTableWidget(0, 5, parent) {
    setObjectName(QStringLiteral("lstItens"));
    setHorizontalHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Código"), QStringLiteral("Descrição"),
                               QStringLiteral("Estoque"), QStringLiteral("Und")});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    setMaximumHeight(180);
    hide();
}

void TListaItensEstoque::Carrega() {
    m_itens = TLancamentoCompras::ItensCompra();
    Filtra(m_texto);
}

void TListaItensEstoque::Filtra(const QString& texto) {
    m_texto = texto.trimmed();
    m_filtrados.clear();
    if (!m_texto.isEmpty())
        for (int i = 0; i < m_itens.size(); ++i)
            if (m_itens[i].Descricao.contains(m_texto, Qt::CaseInsensitive)) m_filtrados << i;
    setRowCount(m_filtrados.size());
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (int r = 0; r < m_filtrados.size(); ++r) {
        const TItemCompra& it = m_itens[m_filtrados[r]];
        const QStringList cel{it.Tipo, QString::number(it.Id), it.Descricao, br.toString(it.Estoque, 'f', 3), it.Und};
        for (int c = 0; c < cel.size(); ++c) setItem(r, c, new QTableWidgetItem(cel[c]));
    }
    if (!m_filtrados.isEmpty()) selectRow(0);
    setVisible(!m_filtrados.isEmpty());
}

std::optional<TItemCompra> TListaItensEstoque::Atual() const {
    const int r = currentRow();
    if (isHidden() || r < 0 || r >= m_filtrados.size()) return std::nullopt;
    return m_itens[m_filtrados[r]];
}

void MenuCadastrarItem(QPushButton* botao, QWidget* dono, const std::function<void()>& depois) {
    auto* menu = new QMenu(botao);
    menu->setObjectName(QStringLiteral("pmCadastrar"));
    menu->addAction(QStringLiteral("Cadastrar Produto"), dono, [dono, depois] {
        ui::AbreTela(QStringLiteral("TfrmDetalheProduto"), dono, {0});
        depois();
    });
    menu->addAction(QStringLiteral("Cadastrar Ingrediente"), dono, [dono, depois] {
        ui::AbreTela(QStringLiteral("TfrmDetalheComposicao"), dono, {0});
        depois();
    });
    botao->setMenu(menu);
    QObject::connect(botao, &QPushButton::clicked, botao, &QPushButton::showMenu);
}

}  // namespace zunfo::registry
