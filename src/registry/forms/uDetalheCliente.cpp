/*
 * Builds and drives the customer editor, where one record in qrCadastro is shared by the bound
 * widgets, the lookups and the buttons. The constructor prepares the SQL and the record hooks,
 * builds two tabs, ties widgets to columns and connects the signals last. BuscaBairro, BuscaCep
 * and BuscaCidade let the user pick a key, put it in the record and hand over to the matching
 * Consulta method, which also runs when a key is typed by hand. Saving goes through BeforePost,
 * which normalises and validates; blocking, unblocking and credit movements run outside editing
 * and then reopen the record. Dataset signals come back through mostraRegistro, which refreshes
 * labels and button states.
 */
#include "registry/forms/uDetalheCliente.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uCancelaVenda.h"
#include "core/uConsultaCNPJ.h"
#include "core/uFuncoesDB.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "registry/forms/uBairro.h"
#include "registry/forms/uCamposCatalogo.h"
#include "registry/forms/uSqlCadastro.h"
#include "registry/uBuscasEndereco.h"
#include "registry/uCadastroBairro.h"
#include "registry/uCadastroCliente.h"
#include "registry/uSqlRegistro.h"
#include "ui/uAberturaTela.h"
#include "ui/uBuscaRegistro.h"
#include "ui/uFormHelpers.h"
#include "ui/uQueryTela.h"
#include "ui/uWidgetParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;
using ui::TQueryTela;

namespace {
// The columns the editor writes; balances, points and consumption are kept by their own
// routines and only read here, so a save never puts back an older balance.
const char* const kColunas =
    "cli_001 emp_001 cli_002 cli_003 cli_004 cli_005 cli_006 cli_007 cli_008 cli_009 cep_002 cep_003 cep_004 cid_001 "
    "cidade_desc uf bai_001 cli_012 cli_013 celular1 celular2 cli_014 email cli_016 cli_017 ram_001 for_001 con_001 "
    "observacao sit_001 obs_bloqueio bloqueio_delivery contribuinte_icms b_limite_fiado limite_credito "
    "codigo_fidelidade data_nascimento usu_001_1 usu_001_2 dat_001_1 dat_001_2";

QString somenteNumeros(const QString& s) { return Helper::System::THelperSystem::doSomenteNumeros(s); }
// Formats an amount the Brazilian way whatever the system locale: 1234.5 becomes "1.234,50". A
// null value converts to 0 and shows as "0,00", so callers that want a blank must test for a row
// first, as mostraRegistro does.
QString dinheiro(const QVariant& v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2); }
}  // namespace

// The base constructor has to run first, because qrCadastro, pnPrincipal and the standard buttons
// used below come from it. The order inside the body matters too: the signals that lead to
// mostraRegistro are connected at the end, when the labels and buttons it touches already exist.
TfrmDetalheCliente::TfrmDetalheCliente(QWidget* sender, int id_cliente)
    : TfrmModeloCadastroSimples(sender, QStringLiteral("cli_001"), QStringLiteral("sit_001"), id_cliente, true, true, true) {
    TServicosMenu::VerificaPermissaoAcesso(DadosSessao().bAcessoClientes);
    setObjectName(QStringLiteral("frmDetalheCliente"));
    setWindowTitle(QStringLiteral("CADASTRO DE CLIENTES"));
    sTabela = QStringLiteral("clientes");
    // The column list is cut at single spaces, so each literal piece of kColunas but the last must
    // end in one space: without it two names would fuse, and a doubled space would give an empty
    // name. The balance, the credit and the situation text are added as extra select expressions,
    // since mostraRegistro reads them but they are not among the written columns.
    const TSqlCadastro sql =
        MontaSqlCadastro(sTabela, QString::fromLatin1(kColunas).split(QLatin1Char(' ')), campo_chave, sCampoEmpresa, {},
                         QStringLiteral("t.saldo_atual, t.credito, cast(fn_situacoes(t.sit_001) as varchar(100)) AS "
                                        "situacao_desc"),
                         QString(), {QStringLiteral("usu_001_1"), QStringLiteral("dat_001_1")});
    sql.Aplica(*qrCadastro);
    qrCadastro->TrimTexto = true;
    // A new record starts from the defaults of TCadastroCliente::Novo, and the registration time
    // is set after them so that it wins over any default for the same column.
    qrCadastro->OnNewRecord = [](TQueryTela& q) {
        AplicaValores(q, TCadastroCliente::Novo());
        q.SetValor(QStringLiteral("dat_001_1"), QDateTime::currentDateTime());
    };
    // Normalises before validating, so Valida sees the values that would be stored. cli_003 is
    // overwritten with cli_002 on each save, which means a different value put there by other code
    // does not last.
    qrCadastro->BeforePost = [this](TQueryTela& q) {
        q.SetValor(QStringLiteral("cli_002"), q.Valor(QStringLiteral("cli_002")).toString().toUpper());
        q.SetValor(QStringLiteral("cli_003"), q.Valor(QStringLiteral("cli_002")));
        q.SetValor(QStringLiteral("email"), q.Valor(QStringLiteral("email")).toString().toLower());
        // Valida names the column at fault, and the tab has to be switched before the focus is
        // set, because a field on a hidden page cannot take the focus. The block reason lives on
        // page 1 and the document on page 0; any other column sends the user to the name.
        if (const auto r = TCadastroCliente::Valida(ui::ValoresRegistro(q))) {
            TDialog::Warning(r->Titulo, r->Texto);
            if (r->Campo == QLatin1String("obs_bloqueio")) {
                pcPrincipal->setCurrentIndex(1);
                edMotivoBloqueio->setFocus();
            } else if (r->Campo == QLatin1String("cli_004")) {
                pcPrincipal->setCurrentIndex(0);
                edDocumento->setFocus();
            } else {
                pcPrincipal->setCurrentIndex(0);
                edNome->setFocus();
            }
            // Leaving by exception is what stops the post. The message was already shown above, so
            // EAbort carries no text.
            throw EAbort();
        }
        // The change time and user are stamped on an update and not on an insert, so an untouched
        // new customer keeps whatever Novo gave those two columns.
        if (q.State() == TDataSetState::dsEdit) {
            q.SetValor(QStringLiteral("dat_001_2"), QDateTime::currentDateTime());
            q.SetValor(QStringLiteral("usu_001_2"), DadosSessao().iUsuario);
        }
    };
    // Tag equal to 1 means a row was chosen. Any other way out returns an invalid QVariant, and
    // the three Busca methods test isValid() to leave the record as it was.
    Pesquisa = [this](const QString& sql, const QList<int>& colunas, const QStringList& captions) {
        ui::TfrmBuscaRegistro f(this, sql, colunas, captions, 0, 0, QString(), 0, 0, false);
        f.exec();
        return f.Tag == 1 ? f.valor_retorno : QVariant();
    };
    // The name is filled in after show() and before exec(), so the editor is on screen with the
    // text in place when its loop starts. exec() blocks until the editor closes, which lets
    // ConsultaCep look up the new row straight afterwards.
    NovoBairro = [this](const QString& nome) {
        TfrmDetalheBairro f(this, 0);
        f.show();
        f.edBairro->setText(nome);
        f.exec();
    };
    MovimentoCredito = [this](int id, const QString& tipo) {
        ui::AbreTela(QStringLiteral("TfrmMovimentoCreditoCliente"), this, {id, tipo});
    };

    // ---- widgets ----
    auto* layPrincipal = new QVBoxLayout(pnPrincipal);
    layPrincipal->setContentsMargins(0, 0, 0, 0);
    pcPrincipal = new QTabWidget;
    pcPrincipal->setObjectName(QStringLiteral("pcPrincipal"));
    layPrincipal->addWidget(pcPrincipal);
    // The page stretches to the width of the scroll area, and with the horizontal bar turned off a
    // small screen scrolls vertically alone.
    auto* rolagem = new QScrollArea;
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* pagina1 = new QWidget;
    rolagem->setWidget(pagina1);
    pcPrincipal->addTab(rolagem, QStringLiteral("DADOS CADASTRAIS "));
    auto* grade = new QGridLayout(pagina1);

    auto* gbDados = new QGroupBox(QStringLiteral("Cliente"));
    auto* fd = new QFormLayout(gbDados);
    edCodigo = CriaCodigo();
    // The code and the registration date are for display, so they are taken out of the tab order
    // and typing starts at the name.
    edCodigo->setFocusPolicy(Qt::NoFocus);
    edDataCadastro = CriaTexto("edDataCadastro", 20, false);
    edDataCadastro->setReadOnly(true);
    edDataCadastro->setFocusPolicy(Qt::NoFocus);
    fd->addRow(QStringLiteral("CÓDIGO"), ComBotao(edCodigo, new QLabel(QStringLiteral("DATA CADASTRO")), edDataCadastro));
    edNome = CriaTexto("edNome", 80, true);
    fd->addRow(QStringLiteral("NOME / RAZÃO SOCIAL:"), edNome);
    cbTipoPessoa = new QComboBox;
    cbTipoPessoa->setObjectName(QStringLiteral("cbTipoPessoa"));
    // The code travels as item data and does not match the position: Física is at index 0 with
    // code 2, Jurídica at index 1 with code 1. Use currentData(), not currentIndex(), when reading
    // the choice.
    cbTipoPessoa->addItem(QStringLiteral("Física"), 2);
    cbTipoPessoa->addItem(QStringLiteral("Jurídica"), 1);
    edDocumento = CriaTexto("edDocumento", 20, false);
    btPesquisaCNPJ = CriaLupa("btPesquisaCNPJ", QStringLiteral("PESQUISAR CNPJ NO SEFAZ"));
    edRG = CriaTexto("edRG", 20, true);
    auto* docs = ComBotao(edDocumento, btPesquisaCNPJ, ComBotao(new QLabel(QStringLiteral("RG / I.E:")), edRG));
    fd->addRow(QStringLiteral("PESSOA"), cbTipoPessoa);
    fd->addRow(QStringLiteral("CPF / CNPJ:"), docs);
    grade->addWidget(gbDados, 0, 0, 1, 2);

    auto* gbEndereco = new QGroupBox(QStringLiteral("Endereço"));
    auto* fe = new QFormLayout(gbEndereco);
    edCEP = CriaTexto("edCEP", 9, false);
    btBuscaCEP = CriaLupa("btBuscaCEP", QStringLiteral("Pesquisar CEP (F2)"));
    fe->addRow(QStringLiteral("CEP"), ComBotao(edCEP, btBuscaCEP));
    edEndereco = CriaTexto("edEndereco", 125, true);
    fe->addRow(QStringLiteral("ENDEREÇO:"), edEndereco);
    edNumero = CriaTexto("edNumero", 20, true);
    edComplemento = CriaTexto("edComplemento", 100, true);
    fe->addRow(QStringLiteral("NÚMERO"), ComBotao(edNumero, new QLabel(QStringLiteral("COMPLEMENTO")), edComplemento));
    edIdBairro = CriaTexto("edIdBairro", 9, false);
    edIdBairro->setMaximumWidth(90);
    btBuscaBairro = CriaLupa("btBuscaBairro", QStringLiteral("Tecla Ctrl+B"));
    btIncluirBairro = new QPushButton(QStringLiteral("Incluir bairro"));
    btIncluirBairro->setObjectName(QStringLiteral("btIncluirBairro"));
    edBairro = CriaTexto("edBairro", 50, true);
    auto* linhaBairro = ComBotao(edIdBairro, btBuscaBairro, edBairro);
    // The button is appended to the layout of the row that ComBotao returned, so this depends on
    // that widget already having a layout.
    linhaBairro->layout()->addWidget(btIncluirBairro);
    fe->addRow(QStringLiteral("BAIRRO"), linhaBairro);
    edReferencia = CriaTexto("edReferencia", 80, true);
    fe->addRow(QStringLiteral("PONTO DE REFERÊNCIA"), edReferencia);
    edIdCidade = CriaTexto("edIdCidade", 9, false);
    edIdCidade->setMaximumWidth(90);
    btBuscaCidade = CriaLupa("btBuscaCidade", QStringLiteral("Tecla Ctrl+D"));
    edCidade = CriaTexto("edCidade", 100, true);
    edUF = CriaTexto("edUF", 2, true);
    edUF->setMaximumWidth(50);
    fe->addRow(QStringLiteral("CIDADE"), ComBotao(edIdCidade, btBuscaCidade, ComBotao(edCidade, new QLabel(QStringLiteral("UF")), edUF)));
    grade->addWidget(gbEndereco, 1, 0, 1, 2);

    auto* gbContato = new QGroupBox(QStringLiteral("Contato"));
    auto* fc = new QFormLayout(gbContato);
    const auto fone = [](const char* nome) { return CriaTexto(nome, 11, false); };
    edTelefone1 = fone("edTelefone1");
    edTelefone2 = fone("edTelefone2");
    edCelular1 = fone("edCelular1");
    edCelular2 = fone("edCelular2");
    edCelular3 = fone("edCelular3");
    edEmail = CriaTexto("edEmail", 100, false);
    fc->addRow(QStringLiteral("TELEFONE RESIDENCIAL"), edTelefone1);
    fc->addRow(QStringLiteral("TELEFONE RESIDENCIAL (2)"), edTelefone2);
    fc->addRow(QStringLiteral("CELULAR 1 (PARA SMS)"), edCelular1);
    fc->addRow(QStringLiteral("CELULAR ( 2 )"), edCelular2);
    fc->addRow(QStringLiteral("CELULAR ( 3 )"), edCelular3);
    fc->addRow(QStringLiteral("E-MAIL"), edEmail);
    grade->addWidget(gbContato, 2, 0);

    auto* direita = new QVBoxLayout;
    auto* gbCrediario = new QGroupBox(QStringLiteral("Rotinas de Crediário"));
    auto* fcr = new QFormLayout(gbCrediario);
    lbSaldoCrediario = new QLabel;
    lbSaldoCrediario->setObjectName(QStringLiteral("lbSaldoCrediario"));
    edLimite = new QDoubleSpinBox;
    edLimite->setObjectName(QStringLiteral("edLimite"));
    edLimite->setDecimals(2);
    // The range must be widened by hand, because a QDoubleSpinBox stops at 99.99 by default and
    // would cut larger limits down to that. Negative limits cannot be entered.
    edLimite->setRange(0, 9999999.99);
    ckLimiteFiado = CriaCaixa(QStringLiteral("Bloquear vendas ao atingir o limite"), "ckLimiteFiado");
    fcr->addRow(QStringLiteral("SALDO CREDIÁRIO"), lbSaldoCrediario);
    fcr->addRow(QStringLiteral("LIMITE DE CRÉDIÁRIO"), edLimite);
    fcr->addRow(QString(), ckLimiteFiado);
    direita->addWidget(gbCrediario);
    auto* gbCredito = new QGroupBox(QStringLiteral("Rotinas de Crédito"));
    auto* fcd = new QFormLayout(gbCredito);
    lbCredito = new QLabel;
    lbCredito->setObjectName(QStringLiteral("lbCredito"));
    btLancarCredito = new QPushButton(QStringLiteral("Lançar Crédito"));
    btLancarCredito->setObjectName(QStringLiteral("btLancarCredito"));
    btLancarDebito = new QPushButton(QStringLiteral("Lançar Débito"));
    btLancarDebito->setObjectName(QStringLiteral("btLancarDebito"));
    fcd->addRow(QStringLiteral("SALDO EM CRÉDITOS"), lbCredito);
    fcd->addRow(ComBotao(btLancarCredito, btLancarDebito));
    direita->addWidget(gbCredito);
    cbStatus = new QComboBox;
    cbStatus->setObjectName(QStringLiteral("cbStatus"));
    // Situation codes: 4 is active and 3 inactive. The blocked situation, 5, is not offered here,
    // since it comes from Bloquear, which asks for a reason.
    cbStatus->addItem(QStringLiteral("Ativo"), 4);
    cbStatus->addItem(QStringLiteral("Inativo"), 3);
    ckContribuinte = CriaCaixa(QStringLiteral("Contribuinte ICMS"), "ckContribuinte");
    direita->addWidget(ComBotao(new QLabel(QStringLiteral("STATUS")), cbStatus, ckContribuinte));
    grade->addLayout(direita, 2, 1);
    mmObservacao = new QPlainTextEdit;
    mmObservacao->setObjectName(QStringLiteral("mmObservacao"));
    mmObservacao->setMaximumHeight(70);
    auto* gbObs = new QGroupBox(QStringLiteral("OBSERVAÇÃO:"));
    (new QVBoxLayout(gbObs))->addWidget(mmObservacao);
    grade->addWidget(gbObs, 3, 0, 1, 2);

    auto* pagina2 = new QWidget;
    pcPrincipal->addTab(pagina2, QStringLiteral("DADOS ADICIONAIS / BLOQUEIO"));
    auto* fb = new QFormLayout(pagina2);
    lbSituacao = new QLabel;
    lbSituacao->setObjectName(QStringLiteral("lbSituacao"));
    edMotivoBloqueio = CriaTexto("edMotivoBloqueio", 200, false);
    cbBloqueioDelivery = new QComboBox;
    cbBloqueioDelivery->setObjectName(QStringLiteral("cbBloqueioDelivery"));
    int n = 0;
    for (const char* t : {"Não Bloqueia", "Bloqueia Retirada", "Bloqueia Entrega", "Bloqueia Todos Pedidos"})
        cbBloqueioDelivery->addItem(QString::fromUtf8(t), n++);
    btBloquear = new QPushButton(QStringLiteral("Bloquear Cliente"));
    btBloquear->setObjectName(QStringLiteral("btBloquear"));
    btDesbloquear = new QPushButton(QStringLiteral("Desbloquear cliente"));
    btDesbloquear->setObjectName(QStringLiteral("btDesbloquear"));
    fb->addRow(QStringLiteral("SITUAÇÃO"), lbSituacao);
    fb->addRow(QStringLiteral("Motivo de bloqueio ( essa mensagem será exibida para o cliente na recusa pelo TAVLIO )"),
               edMotivoBloqueio);
    fb->addRow(QStringLiteral("BLOQUEIO DELIVERY"), cbBloqueioDelivery);
    fb->addRow(ComBotao(btBloquear, btDesbloquear));

    // Pairs each editable widget with its column. All the columns named here also appear in
    // kColunas, and a new pair needs its column there as well or the save would not write it. The
    // date, balance, credit and situation displays are absent on purpose of this table:
    // mostraRegistro fills them.
    const std::pair<QWidget*, const char*> vinculos[] = {
        {edCodigo, "cli_001"},       {edNome, "cli_002"},          {cbTipoPessoa, "cli_016"},   {edDocumento, "cli_004"},
        {edRG, "cli_005"},           {edCEP, "cep_002"},           {edEndereco, "cep_004"},     {edNumero, "cli_008"},
        {edComplemento, "cli_009"},  {edIdBairro, "bai_001"},      {edBairro, "cep_003"},       {edReferencia, "cli_007"},
        {edIdCidade, "cid_001"},     {edCidade, "cidade_desc"},    {edUF, "uf"},                {edTelefone1, "cli_012"},
        {edTelefone2, "cli_013"},    {edCelular1, "celular1"},     {edCelular2, "celular2"},    {edCelular3, "cli_014"},
        {edEmail, "email"},          {mmObservacao, "observacao"}, {edLimite, "limite_credito"}, {ckLimiteFiado, "b_limite_fiado"},
        {cbStatus, "sit_001"},       {ckContribuinte, "contribuinte_icms"}, {edMotivoBloqueio, "obs_bloqueio"},
        {cbBloqueioDelivery, "bloqueio_delivery"}};
    for (const auto& [w, c] : vinculos) Vincula(w, QString::fromLatin1(c));
    ui::ValoresBrasil(this);

    btCancelar->setText(QStringLiteral("Cancelar (F6)"));
    btSalvar->setText(QStringLiteral("Salvar (F5)"));
    btExcluir->setText(QStringLiteral("Excluir (F4)"));
    btEditar->setText(QStringLiteral("Editar (F3)"));
    btNovo->setText(QStringLiteral("Novo (F2)"));

    // After the base form's save: a written row closes the editor.
    connect(btSalvar, &QPushButton::clicked, this, [this] {
        // Qt calls slots in the order they were connected, so the base handler has already tried
        // the post when this runs. If BeforePost aborted, the record is still being edited and the
        // window stays open with the user's data.
        if (qrCadastro->Active() && !qrCadastro->IsEditando()) accept();
    });
    // Drops all the connections made so far from this button, including the base form's delete
    // handler. It must come before the connect below; otherwise one click would run both
    // deletions, or the new handler would be removed as well.
    btExcluir->disconnect();
    connect(btExcluir, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { ExcluiCliente(); }); });
    connect(btNovo, &QPushButton::clicked, this, [this] {
        pcPrincipal->setCurrentIndex(0);
        edNome->setFocus();
    });
    // editingFinished fires on Enter and on loss of focus, even when nothing was typed, so the
    // modified flag filters out mere passing through the field. The flag is cleared before the
    // action, because a message box opened by the action takes the focus away and could fire the
    // signal again for the same text.
    const auto aoSair = [this](QLineEdit* e, void (TfrmDetalheCliente::*acao)()) {
        connect(e, &QLineEdit::editingFinished, this, [this, e, acao] {
            if (!e->isModified()) return;
            e->setModified(false);
            ui::ExecutaManipulador([this, acao] { (this->*acao)(); });
        });
    };
    aoSair(edDocumento, &TfrmDetalheCliente::ConfereDocumento);
    aoSair(edCEP, &TfrmDetalheCliente::ConsultaCep);
    aoSair(edIdCidade, &TfrmDetalheCliente::ConsultaCidade);
    aoSair(edIdBairro, &TfrmDetalheCliente::ConsultaBairro);
    // Gives the lookup and block buttons the same path as the field exits: the action runs inside
    // ui::ExecutaManipulador, since several of these methods leave by throwing EAbort.
    const auto clique = [this](QAbstractButton* b, void (TfrmDetalheCliente::*acao)()) {
        connect(b, &QAbstractButton::clicked, this, [this, acao] { ui::ExecutaManipulador([this, acao] { (this->*acao)(); }); });
    };
    clique(btBuscaCEP, &TfrmDetalheCliente::BuscaCep);
    clique(btBuscaCidade, &TfrmDetalheCliente::BuscaCidade);
    clique(btBuscaBairro, &TfrmDetalheCliente::BuscaBairro);
    clique(btPesquisaCNPJ, &TfrmDetalheCliente::ConsultaCNPJ);
    clique(btBloquear, &TfrmDetalheCliente::Bloquear);
    clique(btDesbloquear, &TfrmDetalheCliente::Desbloquear);
    connect(btIncluirBairro, &QPushButton::clicked, this, [this] {
        // After the editor closes, the search opens so the user can pick the neighbourhood just
        // registered. BuscaBairro returns at once when the record is not being edited, so then the
        // button does no more than open the editor.
        ui::ExecutaManipulador([this] {
            NovoBairro(QString());
            BuscaBairro();
        });
    });
    // "E" is passed for a credit and "S" for a debit. Each lambda keeps its own QString copy,
    // because the loop variable is gone by the time the button is clicked.
    for (auto [b, tipo] : {std::pair{btLancarCredito, "E"}, {btLancarDebito, "S"}}) {
        connect(b, &QPushButton::clicked, this, [this, t = QString::fromLatin1(tipo)] {
            ui::ExecutaManipulador([this, t] {
                MovimentoCredito(idAtual(), t);
                // The movement changes balances outside this dataset, so the row is read again to
                // show the new figures. Both buttons are enabled just while browsing a row, so
                // closing here has no pending edit to lose.
                qrCadastro->Close();
                qrCadastro->Open();
                ValidaBotoes();
                ValidaCamposTJValidate();
            });
        });
    }
    // State, row and field changes all lead to the same refresh. It therefore runs very often, and
    // it should keep to reading qrCadastro: writing a field inside it could raise CampoAlterado
    // again and loop.
    connect(qrCadastro, &TQueryTela::EstadoAlterado, this, [this] { mostraRegistro(); });
    connect(qrCadastro, &TQueryTela::RegistroAlterado, this, [this] { mostraRegistro(); });
    connect(qrCadastro, &TQueryTela::CampoAlterado, this, [this](int) { mostraRegistro(); });
    ui::AjustaNaTela(this, QSize(1000, 720));
}

// Returns 0 when the dataset is closed or empty, and also for a record whose key is still null.
// Callers take 0 as "no stored customer" and do nothing.
int TfrmDetalheCliente::idAtual() const {
    return qrCadastro->Active() && !qrCadastro->IsEmpty() ? qrCadastro->Valor(QStringLiteral("cli_001")).toInt() : 0;
}

// Fills the displays that have no column binding, then updates the buttons. Being in edit mode
// counts as having a row even if the dataset reports itself empty, so a customer being inserted
// shows its date. With no row the labels are blanked, so figures of the previous customer do not
// linger.
void TfrmDetalheCliente::mostraRegistro() {
    const bool linha = qrCadastro->Active() && (qrCadastro->IsEditando() || !qrCadastro->IsEmpty());
    const QDateTime data = linha ? qrCadastro->Valor(QStringLiteral("dat_001_1")).toDateTime() : QDateTime();
    edDataCadastro->setText(data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString());
    lbSaldoCrediario->setText(linha ? dinheiro(qrCadastro->Valor(QStringLiteral("saldo_atual"))) : QString());
    lbCredito->setText(linha ? dinheiro(qrCadastro->Valor(QStringLiteral("credito"))) : QString());
    lbSituacao->setText(linha ? qrCadastro->Valor(QStringLiteral("situacao_desc")).toString() : QString());
    ValidaCamposTJValidate();
}

// Sets the buttons on top of the base form's rules, which run first. Lookups need a record in
// editing, while block and credit buttons need a stored row that is not in editing. Outside
// browsing the situation is taken as 0, which matches neither block button; in browsing, 4 enables
// Bloquear, 5 enables Desbloquear, and 3 leaves both off.
void TfrmDetalheCliente::ValidaCamposTJValidate() {
    TfrmModeloCadastroSimples::ValidaCamposTJValidate();
    if (!btBloquear) return;
    const bool aberta = qrCadastro->Active();
    const bool editando = aberta && qrCadastro->IsEditando();
    const bool navegando = aberta && !editando && !qrCadastro->IsEmpty();
    const int situacao = navegando ? qrCadastro->Valor(QStringLiteral("sit_001")).toInt() : 0;
    btLancarCredito->setEnabled(navegando);
    btLancarDebito->setEnabled(navegando);
    btBloquear->setEnabled(navegando && situacao == 4);
    btDesbloquear->setEnabled(navegando && situacao == 5);
    btIncluirBairro->setEnabled(!navegando);
    for (QToolButton* b : {btBuscaCEP, btBuscaCidade, btBuscaBairro, btPesquisaCNPJ}) b->setEnabled(editando);
}

// Copies the typed text to the record before checking it. An empty document is accepted without a
// check. A refused one is cleared in both the record and the field, so it cannot be saved later,
// and EAbort ends the handler. The record's own key goes along with the check and is 0 while it is
// still null.
void TfrmDetalheCliente::ConfereDocumento() {
    if (!qrCadastro->IsEditando()) return;
    const QString doc = edDocumento->text().trimmed();
    qrCadastro->SetValor(QStringLiteral("cli_004"), doc);
    if (doc.isEmpty() || TCadastroCliente::ConfereDocumento(doc, qrCadastro->Valor(QStringLiteral("cli_001")).toInt()))
        return;
    qrCadastro->SetValor(QStringLiteral("cli_004"), QString());
    edDocumento->clear();
    throw EAbort();
}

// Reads the postal code from the record and not from the field, so BuscaCep can store a choice and
// call this directly. What it finds completes the address but does not replace columns already
// filled in.
void TfrmDetalheCliente::ConsultaCep() {
    if (!qrCadastro->IsEditando()) return;
    const QString cep = qrCadastro->Valor(QStringLiteral("cep_002")).toString().trimmed();
    const auto e = TBuscasEndereco::BuscaCep(cep);
    if (!e) {
        // a code typed in full that the table does not know is said, never passed over in silence
        if (Helper::System::THelperSystem::doSomenteNumeros(cep).size() == 8)
            TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Endereço para o CEP %1 não encontrado !").arg(cep));
        return;
    }
    // Writes a column when it is blank, so text the user has already typed wins over the table.
    // After a change of postal code, the old street therefore stays until it is cleared.
    const auto preenche = [this](const char* coluna, const QVariant& valor) {
        const QString c = QString::fromLatin1(coluna);
        if (qrCadastro->Valor(c).toString().trimmed().isEmpty()) qrCadastro->SetValor(c, valor);
    };
    // A city key of 0 or less means none was found. Skipping it keeps cid_001 blank, where a
    // stored 0 would count as filled and later be looked up by ConsultaCidade.
    if (e->IdCidade > 0) preenche("cid_001", e->IdCidade);
    preenche("cep_004", e->Logradouro);
    preenche("cidade_desc", e->Cidade);
    preenche("uf", e->UF);
    // The neighbourhood part runs if the record has no neighbourhood name yet and the postal code
    // brings one; either condition failing ends the method with the rest of the address already
    // filled.
    if (!qrCadastro->Valor(QStringLiteral("cep_003")).toString().trimmed().isEmpty() || e->Bairro.trimmed().isEmpty()) return;
    // Upper case here pairs with upper(bai_002) in the query below, so the match does not depend
    // on how the name was typed when registered.
    const QString nome = e->Bairro.trimmed().toUpper();
    if (!TCadastroBairro::IsBairroExiste(nome) &&
        TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                      QStringLiteral("Deseja cadastrar taxa de entrega para esse Bairro ?")) ==
            Dialog::Sistema::mrYes)
        NovoBairro(nome);
    // the neighbourhood of the code, registered before or just now, gives its key too
    if (qrCadastro->Valor(QStringLiteral("bai_001")).toInt() <= 0) {
        QSqlQuery q = ExecutaSql(QStringLiteral("SELECT bai_001 FROM bairro WHERE upper(bai_002) = ? AND emp_001 = ? "
                                                "ORDER BY bai_001 LIMIT 1"),
                                 {nome, DadosSessao().iEmp});
        if (q.next()) qrCadastro->SetValor(QStringLiteral("bai_001"), q.value(0).toInt());
    }
    // The name is stored even if the user declined to register it. In that case bai_001 stays as
    // it was and the customer has a neighbourhood in text alone.
    qrCadastro->SetValor(QStringLiteral("cep_003"), nome);
}

// Turns the city key into name and state. A blank key is allowed and changes nothing; an unknown
// one is removed from the record before EAbort, so it cannot reach a save. Unlike ConsultaCep,
// this replaces the name and state already there, because they must agree with the key.
void TfrmDetalheCliente::ConsultaCidade() {
    if (!qrCadastro->IsEditando()) return;
    const QVariant id = qrCadastro->Valor(QStringLiteral("cid_001"));
    if (id.isNull() || id.toString().isEmpty()) return;
    const auto c = TBuscasEndereco::BuscaCidade(id.toInt());
    if (!c) {
        TDialog::Warning(QStringLiteral("Atenção"), QStringLiteral("Cidade não encontrada(o)!"));
        qrCadastro->SetValor(QStringLiteral("cid_001"), QVariant());
        throw EAbort();
    }
    qrCadastro->SetValor(QStringLiteral("cidade_desc"), c->Nome);
    qrCadastro->SetValor(QStringLiteral("uf"), c->UF);
}

// Works like ConsultaCidade, but the key must also belong to the logged company: a number that
// exists under another company is reported as not found and cleared. On success the registered
// name replaces whatever was in cep_003.
void TfrmDetalheCliente::ConsultaBairro() {
    if (!qrCadastro->IsEditando()) return;
    const QVariant id = qrCadastro->Valor(QStringLiteral("bai_001"));
    if (id.isNull() || id.toString().isEmpty()) return;
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT bai_002 FROM bairro WHERE bai_001 = ? AND emp_001 = ?"),
                             {id.toInt(), DadosSessao().iEmp});
    if (!q.next()) {
        TDialog::Warning(QStringLiteral("Atenção"), QStringLiteral("Bairro não encontrada(o)!"));
        qrCadastro->SetValor(QStringLiteral("bai_001"), QVariant());
        throw EAbort();
    }
    qrCadastro->SetValor(QStringLiteral("cep_003"), q.value(0).toString());
}

void TfrmDetalheCliente::BuscaBairro() {
    if (!qrCadastro->IsEditando()) return;
    // Column positions count from 0, so {1, 2} shows the name and the fee and keeps the key,
    // column 0, off the list; the value returned is used as that key. Pesquisa takes plain SQL
    // without parameters, which is why the company number is joined to the text.
    const QVariant v = Pesquisa(QStringLiteral("SELECT bai_001, bai_002, bai_003 FROM bairro WHERE sit_001 = 4 AND "
                                               "emp_001 = ") +
                                    QString::number(DadosSessao().iEmp),
                                {1, 2}, {QStringLiteral("Bairro"), QStringLiteral("Taxa de entrega")});
    if (!v.isValid()) return;
    qrCadastro->SetValor(QStringLiteral("bai_001"), v.toInt());
    ConsultaBairro();
}

void TfrmDetalheCliente::BuscaCep() {
    if (!qrCadastro->IsEditando()) return;
    const QVariant v = Pesquisa(TBuscasEndereco::SqlBuscaCep(), {0, 1, 2, 3, 4, 5},
                                {QStringLiteral("CEP"), QStringLiteral("Endereço"), QStringLiteral("Bairro"),
                                 QStringLiteral("Cidade"), QStringLiteral("Estado"), QStringLiteral("Pais")});
    if (!v.isValid()) return;
    // The postal code is handled as text, because as a number "01310100" would lose its leading
    // zero. Column 0 is shown in this search, since here the code itself is what the user looks
    // for.
    qrCadastro->SetValor(QStringLiteral("cep_002"), v.toString());
    ConsultaCep();
}

void TfrmDetalheCliente::BuscaCidade() {
    if (!qrCadastro->IsEditando()) return;
    const QVariant v = Pesquisa(TBuscasEndereco::SqlBuscaCidade(), {1, 2, 3},
                                {QStringLiteral("Cidade"), QStringLiteral("Estado"), QStringLiteral("Pais")});
    if (!v.isValid()) return;
    // The key is stored first because ConsultaCidade takes it from the record, not from an
    // argument.
    qrCadastro->SetValor(QStringLiteral("cid_001"), v.toInt());
    ConsultaCidade();
}

void TfrmDetalheCliente::ConsultaCNPJ() {
    if (!qrCadastro->IsEditando()) return;
    // The answer overwrites these columns whatever they held, unlike the postal code lookup, which
    // fills blanks. The company name goes to both cli_002 and cli_003 in upper case, which agrees
    // with what BeforePost does at save time.
    ConsultaCNPJComAguarde(edDocumento->text(), [this](const Sistema::Beans::TConfigEmpresa& e) {
        const std::pair<const char*, QString> valores[] = {
            {"cli_002", e.RazaoSocial.toUpper()}, {"cli_003", e.RazaoSocial.toUpper()},
            {"cli_005", e.InscricaoEstadual},     {"cep_004", e.Rua},
            {"cep_003", e.Bairro},                {"cli_008", e.Numero},
            {"cep_002", e.CEP},                   {"cidade_desc", e.Cidade},
            {"uf", e.UF},                         {"cli_009", e.Complemento}};
        for (const auto& [coluna, valor] : valores) qrCadastro->SetValor(QString::fromLatin1(coluna), valor);
    });
}

// Changes the situation directly through TCadastroCliente, not through the open record, so it
// refuses to run in the middle of an edit. A cancelled dialog or a reason made of spaces leaves
// the customer as it was; otherwise situation 5 is written with the trimmed reason.
void TfrmDetalheCliente::Bloquear() {
    const int id = idAtual();
    if (id == 0 || qrCadastro->IsEditando()) return;
    int idJustificativa = 0;
    QString motivo;
    if (TdmJustificativa::doAbreFormJustificativa(QStringLiteral("Por que deseja bloquear o cliente ") +
                                                      qrCadastro->Valor(QStringLiteral("cli_002")).toString() +
                                                      QStringLiteral(" ?"),
                                                  idJustificativa, motivo, false) != 1 ||
        motivo.trimmed().isEmpty())
        return;
    TCadastroCliente::DefineSituacao(id, 5, motivo.trimmed());
    gravaERele();
}

// The way back from Bloquear: after a confirmation the situation returns to 4. It keeps the same
// guard against a missing row or an edit in progress, because gravaERele closes the dataset.
void TfrmDetalheCliente::Desbloquear() {
    const int id = idAtual();
    if (id == 0 || qrCadastro->IsEditando()) return;
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Confirma o desbloqueio do cliente ?")) !=
        Dialog::Sistema::mrYes)
        return;
    TCadastroCliente::DefineSituacao(id, 4);
    gravaERele();
}

// Writes nothing itself: the caller must already have changed the database. Closing and opening
// again brings in the new situation and its text, and the buttons are recomputed afterwards
// because they depend on that value.
void TfrmDetalheCliente::gravaERele() {
    qrCadastro->Close();
    qrCadastro->Open();
    ValidaBotoes();
    ValidaCamposTJValidate();
}

// A customer with sales can at most be made inactive; one without is deleted after a confirmation.
// Exclui may still refuse, and then the same offer to make the customer inactive is made. The
// button state is tested too, so a direct call obeys the same rule as a click.
void TfrmDetalheCliente::ExcluiCliente() {
    const int id = idAtual();
    if (id == 0 || !btExcluir->isEnabled()) throw EAbort();
    bool inativa = false;
    if (TCadastroCliente::PossuiVendas(id)) {
        inativa = TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                                QStringLiteral("Cliente já realizou Pedidos, não será possível excluir "
                                                               "!\r\nGostaria de inativar esse Registro ?")) ==
                  Dialog::Sistema::mrYes;
    } else {
        if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja excluir esse Cliente ?")) !=
            Dialog::Sistema::mrYes)
            return;
        if (!TCadastroCliente::Exclui(id))
            inativa = TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                                    QStringLiteral("Exclusão não é possível, cliente possui pedidos "
                                                                   "!\r\nGostaria de inativar o Registro ?")) ==
                      Dialog::Sistema::mrYes;
    }
    // Situation 3 is inactive. The dataset is then closed and not reopened, so the form is left
    // without a current customer, and the button states are computed for that.
    if (inativa) TCadastroCliente::DefineSituacao(id, 3);
    qrCadastro->Close();
    ValidaBotoes();
    ValidaCamposTJValidate();
}

void TfrmDetalheCliente::keyPressEvent(QKeyEvent* event) {
    // Shortcuts go through click(), so the base form's handlers and the ones added here run just
    // as with the mouse, and a disabled button makes its key do nothing.
    const auto aciona = [](QPushButton* b) {
        if (b->isEnabled()) b->click();
    };
    QWidget* foco = focusWidget();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_F2:
            // F2 depends on where the focus is: on the neighbourhood key, the postal code or the
            // city fields it opens the matching search, and elsewhere it means a new customer. In
            // those fields it does not start a new record even if the search returns at once
            // because nothing is being edited.
            if (foco == edIdBairro)
                ui::ExecutaManipulador([this] { BuscaBairro(); });
            else if (foco == edCEP)
                ui::ExecutaManipulador([this] { BuscaCep(); });
            else if (foco == edIdCidade || foco == edCidade)
                ui::ExecutaManipulador([this] { BuscaCidade(); });
            else
                aciona(btNovo);
            return;
        case Qt::Key_F3: aciona(btEditar); return;
        case Qt::Key_F4: aciona(btExcluir); return;
        case Qt::Key_F5: aciona(btSalvar); return;
        case Qt::Key_F6: aciona(btCancelar); return;
        case Qt::Key_B:
            // Without Ctrl the letter must fall through to the base handler, or plain typing that
            // reaches the form would be swallowed. Ctrl+D below follows the same rule.
            if (ctrl) {
                ui::ExecutaManipulador([this] { BuscaBairro(); });
                return;
            }
            break;
        case Qt::Key_D:
            if (ctrl) {
                ui::ExecutaManipulador([this] { BuscaCidade(); });
                return;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter moves to the next field, like Tab. The observation box is left out because it
            // holds several lines and Enter has to remain a line break there.
            if (foco != mmObservacao) {
                focusNextChild();
                return;
            }
            break;
        default: break;
    }
    TfrmModeloCadastroSimples::keyPressEvent(event);
}

}  // namespace zunfo::registry
