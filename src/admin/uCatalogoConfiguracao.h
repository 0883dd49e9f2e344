#pragma once
// The settings screen's settings as data: one entry per control with its kind, caption, the
// stores it lives in and its default. The screen builds its pages from it, and the loader and
// saver read and write every store from it, so a setting is named once. The pages that other
// areas fill (fiscal documents, equipment, integrations) add their entries with Registra.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zunfo::admin {

// Pages of pcPrincipal in index order (the index is Create's tab_visivel).
enum TPaginaConfiguracao : int {
    pgGeral = 0, pgEmpresa, pgSATNFC, pgMesa, pgDelivery, pgPDV, pgBalcao, pgComanda, pgImpressao, pgGaveta,
    pgBalanca, tsEmail, tsNFe, tsNFCe, tsMicroTerminal, tsMobile, tsIntegracaoDelivery, tsIntegracaoOnline,
    tsCardapioDigital, tsCatraca, tsWhatsApp, tsTEF, QuantidadePaginas
};

struct TPaginaInfo {
    const char* nome;     // page component
    const char* aba;      // tab caption
    int no;               // tree node (absolute position)
    const char* textoNo;  // tree caption
};
const TPaginaInfo& InfoPagina(int pagina);
// The tree's nodes in order: groups (level 0) and their leaves, with the page a leaf opens.
struct TNoMenu {
    QString texto;
    int pagina;  // -1 for a group
};
const QList<TNoMenu>& NosMenu();
// The page a node opens, or -1 (a group or no node).
int PaginaDoNo(int no);
int NoDaPagina(int pagina);

enum class TTipoConfiguracao {
    Texto,     // edit box
    Senha,     // edit box shown as "*"
    Memo,      // text lines
    Arquivo,   // file-name box
    Pasta,     // folder box
    Lista,     // drop-down list kept as its text
    ListaIndice,  // drop-down list kept as the item index (-1 none), a number
    SimNao,    // list "Sim" / "Não" kept as a Boolean
    Marcacao,  // check box
    Decimal,   // numeric edit with decimals
    Radio,     // radio group, kept as the item index
    Spin,      // spin box
    Chave,     // on/off switch ("SIM"/"NÃO"), a Boolean
};

// When the loader reads a Config.ini key: before the settings-file rows (the row decides what
// the screen shows), after them (the key decides), only when Config.ini exists, or last.
enum class TEtapaChave { AntesLinhas, DepoisLinhas, ComConfigIni, Final };

struct TItemConfiguracao {
    int pagina = pgGeral;
    QString grupo;     // group box caption on its page
    QString controle;  // objectName
    TTipoConfiguracao tipo = TTipoConfiguracao::Marcacao;
    QString rotulo;
    // Config.ini section and key (both empty: none).
    QString secao, chave;
    TEtapaChave etapaChave = TEtapaChave::DepoisLinhas;
    bool somenteGravacao = false;  // written by the saver, not read back
    bool somenteLeitura = false;   // read, not written
    bool invertido = false;        // the key holds the opposite of the box
    bool soPaginaAtiva = false;    // written only while its page is the active page
    int etapaGravacao = 5;         // saver step that writes the key and the named rows
    // Tag 1: a settings-file row named after the control in upper case.
    bool tag1 = false;
    // Settings-file rows with names of their own; the first is read back unless linhaGravada.
    QStringList linhas;
    bool linhaGravada = false;     // the named rows are only written
    bool linhaComoTexto = false;   // a number kept as TEXTO (PORTA_SMTP, AUTENTICACAO)
    bool linhaTambemTexto = false; // the Tag-1 row's number also in TEXTO, for readers of the text
    // A column of the company row.
    QString coluna;
    bool colunaUpdate = false;     // written by the saver's own UPDATE, not by the row's post
    QVariant padrao;               // the default of the key or of the named row
    QStringList itens;             // lists and radio groups
    QStringList valores;           // a list kept as the value of its item (cbTipo: 1, 2, 3)
    QString consultaLista;         // a lookup list: "select key, text ..." of the database
    bool maiusculas = false;       // typed text in upper case
    bool apenasExibe = false;      // shown, never edited (a join's name, the row key)
    QString mascara;               // an input mask
    int minimo = 0, maximo = 0;    // spin boxes (0, 0: no limits given)
    int casas = 2;                 // decimals
    int tamanho = 0;               // at most so many characters (0: no limit)
    QString dica;                  // a caption after the control ("Segundos", "Dias")

    QString NomeLinha() const { return controle.toUpper(); }
    bool TemChave() const { return !chave.isEmpty(); }
};

class TCatalogoConfiguracao {
public:
    TCatalogoConfiguracao() = delete;
    // Every entry in creation order: this area's pages first, then what others registered.
    static const QList<TItemConfiguracao>& Itens();
    static const TItemConfiguracao* Item(const QString& controle);
    // Appends entries of a page another area fills; a control already there is replaced.
    static void Registra(const QList<TItemConfiguracao>& itens);
    // The entries of one page, in order.
    static QList<const TItemConfiguracao*> DaPagina(int pagina);
};

// The neutral value of a kind (what a Tag-1 control without its row shows).
QVariant ValorNeutro(TTipoConfiguracao tipo);

}  // namespace zunfo::admin
