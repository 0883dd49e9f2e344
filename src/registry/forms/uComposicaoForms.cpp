/*
 * Edits ingredients, lists them, shows where one is used and registers the composition screens by
 * name. The browser opens the editor by id, and its actions work either on the current row,
 * through idAtual, or on every ingredient of the session's company, through TFichaTecnica. In the
 * editor one query holds the row and estados follows its state, so that stock movements and
 * editing exclude each other. Stock is shown but not editable here; after the movement screen
 * closes, the editor refreshes its row and the browser queries its list again.
 */
#include "registry/forms/uComposicaoForms.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDm.h"
#include "core/uSessao.h"
#include "registry/forms/uCamposCatalogo.h"
#include "registry/forms/uFichaTecnicaForms.h"
#include "registry/forms/uOpcionalForms.h"
#include "registry/forms/uEtapaForms.h"
#include "registry/forms/uSqlCadastro.h"
#include "registry/uFichaTecnica.h"
#include "ui/uAberturaTela.h"
#include "ui/uFormHelpers.h"
#include "ui/uGrade.h"
#include "ui/uModeloGrade.h"
#include "ui/uQueryTela.h"
#include "ui/uSenhaTecnico.h"
#include "ui/uVinculoCampos.h"

#include <QComboBox>
#include <algorithm>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::registry {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;
using ui::TQueryTela;

// ---- ingredient editor ----

TfrmDetalheComposicao::TfrmDetalheComposicao(QWidget* sender, int id_composicao)
    : TfrmModeloCadastroSimples(sender, QStringLiteral("id_composicao"), QStringLiteral("id_situacao"), id_composicao, true,
                                true, true) {
    setObjectName(QStringLiteral("frmDetalheComposicao"));
    setWindowTitle(QString::fromUtf8("Cadastro de Ingrediente/Item de Composição"));
    resize(620, 420);
    sTabela = QStringLiteral("composicao");
    // Has to be set before MontaSqlCadastro, which receives it together with the table name to
    // build the statements.
    sCampoEmpresa = QStringLiteral("id_empresa");
    const TSqlCadastro sql = MontaSqlCadastro(
        sTabela,
        QStringLiteral("id_composicao id_empresa descricao valor_custo estoque estoque_minimo id_situacao id_unidade")
            .split(QLatin1Char(' ')),
        campo_chave, sCampoEmpresa, {}, QString(), QString(),
        // The stock is the stock movements' and "Limpar Estoque"'s to change.
        {QStringLiteral("estoque")});
    sql.Aplica(*qrCadastro);
    qrCadastro->TrimTexto = true;
    // Both columns are made mandatory, with the caption that names them to the user. The captions
    // hold accented letters and so are read as UTF-8, unlike the plain column names.
    for (const auto& [c, r] : {std::pair{"descricao", "Descrição"}, {"id_unidade", "Unidade de Medida"}}) {
        qrCadastro->Campo(QString::fromLatin1(c)).Required = true;
        qrCadastro->Campo(QString::fromLatin1(c)).DisplayLabel = QString::fromUtf8(r);
    }
    qrCadastro->OnNewRecord = [](TQueryTela& q) { AplicaValores(q, TCadastroComposicao::Novo()); };
    // The key is one for the whole table (sheets and stock movements name an ingredient by it
    // alone), so it is numbered over every company's rows, under the table's lock.
    qrCadastro->GeraChave = [](TQueryTela& q, QSqlDatabase& db) {
        // A zero or negative key is only a placeholder. It is cleared to null first, so that it is
        // not carried into the numbering; a positive key is left as it is.
        if (q.FieldByName(QStringLiteral("id_composicao")).AsInteger() <= 0)
            q.FieldByName(QStringLiteral("id_composicao")).SetValue(QVariant());
        ui::GeraChaveNumerada(q, db, QStringLiteral("id_composicao"), QStringLiteral("composicao"), QString(), 0);
    };

    auto* raiz = new QVBoxLayout(pnPrincipal);
    auto* gb = new QGroupBox(QStringLiteral("Ingrediente"));
    auto* f = new QFormLayout(gb);
    edCodigo = CriaCodigo();
    edDescricao = CriaTexto("edDescricao", 100, false);
    edValorCusto = CriaValor("edValorCusto");
    edEstoque = CriaValor("edEstoque", 3);
    // CriaValor starts its range at 0, and a spin box clamps what it is given: a stock of -2.5
    // would show as 0. The wider range lets a negative balance appear as it is.
    edEstoque->setRange(-9999999.999, 9999999.999);
    edEstoque->setEnabled(false);
    edEstoqueMinimo = CriaValor("edEstoqueMinimo", 3);
    cbUnidade = new QComboBox;
    cbUnidade->setObjectName(QStringLiteral("cbUnidade"));
    cbUnidade->setMinimumHeight(28);
    // The unit's id travels as item data, to match the id_unidade column the box is bound to; the
    // text is only what the user sees.
    for (const auto& [id, texto] : TCadastroComposicao::Unidades(DadosSessao().iEmp)) cbUnidade->addItem(texto, id);
    // addItem selects the first entry of an empty box. Clearing the choice keeps a new ingredient
    // from getting that unit unnoticed, and the column is required, so one has to be picked.
    cbUnidade->setCurrentIndex(-1);
    btCalcularProporcao = new QPushButton(QString::fromUtf8("Calcular Proporção"));
    btCalcularProporcao->setObjectName(QStringLiteral("btCalcularProporcao"));
    auto* custo = new QWidget;
    auto* lc = new QHBoxLayout(custo);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(edValorCusto, 1);
    lc->addWidget(btCalcularProporcao);
    auto* nota = new QLabel(QString::fromUtf8("Proporção para:\n1 Unidade\n1000 Gramas\n1000 Mililitro"));
    f->addRow(QStringLiteral("Código"), edCodigo);
    f->addRow(QStringLiteral("Descrição"), edDescricao);
    f->addRow(QStringLiteral("Valor Custo"), custo);
    f->addRow(QString(), nota);
    f->addRow(QStringLiteral("Estoque"), edEstoque);
    f->addRow(QString::fromUtf8("Estoque Mínimo"), edEstoqueMinimo);
    f->addRow(QStringLiteral("Unidade de Medida"), cbUnidade);
    raiz->addWidget(gb);
    raiz->addStretch();
    // The code and stock boxes are left out, as the user cannot type in them.
    for (QWidget* w : std::initializer_list<QWidget*>{edDescricao, edValorCusto, edEstoqueMinimo, cbUnidade})
        w->installEventFilter(this);
    Vincula(edCodigo, QStringLiteral("id_composicao"));
    Vincula(edDescricao, QStringLiteral("descricao"));
    Vincula(edValorCusto, QStringLiteral("valor_custo"));
    Vincula(edEstoque, QStringLiteral("estoque"));
    Vincula(edEstoqueMinimo, QStringLiteral("estoque_minimo"));
    Vincula(cbUnidade, QStringLiteral("id_unidade"));

    btMovEstoque = CriaBotao(QStringLiteral("btMovEstoque"), QStringLiteral("Mov. Estoque"), QStringLiteral("⇅"));
    // An empty optional means the dialog was cancelled. That keeps a cancel apart from a
    // calculated cost of 0, which is a value like others.
    AbreProporcao = [this]() -> std::optional<double> {
        TfrmProporcaoEmbalagem p(this);
        if (p.exec() != QDialog::Accepted) return std::nullopt;
        return p.fValorProporcional;
    };
    connect(btCalcularProporcao, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { CalcularProporcao(); }); });
    connect(btMovEstoque, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { MovEstoque(); }); });
    // The buttons follow each state change of the query; the direct call after it sets them for
    // the state the form starts in.
    connect(qrCadastro, &TQueryTela::EstadoAlterado, this, [this] { estados(); });
    estados();
}

void TfrmDetalheComposicao::ValidaCamposTJValidate() {
    TfrmModeloCadastroSimples::ValidaCamposTJValidate();
    // Has to come after the base call: whatever that call enabled, the stock box ends up disabled.
    edEstoque->setEnabled(false);
}

// Sets the two action buttons from the query's state. The proportion writes into the row and so
// needs editing; a movement names the ingredient by its id and so needs a row at rest with a key
// above 0. A new ingredient must therefore be saved before its stock can be moved.
void TfrmDetalheComposicao::estados() {
    const bool editando = qrCadastro->Active() && qrCadastro->IsEditando();
    btCalcularProporcao->setEnabled(editando);
    btMovEstoque->setEnabled(!editando && qrCadastro->Active() && !qrCadastro->IsEmpty() &&
                             qrCadastro->FieldByName(QStringLiteral("id_composicao")).AsInteger() > 0);
    edEstoque->setEnabled(false);
}

void TfrmDetalheComposicao::CalcularProporcao() {
    // The method can be called without its button, and outside editing there is no open row to
    // take the value.
    if (!qrCadastro->IsEditando()) return;
    if (const std::optional<double> v = AbreProporcao ? AbreProporcao() : std::nullopt) {
        // The cost is written to the query rather than to the box, so the row to be saved holds
        // it; Atualiza then brings the bound editors into line.
        qrCadastro->SetValor(QStringLiteral("valor_custo"), *v);
        dsCadastro->Atualiza();
    }
}

void TfrmDetalheComposicao::MovEstoque() {
    const int id = qrCadastro->FieldByName(QStringLiteral("id_composicao")).AsInteger();
    ui::AbreTela(QStringLiteral("TfrmMovimentoEstoque"), this, {id, QStringLiteral("C")});
    // The movement screen may have changed this ingredient's stock, so the row is read again
    // before it is shown or edited further.
    qrCadastro->Refresh();
}

// Enter walks through the editors in tab order. On the unit, the last one, it moves to the save
// button without pressing it, so saving takes a further step.
bool TfrmDetalheComposicao::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (objeto == cbUnidade)
                btSalvar->setFocus();
            else
                focusNextChild();
            // Consumes the key, so that Enter in a field does not also reach the dialog's default
            // button.
            return true;
        }
    }
    return TfrmModeloCadastroSimples::eventFilter(objeto, evento);
}

// ---- where-used list ----

TfrmVinculoIngrediente::TfrmVinculoIngrediente(QWidget* parent, int composicao) : QDialog(parent) {
    setObjectName(QStringLiteral("frmVinculoIngrediente"));
    setWindowTitle(QString::fromUtf8("Vínculo de Ingrediente"));
    resize(760, 420);
    auto* raiz = new QVBoxLayout(this);
    grVinculos = new QTableWidget(0, 6);
    grVinculos->setObjectName(QStringLiteral("grVinculos"));
    grVinculos->setHorizontalHeaderLabels({QStringLiteral("Origem"), QString::fromUtf8("Código"),
                                           QString::fromUtf8("Descrição"), QStringLiteral("Qtde Usada"),
                                           QStringLiteral("Unidade"), QStringLiteral("Val. Custo")});
    grVinculos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grVinculos->verticalHeader()->setVisible(false);
    grVinculos->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // Read once, while the dialog is built; uses added later appear only when it is opened again.
    const QList<TVinculoIngrediente> vinculos = TFichaTecnica::Vinculos(composicao);
    // The rows must exist before the cells are set: QTableWidget does not take an item outside its
    // rows, and item(i, 0) below would then be null.
    grVinculos->setRowCount(static_cast<int>(vinculos.size()));
    for (int i = 0; i < vinculos.size(); ++i) {
        const TVinculoIngrediente& v = vinculos[i];
        // Six texts in the order of the six headers. Numbers are written the Brazilian way: a
        // quantity of 1.5 becomes "1,500" and a cost of 1234.5 becomes "1.234,50".
        const QStringList textos{v.Origem, QString::number(v.Codigo), v.Descricao, br.toString(v.QtdeUsada, 'f', 3),
                                 v.Unidade, br.toString(v.ValorCusto, 'f', 2)};
        for (int c = 0; c < textos.size(); ++c) grVinculos->setItem(i, c, new QTableWidgetItem(textos[c]));
        // The first cell's colour tells the origins apart: blue for "PRODUTO", light red for any
        // other.
        grVinculos->item(i, 0)->setBackground(v.Origem == QLatin1String("PRODUTO") ? QColor(0xC6, 0xE2, 0xFF)
                                                                                    : QColor(0xFF, 0x9D, 0x9D));
    }
    raiz->addWidget(grVinculos);
    btFechar = new QPushButton(QStringLiteral("Fechar"));
    btFechar->setObjectName(QStringLiteral("btFechar"));
    btFechar->setMinimumHeight(40);
    raiz->addWidget(btFechar, 0, Qt::AlignRight);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
}

// ---- ingredient browser ----

ui::TConsultaTabelaUnica TfrmConsComposicao::Lista() {
    ui::TConsultaTabelaUnica a;
    // Units are matched by code and by company, so a code that exists in two companies does not
    // double the ingredient. As an inner join, it leaves out an ingredient whose unit has no
    // match. id_situacao is selected last, outside the visible columns, because the row colours
    // read it.
    a.sql_consulta = QStringLiteral(
        " SELECT id_composicao, descricao, valor_custo, estoque, u.uni_003,  cast(fn_situacoes(id_situacao) as "
        "varchar(200)) as status_desc, id_situacao  FROM composicao c JOIN unidades u ON c.id_unidade = u.uni_001 "
        "AND u.emp_001 = c.id_empresa ");
    // Positions in the SELECT, counted from 0; the six captions below follow the same order.
    a.campos_visiveis_grid = {0, 1, 2, 3, 4, 5};
    a.campos_filtro = {0, 1};
    a.descricao_campos = {QStringLiteral("Código"), QString::fromUtf8("Descrição"), QStringLiteral("Valor Custo"),
                          QStringLiteral("Qtd. Estoque"), QStringLiteral("Unidade"), QStringLiteral("Status")};
    a.indice_padrao_filtro = 1;
    a.filtro_where = QStringLiteral(" id_empresa=%1").arg(DadosSessao().iEmp);
    a.largura_janela = 900;
    return a;
}

TfrmConsComposicao::TfrmConsComposicao(QWidget* sender, const ui::TConsultaTabelaUnica& a)
    : TfrmConsCadastro(sender, a, QStringLiteral("frmConsComposicao"),
                       QString::fromUtf8("Consulta Ingrediente/Item de Composição")) {
    AbreDetalhe = [this](int id) {
        TfrmDetalheComposicao f(this, id);
        f.exec();
    };
    // Answers true only when the password dialog closes with mrOk. Being a replaceable function,
    // it lets LimparEstoque run without the dialog.
    SenhaTecnico = [this] {
        ui::TfrmSenhaTecnico senha(this);
        senha.lblTitulo->setText(QStringLiteral("LIMPAR ESTOQUE"));
        return senha.exec() == Dialog::Sistema::mrOk;
    };
    const auto botao = [this](const char* nome, const QString& texto, const QString& simbolo) {
        return CriaBotao(QString::fromLatin1(nome), texto, simbolo);
    };
    btMovEstoque = botao("btMovEstoque", QStringLiteral("Mov. Estoque"), QStringLiteral("⇅"));
    btLimparEstoque = botao("btLimparEstoque", QStringLiteral("Limpar Estoque"), QStringLiteral("⌫"));
    btAtualizarValores = botao("btAtualizarValores", QString::fromUtf8("Atualizar Valores nas Fichas de Composição"),
                               QStringLiteral("♻"));
    btVinculos = botao("btVinculos", QString::fromUtf8("Vínculos"), QStringLiteral("☰"));
    // Room for the four actions' captions beside Novo and Abrir.
    resize(std::max(width(), 1180), height());
    // Three decimals, as in the editor, so small quantities are not rounded away in the grid.
    qrConsulta->Campo(QStringLiteral("estoque")).DisplayFormat = QStringLiteral("#,##0.000");
    // Worked out once, while the form is built, from the list as first loaded; later searches do
    // not pass here again.
    const bool comLinhas = qrConsulta->Active() && !qrConsulta->IsEmpty();
    btAtualizarValores->setEnabled(comLinhas);
    btMovEstoque->setEnabled(comLinhas);
    // Must stay after the lines that enable the buttons, or they would undo it. The where-used
    // button is not in the group, as it only shows data.
    if (Tdm::IsHabilitaGlindoOnline())
        for (QPushButton* b : {btAtualizarValores, btLimparEstoque, btMovEstoque}) b->setEnabled(false);
    // Stock at 0 or below in red (the status column drives the inactive rows too).
    cxGrid1->Modelo()->CorLinha = [this](int linha) {
        // Status is tested before stock, so an inactive ingredient (3) with no stock gets the
        // inactive colour and not the low stock one.
        if (cxGrid1->Modelo()->ValorCampo(linha, QStringLiteral("id_situacao")).toInt() == 3) return ui::EstiloGrade::FundoVermelho();
        // A stock of 0 or -1 is coloured and 0.001 is not. The default QColor is invalid, which
        // stands for no colour of its own.
        return cxGrid1->Modelo()->ValorCampo(linha, QStringLiteral("estoque")).toDouble() <= 0 ? QColor(0xFF, 0xC8, 0xC8)
                                                                                              : QColor();
    };
    // Ties a button to a member function and runs it inside ExecutaManipulador, so the four
    // actions share one way of being started.
    const auto liga = [this](QPushButton* b, void (TfrmConsComposicao::*acao)()) {
        connect(b, &QPushButton::clicked, this, [this, acao] { ui::ExecutaManipulador([this, acao] { (this->*acao)(); }); });
    };
    liga(btVinculos, &TfrmConsComposicao::Vinculos);
    liga(btAtualizarValores, &TfrmConsComposicao::AtualizarValores);
    liga(btLimparEstoque, &TfrmConsComposicao::LimparEstoque);
    liga(btMovEstoque, &TfrmConsComposicao::MovEstoque);
}

// The id of the current row, taken from the first column of the SELECT, so id_composicao has to
// stay first in Lista. Without an open query or a row it gives 0, which the callers test as
// "nothing selected".
int TfrmConsComposicao::idAtual() const {
    return qrConsulta->Active() && !qrConsulta->IsEmpty() ? qrConsulta->Fields(0).Value().toInt() : 0;
}

void TfrmConsComposicao::Vinculos() {
    if (const int id = idAtual()) {
        TfrmVinculoIngrediente f(this, id);
        f.exec();
    }
}

void TfrmConsComposicao::AtualizarValores() {
    // Any answer but 6 leaves the sheets as they are.
    if (TDialog::QuestionConfirmation(QString::fromUtf8("CONFIRMAÇÃO"),
                                      QString::fromUtf8("Deseja atualizar os Valores de Custo (Ingredientes) em todos os "
                                                        "Produtos e Opcionais ?")) != 6)
        return;
    // Covers the whole company, not the selected row or the current search.
    TFichaTecnica::RecalculaFichas(DadosSessao().iEmp);
    Pesquisar();
}

void TfrmConsComposicao::LimparEstoque() {
    // The password comes before the question, and a missing SenhaTecnico counts as a refusal, so
    // stock is not cleared without that step.
    if (!SenhaTecnico || !SenhaTecnico()) return;
    if (TDialog::QuestionConfirmation(QString::fromUtf8("CONFIRMAÇÃO"),
                                      QString::fromUtf8("Deseja Limpar as Quantidades em Estoque de Todos os Ingredientes ?")) != 6)
        return;
    // A database error is reported here, and the return skips both the new search and the success
    // message. Other exceptions pass on to the button's handler.
    try {
        TFichaTecnica::LimpaEstoque(DadosSessao().iEmp);
    } catch (const EDatabaseError& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    // The list is queried before the message, so the cleared quantities are already in the grid
    // behind it.
    Pesquisar();
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Quantidades Zeradas com sucesso !"));
}

void TfrmConsComposicao::MovEstoque() {
    if (const int id = idAtual()) {
        ui::AbreTela(QStringLiteral("TfrmMovimentoEstoque"), this, {id, QStringLiteral("C")});
        // The movement may have changed the stock shown and with it the row's colour, so the list
        // is queried again.
        Pesquisar();
    }
}

// Hands the caller's function a name and an opener for each screen. An opener builds its form on
// the stack, runs it modally and returns the result of exec, so the form is gone once it closes.
void RegistraTelasComposicao(const std::function<void(const QString&,
                                                      std::function<int(QWidget*, const ui::TConsultaTabelaUnica*)>)>&
                                 registra) {
    registra(QStringLiteral("TfrmConsComposicao"), [](QWidget* dono, const ui::TConsultaTabelaUnica* a) {
        // Without arguments from the caller the screen falls back on its own Lista, which is built
        // at that moment and so uses the company of the session then open.
        TfrmConsComposicao f(dono, a ? *a : TfrmConsComposicao::Lista());
        return f.exec();
    });
    registra(QStringLiteral("TfrmConsOpcionais"), [](QWidget* dono, const ui::TConsultaTabelaUnica* a) {
        TfrmConsOpcionais f(dono, a ? *a : TfrmConsOpcionais::Lista());
        return f.exec();
    });
    // This screen takes no list arguments; the parameter is there only to fit the common signature
    // and is ignored.
    registra(QStringLiteral("TfrmConsultaEtapas"), [](QWidget* dono, const ui::TConsultaTabelaUnica*) {
        TfrmConsultaEtapas f(dono);
        return f.exec();
    });
}

}  // namespace zunfo::registry
