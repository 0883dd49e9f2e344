/*
 * Runs the touch board for tables and tabs: it shows one page of tiles, keeps one of them current
 * and runs the sale actions on it. m_linhas holds the loaded rows, m_visiveis the indexes of the
 * rows of the kind on show, and m_atual a position in m_visiveis, which is also the index a tile
 * carries and emits. Selection goes through Rola, which loads the sale's lines, repaints and calls
 * ValidaAcoes to switch the actions. Handlers act on Atual(), whose pointer dies when
 * carregaQuadro replaces the rows, so what they need later is copied first. A handler that changed
 * something ends in a reload that finds the selection again.
 */
#include "tables/forms/uVendaTouch.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uCancelaVenda.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uDescontoVenda.h"
#include "core/uDecimalText.h"
#include "core/uDm.h"
#include "core/uFuncoesDB.h"
#include "core/uServicosMenu.h"
#include "core/uFuncoes.h"
#include "core/uSessao.h"
#include "core/uTaxaServico.h"
#include "printing/uImpressao.h"
#include "printing/uImpressaoCozinhaGrafica.h"
#include "sales/forms/uControleMesaItensAcoes.h"
#include "sales/uTelasVenda.h"
#include "tables/forms/uControleMesaImpressaoCozinha.h"
#include "tables/forms/uControleMesaJuntarTransferir.h"
#include "tables/forms/uControleMesaPagAntecipado.h"
#include "tables/forms/uControleMesaRenomear.h"
#include "tables/forms/uFechamentoMesaComanda.h"
#include "tables/forms/uVendaTouchAbertura.h"
#include "tables/forms/uVendaTouchInsercao.h"
#include "tables/uContaMesa.h"
#include "tables/uCozinhaMesa.h"
#include "tables/uEncerramentoMesa.h"
#include "ui/uWidgetParts.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::mesas {

using Classe::Dialog::Message::TDialogMessage;
using Classe::Dialog::Message::TMsgDlgType;
using Dialog::Sistema::TDialog;

namespace {

const QString kAtencao = QStringLiteral("Atenção");
constexpr int kAlturaBotao = 64;
// The content keeps its design width on wide screens and is centred there.
constexpr int kLarguraConteudo = 1366;

// Anything other than "M" counts as a tab, here and in the callers that choose between a table
// setting and a tab setting.
bool isMesa(const QString& tipo) { return tipo == QLatin1String("M"); }
QString u(const char* s) { return QString::fromUtf8(s); }
bool sim(int resposta) { return resposta == Dialog::Sistema::mrYes; }

// Buttons take no focus, so pressing one leaves the cursor and the selected text in edtNumero; the
// focused branches of Tecla depend on that. With autoDefault off, Enter does not press one of
// them. The button has no parent until a layout adopts it.
QPushButton* botaoGrande(const QString& texto, const char* nome) {
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumHeight(kAlturaBotao);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont f = b->font();
    f.setBold(true);
    f.setPointSize(11);
    b->setFont(f);
    return b;
}

QLabel* rotulo(const char* nome, const QString& texto = QString()) {
    auto* l = new QLabel(texto);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

void celula(QTableWidget* t, int linha, int coluna, const QString& texto, Qt::Alignment a = Qt::AlignLeft) {
    auto* i = new QTableWidgetItem(texto);
    i->setTextAlignment(a | Qt::AlignVCenter);
    t->setItem(linha, coluna, i);
}

// What the transfer dialog reads of this board.
class TTelaTouch : public ITelaMesaComanda {
public:
    // Adapter handed to the transfer dialog, with a plain pointer to the board, so it must not
    // outlive it. With no current row it answers the kind on show, number 0 and value 0 instead of
    // following a null pointer.
    explicit TTelaTouch(TfrmVendaTouch* f) : m_f(f) {}
    QString TipoVendaAtual() const override { return m_f->Atual() ? m_f->Atual()->tipo_venda : m_f->tipoVendaSelecionada; }
    int NumeroAtual() const override { return m_f->Atual() ? m_f->Atual()->nro_mesa : 0; }
    double ValorAtual() const override { return m_f->Atual() ? m_f->Atual()->valor_venda : 0.0; }
    void AtualizaTotalMesa(int venda) override { m_f->AtualizaTotalMesa(venda); }
    void AtualizaTela() override { m_f->AtualizaQuadro(); }

private:
    TfrmVendaTouch* m_f;
};

}  // namespace

// ---- tile ----

TTileTouch::TTileTouch(QWidget* parent, int indice) : QWidget(parent), m_indice(indice) {
    setObjectName(QStringLiteral("tile%1").arg(indice));
    setMinimumSize(56, 62);
    // The rounded corners leave parts of the rectangle unpainted, so Qt must not treat the tile as
    // opaque; otherwise old pixels could stay in the corners instead of the board behind.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// Tiles are reused: paging or reloading gives the same widget another row. indice is the position
// in m_visiveis, not in m_linhas, and goes out unchanged with the signals Clicado, DuploClique and
// Menu.
void TTileTouch::Define(int indice, const TLinhaTouch& linha, bool selecionado) {
    m_indice = indice;
    m_linha = linha;
    m_selecionado = selecionado;
    update();
}

TFiguraTile TTileTouch::Figura() const { return TVendaTouch::doFigura(m_linha.tipo_venda, m_linha.status); }

// A table and a tab in the same state share one colour, and criaTela paints the legend with this
// function too, so a change here keeps tiles and legend in step. A figure without a case comes out
// gray.
QColor TTileTouch::Cor(TFiguraTile figura) {
    switch (figura) {
    case TFiguraTile::MesaLivre: return QColor(0x2E, 0xB8, 0x4B);
    case TFiguraTile::MesaReservada: return QColor(0x8E, 0x44, 0xAD);
    case TFiguraTile::MesaOcupada:
    case TFiguraTile::ComandaOcupada: return QColor(0xE0, 0x2B, 0x2B);
    case TFiguraTile::MesaLiberacao:
    case TFiguraTile::ComandaLiberacao: return QColor(0x1F, 0x6F, 0xD1);
    case TFiguraTile::MesaFechada:
    case TFiguraTile::ComandaFechada: return QColor(0xF1, 0xC4, 0x0F);
    }
    return Qt::gray;
}

// Draws body and symbol on a transparent pixmap of the given size and leaves the label to
// paintEvent. The size must not be empty, because a painter cannot work on a null pixmap;
// paintEvent checks that before calling.
QPixmap TTileTouch::Desenho(TFiguraTile figura, const QSize& tamanho) {
    QPixmap px(tamanho);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor cor = Cor(figura);
    const QRectF r(0.5, 0.5, tamanho.width() - 1.0, tamanho.height() - 1.0);
    p.setPen(QPen(cor.darker(140), 1.5));
    p.setBrush(cor);
    p.drawRoundedRect(r, 8, 8);
    const bool mesa = figura == TFiguraTile::MesaLivre || figura == TFiguraTile::MesaReservada ||
                      figura == TFiguraTile::MesaOcupada || figura == TFiguraTile::MesaLiberacao ||
                      figura == TFiguraTile::MesaFechada;
    // The symbol in the upper part: a table with four chairs, or a tab card.
    const qreal lado = qMin(r.width(), r.height() * 0.62) * 0.7;
    // The centre lies at 36% of the height, so the symbol stays above the label, which starts at
    // 62%. For a 100 by 100 tile r is 99 by 99, lado is 99 * 0.62 * 0.7, about 43, and the centre
    // is near y = 36.
    const QPointF c(r.center().x(), r.top() + r.height() * 0.36);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    if (mesa) {
        // The proportions keep the chairs clear of the table: a chair is 0.22 of lado wide and
        // centred 0.46 from the middle, so its inner edge is at 0.46 - 0.11 = 0.35, just outside
        // the table's radius of 0.32.
        const qreal cadeira = lado * 0.22;
        p.drawEllipse(c, lado * 0.32, lado * 0.32);
        for (const QPointF& d : {QPointF(0, -1), QPointF(0, 1), QPointF(-1, 0), QPointF(1, 0)})
            p.drawRoundedRect(QRectF(c.x() + d.x() * lado * 0.46 - cadeira / 2, c.y() + d.y() * lado * 0.46 - cadeira / 2,
                                     cadeira, cadeira),
                              2, 2);
    } else {
        const QRectF cartao(c.x() - lado * 0.3, c.y() - lado * 0.42, lado * 0.6, lado * 0.84);
        p.drawRoundedRect(cartao, 3, 3);
        p.setPen(QPen(cor, qMax(1.0, lado / 20)));
        for (int i = 1; i <= 3; ++i) {
            // Dividing by 4.5 puts the three lines at about 22%, 44% and 67% of the card's height,
            // which leaves a wider margin at the bottom than at the top.
            const qreal y = cartao.top() + cartao.height() * i / 4.5;
            p.drawLine(QPointF(cartao.left() + 3, y), QPointF(cartao.right() - 3, y));
        }
    }
    // The letter uses the tile's own colour because it stands on the nearly white table drawn
    // above. The minimum of 8 pixels keeps the font size valid and legible on small tiles.
    if (figura == TFiguraTile::MesaReservada) {
        QFont f;
        f.setBold(true);
        f.setPixelSize(qMax(8, int(lado * 0.3)));
        p.setFont(f);
        p.setPen(cor);
        p.drawText(QRectF(c.x() - lado * 0.3, c.y() - lado * 0.3, lado * 0.6, lado * 0.6), Qt::AlignCenter,
                   QStringLiteral("R"));
    }
    return px;
}

void TTileTouch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int recuo = Recuo();
    const QRect area = rect().adjusted(recuo, recuo, -recuo, -recuo);
    if (m_selecionado) {
        p.setPen(QPen(Qt::white, 3));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 9, 9);
    }
    // With no room left after the inset, only the selection frame is drawn. Going on would ask
    // Desenho for an empty or negative size.
    if (area.width() <= 2 || area.height() <= 2) return;
    p.drawPixmap(area.topLeft(), Desenho(Figura(), area.size()));
    QFont f = font();
    f.setBold(true);
    f.setPointSize(TamanhoRotulo());
    p.setFont(f);
    // The label box takes 36% of the height from 62% down, under the symbol. For an area 100 high
    // at top 0 it runs from 62 to 98.
    const QRect texto(area.left() + 3, area.top() + area.height() * 62 / 100, area.width() - 6, area.height() * 36 / 100);
    // White text would be hard to read on the yellow of the closed figures, so these two get dark
    // gray.
    const bool escuro = Figura() == TFiguraTile::MesaFechada || Figura() == TFiguraTile::ComandaFechada;
    p.setPen(escuro ? QColor(0x30, 0x30, 0x30) : Qt::white);
    // The number alone on the first line when the name does not fit beside it; the name cut to the width.
    const QFontMetrics fm = p.fontMetrics();
    const QString rotulo = Rotulo();
    QStringList linhas{rotulo};
    // A label such as "12 Maria" that is too wide becomes "12" over "Maria", the second line cut
    // if needed. Without a space, or with one only at the start, there is no number to set apart,
    // so the whole label is cut on one line.
    const int espaco = rotulo.indexOf(QLatin1Char(' '));
    if (fm.horizontalAdvance(rotulo) > texto.width() && espaco > 0)
        linhas = {rotulo.left(espaco), fm.elidedText(rotulo.mid(espaco + 1), Qt::ElideRight, texto.width())};
    else
        linhas = {fm.elidedText(rotulo, Qt::ElideRight, texto.width())};
    const int altura = fm.height() * linhas.size();
    // Centres the lines in the box: two lines of 15 in a box of 40 start 5 below its top. When
    // they are taller than the box the offset stays 0, so the first line, the one with the number,
    // keeps its place.
    int y = texto.top() + qMax(0, (texto.height() - altura) / 2);
    for (const QString& l : linhas) {
        p.drawText(QRect(texto.left(), y, texto.width(), fm.height()), Qt::AlignCenter, l);
        y += fm.height();
    }
}

// Counts as a click only if the finger or mouse is lifted inside the tile, so sliding off it
// cancels the touch.
void TTileTouch::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Q_EMIT Clicado(m_indice);
}

// Qt sends a release before the double click and another after it, so Clicado can come on both
// sides of DuploClique. The slots must therefore cope with a tile that is already current.
void TTileTouch::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) Q_EMIT DuploClique(m_indice);
}

void TTileTouch::contextMenuEvent(QContextMenuEvent* e) { Q_EMIT Menu(m_indice, e->globalPos()); }

// ---- board ----

TfrmVendaTouch::TfrmVendaTouch(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmVendaTouch"));
    const Projeto& s = DadosSessao();
    // Access is checked before anything is built: the touch screen's own right plus at least one
    // of the two kinds. The choice of the first kind further down relies on that second part.
    TServicosMenu::VerificaPermissaoAcesso(s.bAcessoVendaTouch && (s.bAcessoVendaMesa || s.bAcessoVendaComanda));
    // Without an open cash register the constructor leaves by EAbort, so no board exists
    // afterwards. The handlers of this class treat EAbort as a quiet stop, without an error
    // message.
    if (!TServicosMenu::VerificaCaixaAberto()) throw EAbort();
    ui::PreencheTela(this);
    const QString empresa = TConfigIni::LeStringEmpresa(QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"),
                                                        QStringLiteral("ZUNFO Sistemas"));
    const QString site = TConfigIni::LeStringEmpresa(QStringLiteral("EMPRESA"), QStringLiteral("SITE"),
                                                     QStringLiteral("www.zunfo.com.br"));
    setWindowTitle(QStringLiteral("ZUNFO | ") + empresa + QStringLiteral(" | ") + site);
    // These three members are the points where dialogs and printing can be replaced. The
    // constructor sets the defaults, so a caller that wants its own must assign it after
    // construction; assigned earlier it would be overwritten.
    ExibeAtendentes = [](TfrmVendaTouchAbertura& f) { f.exec(); };
    ExibeDialogo = [](QDialog& d) { d.exec(); };
    ImprimePedido = [](int venda) {
        // The data module is tested first because its company data decides the route: the ESC/POS
        // order when that mode is on, the graphic kitchen print in the other cases, including when
        // no module has been created.
        if (IsDmCriado() && dm().FDadosEmpresa.ModoEscpos) TImpressaoEscPos::New()->DoImprimePedidoProducao(venda);
        else TImpressaoCozinhaGrafica::ImprimePedido(false, venda);
    };
    // The order from here on matters. criaAcoes wires the buttons that criaTela creates, and
    // ExibeTipo needs both the actions, for captions and enabling, and the rows that carregaQuadro
    // loads.
    leConfiguracoes();
    std::tie(iNroComandaInicio, iNroComandaFim) = TControleMesaDados::doFaixaComandas(s.iEmp);
    criaTela();
    criaAcoes();
    tipoVendaSelecionada = s.bAcessoVendaMesa ? QStringLiteral("M") : QStringLiteral("C");
    carregaQuadro();
    ExibeTipo(tipoVendaSelecionada);
}

TfrmVendaTouch::~TfrmVendaTouch() = default;

void TfrmVendaTouch::leConfiguracoes() {
    // The settings are read once, while the board is built, so a change in the file takes effect
    // the next time it is opened. Most rules have one key for tables and one for tabs; the
    // transfer password has only the table key, because only tables can be transferred here.
    const QString xml = TServicosMenu::ArquivoCFG();
    const auto le = [&](const char* nome) { return LerBooleanXML(QString::fromLatin1(nome), xml); };
    bExigeSenhaTranferenciaMesa = le("CKEXIGIRSENHATRANSFMESA");
    bExigeSenhaReaberturaMesa = le("CKEXIGIRSENHAREABRIRMESA");
    bExigeSenhaReaberturaComanda = le("CKEXIGIRSENHAREABRIRCOMANDA");
    bExigeGarconLancarItemMesa = le("CKEXIGIRGARCOMLANCARITEM");
    bExigeGarconLancarItemComanda = le("CKEXIGIRGARCOMLANCARITEMCOMANDA");
    bExigeSenhaCancelamentoItemMesa = le("CKEXIGIRSENHACANCELAMENTOITENS");
    bExigeSenhaCancelamentoItemComanda = le("CKEXIGIRSENHACANCELAMENTOITENSCOMANDA");
    bExigePreFechamentoMesa = le("CKEXIGEPREFECHAMENTOMESA");
    bExigePreFechamentoComanda = le("CKEXIGEPREFECHAMENTOCOMANDA");
    bAgruparItensIguaisMesa = le("CKAGRUPARITENSIGUAISMESA");
    bAgruparItensIguaisComanda = le("CKAGRUPARITENSIGUAISCOMANDA");
}

QString TfrmVendaTouch::CaminhoFundo() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/imagens/fundoVenda.png");
}

void TfrmVendaTouch::criaTela() {
    // Scoped to the content: the dialogs this screen opens are its children and keep their own look.
    setStyleSheet(QStringLiteral(
        "#pnConteudo QLabel { color: white; }"
        "#pnConteudo QLabel#lblSemItens { color: #606060; background: white; }"
        "#pnLinha QLabel { color: white; font-size: 11pt; }"
        "#pnConteudo QPushButton { background: #34495E; color: white; border: 1px solid #1B2631; border-radius: 6px; }"
        "#pnConteudo QPushButton:pressed { background: #1ABC9C; }"
        "#pnConteudo QPushButton:disabled { background: #5D6D7E; color: #AEB6BF; }"
        "#pnConteudo QLineEdit#edtNumero { font-size: 24pt; font-weight: bold; }"));
    // The content sits in a panel of its own, not in a layout of the dialog, because
    // centraConteudo sets its geometry by hand to limit the width and centre it. A layout on the
    // dialog would fight with that.
    pnConteudo = new QWidget(this);
    pnConteudo->setObjectName(QStringLiteral("pnConteudo"));
    auto* raiz = new QVBoxLayout(pnConteudo);
    raiz->setContentsMargins(8, 6, 8, 6);
    raiz->setSpacing(6);

    // Mode, kind label and legend.
    auto* topo = new QHBoxLayout;
    btnExibirMesas = botaoGrande(QStringLiteral("Exibir Mesas"), "btnExibirMesas");
    btnExibirComandas = botaoGrande(QStringLiteral("Exibir Comandas"), "btnExibirComandas");
    for (QPushButton* b : {btnExibirMesas, btnExibirComandas}) {
        b->setMinimumHeight(52);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        b->setMinimumWidth(150);
        topo->addWidget(b);
    }
    connect(btnExibirMesas, &QPushButton::clicked, this, [this] { ExibeTipo(QStringLiteral("M")); });
    connect(btnExibirComandas, &QPushButton::clicked, this, [this] { ExibeTipo(QStringLiteral("C")); });
    lblTipo = rotulo("lblTipo", QStringLiteral("MESA"));
    QFont ft = lblTipo->font();
    ft.setBold(true);
    ft.setPointSize(20);
    lblTipo->setFont(ft);
    topo->addSpacing(12);
    topo->addWidget(lblTipo);
    topo->addStretch();
    const struct {
        const char* nome;
        const char* texto;
        TFiguraTile figura;
    } legenda[] = {{"lblLegendaLivre", "Livre", TFiguraTile::MesaLivre},
                   {"lblLegendaFechada", "Fechada", TFiguraTile::MesaFechada},
                   {"lblLegendaOcupada", "Ocupada", TFiguraTile::MesaOcupada},
                   {"lblLegendaLimpeza", "Ag. Limpeza", TFiguraTile::MesaLiberacao}};
    for (const auto& l : legenda) {
        auto* marca = new QLabel;
        marca->setFixedSize(18, 18);
        marca->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(TTileTouch::Cor(l.figura).name()));
        topo->addWidget(marca);
        topo->addWidget(rotulo(l.nome, u(l.texto)));
        topo->addSpacing(8);
    }
    raiz->addLayout(topo);

    auto* meio = new QHBoxLayout;
    meio->setSpacing(8);
    // The tiles with their page buttons.
    auto* grade = new QWidget;
    grade->setObjectName(QStringLiteral("pnGrade"));
    m_grade = new QGridLayout(grade);
    m_grade->setContentsMargins(0, 0, 0, 0);
    m_grade->setSpacing(4);
    // Equal stretch for each column and row keeps the tile size the same on a page that is not
    // full: three tiles on the last page stay small instead of spreading over the grid.
    for (int c = 0; c < kColunas; ++c) m_grade->setColumnStretch(c, 1);
    for (int l = 0; l < kLinhas; ++l) m_grade->setRowStretch(l, 1);
    meio->addWidget(grade, 1);
    auto* paginas = new QVBoxLayout;
    btnPaginaAnterior = botaoGrande(QStringLiteral("▲"), "btnPaginaAnterior");
    btnPaginaProxima = botaoGrande(QStringLiteral("▼"), "btnPaginaProxima");
    for (QPushButton* b : {btnPaginaAnterior, btnPaginaProxima}) {
        b->setFixedWidth(52);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        paginas->addWidget(b);
    }
    // Turning a page also moves the selection, to the first tile of the new page, so the lines and
    // actions on show belong to a tile that can be seen. On page 0 the index would be negative,
    // which Rola takes as no selection, hence the guard.
    connect(btnPaginaAnterior, &QPushButton::clicked, this, [this] {
        if (m_pagina == 0) return;
        Rola((m_pagina - 1) * kColunas * kLinhas);
    });
    connect(btnPaginaProxima, &QPushButton::clicked, this, [this] {
        // The first position of the next page must exist. If a page held 40 tiles and 80 rows were
        // visible, page 1 would give 80, which is not below 80, so nothing happens.
        const int proximo = (m_pagina + 1) * kColunas * kLinhas;
        if (proximo < m_visiveis.size()) Rola(proximo);
    });
    meio->addLayout(paginas);

    // Number, pad, lines and totals.
    auto* lado = new QWidget;
    lado->setObjectName(QStringLiteral("pnLateral"));
    lado->setFixedWidth(340);
    auto* ll = new QVBoxLayout(lado);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->setSpacing(4);
    edtNumero = new QLineEdit;
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->setMinimumHeight(48);
    edtNumero->setAlignment(Qt::AlignCenter);
    // Up to six digits, and an empty box is valid too. That matters because QLineEdit sends
    // returnPressed only for acceptable text, so Enter on an empty box still reaches btnOKClick.
    edtNumero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), edtNumero));
    connect(edtNumero, &QLineEdit::returnPressed, this, &TfrmVendaTouch::btnOKClick);
    ll->addWidget(edtNumero);
    auto* pad = new QGridLayout;
    pad->setSpacing(4);
    // The numbers are the key's grid row and column and how many rows and columns it covers: OK is
    // two rows high and 0 three columns wide.
    const struct {
        const char* tecla;
        int linha, coluna, linhas, colunas;
    } teclas[] = {{"7", 0, 0, 1, 1}, {"8", 0, 1, 1, 1}, {"9", 0, 2, 1, 1},      {"Del", 0, 3, 1, 1},
                  {"4", 1, 0, 1, 1}, {"5", 1, 1, 1, 1}, {"6", 1, 2, 1, 1},      {"Limpar", 1, 3, 1, 1},
                  {"1", 2, 0, 1, 1}, {"2", 2, 1, 1, 1}, {"3", 2, 2, 1, 1},      {"OK", 2, 3, 2, 1},
                  {"0", 3, 0, 1, 3}};
    for (const auto& t : teclas) {
        // The caption serves three more purposes: it completes the object name, is the key in
        // Teclas and is the argument that Tecla compares. Changing "Del", "Limpar" or "OK" here
        // means changing it in Tecla as well.
        const QString tecla = QString::fromLatin1(t.tecla);
        QPushButton* b = botaoGrande(tecla, "");
        b->setObjectName(QStringLiteral("btnTecla") + tecla);
        b->setMinimumHeight(52);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        QFont f = b->font();
        f.setPointSize(tecla.size() == 1 ? 18 : 11);
        b->setFont(f);
        if (tecla == QLatin1String("OK")) b->setStyleSheet(QStringLiteral("background: #1E8449;"));
        connect(b, &QPushButton::clicked, this, [this, tecla] { Tecla(tecla); });
        Teclas.insert(tecla, b);
        pad->addWidget(b, t.linha, t.coluna, t.linhas, t.colunas);
    }
    ll->addLayout(pad);

    grdItens = new QTableWidget(0, 5);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setHorizontalHeaderLabels({QStringLiteral("Imp."), QStringLiteral("Produto"), QStringLiteral("Vl. Unit."),
                                         QStringLiteral("Qtde"), QStringLiteral("Total")});
    grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItens->setSelectionMode(QAbstractItemView::SingleSelection);
    grdItens->setFocusPolicy(Qt::NoFocus);
    grdItens->verticalHeader()->hide();
    grdItens->verticalHeader()->setDefaultSectionSize(32);
    grdItens->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdItens->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdItens->setWordWrap(false);
    // Moving to another line in the grid refreshes the detail labels below it; the row is -1 when
    // no cell is current, and mostraLinha then blanks them.
    connect(grdItens, &QTableWidget::currentCellChanged, this, [this](int linha, int, int, int) { mostraLinha(linha); });
    lblSemItens = rotulo("lblSemItens", QStringLiteral("Nenhum item na venda"));
    lblSemItens->setAlignment(Qt::AlignCenter);
    // Grid and message share one cell of the layout, so the message lies over the empty grid;
    // mostraItens shows or hides it.
    auto* pilha = new QGridLayout;
    pilha->addWidget(grdItens, 0, 0);
    pilha->addWidget(lblSemItens, 0, 0, Qt::AlignCenter);
    ll->addLayout(pilha, 1);

    auto* linha = new QWidget;
    linha->setObjectName(QStringLiteral("pnLinha"));
    auto* gl = new QGridLayout(linha);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->setHorizontalSpacing(6);
    gl->setVerticalSpacing(1);
    lblItem = rotulo("lblItem");
    lblCodigo = rotulo("lblCodigo");
    lblProduto = rotulo("lblProduto");
    lblQuantidade = rotulo("lblQuantidade");
    lblValorUnitario = rotulo("lblValorUnitario");
    lblValorTotalItem = rotulo("lblValorTotalItem");
    lblObservacao = rotulo("lblObservacao");
    lblProduto->setWordWrap(true);
    lblObservacao->setWordWrap(true);
    gl->addWidget(rotulo("", QStringLiteral("Item")), 0, 0);
    gl->addWidget(lblItem, 0, 1);
    gl->addWidget(rotulo("", QStringLiteral("Código")), 0, 2);
    gl->addWidget(lblCodigo, 0, 3);
    gl->addWidget(lblProduto, 1, 0, 1, 4);
    gl->addWidget(rotulo("", QStringLiteral("Qtde")), 2, 0);
    gl->addWidget(lblQuantidade, 2, 1);
    gl->addWidget(rotulo("", QStringLiteral("Unit.")), 2, 2);
    gl->addWidget(lblValorUnitario, 2, 3);
    gl->addWidget(rotulo("", QStringLiteral("Total")), 3, 2);
    gl->addWidget(lblValorTotalItem, 3, 3);
    gl->addWidget(lblObservacao, 4, 0, 1, 4);
    ll->addWidget(linha);

    auto* totais = new QGridLayout;
    lblTotalVenda = rotulo("lblTotalVenda", FormataValor(0));
    QFont fv = lblTotalVenda->font();
    fv.setBold(true);
    fv.setPointSize(20);
    lblTotalVenda->setFont(fv);
    lblTotalVenda->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblNroItens = rotulo("lblNroItens", QStringLiteral("0"));
    lblNroCancelados = rotulo("lblNroCancelados", QStringLiteral("0"));
    totais->addWidget(rotulo("", QStringLiteral("Itens")), 0, 0);
    totais->addWidget(lblNroItens, 0, 1);
    totais->addWidget(rotulo("", QStringLiteral("Cancelados")), 1, 0);
    totais->addWidget(lblNroCancelados, 1, 1);
    totais->addWidget(rotulo("", QStringLiteral("Total R$")), 0, 2, Qt::AlignRight);
    totais->addWidget(lblTotalVenda, 1, 2);
    totais->setColumnStretch(2, 1);
    ll->addLayout(totais);
    meio->addWidget(lado);
    raiz->addLayout(meio, 1);

    // The action bar.
    auto* barra = new QHBoxLayout;
    barra->setSpacing(4);
    btnInserirProduto = botaoGrande(QStringLiteral("Inserir Produto"), "btnInserirProduto");
    btnCancelarProduto = botaoGrande(QStringLiteral("Cancelar Produto"), "btnCancelarProduto");
    btnPagamentoParcial = botaoGrande(QStringLiteral("Pagamento Parcial"), "btnPagamentoParcial");
    btnCancelarVenda = botaoGrande(QStringLiteral("Cancelar Venda"), "btnCancelarVenda");
    btnTransferir = botaoGrande(QStringLiteral("Tranferir Mesa"), "btnTransferir");
    btnImprimir = botaoGrande(QStringLiteral("Imprimir\nPedido"), "btnImprimir");
    btnPreFechamento = botaoGrande(QStringLiteral("Pré Fechamento"), "btnPreFechamento");
    btnFecharVenda = botaoGrande(QStringLiteral("Fechar Venda"), "btnFecharVenda");
    btnSair = botaoGrande(QStringLiteral("Sair"), "btnSair");
    btnSair->setStyleSheet(QStringLiteral("background: #922B21;"));
    for (QPushButton* b : {btnInserirProduto, btnCancelarProduto, btnPagamentoParcial, btnCancelarVenda, btnTransferir,
                           btnImprimir, btnPreFechamento, btnFecharVenda, btnSair}) {
        // Two words a line, so nine buttons fit at 1024 pixels.
        b->setText(b->text().contains(QLatin1Char('\n')) ? b->text() : b->text().replace(QLatin1Char(' '), QLatin1Char('\n')));
        b->setMinimumWidth(80);
        barra->addWidget(b);
    }
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    raiz->addLayout(barra);
}

// Creates one QAction per operation and makes it the single place where the operation is switched
// on or off. Shortcut, bar button and tile menu all go through the action, so disabling it closes
// every one of these ways in at once. The names are the keys that ValidaAcoes, ajustaCaptions and
// MenuTile look up.
void TfrmVendaTouch::criaAcoes() {
    const struct {
        const char* nome;
        const char* texto;
        const char* tecla;
        QPushButton* botao;
        void (TfrmVendaTouch::*executa)();
    } acoes[] = {
        {"acAbertura", "Abertura [F1]", "F1", nullptr, nullptr},
        {"acInserirProduto", "Inserir Produto", "", btnInserirProduto, &TfrmVendaTouch::acInserirProdutoExecute},
        {"acCancelaItem", "Cancelar Produto", "F3", btnCancelarProduto, &TfrmVendaTouch::acCancelaItemExecute},
        {"acPagamentoAntecipado", "&Pagamento parcial", "F10", btnPagamentoParcial,
         &TfrmVendaTouch::acPagamentoAntecipadoExecute},
        {"acCancelaVenda", "Cancelar Venda", "Ctrl+W", btnCancelarVenda, &TfrmVendaTouch::acCancelaVendaExecute},
        {"acTransferencia", "Transferir mesa", "F8", btnTransferir, &TfrmVendaTouch::acTransferenciaExecute},
        {"acCozinha", "Pedido", "F7", btnImprimir, &TfrmVendaTouch::acCozinhaExecute},
        {"acPreFechamento", "Pré Fechamento", "F5", btnPreFechamento, &TfrmVendaTouch::acPreFechamentoExecute},
        {"acFechar", "&Fechar mesa [F6]", "F6", btnFecharVenda, &TfrmVendaTouch::acFecharExecute},
        {"acReabrir", "Rea&brir mesa [Ctrl+A]", "Ctrl+A", nullptr, &TfrmVendaTouch::acReabrirExecute},
        {"acRenomear", "Alterar nome da mesa", "", nullptr, &TfrmVendaTouch::acRenomearExecute},
        {"acLiberar", "Liberar mesa", "", nullptr, &TfrmVendaTouch::acLiberarExecute},
    };
    for (const auto& d : acoes) {
        auto* a = new QAction(u(d.texto), this);
        a->setObjectName(QString::fromLatin1(d.nome));
        if (*d.tecla) {
            a->setShortcut(QKeySequence(QString::fromLatin1(d.tecla)));
            a->setShortcutContext(Qt::WindowShortcut);
        }
        // Nothing can be triggered until ValidaAcoes has judged a selected row; this also covers
        // shortcuts pressed before the first selection.
        a->setEnabled(false);
        addAction(a);
        Acao.insert(a->objectName(), a);
        // acAberturaExecute takes a tab number, so its pointer does not fit the table's type; a
        // null entry stands for it and the lambda makes the call. Another row with a null handler
        // would open a sale too.
        if (d.executa) connect(a, &QAction::triggered, this, d.executa);
        else connect(a, &QAction::triggered, this, [this] { acAberturaExecute(); });
        if (d.botao) {
            // The action was disabled before enabledChanged was connected, so the button did not
            // hear of it and must be disabled by hand. From then on the signal keeps the two
            // equal.
            d.botao->setEnabled(false);
            connect(d.botao, &QPushButton::clicked, a, &QAction::trigger);
            connect(a, &QAction::enabledChanged, d.botao, &QPushButton::setEnabled);
        }
    }
}

// Changes the texts of the actions, not those of the bar buttons; MenuTile reads two of them for
// its entries. The actions must exist already, because a name missing from Acao gives a null
// pointer.
void TfrmVendaTouch::ajustaCaptions() {
    const bool mesa = isMesa(tipoVendaSelecionada);
    lblTipo->setText(mesa ? QStringLiteral("MESA") : QStringLiteral("COMANDA"));
    Acao.value(QStringLiteral("acRenomear"))->setText(mesa ? QStringLiteral("Alterar nome da mesa")
                                                           : QStringLiteral("Alterar nome da comanda"));
    Acao.value(QStringLiteral("acLiberar"))->setText(mesa ? QStringLiteral("Liberar mesa") : QStringLiteral("Liberar comanda"));
    Acao.value(QStringLiteral("acFechar"))->setText(mesa ? QStringLiteral("&Fechar mesa [F6]")
                                                         : QStringLiteral("&Fechar comanda [F6]"));
    Acao.value(QStringLiteral("acReabrir"))->setText(mesa ? QStringLiteral("Rea&brir mesa [Ctrl+A]")
                                                          : QStringLiteral("Rea&brir comanda [Ctrl+A]"));
}

// Returns the current row, or null when nothing is selected. The pointer leads into m_linhas and
// is good only until the next carregaQuadro, so copy the id or the whole row before anything that
// may reload.
const TLinhaTouch* TfrmVendaTouch::Atual() const {
    if (m_atual < 0 || m_atual >= m_visiveis.size()) return nullptr;
    return &m_linhas[m_visiveis[m_atual]];
}

// A failed load leaves an empty board instead of old rows. m_visiveis is rebuilt at once, since
// its indexes belong to the new m_linhas, but m_atual is not touched: until the caller runs Rola,
// Atual() may answer a different row than before.
void TfrmVendaTouch::carregaQuadro() {
    try {
        m_linhas = TVendaTouch::doCarregaQuadro(DadosSessao().iEmp);
    } catch (const Exception& e) {
        m_linhas.clear();
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    m_visiveis = TVendaTouch::doFiltra(m_linhas, tipoVendaSelecionada);
}

void TfrmVendaTouch::ExibeTipo(const QString& tipo) {
    const Projeto& s = DadosSessao();
    const bool mesa = isMesa(tipo);
    // Without the right to the kind nothing changes, so the kind on show and the selection stay.
    if (mesa ? !s.bAcessoVendaMesa : !s.bAcessoVendaComanda) return;
    tipoVendaSelecionada = mesa ? QStringLiteral("M") : QStringLiteral("C");
    m_visiveis = TVendaTouch::doFiltra(m_linhas, tipoVendaSelecionada);
    // The button of the kind on show is disabled, and the other one is enabled only if the user
    // has the right to it.
    btnExibirMesas->setEnabled(!mesa && s.bAcessoVendaMesa);
    btnExibirComandas->setEnabled(mesa && s.bAcessoVendaComanda);
    ajustaCaptions();
    edtNumero->clear();
    // -1 matches no page, so Rola rebuilds the tiles even if the new selection is on page 0 as
    // well. Without it the old kind's tiles would stay on screen.
    m_pagina = -1;
    Rola(m_visiveis.isEmpty() ? -1 : 0);
}

// The single way to change the selection. It sets the current position, loads the lines of that
// row's sale, shows its page and brings grid, totals and actions into line. An index out of range
// means no selection: the lines are closed and the sale is 0.
void TfrmVendaTouch::Rola(int indice) {
    m_atual = indice >= 0 && indice < m_visiveis.size() ? indice : -1;
    fechaItens();
    const TLinhaTouch* l = Atual();
    // nroMesaSelecionada and tipoVendaSelecionada are set only when there is a row, so they keep
    // the last selected number and kind when the selection is lost. AtualizaQuadro uses that
    // number to look for the row again.
    vendaSelecionada = l ? l->IdVenda() : 0;
    if (l) {
        nroMesaSelecionada = l->nro_mesa;
        tipoVendaSelecionada = l->tipo_venda;
        if (l->IdVenda() > 0) {
            // If the lines cannot be loaded the row stays selected with m_itensAbertos false.
            // ValidaAcoes then tells doAcoes that there are no lines to work on, and
            // acCancelaItemExecute stops.
            try {
                m_itens = TControleMesaDados::doItensPedido(l->IdVenda(), DadosSessao().iEmp,
                                                            TdmTaxaServico::ToTaxaServico(), false);
                m_itensAbertos = true;
            } catch (const Exception& e) {
                TDialog::Danger(QStringLiteral("ERRO"), e.message());
            }
        }
    }
    // Pages count from 0. If a page held 40 tiles, position 85 would give 85 / 40 = 2, the third
    // page. Without a selection page 0 is shown.
    const int pagina = m_atual < 0 ? 0 : m_atual / (kColunas * kLinhas);
    if (pagina != m_pagina) {
        m_pagina = pagina;
        pintaTiles();
    } else {
        // On the same page only the selection mark changes, and each tile gets its own row back.
        // This is valid because whoever reloads the rows sets m_pagina to -1 first, which forces
        // pintaTiles.
        for (TTileTouch* t : m_tiles) t->Define(t->Indice(), t->Linha(), t->Indice() == m_atual);
    }
    mostraItens();
    ValidaAcoes();
}

void TfrmVendaTouch::pintaTiles() {
    const int inicio = m_pagina * kColunas * kLinhas;
    // The last page may be partly filled: with 40 tiles a page and 85 visible rows, page 2 starts
    // at 80 and needs 5 tiles. The lower bound gives 0 for an empty board.
    const int n = qBound(0, int(m_visiveis.size()) - inicio, kColunas * kLinhas);
    while (m_tiles.size() > n) delete m_tiles.takeLast();
    while (m_tiles.size() < n) {
        // Existing tiles are kept from page to page, so the signals are connected only once, at
        // creation. Connecting them in the filling loop below would make one touch act several
        // times.
        auto* t = new TTileTouch(m_grade->parentWidget(), 0);
        connect(t, &TTileTouch::Clicado, this, &TfrmVendaTouch::AtivaTile);
        connect(t, &TTileTouch::DuploClique, this, &TfrmVendaTouch::LiberaTile);
        connect(t, &TTileTouch::Menu, this, [this](int i, const QPoint& onde) {
            // MenuTile hands the menu over to the caller. exec returns only after the menu has
            // closed, so it can be deleted right away instead of piling up as a child of the
            // board.
            QMenu* m = MenuTile(i);
            m->exec(onde);
            delete m;
        });
        // The count before the append is the new tile's place in the grid. With 8 columns the
        // tenth tile has place 9 and goes to row 1, column 1, both counted from 0.
        m_grade->addWidget(t, m_tiles.size() / kColunas, m_tiles.size() % kColunas);
        m_tiles.append(t);
    }
    for (int i = 0; i < m_tiles.size(); ++i) {
        // The tile gets the position in the whole visible list, not on the page, so the slots can
        // pass it to Rola as it is.
        m_tiles[i]->Define(inicio + i, m_linhas[m_visiveis[inicio + i]], inicio + i == m_atual);
        m_tiles[i]->show();
    }
    btnPaginaAnterior->setEnabled(m_pagina > 0);
    btnPaginaProxima->setEnabled(inicio + kColunas * kLinhas < m_visiveis.size());
}

void TfrmVendaTouch::fechaItens() {
    m_itens.clear();
    m_itensAbertos = false;
}

// Fills the grid from m_itens and the totals from the current row, so Rola must have settled both
// before. setItem replaces the cell's former item and deletes it.
void TfrmVendaTouch::mostraItens() {
    grdItens->setRowCount(m_itens.size());
    for (int i = 0; i < m_itens.size(); ++i) {
        const TItemMesa& t = m_itens[i];
        celula(grdItens, i, 0, t.Impresso() ? QStringLiteral("✔") : QString(), Qt::AlignCenter);
        celula(grdItens, i, 1, t.descricao);
        celula(grdItens, i, 2, FormataValor(t.ite_003), Qt::AlignRight);
        celula(grdItens, i, 3, DecimalText::Grouped(t.ite_002, 3), Qt::AlignRight);
        celula(grdItens, i, 4, FormataValor(t.ite_005), Qt::AlignRight);
        // Lines not printed yet stand out in red on pink, and their first column stays without the
        // check mark.
        if (!t.Impresso())
            for (int c = 0; c < 5; ++c) {
                grdItens->item(i, c)->setBackground(QColor(0xFF, 0xC8, 0xC8));
                grdItens->item(i, c)->setForeground(QColor(0x90, 0x00, 0x00));
            }
    }
    lblSemItens->setVisible(m_itens.isEmpty());
    if (!m_itens.isEmpty()) grdItens->setCurrentCell(0, 1);
    else mostraLinha(-1);
    const TLinhaTouch* l = Atual();
    // Total and counts come from the board's row, not from adding up the grid. A handler that
    // changes lines therefore has to refresh the total and reload the rows, as AtualizaTotalMesa
    // does.
    lblTotalVenda->setText(FormataValor(l ? l->valor_venda : 0));
    lblNroItens->setText(QString::number(l ? l->nro_itens : 0));
    lblNroCancelados->setText(QString::number(l ? l->nro_itens_cancelados : 0));
}

// Shows one line in the detail labels, or blanks them for a row outside m_itens, such as -1. The
// item number is the place in the grid counted from 1, not a stored number.
void TfrmVendaTouch::mostraLinha(int linha) {
    const bool ok = linha >= 0 && linha < m_itens.size();
    const TItemMesa t = ok ? m_itens[linha] : TItemMesa();
    lblItem->setText(ok ? QString::number(linha + 1) : QString());
    lblCodigo->setText(ok ? t.cod_produto : QString());
    lblProduto->setText(ok ? t.descricao : QString());
    lblQuantidade->setText(ok ? DecimalText::Grouped(t.ite_002, 3) : QString());
    lblValorUnitario->setText(ok ? FormataValor(t.ite_003) : QString());
    lblValorTotalItem->setText(ok ? FormataValor(t.ite_005) : QString());
    lblObservacao->setText(ok ? t.ite_006 : QString());
}

void TfrmVendaTouch::ValidaAcoes() {
    // TVendaTouch::doAcoes decides what is allowed for the row. The answer is kept in Acoes
    // because LiberaTile asks it directly. The handlers test the status themselves as well, since
    // AtivaTile and btnOKClick call some of them without passing through an action.
    Acoes = TVendaTouch::doAcoes(Atual(), m_itensAbertos && !m_itens.isEmpty());
    const std::pair<const char*, bool> mapa[] = {
        {"acAbertura", Acoes.Abrir},
        {"acInserirProduto", Acoes.InserirProduto},
        {"acCancelaItem", Acoes.CancelarProduto},
        {"acPagamentoAntecipado", Acoes.PagamentoParcial},
        {"acCancelaVenda", Acoes.CancelarVenda},
        {"acTransferencia", Acoes.Transferir},
        {"acCozinha", Acoes.Cozinha},
        {"acPreFechamento", Acoes.PreFechar},
        {"acFechar", Acoes.Fechar},
        {"acReabrir", Acoes.Reabrir},
        {"acRenomear", Acoes.Renomear},
        {"acLiberar", Acoes.Liberar},
    };
    for (const auto& [nome, ligado] : mapa) Acao.value(QString::fromLatin1(nome))->setEnabled(ligado);
}

// Reloads the rows and finds the same number and kind again, because positions can shift: if a tab
// before it disappears, the selected one moves from position 7 to 6. A number no longer on the
// board gives way to the first tile, and an empty board to no selection.
void TfrmVendaTouch::AtualizaQuadro() {
    // Number and kind must be read before carregaQuadro, which replaces the rows that Atual()
    // points into.
    const int numero = Atual() ? Atual()->nro_mesa : nroMesaSelecionada;
    const QString tipo = tipoVendaSelecionada;
    carregaQuadro();
    const int achado = TVendaTouch::doLocalizaNumero(m_linhas, m_visiveis, tipo, numero);
    m_pagina = -1;
    Rola(achado >= 0 ? achado : (m_visiveis.isEmpty() ? -1 : 0));
}

void TfrmVendaTouch::AtualizaTotalMesa(int venda) {
    try {
        // The total is written first so that the reload below brings it to the tile and the
        // labels. The reload also runs after a failure, so the board shows what is really stored.
        TControleMesaDados::AtualizaTotalMesa(venda, DadosSessao().iEmp);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    AtualizaQuadro();
}

void TfrmVendaTouch::centraConteudo() {
    // A window 1920 wide gives a panel of 1366 starting at (1920 - 1366) / 2 = 277; one 1024 wide
    // gives the panel its full width, starting at 0.
    const int largura = qMin(width(), kLarguraConteudo);
    pnConteudo->setGeometry(qRound((width() - largura) / 2.0), 0, largura, height());
}

void TfrmVendaTouch::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    centraConteudo();
}

void TfrmVendaTouch::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The picture is optional: a missing or damaged file leaves the plain background.
    if (m_fundo.isNull() && QFile::exists(CaminhoFundo())) m_fundo.load(CaminhoFundo(), "PNG");
    centraConteudo();
    // focaNumero acts only on a visible box, so the first focus has to wait for the show event; in
    // the constructor the call would do nothing.
    focaNumero();
}

void TfrmVendaTouch::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // The picture is stretched to the whole window, beyond the centred panel too, without keeping
    // its proportions.
    if (!m_fundo.isNull()) p.drawPixmap(rect(), m_fundo);
    else p.fillRect(rect(), QColor(0x1F, 0x2D, 0x3A));
    QDialog::paintEvent(event);
}

void TfrmVendaTouch::keyPressEvent(QKeyEvent* event) {
    const QString t = event->text();
    // A digit typed while the focus is elsewhere goes the same way as a pad key, so a number can
    // be typed at once. Other keys go on to QDialog, where Escape closes the board.
    if (t.size() == 1 && t.at(0).isDigit() && !edtNumero->hasFocus()) {
        Tecla(t);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;  // no default button
    QDialog::keyPressEvent(event);
}

void TfrmVendaTouch::focaNumero() {
    if (edtNumero->isVisible() && edtNumero->isEnabled()) edtNumero->setFocus();
}

// Empties the box and puts the cursor there for a new number, used after a refusal or an unknown
// number. AtivaTile uses selectAll instead, which keeps the number readable until the next key
// replaces it.
void TfrmVendaTouch::selecionaNumero() {
    edtNumero->clear();
    focaNumero();
}

// ---- pad, OK and tiles ----

void TfrmVendaTouch::Tecla(const QString& tecla) {
    // Serves the pad buttons and digits from the keyboard. With the focus in the box the edit
    // happens at the cursor, without it at the end of the text.
    if (tecla == QLatin1String("OK")) {
        btnOKClick();
    } else if (tecla == QLatin1String("Limpar")) {
        edtNumero->clear();
    } else if (tecla == QLatin1String("Del")) {
        // backspace removes the selected text or the digit before the cursor. Without focus the
        // last digit goes, "120" becoming "12"; an empty text is chopped by 0, because chopped
        // must not get more than the length.
        if (edtNumero->hasFocus()) edtNumero->backspace();
        else edtNumero->setText(edtNumero->text().chopped(edtNumero->text().isEmpty() ? 0 : 1));
    } else if (edtNumero->hasFocus()) {
        // insert replaces a selection, so the first digit after a tile was activated starts a new
        // number instead of extending the old one.
        edtNumero->insert(tecla);
    } else {
        edtNumero->setText(edtNumero->text() + tecla);
        edtNumero->setFocus();
        // Puts the cursor behind the digit just added and drops any selection, so the next key
        // continues the number.
        edtNumero->end(false);
    }
}

void TfrmVendaTouch::btnOKClick() {
    // The decision is made in TVendaTouch::doBuscaNumero from the typed text, the loaded rows and
    // the station's tab range; only the screen's reaction is here. An index in the answer is a
    // position in m_visiveis.
    const TBuscaNumero b = TVendaTouch::doBuscaNumero(edtNumero->text(), m_linhas, m_visiveis, tipoVendaSelecionada,
                                                      iNroComandaInicio, iNroComandaFim);
    switch (b.Resposta) {
    case TRespostaNumero::CopiaAtual:
        if (const TLinhaTouch* l = Atual()) edtNumero->setText(QString::number(l->nro_mesa));
        return;
    case TRespostaNumero::Ativa:
        AtivaTile(b.Indice);
        return;
    case TRespostaNumero::ComandaInexistente:
        TDialog::Warning(windowTitle(), u(TVendaTouch::TextoComandaInexistente));
        selecionaNumero();
        return;
    case TRespostaNumero::PerguntaAbrirComanda:
        // An unused tab has no tile to select, so its number goes to acAberturaExecute as the
        // argument. A refusal only empties the box.
        if (sim(TDialog::QuestionConfirmation(windowTitle(), u(TVendaTouch::TextoAbrirComanda))))
            acAberturaExecute(b.Numero);
        else
            selecionaNumero();
        return;
    case TRespostaNumero::MesaInexistente:
        selecionaNumero();
        TDialog::Warning(windowTitle(), u(TVendaTouch::TextoMesaInexistente));
        return;
    }
}

// What a touched tile and a number found by OK have in common: show the number, select the row,
// then do what its status asks for. Touching the current tile again runs the whole course again,
// including the question.
void TfrmVendaTouch::AtivaTile(int indice) {
    if (indice < 0 || indice >= m_visiveis.size()) return;
    edtNumero->setText(QString::number(m_linhas[m_visiveis[indice]].nro_mesa));
    // Must come before the switch, because the handlers called there work on Atual() and not on
    // indice. The index was checked above, so Atual() is not null afterwards.
    Rola(indice);
    edtNumero->selectAll();
    const TLinhaTouch* l = Atual();
    switch (TVendaTouch::doAtivacao(l->status)) {
    case TAtivacaoTile::Itens:
        return;
    case TAtivacaoTile::PerguntaAbrir:
        if (sim(TDialog::QuestionConfirmation(windowTitle(), u(TVendaTouch::TextoAbrirMesa)))) acAberturaExecute();
        else selecionaNumero();
        return;
    case TAtivacaoTile::PerguntaReservada:
        if (sim(TDialog::QuestionConfirmation(windowTitle(), u(TVendaTouch::TextoTileReservada)))) acAberturaExecute();
        else selecionaNumero();
        return;
    case TAtivacaoTile::Reabrir:
        acReabrirExecute();
        return;
    }
}

void TfrmVendaTouch::LiberaTile(int indice) {
    if (indice < 0 || indice >= m_visiveis.size()) return;
    // Acoes describes the current row only, so the touched tile has to become current before its
    // right to be released is read.
    if (indice != m_atual) Rola(indice);
    if (Acoes.Liberar) acLiberarExecute();
}

QMenu* TfrmVendaTouch::MenuTile(int indice) {
    // The entries act on the current row, so the touched tile is selected before they are built.
    // With an index out of range the menu is for the row already selected.
    if (indice >= 0 && indice < m_visiveis.size() && indice != m_atual) Rola(indice);
    auto* m = new QMenu(this);
    m->setObjectName(QStringLiteral("pmTile"));
    QFont f = m->font();
    f.setPointSize(14);
    m->setFont(f);
    const auto item = [&](const QString& texto, const char* acao) {
        QAction* a = Acao.value(QString::fromLatin1(acao));
        // The entry copies the action's enabled state at this moment and triggers the action
        // itself, so the menu runs the same handler as button and shortcut. The menu is meant for
        // one showing, since later changes do not reach it.
        m->addAction(texto, a, &QAction::trigger)->setEnabled(a->isEnabled());
    };
    item(QStringLiteral("Transferir mesa"), "acTransferencia");
    item(QStringLiteral("&Pagamento parcial"), "acPagamentoAntecipado");
    item(Acao.value(QStringLiteral("acRenomear"))->text(), "acRenomear");
    item(Acao.value(QStringLiteral("acLiberar"))->text(), "acLiberar");
    return m;
}

// ---- helpers of the actions ----

bool TfrmVendaTouch::exigeGarcom(const QString& tipo) const {
    return isMesa(tipo) ? bExigeGarconLancarItemMesa : bExigeGarconLancarItemComanda;
}

bool TfrmVendaTouch::exigeCancelamento(const QString& tipo) const {
    return isMesa(tipo) ? bExigeSenhaCancelamentoItemMesa : bExigeSenhaCancelamentoItemComanda;
}

// Lets a waiter be picked, with password if asked, and returns his id, or 0 when the dialog was
// not confirmed (Tag other than 1). Callers must treat 0 as a stop and not as a user. campo names
// the right in question, for example b_cancelamento_mesa for a cancellation.
int TfrmVendaTouch::escolheAtendente(bool exigeSenha, const QString& campo) {
    TfrmVendaTouchAbertura f(this, exigeSenha, campo);
    ExibeAtendentes(f);
    return f.Tag == 1 ? f.id_garcom : 0;
}

void TfrmVendaTouch::exibe(QDialog& d) { ExibeDialogo(d); }

// True at once when the number of people is not asked for this kind of sale; otherwise the answer
// depends on the dialog being accepted. The callers stop on false.
bool TfrmVendaTouch::pessoasConfirmadas(const TLinhaTouch& l) {
    if (!TdmDescontoVenda::IsSolicitaQtdePessoas(l.tipo_venda)) return true;
    TfrmFechamentoMesaComanda f(this, l.nro_mesa, l.IdVenda());
    exibe(f);
    return f.result() == QDialog::Accepted;
}

bool TfrmVendaTouch::agrupaItens(const QString& tipo) const {
    return isMesa(tipo) ? bAgruparItensIguaisMesa : bAgruparItensIguaisComanda;
}

void TfrmVendaTouch::insereProdutos(int venda, int garcom, const QString& tipo) {
    // The waiter is settled here already; the dialog writes its batch when it is confirmed.
    const bool lancou = InsereProdutos ? InsereProdutos(this, venda, garcom)
                                       : TfrmVendaTouchInsercao::LancaItens(this, venda, garcom, false, agrupaItens(tipo));
    // Both ways reload the board. With new lines the stored total is recalculated first; without
    // them the reload is still needed, since the sale may just have been opened and its tile must
    // show it.
    if (lancou) AtualizaTotalMesa(venda);
    else AtualizaQuadro();
}

// ---- actions ----

void TfrmVendaTouch::acAberturaExecute(int comanda) {
    // Opens a sale and goes straight on to its products. A table is taken from the current row, a
    // tab from the number in comanda, as it has no row before it is opened. The kind is copied
    // because Rola sets tipoVendaSelecionada again further down.
    const QString tipo = tipoVendaSelecionada;
    const TLinhaTouch* l = Atual();
    int idMesa = 0;
    if (isMesa(tipo)) {
        // Only status 4 and 19 can be opened, and 19 only after one more question.
        if (!l || (l->status != 4 && l->status != 19)) return;
        if (l->status == 19 && !sim(TDialog::QuestionConfirmation(kAtencao, u(TVendaTouch::TextoAberturaReservada))))
            return;
        // Kept because l is no longer valid after carregaQuadro below, where the table is looked
        // up again by this id.
        idMesa = l->IdMesa();
    } else if (comanda <= 0) {
        return;
    }
    try {
        const int garcom = escolheAtendente(exigeGarcom(tipo), QString());
        if (garcom == 0) return;
        const TAberturaVenda v = TVendaTouch::doAbre(tipo, idMesa, comanda, garcom);
        // Another station may have opened the same table or tab since the board was loaded. Then
        // no lines are entered; the reload shows the true state. l may still be read here, as the
        // rows have not been replaced yet.
        if (v.JaAberta) {
            TDialog::Warning(kAtencao, TAberturaMesa::TextoJaAberta(tipo, isMesa(tipo) ? l->nro_mesa : comanda));
            AtualizaQuadro();
            return;
        }
        // AtualizaQuadro would go back to the number selected before, which for a new tab is a
        // different one. So the rows are loaded here and the opened table or tab is looked up and
        // selected.
        carregaQuadro();
        const int achado = isMesa(tipo) ? TVendaTouch::doLocalizaMesa(m_linhas, m_visiveis, idMesa)
                                        : TVendaTouch::doLocalizaNumero(m_linhas, m_visiveis, tipo, comanda);
        m_pagina = -1;
        Rola(achado >= 0 ? achado : (m_visiveis.isEmpty() ? -1 : 0));
        if (achado >= 0) edtNumero->setText(QString::number(Atual()->nro_mesa));
        // Uses the id from the opening and not the selected row, so the products reach the right
        // sale even if its tile was not found.
        insereProdutos(v.IdVenda, garcom, tipo);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        AtualizaQuadro();
    }
}

void TfrmVendaTouch::acInserirProdutoExecute() {
    const TLinhaTouch* l = Atual();
    if (!l || l->status != 8) return;
    const int venda = l->IdVenda();
    try {
        // The waiter confirms himself when the kind asks it; otherwise the lines go to the one who opened the sale.
        int garcom = l->id_garcom_abertura;
        if (exigeGarcom(l->tipo_venda)) {
            garcom = escolheAtendente(true, QString());
            if (garcom == 0) return;
        }
        insereProdutos(venda, garcom, l->tipo_venda);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TfrmVendaTouch::acCancelaItemExecute() {
    const TLinhaTouch* l = Atual();
    // Lines that failed to load end here quietly, since Rola has already reported the error; a
    // sale that loaded without lines gets its own message below.
    if (!l || l->IdVenda() == 0 || !m_itensAbertos) return;
    if (m_itens.isEmpty()) {
        TDialog::Warning(kAtencao, u(TVendaTouch::TextoSemItens));
        return;
    }
    const int venda = l->IdVenda();
    try {
        // The logged user is recorded unless the kind asks for a password; then the waiter who
        // confirms takes his place.
        int usuario = DadosSessao().iUsuario;
        if (exigeCancelamento(l->tipo_venda)) {
            usuario = escolheAtendente(true, QStringLiteral("b_cancelamento_mesa"));
            if (usuario == 0) return;
        }
        {
            // The inner block destroys the dialog before the total is recalculated and the board
            // reloaded.
            vendas::TfrmControleMesaItensAcoes f(this, venda, usuario, 3, true);
            exibe(f);
        }
        // Runs however the dialog was closed, as lines may have been cancelled in it before it was
        // left.
        AtualizaTotalMesa(venda);
    } catch (const EAbort&) {
        AtualizaQuadro();
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        AtualizaQuadro();
    }
}

void TfrmVendaTouch::cancelaComLinhas(int venda, const QString& tipo) {
    int usuario = DadosSessao().iUsuario;
    // A waiter with the right must confirm in two cases: the setting for this kind demands it, or
    // the logged user lacks the right himself. If nobody confirms, the sale stays as it is.
    if (exigeCancelamento(tipo) || !DadosSessao().bCancelamentoMesa) {
        usuario = escolheAtendente(true, QStringLiteral("b_cancelamento_mesa"));
        if (usuario == 0) return;
    }
    if (doCancelaVenda(venda, usuario, 0, QStringLiteral("Cancelamento"), true, true, true)) AtualizaQuadro();
}

void TfrmVendaTouch::acCancelaVendaExecute() {
    const TLinhaTouch* l = Atual();
    if (!l || (l->status != 8 && l->status != 21)) return;
    // Id and kind are copied because the row does not survive the reloads below.
    const int venda = l->IdVenda();
    const QString tipo = l->tipo_venda;
    try {
        // Checked before the question: a sale with an advance payment cannot be cancelled here, so
        // nothing is asked.
        if (TEncerramentoMesa::IsPossuiPagamentoAntecipado(venda)) {
            TDialog::Warning(kAtencao, u(TVendaTouch::TextoPagamentoRecebido));
            return;
        }
        if (!sim(TDialog::QuestionConfirmation(kAtencao, u(TVendaTouch::TextoPerguntaCancelamento)))) return;
        // A line that arrives between the check and the delete sends the sale the long way.
        if (!TVendaTouch::IsPossuiLinhas(venda) && TVendaTouch::doExcluiVendaSemItens(venda)) {
            TDialog::Information(kAtencao, u(TVendaTouch::TextoVendaCancelada));
            AtualizaQuadro();
            return;
        }
        // Reached when the sale has lines or the short deletion did not take place. Only this way
        // may ask for a waiter; an empty sale is deleted after the plain question.
        cancelaComLinhas(venda, tipo);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        AtualizaQuadro();
    }
}

void TfrmVendaTouch::acCozinhaExecute() {
    const TLinhaTouch* l = Atual();
    if (!l || l->IdVenda() == 0) return;
    const int venda = l->IdVenda();
    const int resposta = TDialogMessage::ShowMessageDialog(u(TVendaTouch::TextoPerguntaCozinha), kAtencao,
                                                           TMsgDlgType::mtConfirmation,
                                                           {QStringLiteral("&Sim"), QStringLiteral("&Não"),
                                                            QStringLiteral("&Cancelar")},
                                                           1, 3);
    // 1 is yes, 2 is no, and anything else, such as cancel, leaves without printing or reloading.
    if (resposta != 1 && resposta != 2) return;
    try {
        // Yes marks all pending lines of the sale; no opens the dialog where the lines are chosen.
        // Either way the marks are settled before ImprimePedido runs.
        if (resposta == 1) {
            TCozinhaMesa::doMarcaPendentes(venda);
        } else {
            TfrmControleMesaImpressaoCozinha f(this, venda);
            exibe(f);  // its Salvar writes the item changes
        }
        selecionaNumero();
        ImprimePedido(venda);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    AtualizaQuadro();
}

void TfrmVendaTouch::acPreFechamentoExecute() {
    const TLinhaTouch* l = Atual();
    if (!l || l->status != 8) return;
    if (m_itens.isEmpty()) {
        TDialog::Warning(kAtencao, u(TVendaTouch::TextoSemItens));
        return;
    }
    // Copies the whole row, since it is used after dialogs and other calls; a copy does not depend
    // on the rows staying loaded.
    const TLinhaTouch linha = *l;
    if (!sim(TDialog::QuestionConfirmation(kAtencao, u(TVendaTouch::TextoPerguntaPreFechamento)))) return;
    try {
        // Stands before the pre-closing, so leaving the people dialog keeps the sale open with
        // nothing printed.
        if (!pessoasConfirmadas(linha)) return;
        // Pre-closed first: the bill's header names who pre-closed it.
        doPreFechamentoVenda(linha.IdVenda(), NomeComputador());
        TfrmControleMesaRelatorios::ImprimeVenda(linha.IdVenda(), QString());
        if (!isMesa(linha.tipo_venda)) TfrmControleMesaRelatorios::ImprimeSenhaComanda(this, linha.nro_mesa);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    // Also needed after an error: if printing fails, the sale has already been pre-closed and the
    // tile must show that.
    AtualizaQuadro();
}

void TfrmVendaTouch::acFecharExecute() {
    const TLinhaTouch* l = Atual();
    if (!l || (l->status != 8 && l->status != 21)) return;
    if (m_itens.isEmpty()) {
        TDialog::Warning(kAtencao, u(TVendaTouch::TextoSemItens));
        return;
    }
    // The copy is needed because AtualizaQuadro may run in the middle of this method and replace
    // the rows. linha.status therefore stays the status from before the pre-closing.
    const TLinhaTouch linha = *l;
    const int venda = linha.IdVenda();
    try {
        const bool exigePre = isMesa(linha.tipo_venda) ? bExigePreFechamentoMesa : bExigePreFechamentoComanda;
        // When the setting for the kind demands a pre-closing, it is done here with its bill
        // before the closing goes on. A sale with status 21 skips this, so the bill does not come
        // out twice.
        if (exigePre && linha.status != 21) {
            doPreFechamentoVenda(venda, NomeComputador());
            TfrmControleMesaRelatorios::ImprimeVenda(venda, QString());
            AtualizaQuadro();
        }
        if (!pessoasConfirmadas(linha)) return;
        const QString naoEnviados = TEncerramentoMesa::AvisoItensNaoEnviados(venda, linha.tipo_venda);
        // Only informs about lines not sent; the closing continues after the message.
        if (!naoEnviados.isEmpty()) TDialog::Warning(kAtencao, naoEnviados);
        // The closing screen is opened by its registered name, with the sale's id as the first
        // argument. The reload below runs whether or not the sale was closed there.
        vendas::TTelasVenda::AbreTela(QStringLiteral("TfrmControleMesaFechamento"), this, {venda, true});
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    AtualizaQuadro();
}

void TfrmVendaTouch::acReabrirExecute() {
    const TLinhaTouch* l = Atual();
    if (!l || l->status != 21) return;
    const QString tipo = l->tipo_venda;
    const int venda = l->IdVenda();
    if (!sim(TDialog::QuestionConfirmation(kAtencao, TEncerramentoMesa::TextoPerguntaReabertura(tipo)))) return;
    try {
        const bool exige = isMesa(tipo) ? bExigeSenhaReaberturaMesa : bExigeSenhaReaberturaComanda;
        // The waiter dialog opens only if the setting demands it or the logged user lacks the
        // right; when neither is so, the second part is not evaluated. An answer of 0 leaves the
        // sale closed.
        if ((exige || !DadosSessao().bReabrirMesaComanda) &&
            escolheAtendente(true, QStringLiteral("b_reabrir_mesa_comanda")) == 0)
            return;
        TVendaTouch::doReabre(venda);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    AtualizaQuadro();
}

void TfrmVendaTouch::acPagamentoAntecipadoExecute() {
    const TLinhaTouch* l = Atual();
    if (!l || l->status != 8) return;
    try {
        TfrmControleMesaPagAntecipado f(this, true, l->IdVenda());
        // Total and pending value come from the board's row, so they are as recent as its last
        // load. They must be set before the dialog is shown.
        f.fValorTotal = l->valor_venda;
        f.fValorPendente = l->valor_pendente;
        exibe(f);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    AtualizaQuadro();
}

void TfrmVendaTouch::acTransferenciaExecute() {
    const TLinhaTouch* l = Atual();
    // Only a table with status 8 can be transferred; a tab stops here even though the action
    // exists for both kinds.
    if (!l || l->status != 8 || !isMesa(l->tipo_venda)) return;
    try {
        int usuario = 0;  // the logged user's own right
        if (bExigeSenhaTranferenciaMesa) {
            usuario = escolheAtendente(true, QStringLiteral("b_transferencia_mesa"));
            if (usuario == 0) return;
        }
        // Declared before the dialog that points to it, so it is destroyed after the dialog.
        // Through it the dialog can reload the board while still open, which is why l is not used
        // after exibe.
        TTelaTouch tela(this);
        TfrmControleMesaJuntarTransferir f(this, l->IdVenda(), l->nro_mesa, 1, usuario);
        f.fTelaMesaComanda = &tela;
        exibe(f);
        AtualizaQuadro();
        // Tag 1 reports that the transfer was done. The selection then follows the sale to the
        // destination table; if that table is not among the visible ones, the selection made by
        // AtualizaQuadro stays.
        if (f.Tag == 1) {
            const int achado = TVendaTouch::doLocalizaMesa(m_linhas, m_visiveis, f.id_mesa_destino);
            if (achado >= 0) {
                Rola(achado);
                edtNumero->setText(QString::number(Atual()->nro_mesa));
            }
        }
    } catch (const EAbort&) {
        AtualizaQuadro();
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        AtualizaQuadro();
    }
}

void TfrmVendaTouch::acRenomearExecute() {
    const TLinhaTouch* l = Atual();
    if (!l || l->IdVenda() == 0) return;
    // The dialog gets the row itself and the present name as the starting text. The board is
    // reloaded only after it has closed, because the reload replaces the rows that l points into.
    TfrmControleMesaRenomear f(this, l->IdVenda(), l);
    f.edtNome->setText(l->obs_mesa);
    exibe(f);
    AtualizaQuadro();
}

void TfrmVendaTouch::acLiberarExecute() {
    const TLinhaTouch* l = Atual();
    // Only status 15 can be released. The test is repeated here because LiberaTile calls this
    // without going through the action.
    if (!l || l->status != 15) return;
    if (!sim(TDialog::QuestionConfirmation(kAtencao, TEncerramentoMesa::TextoPerguntaLiberacao(l->tipo_venda)))) return;
    try {
        TEncerramentoMesa::doLibera(l->IdVenda());
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    // Reloads after a failure too, so a table or tab released elsewhere in the meantime shows its
    // real state.
    AtualizaQuadro();
}

}  // namespace zunfo::mesas
