/*
 * Draws the board of tables and tabs and drives its selection, filters, side panel and actions.
 * doLoadVendas fills m_linhas, a filter turns it into m_visiveis, a list of indices into m_linhas,
 * and pintaTiles keeps one tile for each index. SelecionaLinha makes a tile current, loads its
 * items and payments and then enables the actions that fit. Because m_visiveis and m_atual are
 * positions and not copies, they must be worked out again after m_linhas is replaced and before
 * tiles are painted. A timer repeats that cycle and finds the selected row again by its number.
 */
#include "tables/forms/uControleMesa.h"

#include "cash/uImpressaoCaixa.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uDm.h"
#include "core/uFuncoesDB.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "core/uTaxaServico.h"
#include "tables/forms/uControleMesaRenomear.h"
#include "ui/uAberturaTela.h"
#include "ui/uFocoHelpers.h"
#include "ui/uTecladoNumerico.h"
#include "ui/uWidgetParts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QFontMetrics>
#include <QPushButton>
#include <QResizeEvent>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zunfo::mesas {

using Dialog::Sistema::TDialog;

namespace {

// One row of the action table. The texts fall back in steps: a null comanda uses mesa, a null
// botaoComanda uses botaoMesa, and a null botaoMesa uses the action's own caption. An empty
// botaoMesa is different from null and means that the action gets no button. For example,
// acFecharMesa in tab mode has the caption "&Fechar comanda [F6]", and its button shows the same
// text without the "&".
struct TDefAcao {
    const char* nome;
    const char* mesa;
    const char* comanda;  // nullptr: the same in both modes
    const char* tecla;
    const char* botaoMesa;     // nullptr: the caption; "": no button
    const char* botaoComanda;  // nullptr: botaoMesa
};

// The board's actions in the order of the action bar.
const TDefAcao kAcoes[] = {
    {"acAberturaDeMesa", "Abertura [F1]", nullptr, "F1", nullptr, nullptr},
    {"acPesquisarItem", "Inserir item [F2]", nullptr, "F2", nullptr, nullptr},
    {"acCancelaItem", "Cancelar item [F3]", nullptr, "F3", nullptr, nullptr},
    {"actLerPesoBalanca", "", nullptr, "F4", "", nullptr},
    {"acPreFechamentoImprimir", "&Pré fechamento [F5]", nullptr, "F5", nullptr, nullptr},
    {"acFecharMesa", "&Fechar mesa [F6]", "&Fechar comanda [F6]", "F6", nullptr, nullptr},
    {"acEnviarCozinha", "Enviar à cozinha [F7]", nullptr, "F7", "Enviar Impressão [F7]", nullptr},
    {"acTranferenciaMesa", "Transferir mesa [F8]", nullptr, "F8", "Transferir Itens [F8]", nullptr},
    {"acJuntarMesas", "&Juntar mesas", nullptr, "", "", nullptr},  // F9 is the insert
    {"acPagamentoAntecipado", "&Pagamento parcial [F10]", nullptr, "F10", nullptr, nullptr},
    {"acInsereProdutoFracionado", "Inserir Fracionado [F11]", nullptr, "F11", nullptr, nullptr},
    {"acReabrirMesa", "Rea&brir mesa [Ctrl+A]", "Rea&brir comanda [Ctrl+A]", "Ctrl+A", nullptr, nullptr},
    {"acCancelaMesa", "Cancelar mesa [Ctrl+W]", "Cancelar comanda [Ctrl+W]", "Ctrl+W", nullptr, nullptr},
    {"acDescontoItem", "Desconto no item [Ctrl+D]", nullptr, "Ctrl+D", nullptr, nullptr},
    {"acObservacaoItem", "Obs. no item [Ctrl+S]", nullptr, "Ctrl+S", nullptr, nullptr},
    {"acReservarMesa", "&Reservar mesa [Ctrl+F]", nullptr, "Ctrl+F", nullptr, nullptr},
    {"acOpcionaisItem", "Opcionais [Ctrl+O]", nullptr, "Ctrl+O", nullptr, nullptr},
    {"acAbrirGaveta", "", nullptr, "Ctrl+G", "", nullptr},
    {"acAgrupamento", "Agrupamento", nullptr, "Ctrl+J", "Agrupar Mesas [Ctrl+J]", "Agrupar Comandas [Ctrl+J]"},
    {"acLimparMesa", "Liberar mesa", "Liberar comanda", "", nullptr, nullptr},
    {"acAlterarTituloMesa", "Alterar nome da mesa", "Alterar nome da comanda", "", nullptr, nullptr},
    {"acAlteraPessoas", "Clientes", nullptr, "", "Selecionar Cliente", nullptr},
    {"actPreFechamentoGeral", "Pré-Fechamento Geral \nFunção \"Pânico\"", nullptr, "", "Pré-Fechamento Geral ",
     nullptr},
    {"acImprimirValeProduto", "Imprimir Vale Produto", nullptr, "", "", nullptr},
    {"acImprimirPrevia", "Imprimir prévia", nullptr, "", nullptr, nullptr},
    {"acTransferirGarcom", "Transferir garçom", nullptr, "", nullptr, nullptr},
    {"acConverterComanda", "Converter COMANDA para MESA", nullptr, "", "", nullptr},
};

// The captions are plain char literals with accents, so they have to be decoded as UTF-8.
QString u(const char* s) { return QString::fromUtf8(s); }

QString dinheiro(double v) { return FormataValor(v); }
// Quantities in their shortest Brazilian form: "2", "1,5", "0,25" ("1.5" reads as fifteen hundred).
QString quantidade(double v) { return QString::number(v, 'g', 6).replace(QLatin1Char('.'), QLatin1Char(',')); }

// Builds a read-only table with no rows that selects one whole line at a time. Callers set the row
// count before they fill cells.
QTableWidget* tabela(const char* nome, const QStringList& colunas) {
    auto* t = new QTableWidget(0, colunas.size());
    t->setObjectName(QString::fromLatin1(nome));
    t->setHorizontalHeaderLabels(colunas);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// The table takes ownership of the item and deletes the one it replaces, so a refill may write
// over old cells. Pass just a horizontal alignment, as vertical centring is added here.
void celula(QTableWidget* t, int linha, int coluna, const QString& texto, Qt::Alignment a = Qt::AlignLeft) {
    auto* i = new QTableWidgetItem(texto);
    i->setTextAlignment(a | Qt::AlignVCenter);
    t->setItem(linha, coluna, i);
}

// An action button whose caption steps its font down until it fits: eight to a row, the longest
// captions ("Inserir Fracionado [F11]") are wider than a button at 1024 pixels.
class TBotaoAcao : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void resizeEvent(QResizeEvent* e) override {
        QPushButton::resizeEvent(e);
        // Starts from the parent's font and not from the button's own, which may already be
        // reduced. This lets a caption grow back when the button gets wider.
        QFont f = parentWidget() ? parentWidget()->font() : font();
        // What the style leaves for the caption inside the button's frame and margins.
        QStyleOptionButton opcao;
        initStyleOption(&opcao);
        // Four pixels are held back so that the caption doesn't touch the edge of the contents
        // area. The loop below goes down by half a point and stops at 6 points even if the text
        // still doesn't fit.
        const int livre = style()->subElementRect(QStyle::SE_PushButtonContents, &opcao, this).width() - 4;
        while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(text()) > livre) f.setPointSizeF(f.pointSizeF() - 0.5);
        // Setting the font only when it differs avoids a needless round of font-change handling on
        // each resize.
        if (f != font()) setFont(f);
    }
};

}  // namespace

// ---- tile ----

TTileMesa::TTileMesa(QWidget* parent, int indice) : QWidget(parent), m_indice(indice) {
    // The index is the tile's position on the board, which is also its position in m_visiveis. The
    // signals carry it back, so a tile must keep its place in m_tiles for as long as it lives.
    setObjectName(QStringLiteral("tile%1").arg(indice));
    setMinimumSize(110, 64);
    setCursor(Qt::PointingHandCursor);
}

// The tile keeps its own copy of the row, so painting doesn't depend on m_linhas, which each
// refresh replaces. update just schedules a repaint, so several calls in a row cost one painting.
void TTileMesa::Define(const TLinhaMesa& linha, bool ocultaValor, bool selecionado) {
    m_linha = linha;
    m_ocultaValor = ocultaValor;
    m_selecionado = selecionado;
    update();
}

// Tests the raw status number, not the Status() value that the colours use, and ignores the case
// of the pickup type. It changes the strip text and the side of the name, and it is a condition
// for the ready background.
static bool indoor(const TLinhaMesa& l) {
    return (l.status == 8 || l.status == 21) && l.tipo_retirada.toUpper() == QLatin1String("INDOOR");
}

// Colour of the status strip. A reserved table stands out by this strip, since CorFundo and
// CorMoldura have no case for it.
QColor TTileMesa::CorFaixa() const {
    switch (m_linha.Status()) {
    case TStatusVenda::svMesaAtiva: return QColor(0x4F, 0xE3, 0x4F);
    case TStatusVenda::svMesaReservada: return QColor(0xD4, 0xBC, 0x4E);
    case TStatusVenda::svOcupada: return QColor(0xFF, 0x00, 0x00);
    case TStatusVenda::svPreFechada: return QColor(0xBE, 0xA5, 0x2E);
    case TStatusVenda::svAguardandoLimpeza: return QColor(0x2E, 0x7C, 0xCB);
    default: return Qt::white;
    }
}

// The ready test comes before the status colours, so an indoor order whose integration status
// contains "PRONTO" turns light green whatever its status would give.
QColor TTileMesa::CorFundo() const {
    if (indoor(m_linha) && m_linha.status_integracao.toUpper().contains(QLatin1String("PRONTO")))
        return QColor(0xD5, 0xFF, 0xD5);
    switch (m_linha.Status()) {
    case TStatusVenda::svMesaAtiva: return QColor(0xEB, 0xFC, 0xEB);
    case TStatusVenda::svOcupada: return QColor(0xFF, 0xE1, 0xE1);
    case TStatusVenda::svPreFechada: return QColor(0xF3, 0xF0, 0xE0);
    case TStatusVenda::svAguardandoLimpeza: return QColor(0xE0, 0xEC, 0xF8);
    default: return Qt::white;
    }
}

QColor TTileMesa::CorMoldura() const {
    switch (m_linha.Status()) {
    case TStatusVenda::svMesaAtiva: return QColor(0x4F, 0xE3, 0x4F);
    case TStatusVenda::svOcupada: return QColor(0xFF, 0x00, 0x00);
    case TStatusVenda::svPreFechada: return QColor(0xBE, 0xA5, 0x2E);
    case TStatusVenda::svAguardandoLimpeza: return QColor(0x2E, 0x7C, 0xCB);
    default: return QColor(0xC0, 0xC0, 0xC0);  // a reserved table keeps the neutral frame
    }
}

// An indoor order shows its integration table here in place of the status caption.
QString TTileMesa::TextoFaixa() const {
    if (indoor(m_linha)) return m_linha.mesa_integracao;
    return doCaptionStatus(m_linha.Status());
}

// The value needs both an occupied or pre-closed row and a mode whose totals aren't hidden.
bool TTileMesa::MostraValor() const {
    const auto s = m_linha.Status();
    return !m_ocultaValor && (s == TStatusVenda::svOcupada || s == TStatusVenda::svPreFechada);
}

bool TTileMesa::MostraTempo() const { return m_linha.Status() != TStatusVenda::svAguardandoLimpeza; }

// Needs a table row as well as an occupied or pre-closed status; a tab shows no number of people.
bool TTileMesa::MostraPessoas() const {
    const auto s = m_linha.Status();
    return m_linha.tipo_venda == QLatin1String("M") && (s == TStatusVenda::svOcupada || s == TStatusVenda::svPreFechada);
}

// paintEvent and mousePressEvent both ask this, so the menu sign and the area that reacts to it
// appear together.
bool TTileMesa::MostraMenu() const {
    const auto s = m_linha.Status();
    return s == TStatusVenda::svOcupada || s == TStatusVenda::svPreFechada;
}

Qt::Alignment TTileMesa::AlinhamentoNome() const { return indoor(m_linha) ? Qt::AlignLeft : Qt::AlignRight; }

// Paints from the outside in: frame and background, status strip, then three text lines in what is
// left. Sizes follow the tile's height within fixed limits, and texts that share a line are
// measured before drawing.
void TTileMesa::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half of the 3-pixel pen falls outside the path it draws, so the rectangle is drawn in by 1.5
    // to keep the frame from being cut off.
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    // The selected tile is marked by the dark frame alone; its strip and background keep the
    // status colours.
    p.setPen(QPen(m_selecionado ? QColor(0x20, 0x20, 0x20) : CorMoldura(), 3));
    p.setBrush(CorFundo());
    p.drawRoundedRect(r, 6, 6);
    const bool limpeza = m_linha.Status() == TStatusVenda::svAguardandoLimpeza;
    // A fifth of the height, kept between 20 and 34: a tile 100 high gets 20 and one 150 high gets
    // 30. mousePressEvent repeats this formula to find the menu sign, so the two must change
    // together.
    const int faixa = qBound(20, height() / 5, 34);
    QRectF rf(r.left() + 2, r.top() + 2, r.width() - 4, faixa);
    p.setPen(Qt::NoPen);
    p.setBrush(CorFaixa());
    p.drawRoundedRect(rf, 4, 4);
    QFont f = font();
    f.setBold(true);
    // About 55 percent of the strip, between 11 and 20 pixels: a strip of 30 gives 16 in whole
    // numbers.
    f.setPixelSize(qBound(11, faixa * 55 / 100, 20));
    p.setFont(f);
    p.setPen(Qt::white);
    // With a menu sign, 28 pixels stay free at the right so that the caption isn't drawn over it.
    p.drawText(rf.adjusted(6, 0, MostraMenu() ? -28 : -6, 0), Qt::AlignCenter, TextoFaixa());
    if (MostraMenu()) p.drawText(rf.adjusted(0, 0, -8, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("≡"));
    if (limpeza) return;  // nothing but the caption

    // What remains under the strip, less margins. It is cut into three lines of equal height:
    // description with people, name, and time with value.
    const QRectF corpo(r.left() + 8, rf.bottom() + 2, r.width() - 16, r.bottom() - rf.bottom() - 6);
    const qreal l = corpo.height() / 3;
    // A narrow tile (a 1024-pixel screen) steps its fonts down so that what sits side by side on
    // a line never overlaps: the name with the people, the time with the value.
    const auto cabe = [](QFont& f, const QStringList& textos, qreal largura, int minimo) {
        // Adds the text widths and 8 pixels between neighbours; a single text adds no gap. The
        // loop below takes off one pixel at a time until the sum fits or the minimum is reached.
        const auto soma = [&] {
            qreal w = 0;
            for (const QString& t : textos) w += QFontMetricsF(f).horizontalAdvance(t);
            return w + (textos.size() - 1) * 8;
        };
        while (f.pixelSize() > minimo && soma() > largura) f.setPixelSize(f.pixelSize() - 1);
    };
    p.setPen(QColor(0x30, 0x30, 0x30));
    QFont fd = font();
    fd.setBold(true);
    fd.setPixelSize(qBound(12, int(l * 0.55), 26));
    QFont fn = font();
    fn.setPixelSize(qBound(10, int(l * 0.42), 18));
    const QString pessoas = MostraPessoas() ? QStringLiteral("%1 pes.").arg(m_linha.nro_pessoas) : QString();
    // The people's width and an 8-pixel gap are set aside first, so the description shrinks, and
    // is then cut with an ellipsis, inside what is left.
    const qreal larguraPessoas = pessoas.isEmpty() ? 0 : QFontMetricsF(fn).horizontalAdvance(pessoas) + 8;
    // 9 pixels is the floor for the description; whatever is still too long at that size is elided
    // when drawn.
    cabe(fd, {m_linha.descricao_mesa}, corpo.width() - larguraPessoas, 9);
    p.setFont(fd);
    QRectF linha1(corpo.left(), corpo.top(), corpo.width(), l);
    p.drawText(linha1.adjusted(0, 0, -larguraPessoas, 0), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(m_linha.descricao_mesa, Qt::ElideRight, int(corpo.width() - larguraPessoas)));
    p.setFont(fn);
    if (!pessoas.isEmpty()) p.drawText(linha1, Qt::AlignRight | Qt::AlignVCenter, pessoas);
    QRectF linha2(corpo.left(), corpo.top() + l, corpo.width(), l);
    p.drawText(linha2, AlinhamentoNome() | Qt::AlignVCenter,
               p.fontMetrics().elidedText(m_linha.nro_nome_mesa, Qt::ElideRight, int(linha2.width())));
    QRectF linha3(corpo.left(), corpo.top() + 2 * l, corpo.width(), l);
    const QString tempo = MostraTempo() ? m_linha.diferenca : QString();
    const QString valor = MostraValor() ? QStringLiteral("R$ ") + dinheiro(m_linha.valor_pendente) : QString();
    QFont fv = fn;
    fv.setBold(true);
    fv.setPixelSize(qBound(11, int(l * 0.5), 22));
    // The value is what the waiter reads: it keeps its size while the time gives way first.
    const qreal larguraValor = valor.isEmpty() ? 0 : QFontMetricsF(fv).horizontalAdvance(valor) + 8;
    QFont ft = fn;
    if (!tempo.isEmpty()) cabe(ft, {tempo}, corpo.width() - larguraValor, 8);
    // The value gives way just when the time is still too wide after its own reduction. It then
    // shrinks, to 8 pixels at the least, into the width the time leaves less the gap.
    if (!tempo.isEmpty() && QFontMetricsF(ft).horizontalAdvance(tempo) > corpo.width() - larguraValor)
        cabe(fv, {valor}, corpo.width() - QFontMetricsF(ft).horizontalAdvance(tempo) - 8, 8);
    if (!tempo.isEmpty()) {
        p.setFont(ft);
        p.drawText(linha3, Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(tempo, Qt::ElideRight, int(qMax<qreal>(0, corpo.width() - larguraValor))));
    }
    if (!valor.isEmpty()) {
        p.setFont(fv);
        p.drawText(linha3, Qt::AlignRight | Qt::AlignVCenter, valor);
    }
}

// Reports the click first, so the tile is selected before a menu opens. A press on the menu sign
// opens the menu below the sign, and a right press elsewhere on the tile opens it at the pointer.
void TTileMesa::mousePressEvent(QMouseEvent* e) {
    Q_EMIT Clicado(m_indice);
    // The menu icon sits at the right of the status strip.
    const int faixa = qBound(20, height() / 5, 34);
    if (MostraMenu() && e->position().y() < faixa + 4 && e->position().x() > width() - 30)
        Q_EMIT MenuPedido(m_indice, mapToGlobal(QPoint(width() - 30, faixa + 4)));
    else if (e->button() == Qt::RightButton)
        Q_EMIT MenuPedido(m_indice, e->globalPosition().toPoint());
}

void TTileMesa::mouseDoubleClickEvent(QMouseEvent*) { Q_EMIT DuploClique(m_indice); }

// ---- board ----

TfrmControleMesa::TfrmControleMesa(QWidget* sender, const QString& tipo) : QDialog(sender) {
    setObjectName(QStringLiteral("frmControleMesa"));
    ui::PreencheTela(this);
    // Anything other than "M" opens the board in tab mode. The mode has to be set before
    // leConfiguracoes, which picks one option by it.
    m_canal = tipo == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("C");
    // The settings come before criaTela, which already shows the grid size and opens or hides the
    // side panel from them.
    leConfiguracoes();
    criaTela();
    QString empresa = TConfigIni::LeStringEmpresa(QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"),
                                                  QStringLiteral("ZUNFO Sistemas"));
    QString site = TConfigIni::LeStringEmpresa(QStringLiteral("EMPRESA"), QStringLiteral("SITE"),
                                               QStringLiteral("www.zunfo.com.br"));
    setWindowTitle(QStringLiteral("ZUNFO | ") + empresa + QStringLiteral(" | ") + site);
    const Projeto& s = DadosSessao();
    rbMesa->setEnabled(s.bAcessoVendaMesa);
    rbComanda->setEnabled(s.bAcessoVendaComanda);
    (m_canal == QLatin1String("M") ? rbMesa : rbComanda)->setChecked(true);
    // A failed read is swallowed and the board opens all the same. The two limits are assigned
    // together after the call returns, so a failure leaves both unchanged.
    try {
        std::tie(iNroComandaInicio, iNroComandaFim) = TControleMesaDados::doFaixaComandas(s.iEmp);
    } catch (const Exception&) {
    }
    // The first condition guards the second: dm() isn't reached unless the data module has been
    // created.
    btnFilaImpressao->setVisible(IsDmCriado() && dm().FDadosEmpresa.ModoEscpos);
    // Thrown from the constructor, so the caller gets no board at all and has to be ready for
    // EAbort.
    if (!GarcomLiberado()) throw EAbort();
    // When the waiter's password is required, the waiter identified by it is shown in the list and
    // can't be changed there.
    if (FExigeSenhaGarcom) {
        CarregaGarcon(cbGarcom, id_garcom_selecionado);
        cbGarcom->setEnabled(false);
    }
    // If either option requires a waiter to add items, both mode buttons are locked and the board
    // stays in the mode it was opened in.
    const QString xml = TServicosMenu::ArquivoCFG();
    if (LerBooleanXML(QStringLiteral("CKEXIGIRGARCOMLANCARITEM"), xml) ||
        LerBooleanXML(QStringLiteral("CKEXIGIRGARCOMLANCARITEMCOMANDA"), xml)) {
        rbMesa->setEnabled(false);
        rbComanda->setEnabled(false);
    }
    // The setting is in seconds and the timer takes milliseconds: 15 becomes 15000. The timer
    // isn't started here but in showEvent.
    tmrAtualizaGrid->setInterval(iSegundosAtualizacao * 1000);
    // The status filter is one letter: "T" for all, "L" free, "O" occupied, "P" pre-closed.
    fFiltroTela = QStringLiteral("T");
}

TfrmControleMesa::~TfrmControleMesa() = default;

// Reads the options once, some from the XML configuration and some from the ini settings. Many
// come in pairs, one for tables and one for tabs, and the code that uses them picks by mode.
void TfrmControleMesa::leConfiguracoes() {
    const QString xml = TServicosMenu::ArquivoCFG();
    bTaxaAdicionalMesa = LerBooleanXML(QStringLiteral("TAXAADICIONAL"), xml);
    bTaxaAdicionalComanda = LerBooleanXML(QStringLiteral("TAXAADICIONALCOMANDA"), xml);
    bExigePreFechamentoMesa = LerBooleanXML(QStringLiteral("CKEXIGEPREFECHAMENTOMESA"), xml);
    bExigePreFechamentoComanda = LerBooleanXML(QStringLiteral("CKEXIGEPREFECHAMENTOCOMANDA"), xml);
    bExigeSenhaReaberturaMesa = LerBooleanXML(QStringLiteral("CKEXIGIRSENHAREABRIRMESA"), xml);
    bExigeSenhaReaberturaComanda = LerBooleanXML(QStringLiteral("CKEXIGIRSENHAREABRIRCOMANDA"), xml);
    bExigeSenhaCancelamentoItemMesa = LerBooleanXML(QStringLiteral("CKEXIGIRSENHACANCELAMENTOITENS"), xml);
    bExigeSenhaCancelamentoItemComanda = LerBooleanXML(QStringLiteral("CKEXIGIRSENHACANCELAMENTOITENSCOMANDA"), xml);
    bExigeSenhaCancelamentoComanda = LerBooleanXML(QStringLiteral("CKEXIGIRSENHACANCELAMENTOCOMANDA"), xml);
    bImprimeCupomItemCancelado =
        LerBooleanXML(m_canal == QLatin1String("M") ? QStringLiteral("CKIMPRIMIRCUPOMCANCELAMENTOITEMMESA")
                                                    : QStringLiteral("CKIMPRIMIRCUPOMCANCELAMENTOITEMCOMANDA"),
                      xml);
    bNaoExibeValoresMesa = TConfigIni::LeBoolean(QStringLiteral("MESA"), QStringLiteral("NAO_EXIBE_TOTAIS"), false);
    bNaoExibeValoresComanda = TConfigIni::LeBoolean(QStringLiteral("COMANDA"), QStringLiteral("NAO_EXIBE_TOTAIS"), false);
    bPermiteFecharConta = TConfigIni::LeBoolean(QStringLiteral("GERAL"), QStringLiteral("PERMITE_FECHAR_CONTA"), true);
    // The floor of 1 matters: pintaTiles divides by the number of columns, so a stored 0 must not
    // get through.
    iGridLinhas = qMax(1, TConfigIni::LeInteger(QStringLiteral("GERAL"), QStringLiteral("GRID_LINHAS"), 6));
    iGridColunas = qMax(1, TConfigIni::LeInteger(QStringLiteral("GERAL"), QStringLiteral("GRID_COLUNAS"), 4));
    // At least one second, because a QTimer with interval 0 would fire on each pass of the event
    // loop.
    iSegundosAtualizacao =
        qMax(1, TConfigIni::LeInteger(QStringLiteral("GERAL"), QStringLiteral("SEGUNDOS_ATUALIZACAO_GRID"), 15));
    FIsMenuAberto = TConfigIni::LeBoolean(QStringLiteral("GERAL"), QStringLiteral("MENU_ABERTO"), true);
}

// Builds the whole window from top to bottom: mode and filters, board and side panel, action bar,
// footer. The pass that takes the Enter key away from the buttons comes near the end, since
// findChildren sees only buttons that already exist.
void TfrmControleMesa::criaTela() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    setStyleSheet(QStringLiteral("QDialog#frmControleMesa { background: #2D3E50; } "
                                 "#pnTopo QLabel, #pnTopo QRadioButton, #pnTopo QCheckBox { color: white; }"));

    // Mode, counters and filters.
    auto* topo = new QWidget;
    topo->setObjectName(QStringLiteral("pnTopo"));
    auto* lt = new QHBoxLayout(topo);
    lt->setContentsMargins(0, 0, 0, 0);
    rbMesa = new QRadioButton(QStringLiteral("MESA"));
    rbMesa->setObjectName(QStringLiteral("rbMesa"));
    rbComanda = new QRadioButton(QStringLiteral("COMANDA"));
    rbComanda->setObjectName(QStringLiteral("rbComanda"));
    for (QRadioButton* r : {rbMesa, rbComanda}) {
        QFont f = r->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 3);
        r->setFont(f);
        lt->addWidget(r);
        // Uses clicked, which user action sends, so the setChecked calls elsewhere don't come back
        // through here. If the new mode is refused, the former mode and its button are restored.
        connect(r, &QRadioButton::clicked, this, [this, r] {
            const QString anterior = m_canal;
            m_canal = r == rbMesa ? QStringLiteral("M") : QStringLiteral("C");
            if (!doAjustaTelaPeloCanal()) {
                m_canal = anterior;
                (m_canal == QLatin1String("M") ? rbMesa : rbComanda)->setChecked(true);
            }
        });
    }
    lt->addSpacing(16);
    // Makes a clickable caption with an optional count beside it and writes both into the members
    // passed by reference. The event filter is what makes the labels react, since a QLabel has no
    // click signal. Without nomeQtde no count is made and qtde stays as it was.
    auto contador = [&](QLabel*& caption, QLabel*& qtde, const char* nomeCaption, const char* nomeQtde,
                        const char* texto) {
        caption = new QLabel(u(texto));
        caption->setObjectName(QString::fromLatin1(nomeCaption));
        caption->setCursor(Qt::PointingHandCursor);
        caption->installEventFilter(this);
        lt->addWidget(caption);
        if (nomeQtde) {
            qtde = new QLabel(TControleMesaDados::doTextoContador(0));
            qtde->setObjectName(QString::fromLatin1(nomeQtde));
            qtde->setCursor(Qt::PointingHandCursor);
            qtde->installEventFilter(this);
            lt->addWidget(qtde);
        }
        lt->addSpacing(10);
    };
    // The caption for all rows has no count, but the parameter is a reference and needs a variable
    // to bind to.
    QLabel* semQtde = nullptr;
    contador(lblTodas, semQtde, "lblTodas", nullptr, "TODAS MESAS/COMANDAS");
    contador(lblLivres, lblQtdeLivres, "lblLivres", "lblQtdeLivres", "LIVRES");
    contador(lblOcupadas, lblQtdeOcupadas, "lblOcupadas", "lblQtdeOcupadas", "OCUPADAS");
    contador(lblPreFechadas, lblQtdePreFechadas, "lblPreFechadas", "lblQtdePreFechadas", "PRÉ-FECHADAS");
    lt->addStretch();
    edtFiltroNome = new QLineEdit;
    edtFiltroNome->setObjectName(QStringLiteral("edtFiltroNome"));
    edtFiltroNome->setPlaceholderText(QStringLiteral("Filtrar Comanda por Nome"));
    edtFiltroNome->setMinimumWidth(120);
    edtFiltroNome->setMaximumWidth(220);
    btnFiltrarNome = new QPushButton(QStringLiteral("Filtrar"));
    btnFiltrarNome->setObjectName(QStringLiteral("btnFiltrarNome"));
    connect(edtFiltroNome, &QLineEdit::returnPressed, this, &TfrmControleMesa::doFiltraNome);
    connect(btnFiltrarNome, &QPushButton::clicked, this, &TfrmControleMesa::doFiltraNome);
    chkProdutoPadrao = new QCheckBox(QStringLiteral("Produto Padrão Hoje (usado para comida por Kg)"));
    chkProdutoPadrao->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    chkProdutoPadrao->setMinimumWidth(0);  // gives way first on a narrow screen
    chkProdutoPadrao->setObjectName(QStringLiteral("chkProdutoPadrao"));
    lt->addWidget(edtFiltroNome);
    lt->addWidget(btnFiltrarNome);
    lt->addWidget(chkProdutoPadrao);
    raiz->addWidget(topo);

    // Board and side panel.
    auto* meio = new QHBoxLayout;
    scrGrade = new QScrollArea;
    scrGrade->setObjectName(QStringLiteral("scrGrade"));
    scrGrade->setWidgetResizable(true);
    scrGrade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pnGrade = new QWidget;
    pnGrade->setObjectName(QStringLiteral("pnGrade"));
    pnGrade->setStyleSheet(QStringLiteral("#pnGrade { background: #ECEFF1; }"));
    m_layoutGrade = new QGridLayout(pnGrade);
    m_layoutGrade->setSpacing(6);
    m_layoutGrade->setContentsMargins(6, 6, 6, 6);
    // Keeps a few rows of tiles at the top instead of spreading them over the height.
    m_layoutGrade->setAlignment(Qt::AlignTop);
    scrGrade->setWidget(pnGrade);
    meio->addWidget(scrGrade, 1);

    pnLateral = new QWidget;
    pnLateral->setObjectName(QStringLiteral("pnLateral"));
    pnLateral->setFixedWidth(400);
    pnLateral->setStyleSheet(QStringLiteral("#pnLateral { background: white; }"));
    auto* ll = new QVBoxLayout(pnLateral);
    ll->setContentsMargins(6, 6, 6, 6);
    auto* campos = new QGridLayout;
    auto rotulo = [](const char* t) { return new QLabel(u(t)); };
    edtNumero = new QLineEdit;
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    // Takes up to six digits, and also an empty box, so the number can be deleted.
    edtNumero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), edtNumero));
    edtProduto = new QLineEdit;
    edtProduto->setObjectName(QStringLiteral("edtProduto"));
    // textEdited reports typing and not setText, so filling the box from code doesn't raise
    // bEditandoProduto. While that flag is set, the timer leaves the board as it is.
    connect(edtProduto, &QLineEdit::textEdited, this, [this](const QString& t) {
        bEditandoProduto = !t.trimmed().isEmpty();
        // The label and the price always belong to the code in the box.
        if (Produto && t.trimmed() != m_codigoBuscado) fechaBusca();
    });
    edtQuantidade = new QLineEdit(QStringLiteral("1"));
    edtQuantidade->setObjectName(QStringLiteral("edtQuantidade"));
    ui::SelecionaAoFocar(edtQuantidade);
    edtValorUnitario = new QLineEdit;
    edtValorUnitario->setObjectName(QStringLiteral("edtValorUnitario"));
    edtValorUnitario->setEnabled(false);
    cbGarcom = new QComboBox;
    cbGarcom->setObjectName(QStringLiteral("cbGarcom"));
    cbImpressora = new QComboBox;
    cbImpressora->setObjectName(QStringLiteral("cbImpressora"));
    campos->addWidget(rotulo("Número"), 0, 0);
    campos->addWidget(edtNumero, 1, 0);
    campos->addWidget(rotulo("Produto"), 0, 1);
    campos->addWidget(edtProduto, 1, 1);
    campos->addWidget(rotulo("Qtde."), 0, 2);
    campos->addWidget(edtQuantidade, 1, 2);
    campos->addWidget(rotulo("Vl. Unit."), 0, 3);
    campos->addWidget(edtValorUnitario, 1, 3);
    campos->addWidget(rotulo("Garçom"), 2, 0, 1, 2);
    campos->addWidget(cbGarcom, 3, 0, 1, 2);
    campos->addWidget(rotulo("Impressora"), 2, 2, 1, 2);
    campos->addWidget(cbImpressora, 3, 2, 1, 2);
    edtObservacao = new QLineEdit;
    edtObservacao->setObjectName(QStringLiteral("edtObservacao"));
    edtObservacao->setMaxLength(200);
    edtObservacao->setPlaceholderText(QStringLiteral("Observações"));
    // setText puts the cursor at the end, so its position is restored to allow typing in the
    // middle. setText doesn't send textEdited, so the handler doesn't call itself.
    connect(edtObservacao, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = edtObservacao->cursorPosition();
        edtObservacao->setText(t.toUpper());
        edtObservacao->setCursorPosition(pos);
    });
    campos->addWidget(rotulo("Observações"), 4, 0, 1, 4);
    campos->addWidget(edtObservacao, 5, 0, 1, 4);
    lblProduto = new QLabel;
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    campos->addWidget(lblProduto, 6, 0, 1, 4);
    auto* botoesItem = new QHBoxLayout;
    btnTeclado = new QPushButton(QStringLiteral("⌨"));
    btnTeclado->setObjectName(QStringLiteral("btnTeclado"));
    btnTeclado->setToolTip(QStringLiteral("Teclado numérico"));
    btnPesquisa = new QPushButton(QStringLiteral("F2"));
    btnPesquisa->setObjectName(QStringLiteral("btnPesquisa"));
    btnPesquisa->setToolTip(QStringLiteral("Pesquisar produto"));
    btnLerPeso = new QPushButton(QStringLiteral("F4"));
    btnLerPeso->setObjectName(QStringLiteral("btnLerPeso"));
    btnLerPeso->setToolTip(QStringLiteral("Ler peso da balança"));
    btnInserirItem = new QPushButton(QStringLiteral("F9"));
    btnInserirItem->setObjectName(QStringLiteral("btnInserirItem"));
    btnInserirItem->setToolTip(QStringLiteral("Inserir item"));
    for (QPushButton* b : {btnTeclado, btnPesquisa, btnLerPeso, btnInserirItem}) {
        b->setMinimumHeight(30);
        b->setAutoDefault(false);  // Enter belongs to the fields
        // Without this a click would take the focus from edtProduto, and the event filter would
        // run edtProdutoExit in the middle of an entry.
        b->setFocusPolicy(Qt::NoFocus);
        botoesItem->addWidget(b);
    }
    campos->addLayout(botoesItem, 7, 0, 1, 4);
    campos->setColumnStretch(1, 2);
    ll->addLayout(campos);
    connect(edtNumero, &QLineEdit::returnPressed, this, &TfrmControleMesa::edMesaKeyPress);
    connect(edtProduto, &QLineEdit::returnPressed, this, &TfrmControleMesa::edtProdutoEnter);
    connect(edtQuantidade, &QLineEdit::returnPressed, this, &TfrmControleMesa::edtQuantidadeEnter);
    connect(edtValorUnitario, &QLineEdit::returnPressed, this, &TfrmControleMesa::edtValorUnitarioEnter);
    // Enter in the note, the waiter or the printer list adds the looked-up item, as F9 does.
    connect(edtObservacao, &QLineEdit::returnPressed, this, &TfrmControleMesa::insereItemPeloEnter);
    // A combo box has no returnPressed signal, so Enter is caught in eventFilter.
    cbGarcom->installEventFilter(this);
    cbImpressora->installEventFilter(this);
    // A cancelled keypad or a blank entry changes nothing. Otherwise the number is handled as if
    // it had been typed and confirmed with Enter.
    connect(btnTeclado, &QPushButton::clicked, this, [this] {
        if (ui::TfrmTecladoNumerico::doExibeTeclado(QStringLiteral("Digite o Número da ") + toLabelCanal(),
                                                    edtNumero->text()) != 1)
            return;
        const QString t = ui::TfrmTecladoNumerico::doTextoDisplay().trimmed();
        if (t.isEmpty()) return;
        edtNumero->setText(t);
        edMesaKeyPress();
    });
    connect(btnPesquisa, &QPushButton::clicked, this, [this] { acPesquisarItemExecute(); });
    connect(btnLerPeso, &QPushButton::clicked, this, &TfrmControleMesa::actLerPesoBalancaExecute);
    connect(btnInserirItem, &QPushButton::clicked, this, &TfrmControleMesa::acInserirItemExecute);
    connect(chkProdutoPadrao, &QCheckBox::clicked, this, &TfrmControleMesa::chkProdutoPadraoClick);
    edtProduto->installEventFilter(this);
    grdItens = tabela("grdItens", {QStringLiteral("It."), QStringLiteral("Qtde"), QStringLiteral("Descrição"),
                                   QStringLiteral("Unit."), QStringLiteral("Total"), QStringLiteral("[ X ]")});
    grdItens->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu entry triggers the shared action and copies its enabled state, so it follows the
    // same rules as the rest of the board.
    connect(grdItens, &QWidget::customContextMenuRequested, this, [this](const QPoint& onde) {
        QMenu menu(this);
        QAction* a = Acao.value(QStringLiteral("acImprimirValeProduto"));
        menu.addAction(a->text(), a, &QAction::trigger)->setEnabled(a->isEnabled());
        menu.exec(grdItens->viewport()->mapToGlobal(onde));
    });
    grdItens->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The description takes the spare width while the other columns fit their contents. This is
    // why the last-column stretch set by tabela is switched off again.
    grdItens->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grdItens->horizontalHeader()->setStretchLastSection(false);
    grdItens->setWordWrap(false);
    // Column 5 holds the "X"; a click there cancels that line, whichever line was current before.
    connect(grdItens, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        if (coluna == 5) acCancelaItemRapidoExecute(linha);
    });
    // Moving through the lines by mouse or keyboard reloads the detail tabs. mostraItens blocks
    // this signal while it sets the first line.
    connect(grdItens, &QTableWidget::currentCellChanged, this, [this](int linha, int, int, int) { mostraDetalhe(linha); });
    ll->addWidget(grdItens, 3);
    pgDetalhes = new QTabWidget;
    pgDetalhes->setObjectName(QStringLiteral("pgDetalhes"));
    mmDetalheItem = new QPlainTextEdit;
    mmDetalheItem->setObjectName(QStringLiteral("mmDetalheItem"));
    mmDetalheItem->setReadOnly(true);
    grdOpcionais = tabela("grdOpcionais", {QStringLiteral("Opcional"), QStringLiteral("Qtde"), QStringLiteral("Unit."),
                                           QStringLiteral("Valor")});
    grdProdutos = tabela("grdProdutos", {QStringLiteral("Produto"), QStringLiteral("Qtde")});
    pgDetalhes->addTab(mmDetalheItem, QStringLiteral("DETALHES DO ITEM"));
    pgDetalhes->addTab(grdOpcionais, QStringLiteral("ITENS OPCIONAIS"));
    pgDetalhes->addTab(grdProdutos, QStringLiteral("PRODUTOS "));
    ll->addWidget(pgDetalhes, 1);
    grdPagamentos = tabela("grdPagamentos", {QStringLiteral("Pagamento"), QStringLiteral("Valor")});
    ll->addWidget(grdPagamentos, 1);
    lblValorPendente = new QLabel(dinheiro(0));
    lblValorPendente->setObjectName(QStringLiteral("lblValorPendente"));
    lblValorPendente->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont fv = lblValorPendente->font();
    fv.setBold(true);
    fv.setPointSize(fv.pointSize() + 6);
    lblValorPendente->setFont(fv);
    ll->addWidget(lblValorPendente);
    meio->addWidget(pnLateral);
    raiz->addLayout(meio, 1);

    // Action bar and grid size.
    auto* barra = new QWidget;
    barra->setObjectName(QStringLiteral("pnAcoes"));
    criaAcoes(barra);
    raiz->addWidget(barra);

    auto* rodape = new QHBoxLayout;
    // Builds one "− value +" group in the footer and hands its three widgets back through the
    // references. The field is read-only, so the size changes by the buttons, one step at a time.
    auto tamanho = [&](QLineEdit*& campo, QPushButton*& menos, QPushButton*& mais, const char* titulo, const char* nome,
                       const char* nomeMenos, const char* nomeMais) {
        auto* r = new QLabel(u(titulo));
        r->setStyleSheet(QStringLiteral("color: white;"));
        rodape->addWidget(r);
        menos = new QPushButton(QStringLiteral("−"));
        menos->setObjectName(QString::fromLatin1(nomeMenos));
        campo = new QLineEdit;
        campo->setObjectName(QString::fromLatin1(nome));
        campo->setReadOnly(true);
        campo->setFixedWidth(44);
        campo->setAlignment(Qt::AlignCenter);
        mais = new QPushButton(QStringLiteral("+"));
        mais->setObjectName(QString::fromLatin1(nomeMais));
        for (QPushButton* b : {menos, mais}) b->setFixedWidth(36);
        rodape->addWidget(menos);
        rodape->addWidget(campo);
        rodape->addWidget(mais);
        rodape->addSpacing(12);
    };
    tamanho(edtLinhas, btnMenosLinhas, btnMaisLinhas, "LINHAS", "edtLinhas", "btnMenosLinhas", "btnMaisLinhas");
    tamanho(edtColunas, btnMenosColunas, btnMaisColunas, "COLUNAS", "edtColunas", "btnMenosColunas", "btnMaisColunas");
    // The four buttons pass the wanted size to AlteraGrade, which holds the lower limit, so no
    // button needs to be disabled at 1.
    connect(btnMenosLinhas, &QPushButton::clicked, this, [this] { AlteraGrade(iGridLinhas - 1, iGridColunas); });
    connect(btnMaisLinhas, &QPushButton::clicked, this, [this] { AlteraGrade(iGridLinhas + 1, iGridColunas); });
    connect(btnMenosColunas, &QPushButton::clicked, this, [this] { AlteraGrade(iGridLinhas, iGridColunas - 1); });
    connect(btnMaisColunas, &QPushButton::clicked, this, [this] { AlteraGrade(iGridLinhas, iGridColunas + 1); });
    btnAbrirFecharGrade = new QPushButton;
    btnAbrirFecharGrade->setObjectName(QStringLiteral("btnAbrirFecharGrade"));
    btnAbrirFecharGrade->setToolTip(QStringLiteral("ABRIR/FECHAR GRADE"));
    connect(btnAbrirFecharGrade, &QPushButton::clicked, this, &TfrmControleMesa::AbreFechaMenu);
    rodape->addWidget(btnAbrirFecharGrade);
    rodape->addStretch();
    btnPedidosAbertos = new QPushButton(QStringLiteral("Pedidos Em Aberto Geral"));
    btnPedidosAbertos->setObjectName(QStringLiteral("btnPedidosAbertos"));
    connect(btnPedidosAbertos, &QPushButton::clicked, this,
            [this] { ui::AbreTela(QStringLiteral("TfrmPedidoEmAberto"), this); });
    btnFilaImpressao = new QPushButton(QStringLiteral("FILA DE IMPRESSÃO"));
    btnFilaImpressao->setObjectName(QStringLiteral("btnFilaImpressao"));
    connect(btnFilaImpressao, &QPushButton::clicked, this,
            [this] { ui::AbreTela(QStringLiteral("TfrmGerenciarImpressoesErro"), this); });
    btnSair = new QPushButton(QStringLiteral("Sair"));
    btnSair->setObjectName(QStringLiteral("btnSair"));
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    rodape->addWidget(btnPedidosAbertos);
    rodape->addWidget(btnFilaImpressao);
    rodape->addWidget(btnSair);
    raiz->addLayout(rodape);

    edtLinhas->setText(QString::number(iGridLinhas));
    edtColunas->setText(QString::number(iGridColunas));
    pnLateral->setVisible(FIsMenuAberto);
    btnAbrirFecharGrade->setText(FIsMenuAberto ? QStringLiteral("Esconder Grade") : QStringLiteral("Exibir Grade"));

    // Enter belongs to the fields: no button of the board is pressed by it, and the grid-size
    // and footer buttons never take the focus from the fields.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    for (QPushButton* b : {btnMenosLinhas, btnMaisLinhas, btnMenosColunas, btnMaisColunas, btnAbrirFecharGrade,
                           btnPedidosAbertos, btnFilaImpressao, btnSair, btnFiltrarNome})
        b->setFocusPolicy(Qt::NoFocus);

    // Created stopped; the constructor sets its interval and showEvent starts it.
    tmrAtualizaGrid = new QTimer(this);
    tmrAtualizaGrid->setObjectName(QStringLiteral("tmrAtualizaGrid"));
    connect(tmrAtualizaGrid, &QTimer::timeout, this, &TfrmControleMesa::tmrAtualizaGridTimer);
}

// Creates one QAction for each row of kAcoes and, where the row allows it, a button that triggers
// it. Shortcut, button and menus all go through the same action, so enabling or disabling that
// action governs them together.
void TfrmControleMesa::criaAcoes(QWidget* barra) {
    auto* lb = new QGridLayout(barra);
    lb->setContentsMargins(0, 0, 0, 0);
    lb->setSpacing(4);
    int coluna = 0, linha = 0;
    for (const TDefAcao& d : kAcoes) {
        auto* a = new QAction(u(d.mesa), this);
        a->setObjectName(QString::fromLatin1(d.nome));
        // An empty key text means that the action has no shortcut.
        if (*d.tecla) {
            a->setShortcut(QKeySequence(QString::fromLatin1(d.tecla)));
            // The search keeps its former key beside the F2 its caption shows.
            if (a->objectName() == QLatin1String("acPesquisarItem"))
                a->setShortcuts({QKeySequence(Qt::Key_F2), QKeySequence(QStringLiteral("Ctrl+B"))});
            a->setShortcutContext(Qt::WindowShortcut);
        }
        // The action has to belong to the window, or its shortcut wouldn't fire. This also holds
        // for the actions that have no button.
        addAction(a);
        Acao.insert(a->objectName(), a);
        const QString nome = a->objectName();
        // One handler for all the actions, choosing by object name, which is captured by value
        // because it must outlive the loop. A new row in kAcoes does nothing when triggered until
        // its name gets a branch here.
        connect(a, &QAction::triggered, this, [this, nome] {
            if (nome == QLatin1String("acAberturaDeMesa"))
                acAberturaDeMesaExecute(QStringLiteral("M"), QVariant(), QString());
            else if (nome == QLatin1String("acPesquisarItem"))
                acPesquisarItemExecute();
            else if (nome == QLatin1String("acAlteraPessoas"))
                acAlteraPessoasExecute();
            else if (nome == QLatin1String("actLerPesoBalanca"))
                actLerPesoBalancaExecute();
            else if (nome == QLatin1String("acInsereProdutoFracionado"))
                acInsereProdutoFracionadoExecute();
            else if (nome == QLatin1String("acEnviarCozinha"))
                acEnviarCozinhaExecute(true);
            else if (nome == QLatin1String("acPreFechamentoImprimir"))
                acPreFechamentoImprimirExecute();
            else if (nome == QLatin1String("actPreFechamentoGeral"))
                actPreFechamentoGeralExecute();
            else if (nome == QLatin1String("acPagamentoAntecipado"))
                acPagamentoAntecipadoExecute();
            else if (nome == QLatin1String("acCancelaItem"))
                acCancelaItemExecute();
            else if (nome == QLatin1String("acDescontoItem"))
                acDescontoItemExecute();
            else if (nome == QLatin1String("acObservacaoItem"))
                acObservacaoItemExecute();
            else if (nome == QLatin1String("acOpcionaisItem"))
                acOpcionaisItemExecute();
            else if (nome == QLatin1String("acImprimirValeProduto"))
                acImprimirValeProdutoExecute();
            else if (nome == QLatin1String("acFecharMesa"))
                acFecharMesaExecute();
            else if (nome == QLatin1String("acReabrirMesa"))
                acReabrirMesaExecute();
            else if (nome == QLatin1String("acCancelaMesa"))
                acCancelaMesaExecute();
            else if (nome == QLatin1String("acLimparMesa"))
                acLimparMesaExecute();
            else if (nome == QLatin1String("acTranferenciaMesa"))
                acTranferenciaMesaExecute(1);
            else if (nome == QLatin1String("acJuntarMesas"))
                acTranferenciaMesaExecute(4);
            else if (nome == QLatin1String("acAgrupamento"))
                acAgrupamentoExecute();
            else if (nome == QLatin1String("acConverterComanda"))
                acConverterComandaExecute();
            else if (nome == QLatin1String("acAlterarTituloMesa"))
                acaoRenomear();
            else if (nome == QLatin1String("acReservarMesa"))
                acaoReservar();
            else if (nome == QLatin1String("acAbrirGaveta"))
                acAbrirGavetaExecute();
            else if (nome == QLatin1String("acImprimirPrevia") || nome == QLatin1String("acTransferirGarcom"))
                TDialog::Information(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Desenvolver..."));
        });
        // Comes after the connection on purpose: an action with an empty button text, such as
        // actLerPesoBalanca on F4, still works by its shortcut.
        if (d.botaoMesa && !*d.botaoMesa) continue;
        auto* b = new TBotaoAcao;
        // The prefix is cut from the action's name: acFecharMesa gives btnFecharMesa and
        // actPreFechamentoGeral gives btnPreFechamentoGeral. The comparison respects case, so
        // acTranferenciaMesa loses just its "ac".
        b->setObjectName(QStringLiteral("btn") + nome.mid(nome.startsWith(QLatin1String("act")) ? 3 : 2));
        b->setMinimumHeight(34);
        b->setMinimumWidth(60);
        // With the width hint ignored, a long caption can't widen the window; TBotaoAcao reduces
        // its font instead.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        // Disabling the action disables its button too, so ValidaAcoesStatusMesas has to set just
        // the actions.
        connect(a, &QAction::enabledChanged, b, &QPushButton::setEnabled);
        Botao.insert(nome, b);
        lb->addWidget(b, linha, coluna);
        // Eight buttons to a row; the ninth starts the next one.
        if (++coluna == 8) {
            coluna = 0;
            ++linha;
        }
    }
    ajustaCaptions();
}

// Writes the captions for the current mode on the actions and on their buttons. It runs when the
// actions are created and again after each change of mode.
void TfrmControleMesa::ajustaCaptions() {
    const bool mesa = m_canal == QLatin1String("M");
    for (const TDefAcao& d : kAcoes) {
        QAction* a = Acao.value(QString::fromLatin1(d.nome));
        if (!a) continue;
        a->setText(u(mesa || !d.comanda ? d.mesa : d.comanda));
        if (QPushButton* b = Botao.value(a->objectName())) {
            const char* botao = mesa || !d.botaoComanda ? d.botaoMesa : d.botaoComanda;
            QString t = botao ? u(botao) : a->text();
            // A button shows the first line of the caption, without "&", which it would take as a
            // keyboard mnemonic. "Rea&brir mesa [Ctrl+A]" becomes "Reabrir mesa [Ctrl+A]".
            b->setText(t.section(QLatin1Char('\n'), 0, 0).replace(QLatin1Char('&'), QString()));
            // A longer caption (the tab's) fits again: the button measures its text on resizing.
            QResizeEvent medida(b->size(), b->size());
            QApplication::sendEvent(b, &medida);
        }
    }
}

QString TfrmControleMesa::toSiglaCanal() const { return m_canal; }
QString TfrmControleMesa::toLabelCanal() const {
    return m_canal == QLatin1String("M") ? QStringLiteral("MESA") : QStringLiteral("COMANDA");
}

double TfrmControleMesa::PercentagemTaxa() const { return TdmTaxaServico::ToTaxaServico(); }

// Tells whether the service charge applies to a mode; tables and tabs have separate settings.
bool TfrmControleMesa::TaxaDoCanal(const QString& canal) const {
    return canal == QLatin1String("M") ? bTaxaAdicionalMesa : bTaxaAdicionalComanda;
}

// Goes through two lists: m_atual is a position in m_visiveis, whose entry is a position in
// m_linhas. It returns null when nothing is selected. The pointer leads into m_linhas, so it must
// not be used after a reload.
const TLinhaMesa* TfrmControleMesa::Atual() const {
    if (m_atual < 0 || m_atual >= m_visiveis.size()) return nullptr;
    return &m_linhas[m_visiveis[m_atual]];
}

// Replaces m_linhas but on success leaves m_visiveis as it was, so the caller has to filter again
// before painting. m_aberto is true only after a complete load, and the timer's refresh depends on
// it.
void TfrmControleMesa::doLoadVendas() {
    try {
        m_aberto = false;
        m_linhas = TControleMesaDados::doCarregaQuadro(DadosSessao().iEmp, PercentagemTaxa(), TaxaDoCanal(m_canal));
        m_aberto = true;
    } catch (const Exception& e) {
        // The lists are emptied and the tiles removed before the message, because the dialog lets
        // other events run while it is open and they must not meet old indices.
        m_linhas.clear();
        m_visiveis.clear();
        m_atual = -1;
        pintaTiles();
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Houve um erro: ") + e.message());
    }
}

// Brings the whole board into the mode in m_canal: rows, captions, filter fields and a fresh
// selection. It returns false, with nothing loaded, when the user has no access to that mode; the
// handler of the mode buttons then goes back to the former one.
bool TfrmControleMesa::doAjustaTelaPeloCanal() {
    const Projeto& s = DadosSessao();
    const bool mesa = m_canal == QLatin1String("M");
    // A radio button in an exclusive group can't be unchecked by code, so exclusivity is lifted
    // for a moment to clear it.
    if (mesa ? !s.bAcessoVendaMesa : !s.bAcessoVendaComanda) {
        (mesa ? rbMesa : rbComanda)->setAutoExclusive(false);
        (mesa ? rbMesa : rbComanda)->setChecked(false);
        (mesa ? rbMesa : rbComanda)->setAutoExclusive(true);
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Acesso negado para o usuário %1!").arg(s.sUsuario));
        return false;
    }
    (mesa ? rbMesa : rbComanda)->setChecked(true);
    doLoadVendas();
    edtNumero->clear();
    rbMesa->setStyleSheet(mesa ? QStringLiteral("color: yellow;") : QStringLiteral("color: white;"));
    rbComanda->setStyleSheet(mesa ? QStringLiteral("color: white;") : QStringLiteral("color: yellow;"));
    ajustaCaptions();
    edtFiltroNome->setVisible(!mesa);
    btnFiltrarNome->setVisible(!mesa);
    chkProdutoPadrao->setVisible(!mesa);
    // With the option set, tab mode starts with the default product code already in the box and
    // the check box marked.
    if (!mesa && TConfigIni::LeBoolean(QStringLiteral("COMANDA"), QStringLiteral("PRODUTO_PADRAO"), false)) {
        edtProduto->setText(TConfigIni::LeString(QStringLiteral("COMANDA"), QStringLiteral("CODIGO_PADRAO"), QString()));
        chkProdutoPadrao->setChecked(true);
    }
    btnPedidosAbertos->setEnabled(!(mesa ? bNaoExibeValoresMesa : bNaoExibeValoresComanda));
    // A change of mode drops the name filter and the status filter. Both must be reset before
    // doFiltraPedidos, which builds its filter from them.
    FIsFiltroAtivo = false;
    edtFiltroNome->clear();
    fFiltroTela = QStringLiteral("T");
    doFiltraPedidos(false);
    return true;
}

// Works in two ways. With false, for a filter chosen by the user, it hides the grid while working,
// reports errors, repaints and selects the first row. With true, for a refresh, it just recomputes
// m_visiveis and the counters; the caller finds the old selection and repaints.
void TfrmControleMesa::doFiltraPedidos(bool atualizacao) {
    if (!atualizacao) scrGrade->setVisible(false);
    // The captions go back to normal weight first, so that just the one of the active filter ends
    // up bold.
    for (QLabel* l : {lblTodas, lblLivres, lblOcupadas, lblPreFechadas}) {
        QFont f = l->font();
        f.setBold(false);
        l->setFont(f);
    }
    QLabel* negrito = fFiltroTela == QLatin1String("L")   ? lblLivres
                      : fFiltroTela == QLatin1String("O") ? lblOcupadas
                      : fFiltroTela == QLatin1String("P") ? lblPreFechadas
                                                          : lblTodas;
    QFont f = negrito->font();
    f.setBold(true);
    negrito->setFont(f);
    // The text in the name box counts only after the filter has been applied; text that is typed
    // but not confirmed doesn't hide rows.
    TFiltroQuadro filtro{m_canal, fFiltroTela, FIsFiltroAtivo ? edtFiltroNome->text() : QString()};
    m_visiveis = TControleMesaDados::doFiltra(m_linhas, filtro);
    try {
        // The counters are asked for the whole mode and not counted from m_visiveis, so they don't
        // change with the filter chosen.
        const TContadoresQuadro c = TControleMesaDados::doContadores(DadosSessao().iEmp, m_canal);
        lblQtdeLivres->setText(TControleMesaDados::doTextoContador(c.Livres));
        lblQtdeOcupadas->setText(TControleMesaDados::doTextoContador(c.Ocupadas));
        lblQtdePreFechadas->setText(TControleMesaDados::doTextoContador(c.PreFechadas));
    } catch (const Exception& e) {
        // During a refresh the error goes up to the caller. The timer's handler swallows it, so a
        // lost connection doesn't open a dialog at each tick.
        if (!atualizacao) TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Houve um erro: ") + e.message());
        else throw;
    }
    if (!atualizacao) {
        // The first row becomes current, or -1 when the filter leaves nothing.
        m_atual = m_visiveis.isEmpty() ? -1 : 0;
        pintaTiles();
        SelecionaLinha(m_atual);
    }
    scrGrade->setVisible(!m_visiveis.isEmpty());
}

// Works in tab mode alone. An empty text removes the filter, and a text without matches gives a
// warning and shows the unfiltered rows again. While the filter is on, the timer stops at its next
// tick.
void TfrmControleMesa::doFiltraNome() {
    if (m_canal != QLatin1String("C")) return;
    const QString texto = edtFiltroNome->text().trimmed();
    if (texto.isEmpty()) {
        FIsFiltroAtivo = false;
        m_visiveis = TControleMesaDados::doFiltra(m_linhas, {m_canal, fFiltroTela, QString()});
        pintaTiles();
        // Removing the filter shifts the positions, so the selected number is looked up again in
        // the longer list. If it isn't there, the first row is taken.
        const int atual = TControleMesaDados::doLocaliza(m_linhas, m_visiveis, m_canal, FMesaComandaSelecionada, 0);
        SelecionaLinha(atual >= 0 ? atual : (m_visiveis.isEmpty() ? -1 : 0));
        return;
    }
    const QList<int> achados = TControleMesaDados::doFiltra(m_linhas, {m_canal, fFiltroTela, texto});
    if (achados.isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Nenhuma Comanda encontrada !"));
        FIsFiltroAtivo = false;
        m_visiveis = TControleMesaDados::doFiltra(m_linhas, {m_canal, fFiltroTela, QString()});
        pintaTiles();
        return;
    }
    FIsFiltroAtivo = true;
    m_visiveis = achados;
    pintaTiles();
    SelecionaLinha(0);
}

// Brings the number of tiles in line with m_visiveis and gives each its row, position and look.
// Tiles are reused, and surplus ones are deleted from the end, so a tile's index always equals its
// place. m_visiveis must already match the current m_linhas, as its entries are used without a
// check.
void TfrmControleMesa::pintaTiles() {
    const bool oculta = m_canal == QLatin1String("M") ? bNaoExibeValoresMesa : bNaoExibeValoresComanda;
    while (m_tiles.size() > m_visiveis.size()) delete m_tiles.takeLast();
    while (m_tiles.size() < m_visiveis.size()) {
        auto* t = new TTileMesa(pnGrade, m_tiles.size());
        // The signals are connected once, when the tile is made. They carry just the index, so a
        // reused tile works for whatever row it shows later.
        connect(t, &TTileMesa::Clicado, this, &TfrmControleMesa::SelecionaTile);
        // A double click selects the tile, releases it if that action is enabled at the moment,
        // and opens the side panel if it is hidden.
        connect(t, &TTileMesa::DuploClique, this, [this](int i) {
            SelecionaTile(i);
            if (Acao.value(QStringLiteral("acLimparMesa"))->isEnabled()) Acao.value(QStringLiteral("acLimparMesa"))->trigger();
            if (!FIsMenuAberto) AbreFechaMenu();
        });
        // The tile is selected first, so the actions' enabled states, which the entries copy,
        // belong to the tile under the menu.
        connect(t, &TTileMesa::MenuPedido, this, [this](int i, const QPoint& onde) {
            SelecionaTile(i);
            QMenu menu(this);
            const bool mesa = m_canal == QLatin1String("M");
            // The entry triggers the shared action but has its own text, since the menu names some
            // actions differently from the bar.
            auto item = [&](const QString& texto, const char* acao) {
                QAction* a = Acao.value(QString::fromLatin1(acao));
                QAction* m = menu.addAction(texto, a, &QAction::trigger);
                m->setEnabled(a->isEnabled());
            };
            item(QStringLiteral("Transferir Itens para Mesas ou Comandas"), "acTranferenciaMesa");
            item(Acao.value(QStringLiteral("acPagamentoAntecipado"))->text(), "acPagamentoAntecipado");
            item(Acao.value(QStringLiteral("acAlterarTituloMesa"))->text(), "acAlterarTituloMesa");
            item(Acao.value(QStringLiteral("acLimparMesa"))->text(), "acLimparMesa");
            item(QStringLiteral("Converter COMANDA para MESA"), "acConverterComanda");
            item(mesa ? QStringLiteral("Agrupar Mesas") : QStringLiteral("Agrupar Comandas"), "acAgrupamento");
            menu.addAction(QStringLiteral("Atualizar Tela"), this, &TfrmControleMesa::tmrAtualizaGridTimer);
            menu.addAction(QStringLiteral("Log do Pedido em Tela"), this, &TfrmControleMesa::acLogPedidoExecute);
            menu.exec(onde);
        });
        m_tiles.append(t);
    }
    // Tiles are taken out and put back because their cell depends on the number of columns: with 4
    // columns tile 6 goes to row 1, column 2, and with 3 columns to row 2, column 0.
    for (int i = 0; i < m_tiles.size(); ++i) {
        m_layoutGrade->removeWidget(m_tiles[i]);
        m_layoutGrade->addWidget(m_tiles[i], i / iGridColunas, i % iGridColunas);
        m_tiles[i]->Define(m_linhas[m_visiveis[i]], oculta, i == m_atual);
        // A child widget made while its parent is already on screen starts hidden.
        m_tiles[i]->show();
    }
    // Columns no longer in use must go back to 0, or they would keep their share of the width:
    // going from 6 to 4 columns clears columns 4 and 5. The loop covers the first 64 columns.
    for (int c = 0; c < 64; ++c) m_layoutGrade->setColumnStretch(c, c < iGridColunas ? 1 : 0);
    ajustaTamanhoTiles();
    // The total in the side panel is hidden by the same setting as the values on the tiles.
    lblValorPendente->setVisible(!oculta);
}

void TfrmControleMesa::ajustaTamanhoTiles() {
    // LINHAS rows fill the visible height; more rows scroll.
    const int altura = scrGrade->viewport()->height();
    // Takes off the 12 pixels of the grid's margins and the 6 between rows: a height of 600 with 6
    // rows gives (600 - 12 - 30) / 6 = 93. At 300 the result would be 43, so the floor of 64
    // applies and the grid scrolls.
    const int h = qMax(64, (altura - 12 - (iGridLinhas - 1) * 6) / qMax(1, iGridLinhas));
    for (TTileMesa* t : m_tiles) t->setFixedHeight(h);
}

void TfrmControleMesa::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ajustaTamanhoTiles();
}

// The one way to change the selection that also loads everything hanging on it. Tiles and
// m_visiveis must have the same length, so pintaTiles comes first whenever the list has changed.
// An index of -1 empties the side panel.
void TfrmControleMesa::SelecionaLinha(int indice) {
    m_atual = indice;
    for (int i = 0; i < m_tiles.size(); ++i) m_tiles[i]->Define(m_linhas[m_visiveis[i]],
                                                               m_canal == QLatin1String("M") ? bNaoExibeValoresMesa
                                                                                             : bNaoExibeValoresComanda,
                                                               i == m_atual);
    bInsereItem1 = true;
    const TLinhaMesa* l = Atual();
    // These copies outlive the row pointer. The type has to be set before the items and payments
    // are loaded, since both choose the service charge by it.
    FIdVendaSelecionada = l ? l->IdVenda() : 0;
    FTipoVendaSelecionada = l ? l->tipo_venda : QString();
    // Without a selection the last number is kept, so a later refresh can find that table or tab
    // again.
    if (l) FMesaComandaSelecionada = l->nro_mesa;
    doFiltraItensPedido(FIdVendaSelecionada);
    doFiltraPagamentoAntecipado(FIdVendaSelecionada);
    // Must come last: it reads the item list that was loaded just above.
    ValidaAcoesStatusMesas();
}

// What a click adds to the selection: it copies the number, empties the product box and moves the
// focus there, ready for the next item.
void TfrmControleMesa::SelecionaTile(int indice) {
    SelecionaLinha(indice);
    const TLinhaMesa* l = Atual();
    if (!l) return;
    edtNumero->setText(QString::number(l->nro_mesa));
    edtProduto->clear();
    // Clearing the box from code sends no textEdited, so the flag has to be lowered by hand or the
    // timer would go on skipping its refresh.
    bEditandoProduto = false;
    if (l->tipo_venda == QLatin1String("C") && chkProdutoPadrao->isChecked())
        edtProduto->setText(TConfigIni::LeString(QStringLiteral("COMANDA"), QStringLiteral("CODIGO_PADRAO"), QString()));
    edtProduto->setFocus();
}

// Searches just the rows shown, by number and by mode. A number hidden by a filter gives false,
// and the selection stays as it was.
bool TfrmControleMesa::LocalizaNumero(int numero) {
    for (int i = 0; i < m_visiveis.size(); ++i)
        if (m_linhas[m_visiveis[i]].nro_mesa == numero && m_linhas[m_visiveis[i]].tipo_venda == m_canal) {
            SelecionaLinha(i);
            return true;
        }
    return false;
}

// Loads the items of a sale and shows them. m_itensAbertos tells an empty sale, which was read,
// from no sale or a failed read; ValidaAcoesStatusMesas gets both that flag and whether there are
// items.
void TfrmControleMesa::doFiltraItensPedido(int idVenda) {
    m_itens.clear();
    m_itensAbertos = false;
    if (!m_linhas.isEmpty() && idVenda > 0) {
        try {
            const QString canal = FTipoVendaSelecionada.isEmpty() ? m_canal : FTipoVendaSelecionada;
            m_itens = TControleMesaDados::doItensPedido(idVenda, DadosSessao().iEmp, PercentagemTaxa(), TaxaDoCanal(canal));
            m_itensAbertos = true;
        } catch (const Exception& e) {
            TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Houve um erro: ") + e.message());
        }
    }
    mostraItens();
}

// Fills the item table from m_itens, then selects the first line and shows its details. A refresh
// therefore also returns to the first line.
void TfrmControleMesa::mostraItens() {
    grdItens->setRowCount(m_itens.size());
    for (int i = 0; i < m_itens.size(); ++i) {
        const TItemMesa& t = m_itens[i];
        celula(grdItens, i, 0, QString::number(t.ite_001), Qt::AlignCenter);
        celula(grdItens, i, 1, quantidade(t.ite_002), Qt::AlignRight);
        celula(grdItens, i, 2, t.descricao);
        celula(grdItens, i, 3, dinheiro(t.ite_003), Qt::AlignRight);
        celula(grdItens, i, 4, dinheiro(t.ite_005), Qt::AlignRight);
        // The quick cancel: a click on the line's "X" (a plain cell, so the refresh makes no widgets).
        celula(grdItens, i, 5, QStringLiteral("X"), Qt::AlignCenter);
        grdItens->item(i, 5)->setForeground(QColor(0xC0, 0x39, 0x2B));
        grdItens->item(i, 5)->setFont([] {
            QFont f;
            f.setBold(true);
            return f;
        }());
        // A line not yet printed gets a pink background and dark red text. The loop ends before
        // column 5, so the "X" keeps its own colour.
        if (!t.Impresso())
            for (int c = 0; c < 5; ++c) {
                grdItens->item(i, c)->setBackground(QColor(0xFF, 0xC8, 0xC8));
                grdItens->item(i, c)->setForeground(QColor(0x90, 0x00, 0x00));
            }
    }
    grdItens->resizeColumnToContents(0);
    // The details always follow the lines shown: the first line may already be the current cell
    // of another sale's list, and then no change of cell would refresh them.
    if (!m_itens.isEmpty()) {
        // Without the blocker, setting the cell could send currentCellChanged and load the details
        // a first time, just before the call below loads them.
        const QSignalBlocker b(grdItens);
        grdItens->setCurrentCell(0, 0);
    }
    // The value -1 clears the detail tabs when the sale has no items.
    mostraDetalhe(m_itens.isEmpty() ? -1 : 0);
    const TLinhaMesa* l = Atual();
    // The amount comes from the board's row and isn't a sum of the lines shown.
    lblValorPendente->setText(dinheiro(l ? l->valor_pendente : 0));
}

// Empties the three tabs before anything else, so an invalid line or a failed read can't leave the
// details of another item on screen.
void TfrmControleMesa::mostraDetalhe(int linha) {
    mmDetalheItem->clear();
    grdOpcionais->setRowCount(0);
    grdProdutos->setRowCount(0);
    if (linha < 0 || linha >= m_itens.size() || FIdVendaSelecionada <= 0) return;
    try {
        // The item is identified by its own number, ite_001, and not by its row in the table.
        const TDetalheItemMesa d =
            TControleMesaDados::doDetalheItem(FIdVendaSelecionada, DadosSessao().iEmp, m_itens[linha].ite_001);
        QStringList texto;
        // The note gets a line only when there is one; the time and the waiter are always listed,
        // and the package notes follow.
        if (!d.observacao.isEmpty()) texto << QStringLiteral("Obs.: ") + d.observacao;
        texto << QStringLiteral("Hora: ") + d.hora << QStringLiteral("Garçom: ") + d.garcom;
        texto << d.observacoesPacote;
        mmDetalheItem->setPlainText(texto.join(QLatin1Char('\n')));
        grdOpcionais->setRowCount(d.opcionais.size());
        for (int i = 0; i < d.opcionais.size(); ++i) {
            celula(grdOpcionais, i, 0, d.opcionais[i].descricao);
            celula(grdOpcionais, i, 1, quantidade(d.opcionais[i].quantidade), Qt::AlignRight);
            celula(grdOpcionais, i, 2, dinheiro(d.opcionais[i].valor_unitario), Qt::AlignRight);
            celula(grdOpcionais, i, 3, dinheiro(d.opcionais[i].valor), Qt::AlignRight);
        }
        grdProdutos->setRowCount(d.produtos.size());
        for (int i = 0; i < d.produtos.size(); ++i) {
            celula(grdProdutos, i, 0, d.produtos[i].descricao);
            celula(grdProdutos, i, 1, quantidade(d.produtos[i].quantidade), Qt::AlignRight);
        }
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Houve um erro: ") + e.message());
    }
}

// m_itens is emptied before the table, so a change of current cell sent while the rows go finds no
// item to look up.
void TfrmControleMesa::fechaItens() {
    m_itens.clear();
    m_itensAbertos = false;
    grdItens->setRowCount(0);
    mostraDetalhe(-1);
}

// The table is emptied first, so without a sale, or after an error, no payments of the former
// selection stay visible.
void TfrmControleMesa::doFiltraPagamentoAntecipado(int idVenda) {
    grdPagamentos->setRowCount(0);
    if (m_linhas.isEmpty() || idVenda <= 0) return;
    try {
        const QString canal = FTipoVendaSelecionada.isEmpty() ? m_canal : FTipoVendaSelecionada;
        const auto p = TControleMesaDados::doPagamentosAntecipados(idVenda, DadosSessao().iEmp, PercentagemTaxa(),
                                                                   TaxaDoCanal(canal));
        grdPagamentos->setRowCount(p.size());
        for (int i = 0; i < p.size(); ++i) {
            celula(grdPagamentos, i, 0, p[i].forma);
            celula(grdPagamentos, i, 1, dinheiro(p[i].valor), Qt::AlignRight);
        }
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Houve um erro: ") + e.message());
    }
}

void TfrmControleMesa::AtualizaTotalMesa(int idVenda) {
    TControleMesaDados::AtualizaTotalMesa(idVenda, DadosSessao().iEmp);
}

// Gathers the state of the selection, lets the free function of the same name decide, and copies
// its answers to the actions. The call there is written with its full namespace because this
// method would otherwise hide the function.
void TfrmControleMesa::ValidaAcoesStatusMesas() {
    const TLinhaMesa* l = Atual();
    TContextoAcoes c;
    // Without a row the status is svNone and the mode comes from the board, so an empty board is
    // judged as well.
    c.PossuiLinha = l != nullptr;
    c.PermiteFecharConta = bPermiteFecharConta;
    c.ItensAbertos = m_itensAbertos;
    c.PossuiItens = !m_itens.isEmpty();
    c.Canal = l ? l->tipo_venda : m_canal;
    ::zunfo::ValidaAcoesStatusMesas(Acoes, l ? l->Status() : TStatusVenda::svNone, c);
    // Links action names to the decisions. acImprimirValeProduto shares the answer of
    // acCancelaItem. actLerPesoBalanca, acAbrirGaveta and actPreFechamentoGeral aren't listed, so
    // nothing here disables them.
    const std::pair<const char*, bool> mapa[] = {
        {"acAberturaDeMesa", Acoes.Abertura},
        {"acPreFechamentoImprimir", Acoes.PreFechamento},
        {"acFecharMesa", Acoes.Fechar},
        {"acEnviarCozinha", Acoes.Cozinha},
        {"acTranferenciaMesa", Acoes.Transferir},
        {"acJuntarMesas", Acoes.Juntar},
        {"acPagamentoAntecipado", Acoes.PagamentoAntecipado},
        {"acReabrirMesa", Acoes.Reabrir},
        {"acCancelaMesa", Acoes.CancelaMesa},
        {"acPesquisarItem", Acoes.InserirItem},
        {"acInsereProdutoFracionado", Acoes.Fracionado},
        {"acAlteraPessoas", Acoes.Pessoas},
        {"acCancelaItem", Acoes.CancelaItem},
        {"acObservacaoItem", Acoes.Observacao},
        {"acOpcionaisItem", Acoes.Opcionais},
        {"acImprimirValeProduto", Acoes.CancelaItem},
        {"acDescontoItem", Acoes.DescontoItem},
        {"acReservarMesa", Acoes.Reservar},
        {"acImprimirPrevia", Acoes.ImprimirPrevia},
        {"acTransferirGarcom", Acoes.TransferirGarcom},
        {"acAlterarTituloMesa", Acoes.Renomear},
        {"acLimparMesa", Acoes.Liberar},
        {"acAgrupamento", Acoes.Agrupamento},
        {"acConverterComanda", Acoes.Converter},
    };
    for (const auto& [nome, ligado] : mapa)
        if (QAction* a = Acao.value(QString::fromLatin1(nome))) a->setEnabled(ligado);
}

// Reloads the board at once after an operation and keeps the same table or tab selected. Unlike
// the timer's refresh it ignores typing in progress, and an error in the counters passes on to the
// caller.
void TfrmControleMesa::AtualizaTela() {
    // Number and type are noted before the reload, because positions may shift: if a row is added
    // ahead of the selected one, its old index would point to its neighbour.
    const int numero = FMesaComandaSelecionada;
    const QString canal = FTipoVendaSelecionada.isEmpty() ? m_canal : FTipoVendaSelecionada;
    doLoadVendas();
    m_visiveis = TControleMesaDados::doFiltra(m_linhas, {m_canal, fFiltroTela, FIsFiltroAtivo ? edtFiltroNome->text() : QString()});
    int achado = -1;
    for (int i = 0; i < m_visiveis.size(); ++i)
        if (m_linhas[m_visiveis[i]].nro_mesa == numero && m_linhas[m_visiveis[i]].tipo_venda == canal) achado = i;
    // If the row has gone, or the filter now hides it, the first visible one is taken, or none
    // when the list is empty.
    m_atual = achado >= 0 ? achado : (m_visiveis.isEmpty() ? -1 : 0);
    doFiltraPedidos(true);
    pintaTiles();
    SelecionaLinha(m_atual);
}

// The regular refresh: reload, filter, find the selected row again, paint and select. It shows no
// message of its own for a failed load.
void TfrmControleMesa::tmrAtualizaGridTimer() {
    // Stopped during the work and started again at the end, so a slow reload or an open dialog
    // can't let a second tick in. The interval counts from the end of one refresh to the next.
    tmrAtualizaGrid->stop();
    if (FIsFiltroAtivo) return;  // restarted by the next number entry
    try {
        {
            // The refresh is skipped, but the timer goes on, while the board isn't loaded, items
            // are being entered or a product code is being typed.
            if (m_aberto && !bLancandoItens && !bEditandoProduto) {
                // The values are copied because the reload below replaces m_linhas and leaves l
                // pointing to a row that is gone. After that, l is used just to tell whether there
                // was a selection.
                const TLinhaMesa* l = Atual();
                const int idMesa = l ? l->IdMesa() : 0;
                const int numero = l ? l->nro_mesa : 0;
                const QString canal = l ? l->tipo_venda : m_canal;
                // Painting is held back until the tiles match the new rows, which avoids flicker
                // and a half-updated grid.
                pnGrade->setUpdatesEnabled(false);
                m_linhas = TControleMesaDados::doCarregaQuadro(DadosSessao().iEmp, PercentagemTaxa(), TaxaDoCanal(m_canal));
                doFiltraPedidos(true);
                const int achado = l ? TControleMesaDados::doLocaliza(m_linhas, m_visiveis, canal, numero, idMesa) : -1;
                m_atual = achado >= 0 ? achado : (m_visiveis.isEmpty() ? -1 : 0);
                pintaTiles();
                pnGrade->setUpdatesEnabled(true);
                SelecionaLinha(m_atual);
            }
        }
        scrGrade->setVisible(!m_visiveis.isEmpty());
    } catch (const Exception&) {
        // A failing refresh is swallowed: the item list closes and the next tick tries again.
        fechaItens();
        // A failure may have left painting switched off above; without this line the grid would
        // stay frozen.
        pnGrade->setUpdatesEnabled(true);
    }
    tmrAtualizaGrid->start();
}

// Limits both sizes to at least 1, stores them in the settings and lays the tiles out again. The
// fields show the limited value, so pressing "−" at 1 leaves 1.
void TfrmControleMesa::AlteraGrade(int linhas, int colunas) {
    iGridLinhas = qMax(1, linhas);
    iGridColunas = qMax(1, colunas);
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("GRID_LINHAS"), iGridLinhas);
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("GRID_COLUNAS"), iGridColunas);
    edtLinhas->setText(QString::number(iGridLinhas));
    edtColunas->setText(QString::number(iGridColunas));
    pintaTiles();
}

// The choice is stored, so the panel opens the same way at the next showing.
void TfrmControleMesa::AbreFechaMenu() {
    FIsMenuAberto = !FIsMenuAberto;
    pnLateral->setVisible(FIsMenuAberto);
    btnAbrirFecharGrade->setText(FIsMenuAberto ? QStringLiteral("Esconder Grade") : QStringLiteral("Exibir Grade"));
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("MENU_ABERTO"), FIsMenuAberto);
    // The grid gets its new width once the layout has run, so the tiles are measured after control
    // returns to the event loop.
    QTimer::singleShot(0, this, [this] { ajustaTamanhoTiles(); });
}

// The data is loaded here and not in the constructor, so each showing starts from a fresh board
// with filters cleared. The tile sizes are set once more from the event loop, when the scroll area
// has its final height.
void TfrmControleMesa::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FIsMenuAberto = TConfigIni::LeBoolean(QStringLiteral("GERAL"), QStringLiteral("MENU_ABERTO"), true);
    pnLateral->setVisible(FIsMenuAberto);
    btnAbrirFecharGrade->setText(FIsMenuAberto ? QStringLiteral("Esconder Grade") : QStringLiteral("Exibir Grade"));
    edtNumero->setFocus();
    doAjustaTelaPeloCanal();
    cbImpressora->clear();
    // The value -1 marks "no printer" and comes first, so it is the entry selected after the list
    // is filled.
    cbImpressora->addItem(QStringLiteral("NENHUMA"), -1);
    // If the printers can't be read, the list keeps just "NENHUMA" and the board stays usable.
    try {
        QSqlQuery q(MainDatabase());
        if (q.exec(QStringLiteral("SELECT codigo, nome FROM impressoras ORDER BY codigo")))
            while (q.next()) cbImpressora->addItem(q.value(1).toString(), q.value(0));
    } catch (const Exception&) {
    }
    tmrAtualizaGrid->start();
    QTimer::singleShot(0, this, [this] { ajustaTamanhoTiles(); });
}

// Escape closes the board, except in tab mode with quick scale sales switched on: there it clears
// the entry, sets the quantity to 0 and goes back to the number box for the next customer.
void TfrmControleMesa::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (m_canal == QLatin1String("C") &&
            TConfigIni::LeBoolean(QStringLiteral("COMANDA"), QStringLiteral("VENDA_RAPIDA_BALANCA"), false)) {
            edtNumero->clear();
            edtProduto->clear();
            edtQuantidade->setText(QStringLiteral("0"));
            edtNumero->setFocus();
            return;
        }
        reject();
        return;
    }
    // F9 isn't among the shortcuts in kAcoes, so it is handled here.
    if (event->key() == Qt::Key_F9) {
        acInserirItemExecute();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Handles the keys and clicks that have no signal of their own: Enter in the two lists, leaving or
// typing in the product box, and clicks on the counter labels. Returning true keeps the event from
// the widget.
bool TfrmControleMesa::eventFilter(QObject* objeto, QEvent* evento) {
    if ((objeto == cbGarcom || objeto == cbImpressora) && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            insereItemPeloEnter();
            return true;
        }
    }
    if (objeto == edtProduto) {
        if (evento->type() == QEvent::FocusOut) {
            // Not when a dialog or menu takes the window's focus (the lookup's own questions).
            const Qt::FocusReason r = static_cast<QFocusEvent*>(evento)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) edtProdutoExit();
        } else if (evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            // A letter or a space opens the search with it; F2 opens it as it is.
            if (k->key() == Qt::Key_F2) {
                acPesquisarItemExecute();
                return true;
            }
            const QString t = k->text();
            // The typed character is passed on as the start of the search and doesn't reach the
            // box. Digits aren't caught, so a numeric code can be typed as usual.
            if (t.size() == 1 && (t.at(0).isLetter() || t.at(0) == QLatin1Char(' '))) {
                acPesquisarItemExecute(t);
                return true;
            }
        }
    }
    // A caption and its count set the same filter. A press on any other watched widget leaves
    // filtro empty and goes on to its normal handling.
    if (evento->type() == QEvent::MouseButtonPress) {
        QString filtro;
        if (objeto == lblTodas) filtro = QStringLiteral("T");
        else if (objeto == lblLivres || objeto == lblQtdeLivres) filtro = QStringLiteral("L");
        else if (objeto == lblOcupadas || objeto == lblQtdeOcupadas) filtro = QStringLiteral("O");
        else if (objeto == lblPreFechadas || objeto == lblQtdePreFechadas) filtro = QStringLiteral("P");
        if (!filtro.isEmpty()) {
            fFiltroTela = filtro;
            doFiltraPedidos(false);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// A row without a sale can't be renamed. The id and the name are read before the dialog opens,
// since the timer may replace the rows meanwhile. The board is reloaded however the dialog was
// closed.
void TfrmControleMesa::acaoRenomear() {
    const TLinhaMesa* l = Atual();
    if (!l || l->IdVenda() == 0) return;
    TfrmControleMesaRenomear f(this, l->IdVenda());
    f.edtNome->setText(l->nro_nome_mesa);
    f.exec();
    AtualizaTela();
}

void TfrmControleMesa::acaoReservar() {
    if (!Atual()) return;
    TfrmControleMesaReservar f(this);
    // The reservation dialog gets the board itself, and it has to be set before exec.
    f.fTelaMesaComanda = this;
    f.exec();
}

// Without the drawer option in the configuration the shortcut does nothing and shows no message.
void TfrmControleMesa::acAbrirGavetaExecute() {
    if (LerBooleanXML(QStringLiteral("CKUTILIZAGAVETA"), TServicosMenu::ArquivoCFG())) caixa::AbrirGaveta(false);
}

}  // namespace zunfo::mesas
