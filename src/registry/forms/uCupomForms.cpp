/*
 * Lets the user browse discount coupons as a grid of cards and create, edit, switch or delete
 * them. The browser reads its cards through TCadastroCupom, builds one view per coupon and
 * rebuilds the whole grid after an action that may have changed the stored data. The selection is
 * an index into the current cards and is carried across a rebuild by coupon id. The editor copies
 * a TCupom into its widgets and back, and stores it once validation passes. Its group of days
 * needs an owner id, so it stays disabled until the coupon has one.
 */
#include "registry/forms/uCupomForms.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uDm.h"
#include "registry/forms/uAgendaForms.h"
#include "registry/forms/uCamposCatalogo.h"
#include "registry/forms/uGradeSimples.h"
#include "ui/uFormHelpers.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

namespace {

// One date for the whole process, used by Carrega() in place of the clock. It starts as a null
// QDate, which is not valid, and in that state the clock decides.
QDate g_hoje;

// The pair carries the coupon's state: name strip, border, first text line and action bar of a
// card share one of these colours.
const QColor kAtivo(16, 172, 132);
const QColor kInativo(234, 32, 39);



// The coupon's name read upwards along the card's left edge.
class TNomeVertical : public QWidget {
public:
    TNomeVertical(const QString& texto, const QColor& cor) : m_texto(texto), m_cor(cor) {
        setObjectName(QStringLiteral("lbNome"));
        setFixedWidth(38);
    }
    const QString& Texto() const { return m_texto; }

protected:
    // After moving the origin to the bottom left corner and turning by -90 degrees, x runs up the
    // strip and y runs to the right. That is why the text rectangle swaps its sides: a strip 38
    // wide and 190 high is drawn as a rectangle of 190 by 38.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), m_cor);
        p.setPen(Qt::white);
        QFont f = font();
        f.setBold(true);
        f.setPointSize(12);
        p.setFont(f);
        p.translate(0, height());
        p.rotate(-90);
        // The room for the name is the strip's height, less 8 pixels; a longer name ends in an
        // ellipsis.
        p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter,
                   QFontMetrics(f).elidedText(m_texto, Qt::ElideRight, height() - 8));
    }

private:
    QString m_texto;
    QColor m_cor;
};

}  // namespace

// The view keeps its own constant copy of the card data, so a change of status or text reaches the
// screen only when Carrega() builds new views.
TCartaoCupomView::TCartaoCupomView(const TCartaoCupom& cartao, QWidget* parent) : QFrame(parent), Cartao(cartao) {
    setObjectName(QStringLiteral("cartao_") + cartao.Cupom.Nome);
    const QColor cor = cartao.Ativo() ? kAtivo : kInativo;
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    setMinimumSize(280, 190);
    setCursor(Qt::PointingHandCursor);
    // Gives the card its unselected look from the start; Seleciona() marks the chosen one later.
    SetSelecionado(false);
    auto* textos = new QVBoxLayout;
    textos->setContentsMargins(8, 6, 8, 0);
    const QStringList linhas = cartao.Linhas();
    for (int i = 0; i < linhas.size(); ++i) {
        auto* l = new QLabel(linhas[i]);
        l->setObjectName(QStringLiteral("lbLinha%1").arg(i));
        if (i == 0) l->setStyleSheet(QStringLiteral("color: %1; font-weight: bold; font-size: 16px;").arg(cor.name()));
        textos->addWidget(l);
        lbLinhas << l;
    }
    textos->addStretch();
    btAcao = new QPushButton(cartao.TextoAcao());
    btAcao->setObjectName(QStringLiteral("btAcao"));
    btAcao->setMinimumHeight(34);
    btAcao->setCursor(Qt::PointingHandCursor);
    btAcao->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; font-weight: bold; border: none; }")
                              .arg(cor.name()));
    auto* coluna = new QVBoxLayout;
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->addLayout(textos, 1);
    coluna->addWidget(btAcao);
    // A layout built on this hands its widgets to the card as children, including those in the
    // nested layouts, so strip, labels and button are freed together with the card.
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(new TNomeVertical(cartao.Cupom.Nome, cor));
    l->addLayout(coluna, 1);
}

// The selector spells the namespace with "--" because Qt style sheets write "::" that way in type
// names. Naming the class keeps the border off the child labels and the button. An active selected
// card gets "4px solid #10ac84", an unselected one 2px.
void TCartaoCupomView::SetSelecionado(bool selecionado) {
    const QColor cor = Cartao.Ativo() ? kAtivo : kInativo;
    setStyleSheet(QStringLiteral("zunfo--registry--TCartaoCupomView { border: %2px solid %1; background: %3; }")
                      .arg(cor.name())
                      .arg(selecionado ? 4 : 2)
                      .arg(selecionado ? QStringLiteral("#eef7ff") : QStringLiteral("white")));
}

// Pressing the action bar with the left button does not get here, since the button takes that
// event itself. Clicado is handled at once, so its receiver must not free the card: the base class
// call still follows.
void TCartaoCupomView::mousePressEvent(QMouseEvent* event) {
    Q_EMIT Clicado();
    QFrame::mousePressEvent(event);
}

void TCartaoCupomView::mouseDoubleClickEvent(QMouseEvent* event) {
    Q_EMIT DuploClique();
    QFrame::mouseDoubleClickEvent(event);
}

// Affects the next Carrega() of whichever browser runs it; cards already on screen keep their
// values. Passing an invalid date returns to the clock.
void TfrmConsultaCupom::SetDataAtual(const QDate& hoje) { g_hoje = hoje; }

TfrmConsultaCupom::TfrmConsultaCupom(QWidget* sender) : QDialog(sender) {
    setObjectName(QStringLiteral("frmConsultaCupom"));
    setWindowTitle(QStringLiteral("Cupons de Desconto Tavlio"));
    // The bar's buttons call the same methods as the cards do. Its SomenteLista flag is copied to
    // m_somenteLista, which those methods test.
    const TBarraNavegador barra = CriaBarraNavegador(this, [this] { Novo(); }, [this] { Abrir(); }, [this] { Excluir(); });
    btNovo = barra.Novo;
    btAbrir = barra.Abrir;
    btExcluir = barra.Excluir;
    m_somenteLista = barra.SomenteLista;
    lbAtencao = new QLabel(QStringLiteral("<b>ATENÇÃO !!!</b><br>O Sistema NÃO desativa os CUPONS automaticamente em "
                                          "Véspera de Feriados ou nos Feriados"));
    lbAtencao->setObjectName(QStringLiteral("lbAtencao"));
    lbAtencao->setAlignment(Qt::AlignCenter);
    lbAtencao->setStyleSheet(QStringLiteral("background: #fff2cc; color: #9c0006; padding: 6px;"));
    scCartoes = new QScrollArea;
    scCartoes->setObjectName(QStringLiteral("scCartoes"));
    scCartoes->setWidgetResizable(true);
    // A card is at least 190 high and the grid spacing is 10, which gives the 200 per row.
    scCartoes->setMinimumHeight(2 * 200 + 24);  // two rows of cards in view
    lbSemCupons = new QLabel(QStringLiteral("Não existem Cupons"));
    lbSemCupons->setObjectName(QStringLiteral("lbSemCupons"));
    lbSemCupons->setAlignment(Qt::AlignCenter);
    lbSemCupons->setStyleSheet(QStringLiteral("font-size: 18px; color: #808080;"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(barra.Layout);
    raiz->addWidget(lbAtencao);
    raiz->addWidget(scCartoes, 1);
    raiz->addWidget(lbSemCupons, 1);
    resize(960, 560);

    // Must be set before Novo() or Abrir() can run. The editor lives on the stack and exec()
    // blocks, so the callers can reload as soon as this returns. The dialog's result is ignored on
    // purpose of the reload: a coupon may be saved first and the dialog then left through Fechar.
    AbreEditor = [this](int id) {
        TfrmCadastraCupom f(this, id);
        f.exec();
    };
    Carrega();
}

// Throws the current cards away and builds new ones from the stored coupons. Pointers taken from
// Cartoes earlier must not be used after this call.
void TfrmConsultaCupom::Carrega() {
    // Read before the list is cleared and the index reset, as both are needed to find the id. It
    // is 0 when nothing was selected.
    const int atual = IdSelecionado();
    const QList<TCartaoCupom> cartoes = TCadastroCupom::Cartoes(g_hoje.isValid() ? g_hoje : Clock::Now().date());
    Cartoes.clear();
    m_grade = new QWidget;
    m_grade->setObjectName(QStringLiteral("grCartoes"));
    m_layout = new QGridLayout(m_grade);
    m_layout->setSpacing(10);
    m_selecionado = -1;
    for (int i = 0; i < cartoes.size(); ++i) {
        auto* c = new TCartaoCupomView(cartoes[i]);
        // Three cards to a row: index 4 lands in row 1, column 1.
        m_layout->addWidget(c, i / 3, i % 3);
        Cartoes << c;
        // The index stays right because cards are never added or moved singly; a reload replaces
        // them together with their connections.
        connect(c, &TCartaoCupomView::Clicado, this, [this, i] { Seleciona(i); });
        // Queued: opening and switching re-read the cards, which frees the one still handling
        // its mouse event.
        connect(
            c, &TCartaoCupomView::DuploClique, this,
            [this, i] {
                Seleciona(i);
                ui::ExecutaManipulador([this] { Abrir(); });
            },
            Qt::QueuedConnection);
        connect(
            c->btAcao, &QPushButton::clicked, this, [this, i] { ui::ExecutaManipulador([this, i] { AlternaStatus(i); }); },
            Qt::QueuedConnection);
        // The order may have changed since the last load, so the old selection is looked up by id
        // and not by position.
        if (cartoes[i].Cupom.Id == atual) m_selecionado = i;
    }
    for (int col = 0; col < 3; ++col) m_layout->setColumnStretch(col, 1);
    // Rounds up to the number of rows and so names the row below the last card. With 7 cards it is
    // 9 / 3 = 3, while the cards use rows 0 to 2. That empty row takes the spare height, and the
    // cards stay at the top.
    m_layout->setRowStretch((cartoes.size() + 2) / 3, 1);
    // The scroll area takes ownership and deletes the previous grid with its cards. The layout is
    // already in place here, as QScrollArea requires.
    scCartoes->setWidget(m_grade);
    scCartoes->setVisible(!cartoes.isEmpty());
    lbSemCupons->setVisible(cartoes.isEmpty());
    // Falls back to the first card when the former one is gone or nothing was selected. With no
    // cards the index stays -1.
    Seleciona(m_selecionado < 0 && !cartoes.isEmpty() ? 0 : m_selecionado);
}

// An index out of range clears the selection instead of failing. Each card is restyled, so the
// former one loses its mark.
void TfrmConsultaCupom::Seleciona(int indice) {
    m_selecionado = indice >= 0 && indice < Cartoes.size() ? indice : -1;
    for (int i = 0; i < Cartoes.size(); ++i) Cartoes[i]->SetSelecionado(i == m_selecionado);
}

// Returns 0 for no selection, which Abrir() and Excluir() reject.
int TfrmConsultaCupom::IdSelecionado() const {
    return m_selecionado >= 0 && m_selecionado < Cartoes.size() ? Cartoes[m_selecionado]->Cartao.Cupom.Id : 0;
}

// Id 0 tells the editor to start a new coupon. The reload keeps the earlier selection, so the new
// card is not selected unless it is the first of a list that had no selection.
void TfrmConsultaCupom::Novo() {
    if (m_somenteLista) return;
    AbreEditor(0);
    Carrega();
}

// The checks are repeated here because a double click on a card arrives without passing through
// the bar's button.
void TfrmConsultaCupom::Abrir() {
    const int id = IdSelecionado();
    if (m_somenteLista || id <= 0) return;
    AbreEditor(id);
    Carrega();
}

// Selects the card first so that the reload finds its id and keeps it selected, even when another
// card was marked before the bar was pressed.
void TfrmConsultaCupom::AlternaStatus(int indice) {
    if (m_somenteLista || indice < 0 || indice >= Cartoes.size()) return;
    Seleciona(indice);
    TCadastroCupom::AlternaStatus(Cartoes[indice]->Cartao.Cupom.Id);
    Carrega();
}

// The id is taken before the question is shown. An answer other than Yes leaves the coupon
// untouched. The question is the only check made here: the coupon's status is not looked at.
void TfrmConsultaCupom::Excluir() {
    const int id = IdSelecionado();
    if (m_somenteLista || id <= 0) return;
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                QStringLiteral("Antes de Excluir definitivamente esse Cupom, você precisa \"INATIVAR\" ele "
                                               "e sincronizar com o Tavlio.\r\nEsse processo já foi feito ?")) !=
        Dialog::Sistema::mrYes)
        return;
    TCadastroCupom::Exclui(id);
    Carrega();
}

// An id above 0 loads that coupon, and 0 or less starts from the defaults of
// TCadastroCupom::Novo(). Either way the widgets are built first, because mostra() writes into
// them.
TfrmCadastraCupom::TfrmCadastraCupom(QWidget* sender, int id) : QDialog(sender), fIdCupom(id) {
    setObjectName(QStringLiteral("frmCadastraCupom"));
    setWindowTitle(QStringLiteral("Cadastro de Cupons"));
    edNome = CriaTexto("edNome", 100, true);
    mmDescricao = new QPlainTextEdit;
    mmDescricao->setObjectName(QStringLiteral("mmDescricao"));
    mmDescricao->setMaximumHeight(70);
    ckStatus = CriaCaixa(QStringLiteral("Status do Cupom (Ativo)"), "ckStatus");
    edValorMinimo = CriaValor("edValorMinimo");
    edQtdeDia = new QSpinBox;
    edQtdeDia->setObjectName(QStringLiteral("edQtdeDia"));
    edQtdeGeral = new QSpinBox;
    edQtdeGeral->setObjectName(QStringLiteral("edQtdeGeral"));
    // Zero must stay inside the range, as it stands for unlimited. The upper bound matters too:
    // with QSpinBox's default of 99 a stored 500 would be shown as 99, and le() would then write
    // 99 back.
    for (QSpinBox* s : {edQtdeDia, edQtdeGeral}) {
        s->setRange(0, 999999);
        s->setButtonSymbols(QAbstractSpinBox::NoButtons);
        s->setAlignment(Qt::AlignRight);
    }
    edValidadeInicio = new QDateTimeEdit;
    edValidadeInicio->setObjectName(QStringLiteral("edValidadeInicio"));
    edValidadeFim = new QDateTimeEdit;
    edValidadeFim->setObjectName(QStringLiteral("edValidadeFim"));
    for (QDateTimeEdit* d : {edValidadeInicio, edValidadeFim}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
        d->setCalendarPopup(true);
    }
    edValorCupom = CriaValor("edValorCupom");
    for (QWidget* w : std::initializer_list<QWidget*>{edNome, edValorMinimo, edQtdeDia, edQtdeGeral, edValidadeInicio,
                                                      edValidadeFim, edValorCupom, ckStatus})
        w->setMinimumHeight(30);

    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("* Nome do Cupom"), edNome);
    f->addRow(QStringLiteral("* Descrição"), mmDescricao);
    f->addRow(ckStatus);
    f->addRow(QStringLiteral("* Valor do Cupom"), edValorCupom);
    f->addRow(QStringLiteral("Pedidos à partir de ?"), edValorMinimo);
    f->addRow(QString(), CriaNota(QStringLiteral("* Valor zero NÃO SERÁ controlado o valor mínimo")));
    f->addRow(QString(), CriaNota(QStringLiteral("** Considerado valor mínimo apenas em Produtos")));
    f->addRow(QStringLiteral("Qtde de Cupons por Dia"), edQtdeDia);
    f->addRow(QString(), CriaNota(QStringLiteral("Valor zero será considerado qtde ILIMITADA")));
    f->addRow(QStringLiteral("Qtde Total de Cupons Disponibilizados"), edQtdeGeral);
    f->addRow(QString(), CriaNota(QStringLiteral("Valor zero será considerado qtde ILIMITADA")));
    f->addRow(QStringLiteral("Início da Validade"), edValidadeInicio);
    f->addRow(QStringLiteral("Fim da Validade"), edValidadeFim);

    gbDias = new TGrupoDias(QStringLiteral("Dias do Cupom"), TDonoAgenda::Cupom,
                            QStringLiteral("Não existem Dias para uso do Cupom"));
    // A function and not a fixed number, because fIdCupom changes from 0 to the stored id on the
    // first save while this group already exists.
    gbDias->IdDono = [this] { return fIdCupom; };

    btSalvar = CriaBotaoExtra("btSalvar", QStringLiteral("Salvar"));
    btSalvarFechar = CriaBotaoExtra("btSalvarFechar", QStringLiteral("Salvar e Fechar"));
    btFechar = CriaBotaoExtra("btFechar", QStringLiteral("Fechar"));
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btFechar);
    rodape->addWidget(btSalvar);
    rodape->addWidget(btSalvarFechar);
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(f, 3);
    corpo->addWidget(gbDias, 2);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(corpo, 1);
    raiz->addLayout(rodape);
    resize(960, 560);

    connect(btSalvar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Salvar(); }); });
    connect(btSalvarFechar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { SalvarEFechar(); }); });
    // Closing discards edits not yet saved, without asking, but does not undo earlier saves.
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);

    try {
        if (fIdCupom > 0) {
            const auto c = TCadastroCupom::Le(fIdCupom);
            // A coupon that no longer exists is raised as an Exception so that it ends in the same
            // error message as a failed read.
            if (!c) throw Exception(QStringLiteral("Cupom %1 não encontrado.").arg(fIdCupom));
            m_cupom = *c;
        } else {
            m_cupom = TCadastroCupom::Novo(Clock::Now());
        }
        mostra();
        gbDias->Carrega();
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    gbDias->setEnabled(fIdCupom > 0);
}

// Fills the widgets from m_cupom. The fields it sets are the ones le() reads back, so a new field
// has to be added to both.
void TfrmCadastraCupom::mostra() {
    edNome->setText(m_cupom.Nome);
    mmDescricao->setPlainText(m_cupom.Descricao);
    ckStatus->setChecked(m_cupom.Status == 1);
    edValorMinimo->setValue(m_cupom.ValorMinimo);
    edQtdeDia->setValue(m_cupom.QtdeDia);
    edQtdeGeral->setValue(m_cupom.QtdeGeral);
    edValidadeInicio->setDateTime(m_cupom.ValidadeInicio);
    edValidadeFim->setDateTime(m_cupom.ValidadeFim);
    edValorCupom->setValue(m_cupom.ValorCupom);
}

// Overwrites the edited fields of m_cupom and leaves its other members, such as the id, as they
// were loaded.
void TfrmCadastraCupom::le() {
    m_cupom.Nome = edNome->text();
    m_cupom.Descricao = mmDescricao->toPlainText();
    m_cupom.Status = ckStatus->isChecked() ? 1 : 0;
    m_cupom.ValorMinimo = edValorMinimo->value();
    m_cupom.QtdeDia = edQtdeDia->value();
    m_cupom.QtdeGeral = edQtdeGeral->value();
    m_cupom.ValidadeInicio = edValidadeInicio->dateTime();
    m_cupom.ValidadeFim = edValidadeFim->dateTime();
    m_cupom.ValorCupom = edValorCupom->value();
}

// Reads the widgets, validates, stores and then shows the stored state again. On a refusal or an
// error it reports it and returns false, and the typed values stay in the widgets for correction.
bool TfrmCadastraCupom::Salvar() {
    le();
    if (const auto r = TCadastroCupom::Valida(m_cupom)) {
        TDialog::Danger(QStringLiteral("ERRO"), *r);
        return false;
    }
    try {
        // A new coupon receives its id here.
        fIdCupom = TCadastroCupom::Grava(m_cupom);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return false;
    }
    // Reading the coupon back brings into m_cupom what was really stored, so a second save in the
    // same dialog starts from that. If the read finds nothing, the values just saved are kept.
    if (const auto c = TCadastroCupom::Le(fIdCupom)) m_cupom = *c;
    mostra();
    // From here on there is an id for the days to belong to.
    gbDias->setEnabled(true);
    gbDias->Carrega();
    return true;
}

// The check for days comes after the save because they hang on the stored id. A new coupon is
// therefore stored first, then the warning keeps the dialog open with the days group enabled.
void TfrmCadastraCupom::SalvarEFechar() {
    if (!Salvar()) return;
    if (fIdCupom > 0 && !TCadastroCupom::TemJanelas(fIdCupom)) {
        TDialog::Warning(QStringLiteral("AVISO"), QStringLiteral("Seu Cupom não tem Dias Disponíveis !"));
        return;
    }
    accept();
}

}  // namespace zunfo::registry
