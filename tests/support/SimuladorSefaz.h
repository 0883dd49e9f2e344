#pragma once
// The tax authority's NF-e/NFC-e web services of layout 4.00 on loopback: an HTTPS server with
// the tests' PKI that demands a client certificate, serving NFeStatusServico4, NFeAutorizacao4
// (plain and zipped), NFeRetAutorizacao4, NFeConsultaProtocolo4, NFeInutilizacao4 and
// NFeRecepcaoEvento4 at "/ws/<service>".
//
// It checks what it receives as the authority does: the SOAP 1.2 envelope, content type,
// action, body element and WSDL namespace (else a SOAP fault with HTTP 500); the message
// against the official schemas of the project (225 for a batch, 215 otherwise); every signature
// with Debian's XML security library (libxmlsec1, not the program's code) and the signer's CNPJ
// root against the issuer (297, 213); the environment (252); the NFC-e QR-code hash with the
// CSC the test gives it (464). It keeps the state of its run (authorised documents, receipts,
// events, voided ranges) and answers with the authority's codes. Faults are scripted per call.
//
//   TSimuladorSefaz sefaz;
//   sefaz.EscreverServicos(pasta + "/ZOReNFeServicos.ini");   // the engine's IniServicos
//   sefaz.GravarCA(pasta + "/CA");                            // the engine's CA folder
//   sefaz.Falha("NFeStatusServico4", TFalhaSefaz::Erro503);
#include "support/LoopbackServer.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>

namespace zunfo::test {

enum class TFalhaSefaz {
    AtrasoAntes,    // waits `atrasoMs` before processing, then processes and answers
    AtrasoDepois,   // processes, then answers `atrasoMs` late
    QuedaDepois,    // processes (the change stays), then drops the connection without answer
    Erro500,        // HTTP 500 with a SOAP fault, nothing processed
    Erro503,        // HTTP 503, nothing processed
    Lixo,           // HTTP 200 with a body that is no XML, nothing processed
    OutroElemento,  // processes; the answer in another result element ("<operation>Result")
    Consumo656,     // the service's answer with 656 "Consumo Indevido", nothing processed
    Recusa,         // the service's answer with the status given (RecusarLote), nothing processed
    Retida,         // taken in and held unprocessed until LiberarRetidas (the caller gives up
                    // meanwhile), then processed and answered to nobody
};

struct TNotaSefaz {
    QString Chave, CNPJ, NFe;  // NFe: the document as received
    int Modelo = 0, Serie = 0, Numero = 0;
    int cStat = 0;
    QString xMotivo, nProt, nRec, digVal;
    QDateTime dhRecbto;
    QString ProtNFe;               // as answered
    QStringList ProcEventos;       // procEventoNFe of each registered event
    bool Cancelada = false;
};

struct TReciboSefaz {
    QString nRec;
    int Restantes105 = 0;  // answers 105 this many times more before 104
    QStringList Protocolos;
    QDateTime dhRecbto;
};

class TSimuladorSefaz {
public:
    // Schemas: the project's data/Schemas/NFe unless given.
    explicit TSimuladorSefaz(const QString& pastaSchemas = QString());
    ~TSimuladorSefaz();
    TSimuladorSefaz(const TSimuladorSefaz&) = delete;
    TSimuladorSefaz& operator=(const TSimuladorSefaz&) = delete;

    static QString PastaSchemasDoProjeto();
    static constexpr const char* kNamespace = "http://www.portalfiscal.inf.br/nfe";
    static const QStringList& Servicos();

    LoopbackServer& Servidor() { return *m_servidor; }
    // Another port of the same authority (one station each, so a test tells them apart).
    int AbrirPorta();
    // On the first port, or on `porta`.
    QString Url(const QString& servico, int porta = 0) const;
    // The services table of a state and model ("NFe" or "NFCe") for both environments, every
    // address on this server; the virtual services and the table's shared sections too.
    QByteArray TabelaServicos(const QString& uf = QStringLiteral("SP"), int porta = 0) const;
    void EscreverServicos(const QString& arquivo, const QString& uf = QStringLiteral("SP"), int porta = 0) const;
    // The test CA as a PEM file in that folder (the engine's CA folder setting).
    void GravarCA(const QString& pasta) const;

    // ---- script
    void Falha(const QString& servico, TFalhaSefaz falha, int vezes = 1, int atrasoMs = 0);
    void DefinirStatus(int cStat);          // 107 (default), 108 or 109
    void DefinirAmbiente(int tpAmb);        // the environment it serves (2)
    void DefinirUF(int cUF);                // its state code in answers (35)
    void DefinirTMed(int segundos);         // tMed of its answers (1)
    void DefinirCSC(int idCSC, const QString& csc);
    void DenegarProximas(int cStat, int vezes = 1);  // 110, 301 or 302 for the next documents
    void DefinirProcessamento105(int vezes);         // receipts answer 105 this often before 104
    // Seconds its clock runs ahead of the real one (the answers' dhRecbto).
    void DefinirDesvioRelogio(qint64 segundos);
    // The next events that pass the checks are answered with this status (151: a cancellation
    // homologated out of time; a rejection such as 218 registers nothing).
    void ResponderEventos(int cStat, int vezes = 1);
    // Hours after which an offline NFC-e is late (150) and a cancellation late (155); 24.
    void DefinirPrazoHoras(int horas);
    // The next calls of a service are answered with that status (656, 108, 109...) at the level
    // of the whole message, as an authority that refuses to work: nothing is processed.
    void RecusarLote(const QString& servico, int cStat, int vezes = 1);
    // Called on the serving thread as each call arrives, before anything is processed (a test
    // stops a station at that moment), with the port it came by.
    void AoReceber(std::function<void(const QString& servico, int porta)> aviso);
    // The scripted faults not yet used are dropped.
    void LimparFalhas();
    // The held calls are processed now (in no set order).
    void LiberarRetidas();
    int Retidas() const;

    // ---- state
    QList<TNotaSefaz> Notas() const;
    std::optional<TNotaSefaz> Nota(const QString& chave) const;
    QList<RecordedRequest> Requisicoes() const { return m_servidor->Requests(); }
    // Calls processed (their outcome recorded), by service.
    int Processadas(const QString& servico) const;
    // Calls being served now (a late one included); true once none is, within `ms`.
    int EmAndamento() const { return m_emAndamento.load(); }
    bool EsperarOcioso(int ms) const;
    // The voided ranges as "model/series/first-last".
    QStringList Inutilizadas() const;
    QDateTime Agora() const;  // its clock, local time of UTC-3

private:
    struct TFalhaAgendada {
        TFalhaSefaz falha;
        int vezes;
        int atrasoMs;
        int cStat = 656;
    };
    struct TEntrada;
    Reply Atender(const QString& servico, const RecordedRequest& r, int porta);
    void Rotas(LoopbackServer& servidor);
    Reply Processar(const QString& servico, TEntrada& e, bool outroElemento);
    QString StatusServico(TEntrada& e);
    QString Autorizacao(TEntrada& e);
    QString RetAutorizacao(TEntrada& e);
    QString ConsultaProtocolo(TEntrada& e);
    QString Inutilizacao(TEntrada& e);
    QString RecepcaoEvento(TEntrada& e);
    QString Consumo(const QString& servico, TEntrada& e, int cStat);
    QString ProtocoloDe(TEntrada& e, const QString& nfe, int indice);
    QString DataHora() const;
    QString NovoProtocolo();
    QString NovoRecibo();

    std::unique_ptr<LoopbackServer> m_servidor;
    std::list<std::unique_ptr<LoopbackServer>> m_outras;
    std::function<void(const QString&, int)> m_aoReceber;
    std::condition_variable_any m_liberacao;
    int m_retidas = 0;
    qint64 m_liberadasAte = 0;  // tickets up to this one may go
    qint64 m_bilhetes = 0;
    bool m_encerrando = false;
    std::atomic<int> m_emAndamento{0};
    QString m_schemas;
    mutable std::recursive_mutex m_mutex;
    QMap<QString, QList<TFalhaAgendada>> m_falhas;
    QMap<QString, int> m_processadas;
    int m_status = 107, m_tpAmb = 2, m_cUF = 35, m_tMed = 1, m_prazoHoras = 24;
    QMap<int, QString> m_csc;
    QList<int> m_denegar;
    int m_vezes105 = 0;
    QList<int> m_statusEventos;
    qint64 m_desvio = 0;
    qint64 m_contador = 0;
    QMap<QString, TNotaSefaz> m_notas;      // by key
    QMap<QString, TReciboSefaz> m_recibos;  // by receipt
    QSet<QString> m_eventos;                // key|type|sequence
    struct TFaixa {
        QString cnpj;
        int modelo, serie, ano, ini, fin;
    };
    QList<TFaixa> m_inutilizadas;
};

}  // namespace zunfo::test
