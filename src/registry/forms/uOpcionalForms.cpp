/*
 * Edits one add-on, with its categories and cost sheet, in a two-tab dialog, and lists the add-ons
 * in a browser that can start a new one from another's categories. There is no bound dataset:
 * carrega copies a row into the widgets and Salvar collects them into a map for TCadastroOpcional.
 * The state is m_id, where 0 means not yet saved, and m_editando; estados turns the two into
 * enabled buttons and fields, so it has to run after either changes. The cost sheet reads the same
 * two values through callbacks.
 */
#include "registry/forms/uOpcionalForms.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDm.h"
#include "core/uSessao.h"
#include "registry/forms/uCamposCatalogo.h"
#include "registry/forms/uComposicaoForms.h"
#include "registry/forms/uFichaTecnicaForms.h"
#include "registry/uCadastroOpcional.h"
#include "registry/uSqlRegistro.h"
#include "ui/uAlteracoesForm.h"
#include "ui/uFormHelpers.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

// The change watcher is created in the initializer list because carrega and Novo reach it through
// estados before the constructor ends.
TfrmDetalheOpcional::TfrmDetalheOpcional(QWidget* sender, int id_opcional)
    : TfrmModelo(sender), m_alteracoes(new ui::TVigiaAlteracoes(this)) {
    setObjectName(QStringLiteral("frmDetalheOpcional"));
    setWindowTitle(QStringLiteral("Cadastro de Opcionais"));
    resize(980, 640);
    auto* raiz = new QVBoxLayout(pnPrincipal);
    pcPrincipal = new QTabWidget;
    pcPrincipal->setObjectName(QStringLiteral("pcPrincipal"));
    raiz->addWidget(pcPrincipal);

    auto* dados = new QWidget;
    dados->setObjectName(QStringLiteral("tsDadosCadastrais"));
    auto* ld = new QVBoxLayout(dados);
    auto* gb = new QGroupBox(QStringLiteral("Opcional"));
    auto* f = new QFormLayout(gb);
    edCodigo = CriaCodigo();
    edDescricao = CriaTexto("edDescricao", 100, true);
    edValor = CriaValor("edValor");
    edValorCusto = CriaValor("edValorCusto");
    ckIntegra = CriaCaixa(QStringLiteral("Integra Tavlio"), "ckIntegra");
    ckStatus = CriaCaixa(QStringLiteral("Status"), "ckStatus");
    lbValorFicha = new QLabel(QString::fromUtf8("<u>Valor Ficha Técnica</u>"));
    lbValorFicha->setObjectName(QStringLiteral("lbValorFicha"));
    lbValorFicha->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the mouse release is caught in eventFilter.
    lbValorFicha->installEventFilter(this);
    auto* custo = new QWidget;
    auto* lc = new QHBoxLayout(custo);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(edValorCusto, 1);
    lc->addWidget(lbValorFicha);
    f->addRow(QStringLiteral("Código"), edCodigo);
    f->addRow(QString::fromUtf8("Descrição"), edDescricao);
    f->addRow(QStringLiteral("Vl. Venda"), edValor);
    f->addRow(QStringLiteral("Vl. Custo"), custo);
    f->addRow(ckIntegra);
    f->addRow(ckStatus);
    ld->addWidget(gb);

    auto* gbCat = new QGroupBox(QStringLiteral("Selecione as Categorias"));
    gbCat->setObjectName(QStringLiteral("gbCategorias"));
    auto* lcat = new QVBoxLayout(gbCat);
    ckSelecionarTodas = CriaCaixa(QStringLiteral("Selecionar Todas"), "ckSelecionarTodas");
    lcat->addWidget(ckSelecionarTodas);
    auto* rolagem = new QScrollArea;
    rolagem->setWidgetResizable(true);
    auto* caixas = new QWidget;
    auto* grade = new QGridLayout(caixas);
    const QList<QPair<int, QString>> categorias = TCadastroOpcional::Categorias(DadosSessao().iEmp);
    // Rounds up a division by three to get the rows per column, and the boxes then fill column by
    // column. Seven categories give (7 + 2) / 3 = 3 rows, so the box at index 4 lands in row 1,
    // column 1. With no categories the result is 0, which std::max raises to 1.
    const int porColuna = static_cast<int>((categorias.size() + 2) / 3);
    for (int i = 0; i < categorias.size(); ++i) {
        auto* c = new QCheckBox(categorias[i].second);
        c->setObjectName(QStringLiteral("ckCategoria%1").arg(categorias[i].first));
        // The category's id travels with its box; carrega, showEvent and CategoriasMarcadas read
        // it back under this property name.
        c->setProperty("cat_001", categorias[i].first);
        c->setMinimumHeight(28);
        grade->addWidget(c, i % std::max(1, porColuna), i / std::max(1, porColuna));
        ckCategorias << c;
    }
    // The empty row below the last one takes the spare height, which keeps the boxes packed at the
    // top.
    grade->setRowStretch(std::max(1, porColuna), 1);
    rolagem->setWidget(caixas);
    lcat->addWidget(rolagem);
    ld->addWidget(gbCat, 1);
    pcPrincipal->addTab(dados, QStringLiteral("Dados Cadastrais"));

    // The callbacks read the form's members when called, so the sheet follows a change of row or
    // mode. They are set before carrega or Novo below, since both load the sheet.
    fmeFicha = new TfmeFichaTecnica(TDonoFicha::Opcional);
    fmeFicha->IdDono = [this] { return m_id; };
    fmeFicha->Editando = [this] { return m_editando; };
    fmeFicha->CustoDono = [this] { return edValorCusto->value(); };
    // Only the field changes here; Salvar passes the new cost on with the rest of the row.
    fmeFicha->FichaAlterada = [this](double custo) {
        edValorCusto->setValue(custo);
        fmeFicha->AtualizaBarras();
    };
    fmeFicha->AbreCadastroIngrediente = [this] {
        TfrmDetalheComposicao d(this, 0);
        d.exec();
    };
    auto* ficha = new QWidget;
    ficha->setObjectName(QString::fromUtf8("tsFichaTecnica"));
    auto* lf = new QVBoxLayout(ficha);
    lf->addWidget(fmeFicha);
    pcPrincipal->addTab(ficha, QString::fromUtf8("Ficha Técnica"));

    btCancelar = CriaBotao(QStringLiteral("btCancelar"), QStringLiteral("Cancelar"), QStringLiteral("✖"));
    btSalvar = CriaBotao(QStringLiteral("btSalvar"), QStringLiteral("Salvar"), QStringLiteral("✔"));
    btExcluir = CriaBotao(QStringLiteral("btExcluir"), QStringLiteral("Excluir"), QStringLiteral("✕"));
    btEditar = CriaBotao(QStringLiteral("btEditar"), QStringLiteral("Editar"), QStringLiteral("✎"));
    btNovo = CriaBotao(QStringLiteral("btNovo"), QStringLiteral("Novo"), QStringLiteral("✚"));
    // Salvar and Cancelar can throw EAbort, and Qt does not support exceptions leaving a slot, so
    // the buttons share this wrapper instead of being connected directly.
    const auto liga = [this](QPushButton* b, void (TfrmDetalheOpcional::*acao)()) {
        connect(b, &QPushButton::clicked, this, [this, acao] { ui::ExecutaManipulador([this, acao] { (this->*acao)(); }); });
    };
    liga(btCancelar, &TfrmDetalheOpcional::Cancelar);
    liga(btSalvar, &TfrmDetalheOpcional::Salvar);
    liga(btExcluir, &TfrmDetalheOpcional::Excluir);
    liga(btEditar, &TfrmDetalheOpcional::Editar);
    liga(btNovo, &TfrmDetalheOpcional::Novo);
    connect(ckSelecionarTodas, &QCheckBox::toggled, this, [this](bool marcar) {
        for (QCheckBox* c : ckCategorias) c->setChecked(marcar);
    });
    // textEdited fires for typing only, so the setText inside does not call this again. setText
    // moves the cursor to the end; restoring it lets the user type in the middle of a word.
    connect(edDescricao, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = edDescricao->cursorPosition();
        edDescricao->setText(t.toUpper());
        edDescricao->setCursorPosition(pos);
    });
    if (id_opcional > 0)
        carrega(id_opcional);
    else
        Novo();
    // The add-on's own fields; its sheet keeps its rows itself.
    m_alteracoes->Vigia(pcPrincipal->widget(0));
}

void TfrmDetalheOpcional::showEvent(QShowEvent* event) {
    TfrmModelo::showEvent(event);
    // The browser sets FIdDuplicacao after construction, so the first show is the earliest point
    // to use it. Only the categories are copied; description and prices stay as Novo left them.
    // The flag keeps a later show from overwriting boxes the user has changed since.
    if (FIdDuplicacao > 0 && !m_duplicacaoAplicada && m_id == 0) {
        m_duplicacaoAplicada = true;
        const QList<int> copiar = TCadastroOpcional::CategoriasDe(FIdDuplicacao);
        for (QCheckBox* c : ckCategorias) c->setChecked(copiar.contains(c->property("cat_001").toInt()));
    }
    edDescricao->setFocus();
}

bool TfrmDetalheOpcional::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == lbValorFicha && evento->type() == QEvent::MouseButtonRelease) {
        RecalculaCusto();
        return true;
    }
    return TfrmModelo::eventFilter(objeto, evento);
}

// Always ends in editing mode. Cancelar and Salvar, which want the row shown read-only, clear
// m_editando afterwards and call estados again.
void TfrmDetalheOpcional::carrega(int id) {
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT id_opcional, descricao, valor, valor_custo, exporta_integracao, "
                                            "id_situacao FROM opcional WHERE id_opcional = ?"),
                             {id});
    // An id without a row turns the dialog into a new add-on, with m_id at 0.
    if (!q.next()) {
        Novo();
        return;
    }
    m_id = q.value(0).toInt();
    edCodigo->setText(QString::number(m_id));
    edDescricao->setText(q.value(1).toString());
    edValor->setValue(q.value(2).toDouble());
    edValorCusto->setValue(q.value(3).toDouble());
    ckIntegra->setChecked(q.value(4).toBool());
    // Only situation 3 counts as inactive. A null reads as 0 and shows as ticked, and Salvar then
    // writes 4, since it knows just 4 and 3.
    ckStatus->setChecked(q.value(5).toInt() != 3);
    const QList<int> marcadas = TCadastroOpcional::CategoriasDe(m_id);
    for (QCheckBox* c : ckCategorias) c->setChecked(marcadas.contains(c->property("cat_001").toInt()));
    // m_id and m_editando must both be set before the sheet loads, because it asks for them
    // through IdDono and Editando.
    m_editando = true;
    fmeFicha->Carrega();
    estados();
}

// A new add-on has only Salvar and Cancelar enabled; a saved one being edited has Excluir too; a
// saved one at rest has Editar, Excluir and Novo. As the last step clears the record of changes,
// calling this while unsaved typing is on screen would let the dialog close without asking.
void TfrmDetalheOpcional::estados() {
    for (QWidget* w : std::initializer_list<QWidget*>{edDescricao, edValor, edValorCusto, ckIntegra, ckStatus, ckSelecionarTodas})
        w->setEnabled(m_editando);
    for (QCheckBox* c : ckCategorias) c->setEnabled(m_editando);
    btSalvar->setEnabled(m_editando);
    btCancelar->setEnabled(m_editando);
    btEditar->setEnabled(!m_editando && m_id > 0);
    btExcluir->setEnabled(m_id > 0);
    btNovo->setEnabled(!m_editando);
    fmeFicha->HabilitaEdicao();
    m_alteracoes->Limpa();  // loaded, saved, or opened for editing: nothing typed yet
}

void TfrmDetalheOpcional::Novo() {
    const QVariantMap v = TCadastroOpcional::Novo(DadosSessao().iEmp);
    m_id = 0;
    // The code obtained here is only displayed. m_id stays 0, which is how Salvar tells a new
    // add-on from a saved one.
    edCodigo->setText(v.value(QStringLiteral("id_opcional")).toString());
    edDescricao->clear();
    edValor->setValue(0);
    edValorCusto->setValue(0);
    ckIntegra->setChecked(true);
    ckStatus->setChecked(true);
    for (QCheckBox* c : ckCategorias) c->setChecked(false);
    m_editando = true;
    fmeFicha->Carrega();
    estados();
}

void TfrmDetalheOpcional::Editar() {
    if (m_id <= 0) return;
    m_editando = true;
    estados();
}

// QDialog sends Esc and the window's close button through reject, so both meet this question.
// accept does not pass here, so a finished save closes without asking.
void TfrmDetalheOpcional::reject() {
    if (m_editando && !m_alteracoes->PodeDescartar()) return;
    TfrmModelo::reject();
}

void TfrmDetalheOpcional::Cancelar() {
    if (m_id > 0) {
        // The question comes before carrega, which overwrites the fields and clears the record of
        // changes. A new add-on has no stored row to return to, so it closes through reject, which
        // asks for itself.
        if (!m_alteracoes->PodeDescartar()) throw EAbort();
        carrega(m_id);
        m_editando = false;
        estados();
    } else {
        reject();
    }
}

QList<int> TfrmDetalheOpcional::CategoriasMarcadas() const {
    QList<int> l;
    for (QCheckBox* c : ckCategorias)
        if (c->isChecked()) l << c->property("cat_001").toInt();
    return l;
}

void TfrmDetalheOpcional::Salvar() {
    if (!m_editando) return;
    if (const auto r = TCadastroOpcional::Valida(edDescricao->text(), CategoriasMarcadas())) {
        TDialog::Warning(r->Titulo, r->Texto);
        if (r->Campo == QLatin1String("descricao")) {
            // The page is switched first because a field on a hidden tab cannot take the focus.
            pcPrincipal->setCurrentIndex(0);
            edDescricao->setFocus();
        }
        throw EAbort();
    }
    // Read before Grava, whose result replaces m_id and would make a new add-on look like an
    // existing one.
    const bool novo = m_id <= 0;
    const QVariantMap v{{QStringLiteral("descricao"), edDescricao->text()},
                        {QStringLiteral("valor"), edValor->value()},
                        {QStringLiteral("id_empresa"), DadosSessao().iEmp},
                        {QStringLiteral("id_situacao"), ckStatus->isChecked() ? 4 : 3},
                        {QStringLiteral("exporta_integracao"), ckIntegra->isChecked()},
                        {QStringLiteral("valor_custo"), edValorCusto->value()}};
    m_id = TCadastroOpcional::Grava(m_id, v, CategoriasMarcadas());
    if (!novo) {
        accept();
        return;
    }
    // A new one stays open, shown as saved; Editar builds its sheet.
    carrega(m_id);
    // carrega has just turned editing on, so it is turned off and the buttons are worked out
    // again.
    m_editando = false;
    estados();
}

void TfrmDetalheOpcional::Excluir() {
    if (m_id <= 0) return;
    // The flag comes from the table and not from ckIntegra, whose tick may not be saved yet. A
    // null counts as false. An integrated add-on is made inactive after a warning, with no
    // question and no deletion.
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT COALESCE(exporta_integracao, false) FROM opcional WHERE id_opcional = ?"),
                             {m_id});
    if (q.next() && q.value(0).toBool()) {
        TDialog::Warning(QStringLiteral("** ATENÇÃO **"), QString::fromUtf8(TCadastroOpcional::TextoSoInativar));
        TCadastroOpcional::Inativa(m_id);
        accept();
        return;
    }
    if (TDialog::QuestionConfirmation(QString::fromUtf8("CONFIRMAÇÃO"), QStringLiteral("Deseja excluir esse registro ?")) != 6)
        return;
    // An add-on in use is not deleted; the user may make it inactive instead, and declining leaves
    // the dialog open.
    if (TCadastroOpcional::Exclui(m_id) == TCadastroOpcional::TExclusao::EmUso) {
        if (TDialog::QuestionConfirmation(QString::fromUtf8("CONFIRMAÇÃO"),
                                          QString::fromUtf8("A exclusão não é possível caso o item já tenha sido usado no "
                                                            "sistema\r\nGostaria de inativar o item ?")) != 6)
            return;
        TCadastroOpcional::Inativa(m_id);
    }
    accept();
}

void TfrmDetalheOpcional::RecalculaCusto() {
    if (m_id <= 0) return;
    try {
        // Custo runs before setValue, so when it throws the field has not been touched. An unsaved
        // add-on is turned away above because it has no id to compute from.
        edValorCusto->setValue(TFichaTecnica::Custo(TDonoFicha::Opcional, m_id, DadosSessao().iEmp));
        fmeFicha->AtualizaBarras();
    } catch (const Exception&) {
        // a failed computation leaves the field as it was
    }
}

// ---- optional browser ----

ui::TConsultaTabelaUnica TfrmConsOpcionais::Lista() {
    ui::TConsultaTabelaUnica a;
    a.sql_consulta = QStringLiteral(
        " select id_opcional, descricao, valor, valor_custo,  cast(fn_situacoes(id_situacao) as varchar(200)) as "
        "staus_desc, id_situacao from opcional ");
    // These numbers are positions in the SELECT. Column 5, id_situacao, is fetched but not shown,
    // because the constructor hands it to MarcaInativos. Reordering the SELECT means changing
    // these lists, the captions and the Fields(0) read by the duplicate button.
    a.campos_visiveis_grid = {0, 1, 2, 3, 4};
    a.campos_filtro = {0, 1, 2};
    a.descricao_campos = {QStringLiteral("Código"), QString::fromUtf8("Descrição"), QStringLiteral("Valor"),
                          QStringLiteral("Custo"), QStringLiteral("Status")};
    a.indice_padrao_filtro = 1;
    a.filtro_where = QStringLiteral(" id_empresa=%1").arg(DadosSessao().iEmp);
    return a;
}

TfrmConsOpcionais::TfrmConsOpcionais(QWidget* sender, const ui::TConsultaTabelaUnica& a)
    : TfrmConsCadastro(sender, a, QStringLiteral("frmConsOpcionais"), QStringLiteral("Consulta de Opcionais")) {
    AbreDetalhe = [this](int id) {
        TfrmDetalheOpcional f(this, id);
        f.exec();
    };
    AbreDuplicacao = [this](int idDuplicacao) {
        TfrmDetalheOpcional f(this, 0);
        // Must be set between construction and exec, since showEvent reads it when the dialog
        // appears.
        f.FIdDuplicacao = idDuplicacao;
        f.exec();
    };
    MarcaInativos(QStringLiteral("id_situacao"));
    lbLegenda->setText(QStringLiteral("Opcional INATIVO"));
    btDuplicar = CriaBotao(QStringLiteral("btDuplicar"), QStringLiteral("Duplicar"), QStringLiteral("❏"));
    btDuplicar->setEnabled(!Tdm::IsHabilitaGlindoOnline());
    connect(btDuplicar, &QPushButton::clicked, this, [this] {
        ui::ExecutaManipulador([this] {
            if (!qrConsulta->Active() || qrConsulta->IsEmpty()) return;
            // Column 0 is id_opcional. The test avoids calling an empty std::function, which would
            // throw. The search is repeated even when the editor was cancelled.
            if (AbreDuplicacao) AbreDuplicacao(qrConsulta->Fields(0).Value().toInt());
            Pesquisar();
        });
    });
}

}  // namespace zunfo::registry
