/*
 * Three dialogs keep the register of tables: a searchable list, an editor that saves one table or
 * creates a numbered run, and an organiser that assigns a praça to a range. The list opens the
 * other two through AbreDetalhe and AbreOrganizador, which can be replaced, and then searches
 * again. The editor works on the record in qrCadastro, whose hooks fill a new record and check the
 * number before it is stored. The number rules, the runs and the range assignment themselves are
 * left to TCadastroMesas. All of them work for the session's company, DadosSessao().iEmp.
 */
#include "tables/forms/uCadastroMesasForms.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDm.h"
#include "core/uSessao.h"
#include "tables/uCadastroMesas.h"
#include "ui/uFormHelpers.h"
#include "ui/uQueryTela.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zunfo::mesas {

using Dialog::Sistema::TDialog;

namespace {

// Each item carries its own position as data, so index and data are equal. InsereMultiplas and the
// organiser pass currentIndex() as the praça, so sorting the combo or inserting an extra entry
// would assign the wrong one.
QComboBox* comboPracas(const char* nome) {
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(nome));
    const QStringList p = doPracasMesa();
    for (int i = 0; i < p.size(); ++i) c->addItem(p[i], i);
    return c;
}

QSpinBox* inteiro(const char* nome, int minimo, int maximo) {
    auto* s = new QSpinBox;
    s->setObjectName(QString::fromLatin1(nome));
    s->setRange(minimo, maximo);
    return s;
}

}  // namespace

// ---- list ----

ui::TConsultaTabelaUnica TfrmConsMesa::Lista() {
    ui::TConsultaTabelaUnica a;
    // The lists below refer to these columns by position. The code has to stay first, because the
    // open button reads Fields(0) as the id of the table.
    a.sql_consulta = QStringLiteral(
        " select mes_001, mes_002, mes_003, cast(concat('Praça ', praca) as varchar(20)) as praca, "
        "cast(fn_situacoes(sit_001) as varchar(200)) as situacao_desc from mesa");
    a.campos_visiveis_grid = {0, 1, 2, 3, 4};
    // Code, description and number can be searched, and position 1, the description, is the one
    // preselected.
    a.campos_filtro = {0, 1, 2};
    a.descricao_campos = {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Número"),
                          QStringLiteral("Praça"), QStringLiteral("Status")};
    a.indice_padrao_filtro = 1;
    // The company is written into the filter when Lista() runs, so a list built from it stays on
    // that company.
    a.filtro_where = QStringLiteral(" emp_001=%1").arg(DadosSessao().iEmp);
    return a;
}

TfrmConsMesa::TfrmConsMesa(QWidget* sender, const ui::TConsultaTabelaUnica& a)
    : TfrmModeloConsultaTabelaUnica(sender, a.sql_consulta, a.campos_visiveis_grid, a.campos_filtro, a.descricao_campos,
                                    a.indice_padrao_filtro, a.filtro_where, a.largura_janela, a.altura_janela) {
    setObjectName(QStringLiteral("frmConsMesa"));
    setWindowTitle(QStringLiteral("Consulta de Mesa"));
    lbEncontrados = CriaEncontrados();
    btOrganizarPracas = new QPushButton(QStringLiteral("Organizar Praças"), pnBotoes);
    btOrganizarPracas->setObjectName(QStringLiteral("btOrganizarPracas"));
    layBotoes->addWidget(btOrganizarPracas);
    // The default runs the editor modally, so Abre continues only after it has closed.
    AbreDetalhe = [this](int id) {
        TfrmDetalheMesa f(this, id);
        f.exec();
    };
    AbreOrganizador = [this] {
        TfrmOrganizarPracaMesa f(this);
        // True only when the organiser was accepted; after a cancel the list is not searched
        // again.
        return f.exec() == QDialog::Accepted;
    };
    // Passes 0 in place of a table's code, since there is no record yet.
    connect(btNovo, &QPushButton::clicked, this, [this] { Abre(0); });
    connect(btAbrirRegistro, &QPushButton::clicked, this, [this] {
        // Without an open query holding at least one row there is no code to read, so the click
        // does nothing.
        if (qrConsulta->Active() && !qrConsulta->IsEmpty()) Abre(qrConsulta->Fields(0).Value().toInt());
    });
    connect(btOrganizarPracas, &QPushButton::clicked, this, [this] {
        if (AbreOrganizador && AbreOrganizador()) Pesquisar();
    });
}

// Searches again even if the editor was cancelled, because AbreDetalhe does not report what
// happened in it.
void TfrmConsMesa::Abre(int id) {
    if (AbreDetalhe) AbreDetalhe(id);
    Pesquisar();
}

void TfrmConsMesa::showEvent(QShowEvent* event) {
    TfrmModeloConsultaTabelaUnica::showEvent(event);
    // Read at each show, so a changed setting takes effect the next time the list is shown. The
    // organiser is blocked along with the editor because it changes tables too.
    const bool livre = !Tdm::IsHabilitaGlindoOnline();
    btNovo->setEnabled(livre);
    btAbrirRegistro->setEnabled(livre);  // the grid's double click goes through it too
    btOrganizarPracas->setEnabled(livre);
}

void TfrmConsMesa::keyPressEvent(QKeyEvent* event) {
    // Kept in the online ERP, the list's own keys are skipped entirely.
    if (Tdm::IsHabilitaGlindoOnline()) {
        // Calling QDialog directly steps over the list's own handler while Esc still closes the
        // window.
        QDialog::keyPressEvent(event);
        return;
    }
    TfrmModeloConsultaTabelaUnica::keyPressEvent(event);
}

// ---- editor ----

TfrmDetalheMesa::TfrmDetalheMesa(QWidget* sender, int id_mesa)
    : TfrmModeloCadastroSimples(sender, QStringLiteral("mes_001"), QStringLiteral("sit_001"), id_mesa, true, true, true) {
    setObjectName(QStringLiteral("frmDetalheMesa"));
    setWindowTitle(QStringLiteral("Cadastro de Mesa"));
    resize(560, 330);
    sTabela = QStringLiteral("mesa");
    // The same text gives the SELECT its columns and the INSERT its column list, so the parameters
    // after VALUES must keep this order: twelve names, twelve parameters. A new column has to be
    // added to both, and to the UPDATE if it can be edited.
    const QString colunas = QStringLiteral("mes_001, emp_001, mes_002, mes_003, sit_001, dat_001_1, nome_reserva, "
                                           "telefone_reserva, data_reserva, hora_reserva, praca, usu_001_1");
    qrCadastro->SetSQL(QStringLiteral("SELECT %1 FROM mesa WHERE mes_001 = :mes_001 AND emp_001 = :id_empresa").arg(colunas));
    qrCadastro->SQLInsert = QStringLiteral(
        "INSERT INTO mesa (%1) VALUES (:mes_001, :emp_001, :mes_002, :mes_003, :sit_001, :dat_001_1, :nome_reserva, "
        ":telefone_reserva, :data_reserva, :hora_reserva, :praca, :usu_001_1)")
                               .arg(colunas);
    // The row is found by the OLD_ values, the key as it was read, because the SET part writes the
    // key fields too. usu_001_1 is left out, so an update keeps the value stored by the insert.
    qrCadastro->SQLUpdate = QStringLiteral(
        "UPDATE mesa SET mes_001 = :mes_001, emp_001 = :emp_001, mes_002 = :mes_002, mes_003 = :mes_003, "
        "sit_001 = :sit_001, dat_001_1 = :dat_001_1, nome_reserva = :nome_reserva, telefone_reserva = :telefone_reserva, "
        "data_reserva = :data_reserva, hora_reserva = :hora_reserva, praca = :praca "
        "WHERE mes_001 = :OLD_mes_001 AND emp_001 = :OLD_emp_001");
    qrCadastro->SQLDelete = QStringLiteral("DELETE FROM mesa WHERE mes_001 = :mes_001 AND emp_001 = :emp_001");
    qrCadastro->CamposChave = {QStringLiteral("mes_001"), QStringLiteral("emp_001")};
    qrCadastro->TrimTexto = true;
    // The code of a new table is taken inside its insert, under the table's next-code lock, so
    // two stations never get the same one: it is required of a saved row only.
    qrCadastro->Campo(QStringLiteral("mes_001")).DisplayLabel = QStringLiteral("Código");
    // The captions contain accents and are read as UTF-8; the column names are plain ASCII.
    for (const auto& [c, r] : {std::pair{"emp_001", "Empresa"}, {"mes_002", "Descrição"},
                               {"mes_003", "Número"}, {"sit_001", "Situação"}}) {
        qrCadastro->Campo(QString::fromLatin1(c)).Required = true;
        qrCadastro->Campo(QString::fromLatin1(c)).DisplayLabel = QString::fromUtf8(r);
    }
    // Proposes the values of a new table: the next number of the company, a description made from
    // that number, status 4, which cbStatus shows as "Ativo", and the first praça. The description
    // is derived once, here; editing the number later does not rewrite it.
    qrCadastro->OnNewRecord = [](ui::TQueryTela& q) {
        const int empresa = DadosSessao().iEmp;
        const int numero = TCadastroMesas::doProximoNumero(empresa);
        q.SetValor(QStringLiteral("sit_001"), 4);
        q.SetValor(QStringLiteral("praca"), 0);
        q.SetValor(QStringLiteral("emp_001"), empresa);
        q.SetValor(QStringLiteral("mes_003"), numero);
        q.SetValor(QStringLiteral("mes_002"), TCadastroMesas::doDescricao(numero, false));
    };
    // The hook already set by the base form is kept and run first; plain assignment would drop its
    // checks. A refused number leaves this hook as an exception, so the record is not posted.
    const auto antesPost = qrCadastro->BeforePost;
    qrCadastro->BeforePost = [antesPost](ui::TQueryTela& q) {
        if (antesPost) antesPost(q);
        TCadastroMesas::doValidaNumero(q.Valor(QStringLiteral("mes_003")).toInt(), DadosSessao().iEmp,
                                       q.Valor(QStringLiteral("mes_001")).toInt());
    };
    // The number proposed on opening may have been saved by another station meanwhile: checked
    // again inside the insert's transaction, under the table's next-code lock the key takes.
    const auto geraChave = qrCadastro->GeraChave;
    qrCadastro->GeraChave = [geraChave](ui::TQueryTela& q, QSqlDatabase& db) {
        // The order matters: the inherited step takes the lock and the code, and only then is the
        // number checked. Checked earlier, the number could still be taken by another station
        // before the lock is held.
        if (geraChave) geraChave(q, db);
        TCadastroMesas::doValidaNumero(q.Valor(QStringLiteral("mes_003")).toInt(), DadosSessao().iEmp,
                                       q.Valor(QStringLiteral("mes_001")).toInt());
    };

    auto* raiz = new QVBoxLayout(pnPrincipal);
    pgMesa = new QTabWidget;
    pgMesa->setObjectName(QStringLiteral("pgMesa"));
    auto* p1 = new QWidget;
    auto* f = new QFormLayout(p1);
    edCodigo = new QLineEdit;
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edCodigo->setReadOnly(true);
    edDescricao = new QLineEdit;
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edDescricao->setMaxLength(40);
    edNumero = inteiro("edNumero", 0, 999999);
    cbPraca = comboPracas("cbPraca");
    cbStatus = new QComboBox;
    cbStatus->setObjectName(QStringLiteral("cbStatus"));
    // The item data are the values of sit_001. The 4 here has to match the one OnNewRecord sets.
    cbStatus->addItem(QStringLiteral("Ativo"), 4);
    cbStatus->addItem(QStringLiteral("Inativo"), 3);
    f->addRow(QStringLiteral("Código"), edCodigo);
    f->addRow(QStringLiteral("Descrição"), edDescricao);
    f->addRow(QStringLiteral("Número"), edNumero);
    f->addRow(QStringLiteral("Praça (opcional)"), cbPraca);
    f->addRow(QStringLiteral("Status"), cbStatus);
    pgMesa->addTab(p1, QStringLiteral("Informações da Mesa"));
    auto* p2 = new QWidget;
    auto* l2 = new QVBoxLayout(p2);
    auto* gb = new QGroupBox(QStringLiteral("Incluir Várias Mesas"));
    auto* g = new QHBoxLayout(gb);
    // Unlike edNumero, these fields accept negative values; doInsereMultiplas judges the pair and
    // reports which end it refused.
    edNroInicial = inteiro("edNroInicial", -999999, 999999);
    edNroFinal = inteiro("edNroFinal", -999999, 999999);
    cbPracaMultipla = comboPracas("cbPracaMultipla");
    g->addWidget(new QLabel(QStringLiteral("Nº Inicial")));
    g->addWidget(edNroInicial);
    g->addWidget(new QLabel(QStringLiteral("até")));
    g->addWidget(new QLabel(QStringLiteral("Nº Final")));
    g->addWidget(edNroFinal);
    l2->addWidget(gb);
    auto* fp = new QFormLayout;
    fp->addRow(QStringLiteral("Praça (opcional)"), cbPracaMultipla);
    l2->addLayout(fp);
    l2->addStretch();
    pgMesa->addTab(p2, QStringLiteral("Cadastrar Múltiplas Mesas"));
    raiz->addWidget(pgMesa);
    // Ties the fields of the first page to their columns. Those of the second page stay unbound,
    // as InsereMultiplas reads them directly.
    Vincula(edCodigo, QStringLiteral("mes_001"));
    Vincula(edDescricao, QStringLiteral("mes_002"));
    Vincula(edNumero, QStringLiteral("mes_003"));
    Vincula(cbPraca, QStringLiteral("praca"));
    Vincula(cbStatus, QStringLiteral("sit_001"));
    // Any change of page puts the praça of the run back to the first entry. InsereMultiplas has to
    // save and restore it for that reason.
    connect(pgMesa, &QTabWidget::currentChanged, this, [this] { cbPracaMultipla->setCurrentIndex(0); });
    connect(qrCadastro, &ui::TQueryTela::EstadoAlterado, this, &TfrmDetalheMesa::ajustaPagina);
    // The number is checked as soon as the field takes it.
    connect(edNumero, &QSpinBox::editingFinished, this, [this] {
        // The signal also comes when the field merely loses focus, so it is ignored unless a
        // record is being edited.
        if (!qrCadastro->IsEditando()) return;
        try {
            TCadastroMesas::doValidaNumero(edNumero->value(), DadosSessao().iEmp,
                                           qrCadastro->Valor(QStringLiteral("mes_001")).toInt());
        } catch (const EAbort&) {
            // The refusal ends here and only brings the user back to the field. Leaving it anyway
            // does no harm, because BeforePost checks the number again on saving.
            edNumero->setFocus();
        }
    });
    // On the second page "Salvar" creates the run.
    disconnect(btSalvar, nullptr, this, nullptr);
    connect(btSalvar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { SalvarPagina(); }); });
    // Sets the tab for the state the record already has; later changes arrive through
    // EstadoAlterado.
    ajustaPagina();
}

void TfrmDetalheMesa::showEvent(QShowEvent* event) {
    TfrmModeloCadastroSimples::showEvent(event);
    pgMesa->setCurrentIndex(0);
    ajustaPagina();
}

void TfrmDetalheMesa::ajustaPagina() {
    // A run can be created only while a new record is being inserted, so an existing table does
    // not show the second tab. If the insert ends while that page is open, the form returns to the
    // first.
    const bool inserindo = qrCadastro->State() == ::zunfo::TDataSetState::dsInsert;
    pgMesa->setTabVisible(1, inserindo);
    if (!inserindo && pgMesa->currentIndex() == 1) pgMesa->setCurrentIndex(0);
}

void TfrmDetalheMesa::SalvarPagina() {
    if (pgMesa->currentIndex() == 1)
        InsereMultiplas();
    else
        Salvar();
}

void TfrmDetalheMesa::InsereMultiplas() {
    // Read before Cancel: ending the insert makes ajustaPagina leave this page, and the page
    // change resets the combo to 0.
    const int praca = cbPracaMultipla->currentIndex();
    // The record "Novo" left pending on the first page is dropped.
    if (qrCadastro->IsEditando()) qrCadastro->Cancel();
    TCadastroMesas::TCampo campo = TCadastroMesas::TCampo::Nenhum;
    // The result is the count of tables created when positive, zero when nothing was created and
    // negative when refused; in the last case campo names the field to correct.
    const int n = TCadastroMesas::doInsereMultiplas(edNroInicial->value(), edNroFinal->value(), praca, DadosSessao().iEmp,
                                                    DadosSessao().iUsuario, &campo);
    if (n > 0) {
        accept();
        return;
    }
    // Refused or nothing created: the form stays on the second page as it was.
    Novo();
    // Possible only after Novo(), which starts an insert again and so makes the second tab
    // visible.
    pgMesa->setCurrentIndex(1);
    // Must follow the page change, which has just set the combo to its first entry.
    cbPracaMultipla->setCurrentIndex(praca);
    // Focus moves only on a refusal: to the final number if that was the one refused, otherwise to
    // the initial one.
    if (n < 0) (campo == TCadastroMesas::TCampo::Final ? edNroFinal : edNroInicial)->setFocus();
}

// ---- praça organiser ----

TfrmOrganizarPracaMesa::TfrmOrganizarPracaMesa(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmOrganizarPracaMesa"));
    setWindowTitle(QStringLiteral("Organizar Praça de Mesas"));
    auto* raiz = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    cbPraca = comboPracas("cbPraca");
    f->addRow(QStringLiteral("Praça"), cbPraca);
    raiz->addLayout(f);
    auto* gb = new QGroupBox(QStringLiteral("Mesas"));
    auto* g = new QFormLayout(gb);
    // The spin boxes keep both ends between 0 and 1000, so Salvar passes them on without a range
    // check of its own.
    edInicio = inteiro("edInicio", 0, 1000);
    edFim = inteiro("edFim", 0, 1000);
    edInicio->setValue(1);
    edFim->setValue(1);
    g->addRow(QStringLiteral("Início"), edInicio);
    g->addRow(QStringLiteral("Fim"), edFim);
    raiz->addWidget(gb);
    auto* bs = new QHBoxLayout;
    btnSalvar = new QPushButton(QStringLiteral("Salvar"));
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    bs->addStretch();
    bs->addWidget(btnSalvar);
    bs->addWidget(btnCancelar);
    raiz->addLayout(bs);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmOrganizarPracaMesa::Salvar);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmOrganizarPracaMesa::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The praça returns to the first entry at each show, while the range keeps the numbers last
    // entered.
    cbPraca->setCurrentIndex(0);
}

void TfrmOrganizarPracaMesa::Salvar() {
    try {
        // A false result leaves the dialog open with the entries intact and no message from here.
        // An exception is shown and leaves it open too. Only success reaches accept(), which makes
        // the list search again.
        if (!TCadastroMesas::doOrganizaPraca(cbPraca->currentIndex(), edInicio->value(), edFim->value(),
                                             DadosSessao().iEmp))
            return;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    accept();
}

}  // namespace zunfo::mesas
