#include "admin/forms/uConfiguracaoManutencao.h"

#include "admin/forms/uConfiguracao.h"
#include "admin/forms/uProgressoAtualizacao.h"
#include "admin/uCatalogoConfiguracao.h"
#include "admin/uFerramentasManutencao.h"
#include "admin/uTabelasFiscais.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "ui/uFormHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zunfo::admin {

using Dialog::Sistema::mrYes;
using Dialog::Sistema::TDialog;

namespace {

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, void (*acao)(TfrmConfiguracao&), TfrmConfiguracao& tela) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumHeight(48);
    QObject::connect(b, &QPushButton::clicked, &tela, [&tela, acao] { ui::ExecutaManipulador([&tela, acao] { acao(tela); }); });
    return b;
}

QGroupBox* grupoDe(QWidget* pagina, const QString& titulo) {
    for (QGroupBox* g : pagina->findChildren<QGroupBox*>())
        if (g->title() == titulo) return g;
    return nullptr;
}

void poeNoGrupo(QGroupBox* g, QWidget* pagina, const QList<QPushButton*>& botoes) {
    if (!g) {
        for (QPushButton* b : botoes) static_cast<QVBoxLayout*>(pagina->layout())->addWidget(b);
        return;
    }
    // one row across the group, the buttons sharing its width alike
    auto* l = static_cast<QGridLayout*>(g->layout());
    auto* linha = new QHBoxLayout;
    for (QPushButton* b : botoes) linha->addWidget(b, 1);
    l->addLayout(linha, l->rowCount(), 0, 1, 2);
}

void geral(TfrmConfiguracao& tela, QWidget* pagina) {
    poeNoGrupo(grupoDe(pagina, QStringLiteral("Atualizações")), pagina,
               {botao(pagina, "btImportarIBPT", QStringLiteral("Atualizar tabela do IBPT"), &btImportarIBPTClick, tela),
                botao(pagina, "btImportarCEST", QStringLiteral("Atualizar tabela do CEST"), &btImportarCESTClick, tela)});
    poeNoGrupo(grupoDe(pagina, QStringLiteral("Manutenção de Backup Local")), pagina,
               {botao(pagina, "btnLiberarRede", QStringLiteral("Liberar Banco em Rede"), &btnLiberarRedeClick, tela)});
    AtualizaBotoesTributacao(tela);
}

void impressao(TfrmConfiguracao& tela, QWidget* pagina) {
    QPushButton* b = botao(pagina, "btnLimparSpool", QStringLiteral("Limpar Spooler "), &btnLimparSpoolClick, tela);
    b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    b->setMinimumWidth(200);
    static_cast<QVBoxLayout*>(pagina->layout())->addWidget(b);
}

}  // namespace

void RegistraFerramentasManutencao() {
    TfrmConfiguracao::RegistraPagina(pgGeral, &geral);
    TfrmConfiguracao::RegistraPagina(pgImpressao, &impressao);
    // pressable on a screen that was never shown (the NCM check presses the IBPT load)
    for (const auto& [nome, acao] : {std::pair{"btImportarIBPT", &btImportarIBPTClick}, std::pair{"btImportarCEST", &btImportarCESTClick},
                                     std::pair{"btnLiberarRede", &btnLiberarRedeClick}, std::pair{"btnLimparSpool", &btnLimparSpoolClick}})
        TfrmConfiguracao::RegistraFerramenta(QString::fromLatin1(nome), [a = acao](TfrmConfiguracao& tela) {
            ui::ExecutaManipulador([&tela, a] { a(tela); });
        });
}

void btnLiberarRedeClick(TfrmConfiguracao& tela) {
    const auto* e = qobject_cast<QLineEdit*>(tela.Controle(QStringLiteral("edCaminhoPgDump")));
    TLiberaBancoRede::Executa(e ? e->text() : QString(), [&tela]() -> std::optional<QString> {
        bool ok = false;
        const QString r = QInputDialog::getText(&tela, QStringLiteral("Liberar Banco em Rede"),
                                                QStringLiteral("Informe a faixa de endereços da rede local (ex.: 192.168.0.0/24):"),
                                                QLineEdit::Normal, QStringLiteral("192.168.0.0/24"), &ok);
        if (!ok) return std::nullopt;
        return r;
    });
}

void btnLimparSpoolClick(TfrmConfiguracao&) { TLimpaSpooler::Executa(); }

void btImportarIBPTClick(TfrmConfiguracao& tela) {
    TTabelasFiscais::ImportaIBPT();
    AtualizaBotoesTributacao(tela);
}

void btImportarCESTClick(TfrmConfiguracao& tela) {
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                      QStringLiteral("Essa atualização pode demorar alguns minutos, deseja continuar ?")) == mrYes) {
        QPointer<TfrmProgressoAtualizacao> f = new TfrmProgressoAtualizacao(&tela);
        f->FTipoAtualizacao = TTipoAtualizacao::taCEST;
        f->exec();
        if (f) delete f.data();
    }
    AtualizaBotoesTributacao(tela);
}

void AtualizaBotoesTributacao(TfrmConfiguracao& tela) {
    TTabelasFiscais::TLegendas l;
    try {
        l = TTabelasFiscais::Legendas();
    } catch (const Exception&) {
        return;  // the captions only inform; a lost link keeps them as they are
    }
    // a button breaks lines at "\n" alone
    if (auto* b = tela.findChild<QPushButton*>(QStringLiteral("btImportarCEST"))) b->setText(QString(l.cest).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    if (auto* b = tela.findChild<QPushButton*>(QStringLiteral("btImportarIBPT"))) b->setText(QString(l.ibpt).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

}  // namespace zunfo::admin
