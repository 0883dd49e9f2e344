#include "registry/forms/uDetalheUsuario.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDmConsultas.h"
#include "core/uServicosMenu.h"
#include "core/ufrmAvisoSistema.h"
#include "registry/uCadastroUsuarios.h"
#include "ui/uAlteracoesForm.h"
#include "ui/uSenhaTecnico.h"
#include "ui/uWidgetParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

namespace {
const char* const kDias[] = {"segunda", "terca", "quarta", "quinta", "sexta", "sabado", "domingo"};
const char* const kNomesDias[] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Domingo"};
}  // namespace

bool TfrmDetalheUsuario::Autoriza(int id_usuario) {
    if (id_usuario > 0 && TdmConsultas::IsIdUsuarioAdmin(id_usuario)) {
        TfrmAvisoSistema::MensagemStatusModal(
            ufrmAvisoSistema::TTipoMensagem::tmErro, QStringLiteral("ALERTA DO SISTEMA !"),
            QString::fromUtf8("A edição do usuário \"ADMIN\" é permitida apenas para equipe de Suporte Técnico !"));
        ui::TfrmSenhaTecnico senha;
        senha.lblTitulo->setText(QStringLiteral("SENHA TÉCNICA"));
        return senha.exec() == Dialog::Sistema::mrOk;
    }
    return TServicosMenu::IsPossuiPermissao(QStringLiteral("b_acesso_usuarios"));
}

TfrmDetalheUsuario::TfrmDetalheUsuario(QWidget* sender, int id_usuario)
    : TfrmModelo(sender), m_alteracoes(new ui::TVigiaAlteracoes(this)) {
    setObjectName(QStringLiteral("frmDetalheUsuario"));
    setWindowTitle(QString::fromUtf8("Cadastro de Usuários"));
    auto* lay = new QVBoxLayout(pnPrincipal);
    pcPrincipal = new QTabWidget(pnPrincipal);
    pcPrincipal->setObjectName(QStringLiteral("pcPrincipal"));
    lay->addWidget(pcPrincipal);

    tsDadosCadastrais = new QWidget;
    tsDadosCadastrais->setObjectName(QStringLiteral("tsDadosCadastrais"));
    auto* rolagem = new QScrollArea;
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setWidget(tsDadosCadastrais);
    pcPrincipal->addTab(rolagem, QStringLiteral("Dados Cadastrais"));
    auto* grade = new QGridLayout(tsDadosCadastrais);

    auto* gbCadastro = new QGroupBox(QStringLiteral("Cadastro"));
    gbCadastro->setObjectName(QStringLiteral("gbCadastro"));
    auto* form = new QFormLayout(gbCadastro);
    edCodigo = new QLineEdit;
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edCodigo->setReadOnly(true);
    edNome = new QLineEdit;
    edNome->setObjectName(QStringLiteral("edNome"));
    edNome->setMaxLength(30);
    edLogin = new QLineEdit;
    edLogin->setObjectName(QStringLiteral("edLogin"));
    edLogin->setMaxLength(30);
    edSenha = new QLineEdit;
    edSenha->setObjectName(QStringLiteral("edSenha"));
    edSenha->setEchoMode(QLineEdit::Password);
    btVisualizarSenha = new QToolButton;
    btVisualizarSenha->setObjectName(QStringLiteral("btVisualizarSenha"));
    btVisualizarSenha->setIcon(ui::IconeOlho(QColor(0x1F, 0x4E, 0x8C)));
    btVisualizarSenha->setIconSize(QSize(22, 22));
    btVisualizarSenha->setToolTip(QStringLiteral("Visualizar Senha"));
    btVisualizarSenha->setCheckable(true);
    connect(btVisualizarSenha, &QToolButton::toggled, this, [this](bool ver) {
        edSenha->setEchoMode(ver ? QLineEdit::Normal : QLineEdit::Password);
    });
    auto* linhaSenha = new QHBoxLayout;
    linhaSenha->addWidget(edSenha);
    linhaSenha->addWidget(btVisualizarSenha);
    cbStatus = new QComboBox;
    cbStatus->setObjectName(QStringLiteral("cbStatus"));
    cbStatus->addItem(QStringLiteral("Ativo"), 4);
    cbStatus->addItem(QStringLiteral("Inativo"), 3);
    form->addRow(QStringLiteral("ID"), edCodigo);
    form->addRow(QStringLiteral("Nome"), edNome);
    form->addRow(QStringLiteral("Login"), edLogin);
    form->addRow(QString(), new QLabel(QStringLiteral("* Usar apenas uma palavra")));
    form->addRow(QStringLiteral("Senha"), linhaSenha);
    form->addRow(QStringLiteral("Status"), cbStatus);
    grade->addWidget(gbCadastro, 0, 0);
    Grupos << gbCadastro;

    // The flag groups in the editor's order, two per row after the login data, so the page
    // scrolls only downwards on a 1024-wide screen.
    QMap<QString, QGroupBox*> grupos;
    QStringList ordem;
    for (const TFlagUsuario& f : FlagsUsuario()) {
        if (!*f.Legenda) continue;
        const QString g = QString::fromUtf8(f.Grupo);
        if (!grupos.contains(g)) {
            auto* gb = new QGroupBox(g);
            gb->setObjectName(QStringLiteral("gb") + QString::number(grupos.size() + 1));
            new QVBoxLayout(gb);
            grupos.insert(g, gb);
            ordem << g;
        }
        auto* ck = new QCheckBox(QString::fromUtf8(f.Legenda));
        ck->setObjectName(QStringLiteral("ck_") + QString::fromLatin1(f.Coluna));
        grupos[g]->layout()->addWidget(ck);
        Flags.insert(QString::fromLatin1(f.Coluna), ck);
        connect(ck, &QCheckBox::toggled, this, [this] { ajustaEstado(); });
    }
    for (const char* g : {"Rotinas de Cancelamento", "Rotinas de Caixa"})
        grupos[QString::fromUtf8(g)]->layout()->addWidget(new QLabel(QString::fromUtf8("* Permissão usada nas Maquinetas")));
    grupos[QString::fromUtf8("Rotinas Mesas/Comandas")]->layout()->addWidget(
        new QLabel(QString::fromUtf8("* Todas permissões servem para Maquinetas")));
    int pos = 1;
    for (const QString& g : ordem) {
        // A short group keeps its boxes at the top of its cell.
        static_cast<QVBoxLayout*>(grupos[g]->layout())->addStretch();
        grade->addWidget(grupos[g], pos / 2, pos % 2);
        Grupos << grupos[g];
        ++pos;
    }

    tsMotoboy = new QWidget;
    tsMotoboy->setObjectName(QStringLiteral("tsMotoboy"));
    pcPrincipal->addTab(tsMotoboy, QStringLiteral("Regras Fechamento Motoboy"));
    auto* layM = new QVBoxLayout(tsMotoboy);
    const struct {
        const char* prefixo;
        const char* titulo;
    } taxas[] = {{"diaria_", "Valor da Diária "},
                 {"valor_saida_", "Valor por Saída"},
                 {"taxa_casa_", "Valor Taxa de Entrega do Estabelecimento"}};
    for (const auto& t : taxas) {
        auto* gb = new QGroupBox(QString::fromUtf8(t.titulo));
        gb->setObjectName(QStringLiteral("gb_") + QString::fromLatin1(t.prefixo));
        auto* g = new QGridLayout(gb);
        for (int d = 0; d < 7; ++d) {
            auto* sp = new QDoubleSpinBox;
            const QString coluna = QString::fromLatin1(t.prefixo) + QString::fromLatin1(kDias[d]);
            sp->setObjectName(QStringLiteral("ed_") + coluna);
            sp->setDecimals(2);
            sp->setRange(0, 999999.99);
            sp->setMinimumHeight(32);
            g->addWidget(new QLabel(QString::fromUtf8(kNomesDias[d])), 0, d);
            g->addWidget(sp, 1, d);
            Taxas.insert(coluna, sp);
        }
        layM->addWidget(gb);
        Grupos << gb;
    }
    auto* regra = new QLabel(QString::fromUtf8(
        "* Quando o valor for maior que \"0\", todas taxas de entrega menores ou igual ao valor não serão "
        "computadas no fechamento desse motoboy.\nExemplo: valor R$ 2,00 — entregas com taxa de R$ 1,50 e "
        "R$ 2,00 não contam para o motoboy; uma de R$ 2,50 conta."));
    regra->setWordWrap(true);
    layM->addWidget(regra);
    layM->addStretch();

    btNovo = CriaBotao(QStringLiteral("btNovo"), QStringLiteral("Novo"), QStringLiteral("+"));
    btEditar = CriaBotao(QStringLiteral("btEditar"), QStringLiteral("Editar"), QStringLiteral("✎"));
    btExcluir = CriaBotao(QStringLiteral("btExcluir"), QStringLiteral("Excluir"), QStringLiteral("✕"));
    btSalvar = CriaBotao(QStringLiteral("btSalvar"), QStringLiteral("Salvar"), QStringLiteral("✓"));
    btCancelar = CriaBotao(QStringLiteral("btCancelar"), QStringLiteral("Cancelar"), QStringLiteral("↺"));
    ckMarcarTodos = new QCheckBox(QStringLiteral("Marcar Todos"), pnBotoes);
    ckMarcarTodos->setObjectName(QStringLiteral("ckMarcarTodos"));
    layBotoes->addWidget(ckMarcarTodos);
    connect(ckMarcarTodos, &QCheckBox::clicked, this, &TfrmDetalheUsuario::MarcarTodos);
    connect(btNovo, &QPushButton::clicked, this, &TfrmDetalheUsuario::Novo);
    connect(btEditar, &QPushButton::clicked, this, &TfrmDetalheUsuario::Editar);
    connect(btExcluir, &QPushButton::clicked, this, &TfrmDetalheUsuario::Excluir);
    connect(btSalvar, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(btCancelar, &QPushButton::clicked, this, &TfrmDetalheUsuario::Cancelar);

    ui::ValoresBrasil(tsMotoboy);
    ui::AjustaNaTela(this, QSize(980, 700));

    if (id_usuario > 0) {
        const QVariantMap v = TCadastroUsuarios::Le(id_usuario);
        if (v.isEmpty()) throw Exception(QStringLiteral("Usuário %1 não encontrado.").arg(id_usuario));
        carrega(v, true);
    } else {
        carrega(TCadastroUsuarios::Novo(), true);
    }
    m_alteracoes->Vigia(pnPrincipal);
}

void TfrmDetalheUsuario::showEvent(QShowEvent* event) {
    TfrmModelo::showEvent(event);
    if (m_iniciado) return;
    m_iniciado = true;
    pcPrincipal->setCurrentIndex(0);
    if (FIdDuplicacao > 0) carrega(TCadastroUsuarios::Duplica(FIdDuplicacao), true);
    edNome->setFocus();
}

void TfrmDetalheUsuario::carrega(const QVariantMap& v, bool editando) {
    m_valores = v;
    m_editando = editando;
    const int id = v.value(QStringLiteral("usu_001")).toInt();
    edCodigo->setText(id > 0 ? QString::number(id) : QString());
    edNome->setText(v.value(QStringLiteral("usu_002")).toString());
    edLogin->setText(v.value(QStringLiteral("usu_003")).toString());
    edSenha->clear();
    cbStatus->setCurrentIndex(v.value(QStringLiteral("sit_001"), 4).toInt() == 3 ? 1 : 0);
    for (auto it = Flags.cbegin(); it != Flags.cend(); ++it) {
        const QSignalBlocker b(it.value());
        it.value()->setChecked(v.value(it.key()).toBool());
    }
    for (auto it = Taxas.cbegin(); it != Taxas.cend(); ++it) it.value()->setValue(v.value(it.key()).toDouble());
    if (id <= 0) ckMarcarTodos->setChecked(false);
    ajustaEstado();
    m_alteracoes->Limpa();
}

void TfrmDetalheUsuario::coleta() {
    m_valores.insert(QStringLiteral("usu_002"), edNome->text());
    m_valores.insert(QStringLiteral("usu_003"), edLogin->text());
    m_valores.insert(QStringLiteral("sit_001"), cbStatus->currentData());
    for (auto it = Flags.cbegin(); it != Flags.cend(); ++it) m_valores.insert(it.key(), it.value()->isChecked());
    for (auto it = Taxas.cbegin(); it != Taxas.cend(); ++it) m_valores.insert(it.key(), it.value()->value());
}

void TfrmDetalheUsuario::ajustaEstado() {
    const bool existe = Id() > 0;
    btSalvar->setVisible(m_editando);
    btCancelar->setVisible(m_editando);
    btNovo->setVisible(!m_editando);
    btEditar->setVisible(!m_editando && existe);
    btExcluir->setVisible(!m_editando && existe);
    for (QGroupBox* g : Grupos) g->setEnabled(m_editando);
    ckMarcarTodos->setEnabled(m_editando);
    pcPrincipal->setTabVisible(1, Flags.value(QStringLiteral("b_funcao_entregador"))->isChecked());
}

void TfrmDetalheUsuario::MarcarTodos(bool marcar) {
    ckMarcarTodos->setChecked(marcar);
    for (auto it = Flags.cbegin(); it != Flags.cend(); ++it) {
        const QSignalBlocker b(it.value());
        it.value()->setChecked(marcar);
    }
    // b_acesso_devolucao has no box of its own: it follows.
    m_valores.insert(QStringLiteral("b_acesso_devolucao"), marcar);
    ajustaEstado();
}

void TfrmDetalheUsuario::Novo() {
    carrega(TCadastroUsuarios::Novo(), true);
    edNome->setFocus();
}

void TfrmDetalheUsuario::Editar() {
    if (Id() > 0) carrega(m_valores, true);
}

bool TfrmDetalheUsuario::Salvar() {
    if (!m_editando) return false;
    coleta();
    const bool novo = Id() <= 0;
    try {
        const int id = TCadastroUsuarios::Grava(m_valores, edSenha->text());
        carrega(TCadastroUsuarios::Le(id), false);
    } catch (const ERecusaCadastro& e) {
        if (e.Recusa.Erro)
            TDialog::Danger(e.Recusa.Titulo, e.Recusa.Texto);
        else
            TDialog::Warning(e.Recusa.Titulo, e.Recusa.Texto);
        QWidget* foco = e.Recusa.Campo == QLatin1String("usu_004")   ? static_cast<QWidget*>(edSenha)
                        : e.Recusa.Campo == QLatin1String("usu_003") ? static_cast<QWidget*>(edLogin)
                                                                     : static_cast<QWidget*>(edNome);
        foco->setFocus();
        return false;
    }
    if (!novo) accept();
    return true;
}

void TfrmDetalheUsuario::reject() {
    if (m_editando && !m_alteracoes->PodeDescartar()) return;
    TfrmModelo::reject();
}

void TfrmDetalheUsuario::Cancelar() {
    if (!m_alteracoes->PodeDescartar()) return;
    if (Id() > 0)
        carrega(TCadastroUsuarios::Le(Id()), false);
    else
        carrega(TCadastroUsuarios::Novo(), false);
}

void TfrmDetalheUsuario::Excluir() {
    if (Id() <= 0) return;
    if (TDialog::QuestionConfirmation(QString::fromUtf8("CONFIRMAÇÃO"), QStringLiteral("Deseja excluir esse registro ?")) !=
        Dialog::Sistema::mrYes)
        return;
    if (!TCadastroUsuarios::Exclui(Id()) &&
        TDialog::QuestionDanger(QStringLiteral("ERRO"),
                                QString::fromUtf8("A exclusão não é possível caso o Usuário já tenha sido usado no "
                                                  "sistema\r\nGostaria de inativar o Usuário ?")) == Dialog::Sistema::mrYes)
        TCadastroUsuarios::Inativa(Id());
    accept();
}

}  // namespace zunfo::registry
