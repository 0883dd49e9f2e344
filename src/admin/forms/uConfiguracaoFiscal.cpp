#include "admin/forms/uConfiguracaoFiscal.h"

#include "admin/forms/uConfiguracao.h"
#include "admin/uConfiguracaoFiscal.h"
#include "fiscal/nfce/forms/uTelasNFCe.h"
#include "fiscal/sat/forms/uLogAparelhoSAT.h"
#include "core/Classe.Dialog.Message.h"
#include "core/uPaths.h"
#include "ui/uFormHelpers.h"

#include <QApplication>

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo::admin {
namespace {

QGroupBox* grupoDaPagina(QWidget* pagina, const QString& titulo) {
    for (QGroupBox* g : pagina->findChildren<QGroupBox*>())
        if (g->title() == titulo && g->parentWidget() == pagina) return g;
    return nullptr;
}

QGroupBox* novoGrupo(QWidget* pagina, const QString& titulo, const char* nome) {
    auto* g = new QGroupBox(titulo, pagina);
    g->setObjectName(QString::fromLatin1(nome));
    new QHBoxLayout(g);
    static_cast<QVBoxLayout*>(pagina->layout())->addWidget(g);
    return g;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, const std::function<void()>& acao) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumSize(150, 40);
    QObject::connect(b, &QPushButton::clicked, b, [acao] { ui::ExecutaManipulador(acao); });
    if (pai->layout()) pai->layout()->addWidget(b);
    return b;
}

// A row of buttons at the bottom of a catalogued group.
QHBoxLayout* linhaDoGrupo(QGroupBox* g) {
    auto* l = static_cast<QGridLayout*>(g->layout());
    auto* linha = new QHBoxLayout;
    l->addLayout(linha, l->rowCount(), 0, 1, 2);
    return linha;
}

QPixmap olho() {
    QPixmap p(28, 20);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x35, 0x53, 0x6A), 2));
    g.drawEllipse(QRectF(2, 3, 24, 14));
    g.setBrush(QColor(0x35, 0x53, 0x6A));
    g.drawEllipse(QRectF(10, 6, 8, 8));
    return p;
}

// The screen's handler around an action on its data: controls in, action, controls out.
void comDados(TfrmConfiguracao& tela, const std::function<void(TConfiguracaoDados&)>& acao) {
    tela.LeControles();
    acao(tela.Dados());
    tela.PoeControles();
}

void ligaCarimbo(TfrmConfiguracao& tela, const char* radio, const char* caixa) {
    QWidget* r = tela.Controle(QString::fromLatin1(radio));
    if (!r) return;
    auto* item1 = r->findChild<QRadioButton*>(QStringLiteral("item1"));
    if (!item1) return;
    TfrmConfiguracao* t = &tela;
    const QString nome = QString::fromLatin1(caixa);
    QObject::connect(item1, &QRadioButton::clicked, item1, [t, nome] {
        if (auto* e = qobject_cast<QLineEdit*>(t->Controle(nome))) e->setText(CarimboContingencia());
    });
}

void ligaSerie(TfrmConfiguracao& tela, const char* spin, const char* rotulo, TDocumentoFiscal doc) {
    auto* s = qobject_cast<QSpinBox*>(tela.Controle(QString::fromLatin1(spin)));
    if (!s) return;
    TfrmConfiguracao* t = &tela;
    const QString nome = QString::fromLatin1(rotulo);
    QObject::connect(s, &QSpinBox::valueChanged, s, [t, nome, doc](int serie) {
        ui::ExecutaManipulador([&] {
            if (auto* e = qobject_cast<QLineEdit*>(t->Controle(nome))) e->setText(TFerramentasCertificado::UltimoNumero(doc, serie));
        });
    });
}

void olhoDaSenha(TfrmConfiguracao& tela, QGroupBox* g, const char* caixa, const char* nome) {
    QWidget* senha = tela.Controle(QString::fromLatin1(caixa));
    if (!senha) return;
    auto* b = new QToolButton(g);
    b->setObjectName(QString::fromLatin1(nome));
    b->setIcon(olho());
    b->setIconSize(QSize(28, 20));
    b->setMinimumSize(40, 40);
    b->setToolTip(QStringLiteral("Exibir / ocultar a senha"));
    QObject::connect(b, &QToolButton::clicked, b, [senha] { AlternaSenha(senha); });
    auto* l = static_cast<QGridLayout*>(g->layout());
    for (int r = 0; r < l->rowCount(); ++r) {
        QLayoutItem* it = l->itemAtPosition(r, 1);
        if (it && it->widget() == senha) {
            l->addWidget(b, r, 2);
            return;
        }
    }
}

void paginaSAT(TfrmConfiguracao& tela, QWidget* pagina) {
    auto* faixa = new QLabel(QStringLiteral("SAT DESCONTINUADO NO ESTADO DE SP !"), pagina);
    faixa->setObjectName(QStringLiteral("lblSATDescontinuado"));
    faixa->setAlignment(Qt::AlignCenter);
    faixa->setStyleSheet(QStringLiteral("background:#C0392B; color:white; font-weight:bold; font-size:16px; padding:8px;"));
    static_cast<QVBoxLayout*>(pagina->layout())->insertWidget(1, faixa);
    if (QGroupBox* g = grupoDaPagina(pagina, QStringLiteral("SAT"))) g->setEnabled(false);

    TfrmConfiguracao* t = &tela;
    QGroupBox* ativacao = novoGrupo(pagina, QStringLiteral("Funções de Ativação"), "gbFuncoesAtivacao");
    botao(ativacao, "btnAtivarSAT", QStringLiteral("Ativar SAT"), [t] { comDados(*t, TControlesSAT::btnAtivarSATClick); });
    botao(ativacao, "AdvGlowButton31", QStringLiteral("Associar SAT"), [t] { comDados(*t, TControlesSAT::AssociarSATClick); });

    QGroupBox* admin = novoGrupo(pagina, QStringLiteral("Funções Administrativas"), "gbFuncoesAdministrativas");
    botao(admin, "btnAtualizacaoSW", QStringLiteral("Atualizar SW Básico"), &TControlesSAT::btnAtualizacaoSWClick);
    auto* menu = new QMenu(&tela);
    menu->setObjectName(QStringLiteral("pmSAT"));
    QAction* b1 = menu->addAction(QStringLiteral("Bloquear SAT"));
    b1->setObjectName(QStringLiteral("B1"));
    QAction* d1 = menu->addAction(QStringLiteral("Desbloquear SAT"));
    d1->setObjectName(QStringLiteral("D1"));
    QObject::connect(b1, &QAction::triggered, b1, [] { ui::ExecutaManipulador([] { TControlesSAT::BloqueiaSAT(true); }); });
    QObject::connect(d1, &QAction::triggered, d1, [] { ui::ExecutaManipulador([] { TControlesSAT::BloqueiaSAT(false); }); });
    QPushButton* bloqueio = botao(admin, "btnBloqueioDesbloqueio", QStringLiteral("Bloqueio/Desbloqueio"), [] {});
    QObject::connect(bloqueio, &QPushButton::clicked, bloqueio, [menu, bloqueio] {
        menu->popup(bloqueio->mapToGlobal(QPoint(0, bloqueio->height())));
    });
    botao(admin, "btnExtrairLog", QStringLiteral("Extrair Log"), &TControlesSAT::btnExtrairLogClick);

    QGroupBox* teste = novoGrupo(pagina, QStringLiteral("Funções para Teste de Comunicação"), "gbFuncoesTeste");
    botao(teste, "btnConsultarSAT", QStringLiteral("Consultar SAT"), &TControlesSAT::btnConsultarSATClick);
    botao(teste, "btnStatusOperacional", QStringLiteral("Status Operacional"), &TControlesSAT::btnStatusOperacionalClick);
    botao(teste, "btnTesteFimAFim", QStringLiteral("Teste Fim a Fim"), &TControlesSAT::btnTesteFimAFimClick);
    botao(teste, "btnTestaImpressaoExtrato", QStringLiteral("Imprimir Extrato"), &TControlesSAT::btnTesteFimAFimClick);

    if (QGroupBox* servidor = grupoDaPagina(pagina, QStringLiteral("Acesso ao Servidor SAT"))) {
        QHBoxLayout* l = linhaDoGrupo(servidor);
        auto* b = new QPushButton(QStringLiteral("Testar Conexão"), servidor);
        b->setObjectName(QStringLiteral("btnTesteConexaoSAT"));
        b->setMinimumSize(150, 40);
        QObject::connect(b, &QPushButton::clicked, b, [] { ui::ExecutaManipulador(&TControlesSAT::btnTesteConexaoSATClick); });
        l->addWidget(b);
        l->addStretch(1);
    }
}

// The certificate box's buttons of a page.
struct TBotoesCertificado {
    const char* procura;
    const char* testa;
    const char* remove;
    const char* status;
    const char* olho;
    const char* senha;
};

void caixaCertificado(TfrmConfiguracao& tela, QWidget* pagina, TDocumentoFiscal doc, const TBotoesCertificado& n) {
    QGroupBox* g = grupoDaPagina(pagina, QStringLiteral("Certificado Digital"));
    if (!g) return;
    TfrmConfiguracao* t = &tela;
    olhoDaSenha(tela, g, n.senha, n.olho);
    QHBoxLayout* l = linhaDoGrupo(g);
    const auto b = [&](const char* nome, const QString& texto, const std::function<void()>& acao) {
        auto* x = new QPushButton(texto, g);
        x->setObjectName(QString::fromLatin1(nome));
        x->setMinimumSize(120, 40);
        QObject::connect(x, &QPushButton::clicked, x, [acao] { ui::ExecutaManipulador(acao); });
        l->addWidget(x);
    };
    b(n.procura, QStringLiteral("..."), [t, doc] { comDados(*t, [doc](TConfiguracaoDados& d) { TFerramentasCertificado::ProcuraCertificado(d, doc); }); });
    b(n.testa, QStringLiteral("Testar Certificado"),
      [t, doc] { comDados(*t, [doc](TConfiguracaoDados& d) { TFerramentasCertificado::TestaCertificado(d, doc); }); });
    b(n.remove, QStringLiteral("Remover Certificado"), [t] { comDados(*t, TFerramentasCertificado::RemoveCertificado); });
    b(n.status, QStringLiteral("Verificar Status SEFAZ"),
      [t, doc] { comDados(*t, [doc](TConfiguracaoDados& d) { TFerramentasCertificado::VerificaStatusSEFAZ(d, doc); }); });
    l->addStretch(1);
}

void paginaNFCe(TfrmConfiguracao& tela, QWidget* pagina) {
    caixaCertificado(tela, pagina, TDocumentoFiscal::NFCe,
                     {"btnCarregaCertificado", "AdvGlowButton4", "AdvGlowButton3", "AdvGlowButton6", "sImage1", "edtSenhaCertificadoNFCe"});
    ligaCarimbo(tela, "rgTipoEnvioNFCe", "edtDataHoraContingenciaNFCe");
    ligaSerie(tela, "edtSerieInicialNFCe", "edtUltimaNFCe", TDocumentoFiscal::NFCe);
}

void paginaNFe(TfrmConfiguracao& tela, QWidget* pagina) {
    caixaCertificado(tela, pagina, TDocumentoFiscal::NFe,
                     {"btnProcurarCertificado", "btnTestarCertificado", "btnRemoverCertificado", "btnVerificarStatusSEFAZ", "imgSenha",
                      "edtSenhaCertificado"});
    ligaCarimbo(tela, "rgTipoEnvio", "edtDataHoraContingenciaNFe");
    ligaSerie(tela, "edtSerieNFeInicial", "edtUltimaNFe", TDocumentoFiscal::NFe);
    // Before any Config.ini the time-outs show what the page was drawn with.
    if (auto* s = qobject_cast<QSpinBox*>(tela.Controle(QStringLiteral("edtTimeoutNFe")))) s->setValue(3000);
}

// The designed values of the spin boxes and radio groups of both pages (the catalogue's
// defaults), shown until the loader puts the stored ones.
void valoresProjetados(TfrmConfiguracao& tela, int pagina) {
    for (const TItemConfiguracao* i : TCatalogoConfiguracao::DaPagina(pagina)) {
        if (i->tipo != TTipoConfiguracao::Spin || !i->padrao.isValid()) continue;
        if (auto* s = qobject_cast<QSpinBox*>(tela.Controle(i->controle))) s->setValue(i->padrao.toInt());
    }
}

// The store's certificates in a list; the chosen one's serial.
QString escolheCertificado(const QList<TCertificadoLoja>& lista) {
    QDialog dlg(QApplication::activeWindow());
    dlg.setObjectName(QStringLiteral("frmSelecionaCertificado"));
    dlg.setWindowTitle(QStringLiteral("Selecione o Certificado"));
    dlg.resize(760, 360);
    auto* l = new QVBoxLayout(&dlg);
    auto* grade = new QTableWidget(lista.size(), 4, &dlg);
    grade->setObjectName(QStringLiteral("grdCertificados"));
    grade->setHorizontalHeaderLabels({QStringLiteral("Número de Série"), QStringLiteral("Razão Social"), QStringLiteral("CNPJ"),
                                      QStringLiteral("Validade")});
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < lista.size(); ++r) {
        const TCertificadoLoja& c = lista[r];
        grade->setItem(r, 0, new QTableWidgetItem(c.numeroSerie));
        grade->setItem(r, 1, new QTableWidgetItem(c.razaoSocial));
        grade->setItem(r, 2, new QTableWidgetItem(c.cnpj));
        grade->setItem(r, 3, new QTableWidgetItem(c.validade.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    grade->resizeColumnsToContents();
    if (!lista.isEmpty()) grade->selectRow(0);
    l->addWidget(grade);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    QObject::connect(grade, &QTableWidget::cellDoubleClicked, &dlg, &QDialog::accept);
    l->addWidget(botoes);
    if (dlg.exec() != QDialog::Accepted || grade->currentRow() < 0) return QString();
    return lista[grade->currentRow()].numeroSerie;
}

}  // namespace

void AlternaSenha(QWidget* caixa) {
    if (auto* e = qobject_cast<QLineEdit*>(caixa))
        e->setEchoMode(e->echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password);
}

void RegistraPaginasFiscais() {
    RegistraConfiguracaoFiscal();
    TfrmConfiguracao::RegistraPagina(pgSATNFC, paginaSAT);
    TfrmConfiguracao::RegistraPagina(tsNFCe, [](TfrmConfiguracao& t, QWidget* p) {
        valoresProjetados(t, tsNFCe);
        paginaNFCe(t, p);
    });
    TfrmConfiguracao::RegistraPagina(tsNFe, [](TfrmConfiguracao& t, QWidget* p) {
        valoresProjetados(t, tsNFe);
        paginaNFe(t, p);
    });
}

void RegistraTelasConfiguracaoFiscal() {
    RegistraPaginasFiscais();
    TInteracaoFiscal& i = InteracaoFiscal();
    i.escolheArquivo = [](const QString& titulo, const QString& filtro) {
        QString f = filtro;
        f.replace(QStringLiteral("|*.pfx|"), QStringLiteral(";;")).replace(QStringLiteral("|*.*"), QString());
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), titulo, Paths::DialogStart(), f);
    };
    i.pedeSenha = [](QString& senha) {
        TfrmSenhaCertificado frm(QApplication::activeWindow());
        if (frm.exec() != QDialog::Accepted) return false;
        senha = frm.edtSenha->text();
        return true;
    };
    i.escolheCertificado = escolheCertificado;
    i.mostraLog = [](const QString&) { TfrmLogAparelho::Mostra(QApplication::activeWindow()); };
    i.mensagemRica = [](const QString& texto) {
        // The save's wait window is open and may be the active window: the box must not be its
        // child (the wait window is freed when it closes), so it closes first and the box has no
        // parent.
        Classe::Dialog::Message::TDialogMessage::CloseWaitMessage();
        QMessageBox box(QMessageBox::Critical, QStringLiteral("ERRO"), TextoRicoParaHtml(texto), QMessageBox::Ok);
        box.setObjectName(QStringLiteral("EvMsgDlg"));
        box.setTextFormat(Qt::RichText);
        box.exec();
    };
}

}  // namespace zunfo::admin
