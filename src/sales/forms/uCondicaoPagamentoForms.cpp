/*
 * Edits payment conditions together with their list of instalment offsets, and lists the
 * conditions of one company. In the editor most fields are bound to qrCadastro, while the offsets
 * live in m_dias and are drawn into the grid by mostraParcelas. Hooks on the query tie the two
 * together: opening a record loads the offsets, and posting sends fields and offsets to one save
 * call through doFormulario. The list window opens the editor through the AbreEditor hook and
 * searches again when it returns.
 */
#include "sales/forms/uCondicaoPagamentoForms.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Exceptions.h"
#include "core/uDm.h"
#include "core/uPostagemSessao.h"
#include "ui/uQueryTela.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::vendas {

TfrmDetalheCondicaoPagamento::TfrmDetalheCondicaoPagamento(QWidget* sender, int id, bool novo, bool editar,
                                                           bool excluir)
    : ui::TfrmModeloCadastroSimples(sender, QStringLiteral("id_condicaopagamento"), QStringLiteral("id_situacao"), id,
                                    novo, editar, excluir) {
    setObjectName(QStringLiteral("frmDetalheCondicaoPagamento"));
    setWindowTitle(QStringLiteral("Condição de Pagamento"));
    // Both the select and the delete match the company as well as the id, so a condition of
    // another company is neither opened nor removed by id alone.
    qrCadastro->SetSQL(QStringLiteral(
        "SELECT id_condicaopagamento, id_empresa, descricao, id_situacao, numero_parcelas, periodicidade, "
        "periodicidade_inicio, possui_entrada FROM condicaopagamento "
        "WHERE id_condicaopagamento = :id_condicaopagamento AND id_empresa = :id_empresa"));
    qrCadastro->SQLDelete = QStringLiteral(
        "DELETE FROM condicaopagamento WHERE id_condicaopagamento = :id_condicaopagamento AND id_empresa = :id_empresa");
    qrCadastro->Campo(QStringLiteral("descricao")).Required = true;
    qrCadastro->Campo(QStringLiteral("descricao")).DisplayLabel = QStringLiteral("Descrição");

    auto* lay = new QVBoxLayout(pnPrincipal);
    lay->setContentsMargins(12, 12, 12, 12);
    auto* campos = new QFormLayout;
    edCodigo = new QLineEdit(pnPrincipal);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edCodigo->setReadOnly(true);
    edDescricao = new QLineEdit(pnPrincipal);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edDescricao->setMaxLength(100);
    edNumeroParcelas = new QSpinBox(pnPrincipal);
    edNumeroParcelas->setObjectName(QStringLiteral("edNumeroParcelas"));
    edNumeroParcelas->setRange(1, 999);
    edPeriodicidade = new QSpinBox(pnPrincipal);
    edPeriodicidade->setObjectName(QStringLiteral("edPeriodicidade"));
    edPeriodicidade->setRange(0, 9999);
    ckPossuiEntrada = new QCheckBox(QStringLiteral("Parcelamento com entrada?"), pnPrincipal);
    ckPossuiEntrada->setObjectName(QStringLiteral("ckPossuiEntrada"));
    btnGerarParcelas = new QPushButton(QStringLiteral("Gerar parcelas"), pnPrincipal);
    btnGerarParcelas->setObjectName(QStringLiteral("btnGerarParcelas"));
    btnGerarParcelas->setMinimumHeight(36);
    for (QWidget* w : std::initializer_list<QWidget*>{edCodigo, edDescricao, edNumeroParcelas, edPeriodicidade})
        w->setMinimumHeight(34);
    campos->addRow(QStringLiteral("Código"), edCodigo);
    campos->addRow(QStringLiteral("Descrição"), edDescricao);
    campos->addRow(QStringLiteral("Número de parcelas"), edNumeroParcelas);
    campos->addRow(QStringLiteral("Periodicidade em dias para venc."), edPeriodicidade);
    campos->addRow(QString(), ckPossuiEntrada);
    campos->addRow(QString(), btnGerarParcelas);
    lay->addLayout(campos);
    grdParcelas = new QTableWidget(0, 1, pnPrincipal);
    grdParcelas->setObjectName(QStringLiteral("grdParcelas"));
    grdParcelas->setHorizontalHeaderLabels({QStringLiteral("Dias de prazo")});
    grdParcelas->horizontalHeader()->setStretchLastSection(true);
    grdParcelas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdParcelas->verticalHeader()->setDefaultSectionSize(32);
    lay->addWidget(grdParcelas, 1);
    // Fields bound here follow the query row. The offsets grid has no binding, which is why the
    // hooks below load and save it by hand.
    Vincula(edCodigo, QStringLiteral("id_condicaopagamento"));
    Vincula(edDescricao, QStringLiteral("descricao"));
    Vincula(edNumeroParcelas, QStringLiteral("numero_parcelas"));
    Vincula(edPeriodicidade, QStringLiteral("periodicidade"));
    Vincula(ckPossuiEntrada, QStringLiteral("possui_entrada"));
    resize(520, 520);

    // A new record begins with id 0, which stays until BeforePost copies back the id of the saved
    // condition. The other defaults describe one instalment with a period of 30 days and no down
    // payment.
    qrCadastro->OnNewRecord = [](ui::TQueryTela& q) {
        q.SetValor(QStringLiteral("id_condicaopagamento"), 0);
        q.SetValor(QStringLiteral("id_empresa"), EmpresaLogada());
        q.SetValor(QStringLiteral("id_situacao"), 4);
        q.SetValor(QStringLiteral("numero_parcelas"), 1);
        q.SetValor(QStringLiteral("periodicidade"), 30);
        q.SetValor(QStringLiteral("periodicidade_inicio"), 0);
        q.SetValor(QStringLiteral("possui_entrada"), false);
    };
    qrCadastro->AfterOpen = [this](ui::TQueryTela& q) {
        // Each open replaces m_dias, so offsets left from the previous record or from an unsaved
        // edit don't survive it. An empty result clears the list and with it the grid.
        m_dias = q.IsEmpty() ? QList<int>() : doCarregaCondicaoPagamento(q.Valor(QStringLiteral("id_condicaopagamento")).toInt()).DiasPrazo;
        mostraParcelas();
    };
    // The condition and its rows are written together here; the base only keeps the row.
    qrCadastro->BeforePost = [this](ui::TQueryTela& q) {
        TCondicaoPagamento c = doFormulario();
        if (!doGravaCondicaoPagamento(c)) {
            // Focus moves to the count when it disagrees with the offsets, for example 3
            // instalments with 2 rows in the grid because the count was changed without generating
            // again. Throwing leaves the hook before the id is copied to the row.
            if (c.DiasPrazo.size() != c.NumeroParcelas) edNumeroParcelas->setFocus();
            throw EAbort();
        }
        // Taken from c after the save, so a row that started with 0 receives the id the save left
        // there.
        q.SetValor(QStringLiteral("id_condicaopagamento"), c.Id);
    };
    // The offsets are edited in the grid, like the other fields, only while the condition is.
    connect(qrCadastro, &ui::TQueryTela::EstadoAlterado, this, [this] {
        // Follows the query's state, so the button and the cells open and close for editing
        // together.
        const bool editando = qrCadastro->IsEditando();
        btnGerarParcelas->setEnabled(editando);
        grdParcelas->setEditTriggers(editando ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                                    QAbstractItemView::AnyKeyPressed
                                              : QAbstractItemView::NoEditTriggers);
    });
    // QTableWidget emits itemChanged for changes made by code as well as by typing. Code that
    // writes to the grid therefore blocks its signals first.
    connect(grdParcelas, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { prazoEditado(item); });
    connect(btnGerarParcelas, &QPushButton::clicked, this, [this] {
        // Generation works on a copy of the form. If it is refused, m_dias and the grid keep the
        // offsets they had.
        TCondicaoPagamento c = doFormulario();
        if (!doGerarParcelasCondicao(c)) {
            (c.NumeroParcelas < 0 ? static_cast<QWidget*>(edNumeroParcelas) : edPeriodicidade)->setFocus();
            return;
        }
        m_dias = c.DiasPrazo;
        mostraParcelas();
    });
}

// Collects the condition from three places: the widgets for what can be edited, the query for the
// id, the status and periodicidade_inicio, and m_dias for the offsets. Saving and generating both
// start from it, so a new field must be added here to reach either of them.
TCondicaoPagamento TfrmDetalheCondicaoPagamento::doFormulario() const {
    TCondicaoPagamento c;
    c.Id = qrCadastro->Valor(QStringLiteral("id_condicaopagamento")).toInt();
    c.Descricao = edDescricao->text();
    c.Situacao = qrCadastro->Valor(QStringLiteral("id_situacao")).toInt();
    c.NumeroParcelas = edNumeroParcelas->value();
    c.Periodicidade = edPeriodicidade->value();
    c.PeriodicidadeInicio = qrCadastro->Valor(QStringLiteral("periodicidade_inicio")).toInt();
    c.PossuiEntrada = ckPossuiEntrada->isChecked();
    c.DiasPrazo = m_dias;
    return c;
}

void TfrmDetalheCondicaoPagamento::mostraParcelas() {
    // Without the blocker each setItem would call prazoEditado while the grid is still being
    // filled. Row i shows m_dias[i], and prazoEditado relies on that same match to know which
    // offset was typed.
    const QSignalBlocker bloqueio(grdParcelas);
    grdParcelas->setRowCount(static_cast<int>(m_dias.size()));
    for (int i = 0; i < m_dias.size(); ++i) grdParcelas->setItem(i, 0, new QTableWidgetItem(QString::number(m_dias[i])));
}

// A typed offset must be a whole number of days, 0 or more; anything else puts the old one back.
void TfrmDetalheCondicaoPagamento::prazoEditado(QTableWidgetItem* item) {
    const int linha = item->row();
    if (linha < 0 || linha >= m_dias.size()) return;
    bool ok = false;
    // Spaces around the number are accepted: " 45 " stores 45. Text such as "abc" or "-5" fails
    // the test below and the cell goes back to the value still held in m_dias.
    const int dias = item->text().trimmed().toInt(&ok);
    if (!ok || dias < 0) {
        const QSignalBlocker bloqueio(grdParcelas);
        item->setText(QString::number(m_dias[linha]));
        return;
    }
    m_dias[linha] = dias;
    // Rewrites the cell when the text differs from the stored number, so "007" is shown as 7. The
    // blocker keeps this correction from calling the method again.
    if (item->text() != QString::number(dias)) {
        const QSignalBlocker bloqueio(grdParcelas);
        item->setText(QString::number(dias));
    }
}

// Describes the search to the generic list window. The column numbers are positions in the select,
// counted from 0, and the captions follow the same order, so adding or moving a column means
// changing all three together.
ui::TConsultaTabelaUnica TfrmConsCondicaoPagamento::Lista(int aIdEmpresa) {
    ui::TConsultaTabelaUnica l;
    l.sql_consulta = QStringLiteral(
        " select id_condicaopagamento, descricao, numero_parcelas,  fn_situacoes(id_situacao) as desc_situacao  from "
        "condicaopagamento");
    l.campos_visiveis_grid = {0, 1, 2, 3};
    // The filter can use the first two columns, the code and the description.
    l.campos_filtro = {0, 1};
    l.descricao_campos = {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Nro. Parcelas"),
                          QStringLiteral("Status")};
    // The company id is an int turned into text, so it needs no quoting inside the condition.
    l.filtro_where = QStringLiteral(" id_empresa=") + QString::number(aIdEmpresa);
    return l;
}

TfrmConsCondicaoPagamento::TfrmConsCondicaoPagamento(QWidget* sender, const ui::TConsultaTabelaUnica& l)
    : ui::TfrmModeloConsultaTabelaUnica(sender, l.sql_consulta, l.campos_visiveis_grid, l.campos_filtro,
                                        l.descricao_campos, l.indice_padrao_filtro, l.filtro_where, l.largura_janela,
                                        l.altura_janela) {
    setObjectName(QStringLiteral("frmConsCondicaoPagamento"));
    setWindowTitle(QStringLiteral("Condição de Pagamento"));
    // Default for the AbreEditor hook. The editor lives on the stack and exec blocks, so control
    // comes back here after the editor has closed.
    AbreEditor = [](QWidget* dono, int id) {
        TfrmDetalheCondicaoPagamento f(dono, id);
        f.exec();
    };
    // Kept in the online ERP: the list only searches. Enter and double clicks go through
    // "Abrir", so a disabled button stops them too.
    if (Tdm::IsHabilitaGlindoOnline()) {
        btNovo->setEnabled(false);
        btAbrirRegistro->setEnabled(false);
    }
    connect(btNovo, &QPushButton::clicked, this, [this] { abre(0); });
    connect(btAbrirRegistro, &QPushButton::clicked, this, [this] {
        // With no rows there is no current id to open. Without this test the missing value could
        // turn into 0, which abre treats as a request for a new condition.
        if (qrConsulta->IsEmpty()) return;
        abre(qrConsulta->Valor(QStringLiteral("id_condicaopagamento")).toInt());
    });
}

// Searches again however the editor was closed, because the hook returns nothing that tells
// whether a record was saved or deleted.
void TfrmConsCondicaoPagamento::abre(int id) {
    if (AbreEditor) AbreEditor(this, id);
    Pesquisar();
}

}  // namespace zunfo::vendas
