#pragma once
// The values every SAT part of the program reads: the five working folders under the program
// folder and the device settings the settings screen keeps in CONF/CONFIGURACAO.XML. The
// start-up block computes and creates the folders and loads the settings; the SAT data module
// loads them again at each configuration, so a change in the settings screen counts at the
// next SAT operation.
//
// The secret settings (activation code, Wi-Fi key, PPPoE and proxy passwords) are kept
// enciphered in the file with the per-machine key of the certificate store; a value found
// there in plain (typed by hand, or kept by an older version) is read as it stands.
#include <QString>

namespace zunfo {
class TZOReIntegrador;
class TZOReSAT;
class TZOReSATConfigArquivos;
}

namespace zunfo::ConstSAT {

struct TValoresSAT {
    // Every folder ends with "/" once PrepararPastasSAT ran.
    QString PastaBase;
    QString PastaLogSAT;       // Log/SAT
    QString PastaCFeVenda;     // CFeVenda
    QString PastaCFeCanc;      // CFeCanc
    QString PastaCFeLogEnvio;  // CFeLogEnvio
    QString PastaLogZore;      // Log/LogZore
    QString ArquivoConfiguracao;  // CONF/CONFIGURACAO.XML
    QString NumeroSerieSAT;

    QString EDSWHCNPJ;
    QString EDCAMINHODLLSAT;
    QString EDSATVERSAOLAYOUT;
    QString EDSATCODATIVACAO;
    QString EDASSSWH;
    int RGSATREDETIPOINTER = 0;
    int RGSATREDETIPOLAN = 0;
    QString EDSATREDESSID;
    int CBSATREDESEG = 0;
    QString EDSATREDECODIGO;
    QString EDSATREDEIP;
    QString EDSATREDEMASK;
    QString EDSATREDEGW;
    QString EDSATREDEDNS1;
    QString EDSATREDEDNS2;
    QString EDSATREDEUSUARIO;
    QString EDSATREDESENHA;
    int CBSATREDEPROXY = 0;
    QString EDSATREDEPROXYIP;
    int EDSATREDEPROXYPORTA = 0;
    QString EDSATREDEPROXYUSER;
    QString EDSATREDEPROXYSENHA;
};

// The process's values (read and changed on the user-interface thread).
TValoresSAT& ValoresSAT();

// The start-up block: clears the serial number, computes the folders from the program folder,
// loads the settings and creates the folders. A brand-new program folder (neither Config.ini
// nor the settings file) gets an empty settings file first.
void IniciarConstSAT();
// Without the settings file: "Arquivo de configuração não encontrado." and the request to end
// the run; every key reads as empty or 0 either way.
void CarregarConfiguracaoSAT();
// Creates the five folders (parents too); the first that cannot be made stops, its message
// "Diretório "<path>" não encontrado." is shown and the answer is false. Each folder then
// ends with "/".
bool PrepararPastasSAT();
// At program end.
void LimparConstSAT();

// The four secret keys: EDSATCODATIVACAO, EDSATREDECODIGO, EDSATREDESENHA, EDSATREDEPROXYSENHA.
bool IsChaveSecretaSAT(const QString& aNome);
// The text as it is stored for a secret key (enciphered, marked); empty stays empty. Raises
// zunfo::Exception when the key cannot be made.
QString ProtegeSegredoSAT(const QString& aNome, const QString& aValor);
// The stored text read back: a marked one deciphered (empty when it does not open), any other
// as it stands.
QString LeSegredoSAT(const QString& aNome, const QString& aArmazenado);
bool IsSegredoProtegido(const QString& aArmazenado);
// How the settings screen writes a device key's text: secrets enciphered, the others plain; an
// empty text removes the row.
void GravaStringSAT(const QString& aNome, const QString& aValor);


// The layout version of the settings, typed with either separator; anything else raises
// "'<text>' não é um valor numérico válido (versão do layout do SAT).".
double VersaoLayoutSAT();
// The sales, cancellations and sending folders of the settings, by year and month, with the
// files' prefixes.
void ConfiguraPastasArquivosSAT(TZOReSATConfigArquivos& a);

// The station's Integrador (the MF-e of Ceará): its input and output folders are the settings
// SAT/INTEGRADOR_INPUT and SAT/INTEGRADOR_OUTPUT (the folders the Integrador shares, mounted on
// the station), Integrador/Input/ and Integrador/Output/ under the program folder by default.
TZOReIntegrador& IntegradorSAT();
// Reads the two folders again and links the Integrador to the engine, so the MF-e model can
// be chosen.
void LigaIntegradorSAT(TZOReSAT& s);

}  // namespace zunfo::ConstSAT
