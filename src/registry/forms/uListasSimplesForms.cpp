#include "registry/forms/uListasSimplesForms.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uFuncoesDB.h"
#include "core/uSenhaUsuario.h"
#include "core/uSessao.h"
#include "registry/uListasSimples.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"
#include "ui/uWidgetParts.h"
#include "ui/uEditores.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;
using ui::TQueryTela;

namespace {
QString nomeDaClasse(const TListaSimples& l, const char* parte) {
    return QString::fromLatin1(l.ClasseLista).replace(QStringLiteral("TfrmCons"), QString::fromLatin1(parte));
}

QLineEdit* editor(const char* nome, int tamanho) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    e->setMinimumHeight(30);
    return e;
}

QLabel* rotulo(const char* nome, const QString& texto) {
    auto* l = new QLabel(texto);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

const QString kAuditoria = QStringLiteral("usu_001_1, usu_001_2, dat_001_1, dat_001_2, dat_001_3");
}  // namespace

// ---- editor ----

TfrmDetalheListaSimples::TfrmDetalheListaSimples(QWidget* parent, const TListaSimples& lista)
    : TfrmPadraoDetalhe(parent), Lista(lista) {
    setObjectName(nomeDaClasse(lista, "frmDetalhe"));
    setWindowTitle(QString::fromUtf8(lista.TituloDetalhe));
    SetSufix(QStringLiteral("CONFIGURACAO"));
    bPostClose = lista.FechaAoGravar;
    bUsaEmpresa = lista.PorEmpresa;
    const QString tabela = QString::fromLatin1(lista.Tabela);
    const QString chave = QString::fromLatin1(lista.Chave);
    QStringList colunas{chave};
    if (lista.PorEmpresa) colunas << QStringLiteral("emp_001");
    colunas << QString::fromLatin1(lista.Descricao);
    if (lista.Garcom) colunas << QStringLiteral("gar_003");
    colunas << QStringLiteral("sit_001");
    const QString todas = colunas.join(QStringLiteral(", ")) + QStringLiteral(", ") + kAuditoria;
    QString onde = chave + QStringLiteral(" = :ID");
    if (lista.PorEmpresa) onde += QStringLiteral(" AND emp_001 = :EMP");
    qrDetalhe->SetSQL(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(todas, tabela, onde));

    QStringList marcas, sets;
    for (const QString& c : todas.split(QStringLiteral(", "))) {
        marcas << QLatin1Char(':') + c;
        if (c != chave && c != QLatin1String("emp_001") && c != QLatin1String("dat_001_3") &&
            !c.endsWith(QLatin1String("_1")))
            sets << c + QStringLiteral(" = :") + c;
    }
    QString insere = QStringLiteral("INSERT INTO %1 (%2").arg(tabela, todas);
    QString valores = marcas.join(QStringLiteral(", "));
    if (lista.Garcom) {
        // The verifier goes only into the table; an empty password keeps the stored one.
        insere += QStringLiteral(", gar_004");
        valores += QStringLiteral(", CAST(:SENHA_HASH AS varchar)");
        sets << QStringLiteral("gar_004 = COALESCE(CAST(:SENHA_HASH AS varchar), gar_004)");
    }
    qrDetalhe->SQLInsert = insere + QStringLiteral(") VALUES (") + valores + QLatin1Char(')');
    qrDetalhe->SQLUpdate = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :OLD_%3%4")
                               .arg(tabela, sets.join(QStringLiteral(", ")), chave,
                                    lista.PorEmpresa ? QStringLiteral(" AND emp_001 = :OLD_emp_001") : QString());
    sTabela = tabela;

    auto* form = new QFormLayout;
    edCodigo = editor("edCodigo", 10);
    edCodigo->setReadOnly(true);
    edCodigo->setFocusPolicy(Qt::NoFocus);
    QLabel* lbCodigo = rotulo("lbCodigo", QStringLiteral("Código"));
    form->addRow(lbCodigo, edCodigo);
    QList<QLabel*> obrigatorios;
    if (lista.Garcom) {
        edDescricao = editor("edNome", lista.Tamanho);
        edUsuario = editor("edUsuario", 20);
        ui::MaiusculasAoDigitar(edUsuario);
        edSenha = editor("edSenha", 30);
        edSenha->setEchoMode(QLineEdit::Password);
        QLabel* lbNome = rotulo("lbNome", QStringLiteral("Nome"));
        QLabel* lbUsuario = rotulo("lbUsuario", QStringLiteral("Usuário"));
        QLabel* lbSenha = rotulo("lbSenha", QStringLiteral("Senha"));
        form->addRow(lbNome, edDescricao);
        form->addRow(lbUsuario, edUsuario);
        form->addRow(lbSenha, edSenha);
        obrigatorios = {lbNome, lbCodigo, lbUsuario, lbSenha};
        Vincula(edUsuario, QStringLiteral("gar_003"));
    } else {
        edDescricao = editor("edDescricao", lista.Tamanho);
        QLabel* lbDescricao = rotulo("lbDescricao", QStringLiteral("Descrição"));
        form->addRow(lbDescricao, edDescricao);
        if (lista.DescricaoMarcada) obrigatorios = {lbDescricao};
    }
    Vincula(edDescricao, QString::fromLatin1(lista.Descricao));
    lbCadastro = rotulo("lbCadastro", QString());
    lbAlteracao = rotulo("lbAlteracao", QString());
    form->addRow(QString(), lbCadastro);
    form->addRow(QString(), lbAlteracao);
    layConteudo->addLayout(form);
    layConteudo->addStretch();
    Campo_Obrigatorio(obrigatorios);
    resize(520, lista.Garcom ? 300 : 230);

    // The typed password is gone once it is stored, and kept when the write failed.
    const auto depois = qrDetalhe->AfterPost;
    qrDetalhe->AfterPost = [this, depois](TQueryTela& q) {
        if (edSenha) edSenha->clear();
        if (depois) depois(q);
    };
    connect(qrDetalhe, &TQueryTela::EstadoAlterado, this, [this] { mostraRegistro(); });
    connect(qrDetalhe, &TQueryTela::RegistroAlterado, this, [this] { mostraRegistro(); });
}

void TfrmDetalheListaSimples::mostraRegistro() {
    if (!qrDetalhe->Active() || qrDetalhe->FieldCount() == 0) return;
    const QVariant chave = qrDetalhe->Fields(0).Value();
    edCodigo->setText(chave.isNull() || chave.toInt() == 0 ? QStringLiteral("NOVO") : chave.toString());
    const auto linha = [this](const char* usuario, const char* data, const char* texto) {
        const QVariant d = qrDetalhe->Valor(QString::fromLatin1(data));
        if (d.isNull()) return QString();
        return QString::fromUtf8(texto) + TListasSimples::NomeUsuario(qrDetalhe->Valor(QString::fromLatin1(usuario))) +
               QStringLiteral(" em ") + d.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    };
    lbCadastro->setText(linha("usu_001_1", "dat_001_1", "Cadastrado por "));
    lbAlteracao->setText(linha("usu_001_2", "dat_001_2", "Alterado por "));
}

void TfrmDetalheListaSimples::AntesDeGravar() {
    TQueryTela& q = *qrDetalhe;
    const QVariantMap v = ui::ValoresRegistro(q);
    const bool novo = q.State() == TDataSetState::dsInsert;
    const QString senha = edSenha ? edSenha->text() : QString();
    const bool gravada = Lista.Garcom && !novo && TListasSimples::TemSenhaGravada(q.Fields(0).Value().toInt());
    if (const auto r = TListasSimples::Valida(Lista, v, senha, gravada)) {
        TDialog::Warning(r->Titulo, r->Texto);
        QWidget* alvo = r->Campo == QLatin1String("gar_004") ? edSenha
                        : r->Campo == QLatin1String("gar_003") ? edUsuario
                                                               : edDescricao;
        if (alvo) alvo->setFocus();
        throw EAbort();
    }
    const QDateTime agora = DataHoraServidor(q.Connection());
    const QString sufixo = novo ? QStringLiteral("_1") : QStringLiteral("_2");
    q.SetValor(QStringLiteral("dat_001") + sufixo, agora);
    q.SetValor(QStringLiteral("usu_001") + sufixo, DadosSessao().iUsuario);
    if (novo && q.Valor(QStringLiteral("sit_001")).isNull()) q.SetValor(QStringLiteral("sit_001"), 4);
    if (Lista.Garcom) {
        q.SetValor(QStringLiteral("gar_003"), q.Valor(QStringLiteral("gar_003")).toString().trimmed().toUpper());
        q.SetParam(QStringLiteral("SENHA_HASH"),
                   senha.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(SenhaUsuario::GeraHash(senha)));
    }
}

// ---- list ----

TfrmConsListaSimples::TfrmConsListaSimples(QWidget* parent, const TListaSimples& lista)
    : TfrmPadraoCons(parent), Lista(lista) {
    setObjectName(nomeDaClasse(lista, "frmCons"));
    setWindowTitle(QString::fromUtf8(lista.TituloLista));
    setAttribute(Qt::WA_DeleteOnClose, false);
    ui::AjustaNaTela(this, QSize(900, 600));  // the size it has when not maximized
    SetSufix(QStringLiteral("CONFIGURACAO"));
    const QString chave = QString::fromLatin1(lista.Chave);
    const QString descricao = QString::fromLatin1(lista.Descricao);
    QString sql = QStringLiteral("SELECT %1, %2%3, sit_001, CAST(fn_situacoes(sit_001) AS varchar(100)) AS situacao, "
                                 "dat_001_3 FROM %4")
                      .arg(chave, descricao, lista.Garcom ? QStringLiteral(", gar_003") : QString(),
                           QString::fromLatin1(lista.Tabela));
    if (lista.PorEmpresa) sql += QStringLiteral(" WHERE emp_001 = :EMP");
    qrConsulta->SetSQL(sql + QStringLiteral(" ORDER BY ") + chave);
    qrConsulta->CamposChave = QStringList{chave};
    Grade->AdicionaColuna(chave, QStringLiteral("Código"), 80);
    Grade->AdicionaColuna(descricao, lista.Garcom ? QStringLiteral("Nome") : QStringLiteral("Descrição"), 320);
    if (lista.Garcom) Grade->AdicionaColuna(QStringLiteral("gar_003"), QStringLiteral("Usuário"), 160);
    Grade->AdicionaColuna(QStringLiteral("situacao"), QStringLiteral("Situação"), 120);
    bUsaEmpresa = lista.PorEmpresa;
    sTabela = QString::fromLatin1(lista.Tabela);
    frmDetalhe = [&lista](QWidget* p) { return new TfrmDetalheListaSimples(p, lista); };

    // Deleting inactivates, after the list's question, with a justification.
    const auto pergunta = qrConsulta->BeforeDelete;
    qrConsulta->BeforeDelete = [this, pergunta](TQueryTela& q) {
        pergunta(q);
        if (TListasSimples::Inativa(Lista, ChaveFocada())) q.Refresh();
        ChecaBtn();
        throw EAbort();
    };
}

void TfrmConsListaSimples::ChecaBtn() {
    TfrmPadraoCons::ChecaBtn();
    if (!Lista.EditaSoAtivos || !qrConsulta->Active() || qrConsulta->IsEmpty()) return;
    const bool ativo = qrConsulta->FieldByName(QStringLiteral("sit_001")).AsInteger() == 4;
    for (QToolButton* b : {btnEditar, btnExcluir}) b->setEnabled(b->isEnabled() && ativo);
    act_Editar->setEnabled(btnEditar->isEnabled());
    act_Excluir->setEnabled(btnExcluir->isEnabled());
}

}  // namespace zunfo::registry
