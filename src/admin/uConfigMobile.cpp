/*
 * Moves one row of config_mobile into the settings screen's value map and back, and turns a text
 * into QR modules with the side to draw them at. One column table drives both directions: the
 * loader converts by the column's kind, and the saver builds its SQL and its binds from the same
 * entries, so the two stay in step. A database error in either direction is rethrown with that
 * operation's heading in front.
 */
#include "admin/uConfigMobile.h"

#include "core/Exceptions.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <qrencode.h>

namespace zunfo::admin {
namespace {

// A null controle marks a column with no box on the screen: the loader skips it and the saver
// writes true.
struct TColunaMobile {
    const char* coluna;
    const char* controle;
    enum { Texto, Indice, Logico, Inteiro01 } tipo;
};

// The fifteen columns in the table's order (id is the key).
const TColunaMobile kColunas[] = {
    {"ordenacao_produtos", "cmbMobileOrdenarProdutos", TColunaMobile::Texto},
    {"tipo_ordenacao", "cmbMobileTipoOrdenacao", TColunaMobile::Texto},
    {"tipo_comanda", "cmbMobileTipoComanda", TColunaMobile::Indice},
    {"pagina_inicial", "cmbMobileTelaInicial", TColunaMobile::Texto},
    {"permite_reimpressao", "ckbMobilePermiteReimpressao", TColunaMobile::Logico},
    {"exibe_botao_adicionar_rodape", nullptr, TColunaMobile::Logico},
    {"calcular_taxa_mesa", "ckbMobileServicoMesa", TColunaMobile::Logico},
    {"calcular_taxa_comanda", "ckbMobileServicoComanda", TColunaMobile::Logico},
    {"cobrar_maior_valor_fracionado", "ckbMobileCobrarMaiorValorFracionado", TColunaMobile::Logico},
    {"exibe_imagem_cardapio", "ckbExibeImagemCardapio", TColunaMobile::Logico},
    {"venda_escolha_sabores", "ckbAtivarVendaEscolhaSabores", TColunaMobile::Logico},
    {"habilita_etapa", "ckbHabilitaEtapaMobile", TColunaMobile::Logico},
    {"monitora_cozinha", "ckbMonitoraCozinha", TColunaMobile::Logico},
    {"exibe_totalizador", "ckbExibeTotalizarComandaMobile", TColunaMobile::Inteiro01},
    {"exige_cadastro_cliente", "ckbExigeCadastroCliente", TColunaMobile::Logico},
};

// A list's value is its text when it is one of the items, else nothing is selected ("").
QString itemDaLista(const QString& controle, const QString& texto) {
    // The match is exact, case included, so with the item MESAS a stored "Mesas" comes back as "";
    // a control the catalogue does not know gives "" too.
    const TItemConfiguracao* i = TCatalogoConfiguracao::Item(controle);
    return i && i->itens.contains(texto) ? texto : QString();
}

}  // namespace

void TConfigMobile::doCarregaConfiguracoesMobile(TValores& v, QSqlDatabase db) {
    try {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT * FROM config_mobile LIMIT 1"))) throw Exception(q.lastError().text());
        if (!q.next()) {
            v.insert(QStringLiteral("cmbMobileTelaInicial"), QStringLiteral("MESAS"));
            v.insert(QStringLiteral("cmbMobileOrdenarProdutos"), QStringLiteral("DESCRICAO"));
            v.insert(QStringLiteral("cmbMobileTipoOrdenacao"), QStringLiteral("ASC"));
            v.insert(QStringLiteral("cmbMobileTipoComanda"), 0);
            // Clears the boxes in one sweep; the one box that starts checked must therefore be set
            // after this loop.
            for (const TColunaMobile& c : kColunas)
                if (c.controle && (c.tipo == TColunaMobile::Logico || c.tipo == TColunaMobile::Inteiro01))
                    v.insert(QString::fromLatin1(c.controle), false);
            v.insert(QStringLiteral("ckbHabilitaEtapaMobile"), true);
            return;
        }
        for (const TColunaMobile& c : kColunas) {
            if (!c.controle) continue;
            const QString controle = QString::fromLatin1(c.controle);
            const QVariant x = q.value(QString::fromLatin1(c.coluna));
            switch (c.tipo) {
            case TColunaMobile::Texto: v.insert(controle, itemDaLista(controle, x.toString())); break;
            // A null column selects nothing (-1), unlike the missing row above, which selects item
            // 0.
            case TColunaMobile::Indice: v.insert(controle, x.isNull() ? -1 : x.toInt()); break;
            case TColunaMobile::Logico: v.insert(controle, !x.isNull() && x.toBool()); break;
            case TColunaMobile::Inteiro01: v.insert(controle, !x.isNull() && x.toInt() != 0); break;
            }
        }
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Erro ao Carregar Configurações: \r\n") + e.message());
    }
}

// Opens no transaction of its own: the settings saver calls it inside its transaction on the same
// connection, so an exception here undoes the company's changes as well.
void TConfigMobile::doGavaConfiguracoesMobile(const TValores& v, QSqlDatabase db) {
    try {
        QString colunas, parametros, atribuicoes;
        // The three lists grow together from one name, for example "tipo_comanda", ":tipo_comanda"
        // and "tipo_comanda = :tipo_comanda".
        for (const TColunaMobile& c : kColunas) {
            const QString col = QString::fromLatin1(c.coluna);
            colunas += (colunas.isEmpty() ? QString() : QStringLiteral(", ")) + col;
            parametros += (parametros.isEmpty() ? QString() : QStringLiteral(", ")) + QLatin1Char(':') + col;
            atribuicoes += (atribuicoes.isEmpty() ? QString() : QStringLiteral(", ")) + col + QStringLiteral(" = :") + col;
        }
        QSqlQuery sel(db);
        if (!sel.exec(QStringLiteral("SELECT id FROM config_mobile ORDER BY id LIMIT 1"))) throw Exception(sel.lastError().text());
        QSqlQuery q(db);
        if (sel.next()) {
            q.prepare(QStringLiteral("UPDATE config_mobile SET ") + atribuicoes + QStringLiteral(" WHERE id = :id"));
            // An existing row keeps its own id, even when that is not IdFixo.
            q.bindValue(QStringLiteral(":id"), sel.value(0).toInt());
        } else {
            // The column placeholders stand twice in this statement, in VALUES and in SET; binding
            // by name fills both places.
            q.prepare(QStringLiteral("INSERT INTO config_mobile (id, ") + colunas + QStringLiteral(") VALUES (:id, ") + parametros +
                      QStringLiteral(") ON CONFLICT (id) DO UPDATE SET ") + atribuicoes);
            q.bindValue(QStringLiteral(":id"), IdFixo);
        }
        for (const TColunaMobile& c : kColunas) {
            const QString p = QLatin1Char(':') + QString::fromLatin1(c.coluna);
            // A control missing from the map gives an invalid value, which ends up as "", index 0,
            // false or 0 below.
            const QVariant x = c.controle ? v.value(QString::fromLatin1(c.controle)) : QVariant(true);
            switch (c.tipo) {
            case TColunaMobile::Texto: q.bindValue(p, x.toString()); break;
            case TColunaMobile::Indice: q.bindValue(p, x.isValid() ? x.toInt() : 0); break;
            case TColunaMobile::Logico: q.bindValue(p, x.toBool()); break;
            case TColunaMobile::Inteiro01: q.bindValue(p, x.toBool() ? 1 : 0); break;
            }
        }
        if (!q.exec()) throw Exception(QStringLiteral("[INSTRUÇÃO SQL] - ") + q.lastError().text());
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Erro ao Gravar Configurações: \r\n") + e.message());
    }
}

TMatrizQr CodificaQr(const QString& texto) {
    const QByteArray utf8 = texto.toUtf8();
    // Version 0 lets the library choose the smallest symbol that fits, and level L spends the
    // least room on error correction. An empty or too long text gives null.
    QRcode* qr = QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_L);
    if (!qr) throw Exception(QStringLiteral("Não foi possível gerar o QR Code de \"%1\".").arg(texto));
    TMatrizQr m;
    m.n = qr->width;
    m.modulos.resize(m.n * m.n);
    // Bit 0 of a libqrencode module is its colour; the other bits describe its role and are
    // dropped.
    for (int i = 0; i < m.n * m.n; ++i) m.modulos[i] = (qr->data[i] & 1) != 0;
    QRcode_free(qr);
    return m;
}

int LadoQr(int largura, int altura, int n) {
    if (n <= 0) return 0;
    // With n = 25, a box 20 wide gives 0.8 and a side of 20; a box 100 wide and 200 high gives 200
    // / 25 = 8 and a side of 200.
    const double escala = largura < n ? double(largura) / n : double(altura) / n;
    return static_cast<int>(std::lround(n * escala));
}

}  // namespace zunfo::admin
