#pragma once
// TZOReNFe: the NF-e/NFC-e engine. It owns the NF-e configuration and the collection of
// documents, links to a DANFE component (both ways) and to the mail component, and gives the
// NFC-e QR code, the consumer query address and the contingency data key.
#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uZOReDFe.h"
#include "fiscal/nfe/pcnConversaoNFe.h"
#include "fiscal/nfe/uNFeConfiguracoes.h"
#include "fiscal/nfe/uZOReDFeDANFeReport.h"

#include <QString>

#include <memory>

class QIODevice;

namespace zunfo {

class TEventoNFe;
class TNFe;
class TNotasFiscais;
class TinutNFe;
class TWebServices;
class TZOReNFe;

// A separate batch of correction letters.
class TCartaCorrecao {
public:
    TCartaCorrecao();
    ~TCartaCorrecao();
    TEventoNFe& CCe() { return *FCCe; }

private:
    std::unique_ptr<TEventoNFe> FCCe;
};

class TZOReNFe : public TZOReDFe {
public:
    TZOReNFe();
    ~TZOReNFe() override;

    TConfiguracoesNFe& Configuracoes() { return static_cast<TConfiguracoesNFe&>(TZOReDFe::Configuracoes()); }
    TNotasFiscais& NotasFiscais() { return *FNotasFiscais; }
    // The service objects; they and the operations below live with the web services.
    TWebServices& WebServices();

    // Signs and validates the loaded documents (a document settled as not received keeps the
    // XML it was sent with), sends them and prints the confirmed ones when asked.
    bool Enviar(const QString& ALote, bool Imprimir, bool Sincrono = false, bool Zipado = false);
    bool Enviar(qint64 ALote, bool Imprimir, bool Sincrono = false, bool Zipado = false);
    // The protocol query of the key, or of each loaded document without one.
    bool Consultar(const QString& AChave = QString(), bool AExtrairEventos = false);

    TEventoNFe& EventoNFe() { return *FEventoNFe; }
    TCartaCorrecao& CartaCorrecao() { return *FCartaCorrecao; }
    TinutNFe& InutNFe();
    // Completes each event of EventoNFe (sequence, environment, key, CNPJ and protocol from the
    // loaded documents) and sends the batch.
    bool EnviarEvento(qint64 idLote);
    bool Cancelamento(const QString& AJustificativa, qint64 ALote = 0);
    bool EnviarCartaCorrecao(qint64 idLote);
    bool Inutilizar(const QString& ACNPJ, const QString& AJustificativa, int AAno, int ASerie, int ANumInicial,
                    int ANumFinal);
    void ImprimirEvento();
    void ImprimirEventoPDF();
    void ImprimirInutilizacao();
    void ImprimirInutilizacaoPDF();
    void EnviarEmailEvento(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem = {},
                           const QStringList& sCC = {}, const QStringList& Anexos = {},
                           const QStringList& sReplyTo = {});
    // The event batch's XML (generated first when it has none).
    bool GravarStream(QIODevice& AStream);

    TZOReDFeDANFeReport* DANFE() const { return FDANFE; }
    void SetDANFE(TZOReDFeDANFeReport* Value);
    TStatusZOReNFe Status() const { return FStatus; }
    void SetStatus(TStatusZOReNFe v);

    static bool CstatConfirmada(int AValue) { return AValue == 100 || AValue == 150; }
    static bool CstatProcessado(int AValue) { return AValue == 100 || AValue == 150; }
    static bool CstatCancelada(int AValue) {
        return AValue == 101 || AValue == 135 || AValue == 151 || AValue == 155;
    }
    static bool EhAutorizacao(TpcnVersaoDF AVersao, TpcnModeloDF AModelo, int AUFCodigo);

    // Full path of the schema file of a layout, of that version or the highest below it.
    QString GerarNomeArqSchema(TLayOut ALayOut, double VersaoServico);
    QString GerarNomeArqSchemaEvento(TSchemaNFe ASchemaEventoNFe, double VersaoServico);
    using TZOReDFe::LerServicoDeParams;
    using TZOReDFe::LerVersaoDeParams;
    // The configured model, state (SVC-AN/SVC-RS in that contingency), environment and version.
    void LerServicoDeParams(TLayOut LayOutServico, double& Versao, QString& URL, QString& Servico,
                            QString& SoapAction);
    // "4.00": the version the table serves for the layout.
    QString LerVersaoDeParams(TLayOut LayOutServico);

    QString GetNomeModeloDFe() override;
    QString GetNameSpaceURI() override;

    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem = {},
                     const QStringList& sCC = {}, const QStringList& Anexos = {}, QIODevice* StreamNFe = nullptr,
                     const QString& NomeArq = QString(), const QStringList& sReplyTo = {},
                     const QStringList& sBCC = {}) override;

    // ---- NFC-e QR code and consumer query; contingency data key
    static TpcnVersaoQrCode AjustarVersaoQRCode(TpcnVersaoQrCode AVersaoQRCode, TpcnVersaoDF AVersaoXML);
    // Versions 1 and 2 raise when the CSC or its id is not configured; version 3 offline signs
    // with the loaded certificate.
    QString GetURLQRCode(const TNFe& FNFe);
    // The same from explicit fields, versions 1 and 2 (version 3 gives the layout of version 2
    // with its own digit).
    QString GetURLQRCode(int CUF, TZOReTipoAmbiente TipoAmbiente, const QString& AChaveNFe, const QString& Destinatario,
                         const QDateTime& DataHoraEmissao, const Currency& ValorTotalNF, const Currency& ValorTotalICMS,
                         const QString& DigestValue, double Versao);
    QString GetURLConsultaNFCe(int CUF, TZOReTipoAmbiente TipoAmbiente, double Versao);
    // 36 digits: 35 and their check digit (0 when a city code is missing).
    static QString GerarChaveContingencia(const TNFe& FNFe);
    static int DigitoChaveContingencia(const QString& Chave35);

protected:
    std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override;
    QString NomeSchemaDoServico(const QString& NomeServico) override;
    void Notification(TZOReComponent* AComponent, TOperation Operation) override;

private:
    struct TCamposQRCode {
        int cUF = 0;
        TZOReTipoAmbiente tpAmb = taHomologacao;
        QString chave;  // digits only
        QString cDest;
        QDateTime dEmi;
        Currency vNF, vICMS;
        QString DigestValue;
    };
    QString EnderecoQRCode(int cUF, TZOReTipoAmbiente tpAmb, double versao);
    qlonglong IdCSCObrigatorio();
    QString QRCodeVersao1(const TCamposQRCode& c);
    QString QRCodeVersao2(const TCamposQRCode& c, int versao);

    // The DANFE of the event and voiding prints; none (after a handled refusal) when unlinked.
    TZOReDFeDANFeReport* DANFEDosEventos();

    std::unique_ptr<TNotasFiscais> FNotasFiscais;
    std::unique_ptr<TCartaCorrecao> FCartaCorrecao;
    std::unique_ptr<TEventoNFe> FEventoNFe;
    std::unique_ptr<TWebServices, void (*)(TWebServices*)> FWebServices{nullptr, nullptr};
    TZOReDFeDANFeReport* FDANFE = nullptr;
    TStatusZOReNFe FStatus = stIdle;
};

}  // namespace zunfo
