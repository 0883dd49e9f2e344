/*
 * Finds the picture for a ribbon command and draws a substitute when there is none.
 * NomeIconeComando turns the component name into a theme icon name, ArquivoIcone looks for its SVG
 * under PastaTemaIcones, and IconeComando joins the two and falls back to a tile with the
 * caption's first letter. An empty string means "not found" at each stage and passes through to
 * that fallback. The folder, the name table and the search results are kept in function statics
 * until the program ends, so theme files added during a run may go unnoticed.
 */
#include "app/forms/uIconesRibbon.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>

namespace zunfo::app {
namespace {

// Component name, icon name. The "SAIR DO SISTEMA" buttons share one entry below.
const char* const kIcones[][2] = {
    // VENDAS
    {"dxBarCanaisVenda", "applications-all"},
    {"dxBarButtonMesa", "insert-table"},
    {"dxBarButtonComanda", "knotes"},
    {"dxBarButtonDelivery", "ktrip"},
    {"dxBarButtonBalcao", "accessories-calculator"},
    {"dxBarButtonPDV", "input-keyboard"},
    {"dxBarButtonTouch", "input-touchscreen"},
    {"dxBarComandaMobile", "smartphone"},
    {"dxBarLargeButton50", "dialog-cancel"},
    {"dxBarLargeButton64", "document-print"},
    {"dxBarButtonFiscal", "view-barcode-qr"},
    {"dxBarButtonNFe", "document-new"},
    {"dxBarTransacoesTEF", "kwalletmanager"},
    // CADASTROS
    {"dxBarLargeButton12", "package-x-generic"},
    {"dxBarLargeButton68", "tag"},
    {"dxBarLargeButton14", "food"},
    {"btnMenuOpcionais", "list-add"},
    {"dxBarSubItem9", "bookmarks"},
    {"dxBarLargeButton88", "percent"},
    {"dxBarLargeButton89", "format-number-percent"},
    {"dxBarSubItem13", "folder"},
    {"dxBarLargeButton100", "format-list-ordered"},
    {"dxBarLargeButton92", "measure"},
    {"dxBarLargeButton93", "insert-table"},
    {"dxBarLargeButton94", "knotes"},
    {"dxBarLargeButton97", "dialog-messages"},
    {"dxBarLargeButton99", "view-barcode"},
    {"dxBarButton16", "taxes-finances"},
    {"dxBarLargeButton24", "financial-list"},
    {"dxBarSubItem14", "financial-budget"},
    {"dxBarButton15", "financial-account"},
    {"dxBarButtonContaAntigo", "financial-categories"},
    {"dxBarButton17", "financial-schedule"},
    {"dxBarLargeButton13", "kuser"},
    {"dxBarLargeButton15", "institution"},
    {"dxBarLargeButton20", "system-users"},
    {"dxBarLargeButton51", "compass"},
    // ESTOQUE
    {"dxBarLargeButton3", "view-list-details"},
    {"dxBarLargeButton8", "view-history"},
    {"dxBarInventarioFisico", "view-list-icons"},
    {"dxBarEstoqueIndividual", "exchange-positions"},
    {"dxBarEstoqueLote", "document-import"},
    {"dxBarEstoqueXML", "application-xml"},
    {"dxBarLargeButton70", "format-currency"},
    // CAIXA ATUAL
    {"dxBarLargeButton16", "view-history"},
    {"dxBarLargeButton17", "object-unlocked"},
    {"dxBarLargeButton18", "object-locked"},
    {"dxBarLargeButton30", "go-down"},
    {"dxBarLargeButton31", "go-up"},
    {"dxBarLargeButton33", "kcalc"},
    // RELATÓRIOS
    {"dxBarLargeButton35", "kchart"},
    {"btnConsultarCFeSEFAZ", "office-chart-line"},
    {"dxBarLargeButton37", "view-list-text"},
    {"dxBarLargeButton38", "edit-delete"},
    {"dxBarLargeButton52", "view-barcode-qr"},
    {"dxBarLargeButton42", "view-history"},
    {"dxBarLargeButton34", "kuser"},
    {"dxBarLargeButton71", "financial-account"},
    {"dxBarLargeButton43", "office-chart-pie"},
    {"dxBarLargeButton44", "percent"},
    {"dxBarLargeButton82", "kmymoney"},
    {"dxBarLargeButton84", "office-chart-area"},
    {"dxBarSubItem11", "folder-documents"},
    {"dxBarLargeButton103", "document-preview"},
    {"dxBarLargeButton28", "format-number-percent"},
    {"dxBarLargeButton104", "document-edit"},
    // FINANCEIRO
    {"dxBarButtonContaPagar", "financial-payees"},
    {"dxBarButtonContaReceber", "kmymoney"},
    {"dxBarButtonPlanoConta", "financial-categories"},
    {"dxBarButtonDRE", "financial-report"},
    {"dxBarButtonFaturamento", "financial-budget"},
    {"dxBarButtonAnaliseMensal", "view-calendar-month"},
    {"dxBarButtonPrevisao", "view-time-schedule"},
    {"dxBarButtonDemonstrativo", "office-chart-pie"},
    {"dxBarLargeButton26", "office-chart-bar"},
    // GRÁFICO
    {"dxBarLargeButton56", "office-chart-area-stacked"},
    {"dxBarLargeButton53", "ktimer"},
    {"dxBarLargeButton58", "ktrip"},
    {"dxBarLargeButton9", "games-highscores"},
    {"dxBarLargeButton83", "office-chart-pie"},
    {"dxBarLargeButton59", "office-chart-bar"},
    {"dxBarLargeButton63", "kaddressbook"},
    {"dxBarLargeButton60", "view-sort-ascending"},
    {"dxBarLargeButton61", "system-users"},
    {"dxBarLargeButton73", "office-chart-line"},
    // CONFIGURAÇÃO DO SISTEMA
    {"dxBarConfiguracao", "configure"},
    {"dxBarLargeButton48", "document-save-all"},
    {"dxBarLargeButton74", "mail-send"},
    {"dxBarButtonCargaBalanca", "document-export"},
    {"dxBarLargeButton102", "games-config-options"},
    {"dxBarImprimirEtiqueta", "label"},
    // SUPORTE TÉCNICO
    {"btnAcessoRemoto", "krdc"},
    {"btnMenuRelease", "help-about"},
    {"btnSobre", "documentinfo"},
    // kept in the item store
    {"dxBarLargeButton21", "insert-table"},
    {"dxBarLargeButton23", "measure"},
    {"dxBarLargeButton36", "food"},
    {"dxBarLargeButton79", "knotes"},
    {"dxBarLargeButton91", "compass"},
    {"dxBarLargeButton101", "games-config-options"},
};
const char* const kIconeSair = "application-exit";

// The theme's sizes from the one the ribbon draws outwards: colour pictures at 32 and up,
// the plainer 22 and 16 ones scaled when there is nothing else.
const char* const kTamanhos[] = {"32", "48", "64", "22", "16"};
// Folders tried within one size, in this order; the first that has the file wins. An icon kept in
// a folder missing from this list isn't found.
const char* const kCategorias[] = {"actions", "apps", "places", "devices", "status", "mimetypes", "categories",
                                   "preferences", "applets", "emblems"};

// Draws the substitute tile: a rounded square with a margin of 4 pixels on each side (4 + 56 + 4 =
// 64) on a transparent ground. The caption " vendas" gives "V", and an empty or blank one gives
// "?".
QPixmap figuraSimples(const QString& caption) {
    QPixmap p(64, 64);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // No pen while the square is filled, so it gets no outline; the white pen is set afterwards
    // for the letter.
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xB7, 0x47, 0x2A));
    g.drawRoundedRect(QRectF(4, 4, 56, 56), 10, 10);
    QFont f = g.font();
    f.setPixelSize(34);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    const QString t = caption.trimmed();
    g.drawText(p.rect(), Qt::AlignCenter, t.isEmpty() ? QStringLiteral("?") : t.left(1).toUpper());
    return p;
}

}  // namespace

// The lookup runs once, on the first call. The fixed path is returned without a check; if that
// folder doesn't exist either, ArquivoIcone finds no file and the commands get their letter tiles.
QString PastaTemaIcones() {
    static const QString pasta = [] {
        const QString achada =
            QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("icons/breeze"), QStandardPaths::LocateDirectory);
        return achada.isEmpty() ? QStringLiteral("/usr/share/icons/breeze") : achada;
    }();
    return pasta;
}

// Returns the full path of the SVG, or an empty string for an empty or unknown name. The first
// search for a name may test up to 5 sizes x 10 folders = 50 paths; later calls take the answer
// from the hash.
QString ArquivoIcone(const QString& nome) {
    static QHash<QString, QString> achados;  // the ribbon is built on the user-interface thread
    if (nome.isEmpty()) return {};
    const auto it = achados.constFind(nome);
    if (it != achados.cend()) return *it;
    const QDir tema(PastaTemaIcones());
    QString arquivo;
    // Size is the outer loop, so a better size in a late folder beats a worse size in an early
    // one: emblems/32 is taken before actions/48.
    for (const char* tamanho : kTamanhos) {
        for (const char* categoria : kCategorias) {
            // The three texts are filled in together, giving for example
            // "actions/32/insert-table.svg" below the theme folder.
            const QString f = tema.filePath(QStringLiteral("%1/%2/%3.svg").arg(QLatin1String(categoria), QLatin1String(tamanho), nome));
            if (QFileInfo::exists(f)) {
                arquivo = f;
                break;
            }
        }
        // The break above leaves the folder loop only; this one ends the search, so a less
        // suitable size can't replace the file found.
        if (!arquivo.isEmpty()) break;
    }
    // Misses are stored too, as an empty string, so an icon the theme lacks isn't searched for
    // again.
    achados.insert(nome, arquivo);
    return arquivo;
}

// The hash is built from kIcones on the first call. Should a component name be repeated in the
// table, the later row would win, since insert replaces the earlier value.
QString NomeIconeComando(const QString& controle) {
    static const QHash<QString, QString> nomes = [] {
        QHash<QString, QString> h;
        for (const auto& par : kIcones) h.insert(QString::fromLatin1(par[0]), QString::fromLatin1(par[1]));
        return h;
    }();
    // Tested before the table because the exit buttons are matched by prefix, which a hash lookup
    // can't do: "btnFechar" and "btnFechar2" both get the exit icon. A row in kIcones for one of
    // these controls would have no effect.
    if (controle.startsWith(QLatin1String("btnFechar")) || controle == QLatin1String("dxBarLargeButton25") ||
        controle == QLatin1String("dxBarLargeButton49"))
        return QString::fromLatin1(kIconeSair);
    // A control that isn't in the table gives an empty name, which leads to the letter tile in
    // IconeComando.
    return nomes.value(controle);
}

// For "dxBarButtonMesa" the name is "insert-table" and the icon comes from the first matching
// file. The caption matters just when no icon can be had from the theme, so a new command without
// a table row still gets a picture.
QIcon IconeComando(const QString& controle, const QString& caption) {
    const QString arquivo = ArquivoIcone(NomeIconeComando(controle));
    if (!arquivo.isEmpty()) {
        QIcon icone(arquivo);
        // A path that exists but gives a null icon is treated like a missing file and falls to the
        // tile.
        if (!icone.isNull()) return icone;
    }
    return QIcon(figuraSimples(caption));
}

}  // namespace zunfo::app
