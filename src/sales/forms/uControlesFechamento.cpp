/*
 * Builds the widgets the checkout screens have in common and passes their clicks to callbacks the
 * screen supplies. A screen fills the fields of TControlesFechamento first, because the factories
 * read parent, font, heights and event filter at the moment of the call. TBotoesMetodo makes its
 * six buttons through Botao and keeps the pointers, so Monta has to run before Habilita or
 * DaTecla. The NFC-e mark and the card menus work on widgets the caller already has, and calling
 * them again refreshes what they show.
 */
#include "sales/forms/uControlesFechamento.h"

#include "core/uConfigIni.h"
#include "sales/uFechamentoVenda.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

namespace zunfo::vendas {

// The letter is the key looked up in menuCredito and menuDebito, so a changed letter leaves its
// brand disabled unless those maps change too. The bound 7 is repeated in the extern declaration.
const char* const MarcasCartao[7][2] = {{"M", "Master Card"}, {"V", "Visa"},     {"A", "American Express"}, {"E", "Elo"},
                                        {"H", "Hipercard"},   {"D", "Diners"}, {"O", "Outro"}};

QLabel* TControlesFechamento::Rotulo(const QString& texto, const char* nome) const {
    auto* l = new QLabel(texto, pai);
    if (nome) l->setObjectName(QLatin1String(nome));
    // The colour is appended to fonte as plain text, so fonte has to end in a semicolon:
    // "font-size: 13px;" plus "color: #4A3B28;" gives two valid declarations.
    l->setStyleSheet(fonte + QStringLiteral("color: #4A3B28;"));
    return l;
}

QLabel* TControlesFechamento::Valor(const char* nome, const QString& cor) const {
    auto* l = new QLabel(QStringLiteral("0,00"), pai);
    l->setObjectName(QLatin1String(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumHeight(altoValor);
    l->setStyleSheet(fonte + QStringLiteral("font-weight: bold; color: %1; background: white; border: 1px solid #9A8A70; "
                                            "border-radius: 4px; padding: 0 6px;")
                                 .arg(cor));
    return l;
}

QPushButton* TControlesFechamento::Botao(const char* nome, const QString& texto) const {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setMinimumHeight(altoBotao);
    // Inside a QDialog a push button is auto-default, and Enter in an edit could then click it.
    b->setAutoDefault(false);
    b->setStyleSheet(fonte);
    return b;
}

QLineEdit* TControlesFechamento::Edita(const char* nome) const {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMinimumHeight(alto);
    e->setAlignment(Qt::AlignRight);
    e->setStyleSheet(fonte);
    // The filter gets the key events before the edit does; with none set, the edit handles its
    // keys alone.
    if (filtro) e->installEventFilter(filtro);
    return e;
}

QTableWidget* TControlesFechamento::GradePagamentos(const QString& tituloForma, int largValor, int largExcluir,
                                                    int altoLinha) const {
    auto* g = new QTableWidget(0, 3, pai);
    g->setObjectName(QStringLiteral("grdPagamentos"));
    g->setHorizontalHeaderLabels({tituloForma, QStringLiteral("Valor"), QString()});
    // Column 0 takes whatever width the two columns sized below leave over.
    g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // A selected row would draw every caption bold, wider than its column.
    g->horizontalHeader()->setHighlightSections(false);
    g->setColumnWidth(1, largValor);
    g->setColumnWidth(2, largExcluir);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(altoLinha);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setStyleSheet(fonte);
    if (filtro) g->installEventFilter(filtro);
    return g;
}

QGridLayout* TBotoesMetodo::Monta(const TControlesFechamento& c, const std::function<void(QChar)>& aPagamento,
                                  int aPorLinha) {
    dinheiro = c.Botao("btDinheiro", QStringLiteral("[ A ] - Dinheiro"));
    debito = c.Botao("btDebito", QStringLiteral("[ B ] - Débito"));
    credito = c.Botao("btCredito", QStringLiteral("[ C ] - Crédito"));
    pix = c.Botao("btPix", QStringLiteral("[ D ] - PIX"));
    outra = c.Botao("btOutra", QStringLiteral("[ E ] - Outra"));
    crediario = c.Botao("btCrediario", QStringLiteral("[ F ] - Crediário"));
    // The layout has no owner yet: the caller must set it on a widget or add it to another layout.
    auto* g = new QGridLayout;
    // This order fixes both the position and the letter of each button, so it has to agree with
    // the captions above and with the array in DaTecla.
    QPushButton* botoes[] = {dinheiro, debito, credito, pix, outra, crediario};
    for (int i = 0; i < 6; ++i) {
        // With three a row, i = 4 (outra) lands in row 1, column 1 and gets the letter E.
        // aPorLinha must be above zero, as it is a divisor.
        g->addWidget(botoes[i], i / aPorLinha, i % aPorLinha);
        const QChar tecla = QChar(u'A' + i);
        // The callback is captured by copy because the click comes long after the reference passed
        // to Monta may have ended.
        QObject::connect(botoes[i], &QPushButton::clicked, botoes[i], [aPagamento, tecla] { aPagamento(tecla); });
    }
    return g;
}

void TBotoesMetodo::Habilita(const TBotoesPagamento& b) const {
    dinheiro->setEnabled(b.dinheiro);
    debito->setEnabled(b.debito);
    credito->setEnabled(b.credito);
    pix->setEnabled(b.pix);
    outra->setEnabled(b.outra);
    crediario->setEnabled(b.crediario);
}

QPushButton* TBotoesMetodo::DaTecla(QChar t) const {
    QPushButton* botoes[] = {dinheiro, debito, credito, pix, outra, crediario};
    // "c" becomes "C" and gives index 2, credito; "1" gives -16 and so null. The subtraction is
    // done in int, which is why the test for a negative index works.
    const int i = t.toUpper().unicode() - u'A';
    return i >= 0 && i < 6 ? botoes[i] : nullptr;
}

void MostraMarcaNFCe(QFrame* marca, QLabel* rotulo) {
    const bool emite = TFechamentoVenda::IsEmiteNFCe();
    const bool offline = TConfigIni::LeInteger(QStringLiteral("NFCE"), QStringLiteral("TIPO_ENVIO"), 0) == 1;
    // Not issuing wins over contingency: the mark is then grey, and the "offline" property set
    // below is false even with TIPO_ENVIO at 1.
    const QString cor = !emite ? QStringLiteral("#C8C8C8") : offline ? QStringLiteral("#FF6464") : QStringLiteral("#34D177");
    marca->setStyleSheet(QStringLiteral("background: %1; border-radius: 11px; border: 1px solid #555;").arg(cor));
    marca->setProperty("offline", emite && offline);
    QFont f = rotulo->font();
    f.setStrikeOut(!emite);
    rotulo->setFont(f);
}

void MontaMenusCartao(QObject* aDono, QMenu* pmCredito, QMenu* pmDebito, QMenu* pmOutra, const TBotoesPagamento& b,
                      const std::function<void(QChar, int, const QString&)>& aItem) {
    // Clearing deletes the actions the menu owns, and their connections with them, so a second
    // call neither doubles the items nor fires twice.
    pmCredito->clear();
    pmDebito->clear();
    pmOutra->clear();
    auto item = [&](QMenu* menu, const QString& nome, bool ativo, int forma, QChar tipo) {
        QAction* a = menu->addAction(nome);
        a->setEnabled(ativo);
        // With aDono as context, the connection ends when that object is destroyed, and aItem is
        // not called after it.
        QObject::connect(a, &QAction::triggered, aDono, [aItem, forma, nome, tipo] { aItem(tipo, forma, nome); });
    };
    for (const auto& m : MarcasCartao) {
        const QString letra = QLatin1String(m[0]);
        // For a brand without a method, value() yields only a default number; it does no harm
        // because the item is disabled and cannot be chosen.
        item(pmCredito, QLatin1String(m[1]), b.menuCredito.contains(letra), b.menuCredito.value(letra), QLatin1Char('C'));
        item(pmDebito, QLatin1String(m[1]), b.menuDebito.contains(letra), b.menuDebito.value(letra), QLatin1Char('B'));
    }
    // These items come from the configured methods rather than the brand table, so each one
    // carries its own number and is enabled.
    for (const TFormaMesa& f : b.outras) item(pmOutra, f.for_002, true, f.for_001, QLatin1Char('E'));
}

}  // namespace zunfo::vendas
