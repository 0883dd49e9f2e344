#pragma once
// The equipment pages of the settings screen without their widgets: the settings of the
// printers, scale, micro-terminal, drawer and turnstile pages (catalogue entries and the
// loader's and saver's steps of their own), the printers list with its icons and the printer
// role lists, and the device tests that run on the values standing on the screen: the test
// print, the drawer kick, the serial scale reading and its verdict, the label decoding, the
// label-scale export and the micro-terminal server's controls.
#include "admin/uConfiguracaoDados.h"
#include "platform/uBalancaSerial.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zunfo {
class TZORePosPrinter;
}

namespace zunfo::admin {

// The lists of the pages, by index.
const QStringList& ModelosImpressoraPos();     // the 15 ESC/POS driver models
const QStringList& ModelosBalanca();           // the 40 scale models, 0 none
const QStringList& FormatosEtiquetaBalanca();  // the 11 label-scale file formats

// Registers the pages' entries and steps (the program block, before any screen). Again after
// TEtapasConfiguracao::Limpa registers the steps anew; entries are replaced, not doubled.
void RegistraEquipamentosConfiguracao();

// ---- printers ----
struct TImpressoraIcone {
    QString codigo;
    QString legenda;  // nome + line break + "(" port or Windows printer + ")"
    int icone = 1;    // 1 ready, 2 without port / device, 3 the cash printer
};

struct TListaPapel {
    QStringList itens;    // codigo + " - " + nome
    QStringList valores;  // codigo
    int selecionado = -1;
};

// A role list and the Config.ini key it keeps (section IMPRESSAO).
struct TPapelImpressora {
    const char* controle;
    const char* chave;
    const char* padrao;
};
const QList<TPapelImpressora>& PapeisImpressora();

class TImpressorasConfiguracao {
public:
    TImpressorasConfiguracao() = delete;
    // This station's printers as the list shows them; modoEscpos: the company's ESC/POS mode.
    static QList<TImpressoraIcone> doCarregaIconesImpressoras(bool modoEscpos);
    // One role list: every printer of this station, aSelecionado's code chosen, else the first.
    static TListaPapel doCarregaImpressorasPreFechamento(const QString& aSelecionado);
    // "Excluir Impressora": the technician's access, the question, then every row of that code
    // (all stations) in one transaction. True when rows were deleted.
    static bool ExcluiImpressora(const QString& aCodigo, const std::function<bool()>& acessoTecnico);
    // "Testar Comunicação" on one printer code of this station.
    static void TestaComunicacao(const QString& aCodigo, bool modoEscpos);
    // "Testar Abertura": drawer 1 on that driver with the screen's model and port. Errors "ERRO".
    static void TestaGaveta(TZORePosPrinter& aDriver, int aModelo, const QString& aPorta);
};

// ---- scale ----
struct TParametrosBalanca {
    int modelo = 0, handShaking = 0, paridade = 0, stopBits = 0;
    QString dataBits, baud, porta, timeOut;
};

class TTesteBalanca {
public:
    struct TLeitura {
        QString peso;      // sttPeso
        QString resposta;  // sttResposta
        std::optional<QString> veredito;  // Memo1's new text; nullopt leaves it
    };
    // The time-out the reading waits: the number typed, 2000 when it is none.
    static int TimeOut(const QString& texto);
    // The verdict of a weight; nullopt for a code the table does not name. aRespondeu false: the
    // scale stayed silent for the whole time-out.
    static std::optional<QString> Veredito(double aPeso, double aUltimo, bool aRespondeu);
    // btBalancaLerPesoClick: one reading on the screen's values, the log file of the day, the
    // port left open or closed by BALANCA/DESATIVAR_PORTA. Errors show "ERRO" and give nullopt.
    std::optional<TLeitura> Le(const TParametrosBalanca& p);
    platform::TBalancaSerial& Balanca() { return m_balanca; }

private:
    platform::TBalancaSerial m_balanca{platform::TConfigBalancaSerial{0, QStringLiteral("COM1"), {}, {}}};
};

// The parts of a label as the layout splits them.
struct TPartesEtiqueta {
    QString produto, peso, total, digito;
};
class TEtiquetaBalancaTeste {
public:
    TEtiquetaBalancaTeste() = delete;
    // The layout's prefix: what stands before its first letter.
    static QString Prefixo(const QString& aPadrao);
    static TPartesEtiqueta Divide(const QString& aCodigo, const QString& aPadrao);
    // AdvGlowButton1Click.
    static void Testa(const QString& aCodigo, int aTamanho, const QString& aPadrao);
};

// AdvGlowButton2Click: false (after its alert) when the folder or the format is missing; the
// control to focus in aFoco.
bool ExportaProdutosBalanca(const QString& aPasta, int aModelo, QString* aFoco = nullptr);

// ---- micro terminals ----
class TTerminaisConfiguracao {
public:
    TTerminaisConfiguracao() = delete;
    // "Ativar" / "Desativar": the line for mmRetorno.
    static QString Ativar(const QString& aPorta);
    static QString Desativar(const QString& aPorta);
    // The addresses of the active connections, the server's list locked once.
    static QStringList AtualizarConexoes();
    // False (after "Selecione um Terminal") when none is ticked.
    static bool VerificaSelecionado(const QStringList& aMarcados);
    static void LimparDisplay(const QStringList& aMarcados);
    static void EnviarTexto(const QStringList& aMarcados, const QString& aTexto);
    // False (after the warning) for model 0.
    static bool SolicitarPeso(const QStringList& aMarcados, int aModelo, int aPortaSerial);
};

}  // namespace zunfo::admin
