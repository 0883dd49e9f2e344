#include "registry/forms/uDetalheUnidade.h"

#include "registry/forms/uCamposCatalogo.h"
#include "registry/forms/uSqlCadastro.h"
#include "registry/uCadastroCategoria.h"
#include "ui/uQueryTela.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zunfo::registry {

using ui::TQueryTela;

TfrmDetalheUnidade::TfrmDetalheUnidade(QWidget* sender, int id_unidade)
    : TfrmModeloCadastroSimples(sender, QStringLiteral("uni_001"), QStringLiteral("sit_001"), id_unidade, true, true, true) {
    setObjectName(QStringLiteral("frmDetalheUnidade"));
    setWindowTitle(QStringLiteral("Cadastro de Unidade"));
    resize(520, 260);
    sTabela = QStringLiteral("unidades");
    const TSqlCadastro sql = MontaSqlCadastro(
        sTabela, QStringLiteral("uni_001 emp_001 uni_002 uni_003 sit_001 usu_001_1 dat_001_1").split(QLatin1Char(' ')),
        campo_chave, sCampoEmpresa, {});
    sql.Aplica(*qrCadastro);
    qrCadastro->TrimTexto = true;
    for (const auto& [c, r] : {std::pair{"uni_002", "Unidade"}, {"uni_003", "Sigla"}}) {
        qrCadastro->Campo(QString::fromLatin1(c)).Required = true;
        qrCadastro->Campo(QString::fromLatin1(c)).DisplayLabel = QString::fromUtf8(r);
    }
    qrCadastro->OnNewRecord = [](TQueryTela& q) { AplicaValores(q, TCadastroUnidade::Novo()); };

    auto* raiz = new QVBoxLayout(pnPrincipal);
    auto* gb = new QGroupBox(QStringLiteral("Unidade de Medida"));
    auto* f = new QFormLayout(gb);
    edCodigo = CriaCodigo();
    edUnidade = CriaTexto("edUnidade", 15, false);
    edSigla = CriaTexto("edSigla", 3, false);
    for (QLineEdit* e : {edCodigo, edUnidade, edSigla}) e->installEventFilter(this);
    f->addRow(QStringLiteral("Código"), edCodigo);
    f->addRow(QStringLiteral("Unidade"), edUnidade);
    f->addRow(QStringLiteral("Sigla"), edSigla);
    raiz->addWidget(gb);
    raiz->addStretch();
    Vincula(edCodigo, QStringLiteral("uni_001"));
    Vincula(edUnidade, QStringLiteral("uni_002"));
    Vincula(edSigla, QStringLiteral("uni_003"));
}

void TfrmDetalheUnidade::showEvent(QShowEvent* event) {
    TfrmModeloCadastroSimples::showEvent(event);
    edUnidade->setFocus();
}

bool TfrmDetalheUnidade::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (objeto == edSigla)
                btSalvar->setFocus();
            else
                focusNextChild();
            return true;
        }
    }
    return TfrmModeloCadastroSimples::eventFilter(objeto, evento);
}

}  // namespace zunfo::registry
