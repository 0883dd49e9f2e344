#pragma once
// TWebServices: the NF-e engine's service objects and the sending road built on them.
//
// A document is never issued twice and never lost: when a batch may have reached the authority
// and no answer came back (time-out, connection dropped after sending, an unreadable answer,
// HTTP 5xx), each of its documents is kept exactly as signed (same key, same XML) and the only
// step allowed for it, or for any document of the same number, is the protocol query of its
// key. 100 or 150 records the authorisation in the kept document; 217 lets that same XML be
// sent again; no answer leaves it unknown. A resend answered 204 is settled by the query, and a
// 539 names the key the authority holds for the number.
#include "fiscal/webservices/uDFeRequisicoes.h"
#include "fiscal/webservices/uNFeAutorizacao.h"
#include "fiscal/webservices/uNFeEventos.h"
#include "fiscal/webservices/uNFeWebServices.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

namespace zunfo {

class NotaFiscal;
class TZOReNFe;

// Why a document may not be sent now.
struct TNotaPendente {
    QString Chave;
    QString XMLAssinado;  // as it was sent
    QString Numero;       // CNPJ|model|series|number: no other key may take it meanwhile
};

class TWebServices {
public:
    explicit TWebServices(TZOReNFe& AOwner);
    ~TWebServices();
    TWebServices(const TWebServices&) = delete;
    TWebServices& operator=(const TWebServices&) = delete;

    TZOReNFe& ZOReNFe() const { return FOwner; }
    TNFeStatusServico& StatusServico() { return *FStatusServico; }
    TNFeRecepcao& Enviar() { return *FEnviar; }
    TNFeRetRecepcao& Retorno() { return *FRetorno; }
    TNFeRecibo& Recibo() { return *FRecibo; }
    TNFeConsulta& Consulta() { return *FConsulta; }
    TNFeInutilizacao& Inutilizacao() { return *FInutilizacao; }
    TNFeEnvEvento& EnvEvento() { return *FEnvEvento; }
    // The engine's voiding request document, for loading stored voidings.
    TinutNFe& InutNFe() { return FInutNFe; }

    // Sends the loaded (signed) documents; false, or a raised Msg, when they were not
    // authorised.
    bool Envia(const QString& ALote, bool ASincrono = false, bool AZipado = false);
    bool Envia(qint64 ALote, bool ASincrono = false, bool AZipado = false);

    // Voids a range: the CNPJ's digits must be a valid CNPJ or CPF ("CNPJ: …, inválido.");
    // false, or the service's Msg raised, when the authority did not void it.
    bool Inutiliza(const QString& ACNPJ, const QString& AJustificativa, int Ano, int Modelo, int Serie,
                   int NumeroInicial, int NumeroFinal);

    // The protocol query of one key, the loaded documents untouched except the one of that
    // key; a pending document is loaded back to take the answer.
    bool ConsultaChave(const QString& AChave, bool AExtrairEventos = false);

    // ---- documents whose outcome is unknown or settled as not received
    bool Pendente(const QString& AChave) const { return FIncertas.contains(AChave); }
    QStringList ChavesPendentes() const { return FIncertas.keys(); }
    // A settled "not received" document of this number is sent again with exactly the XML it
    // was sent with; empty when there is none.
    bool LiberadaParaReenvio(const QString& AChave) const { return FLiberadas.contains(AChave); }
    QString XMLLiberadoPara(NotaFiscal& Nota) const;
    // Refuses (through the engine's error step) a batch with a pending document or number;
    // false when the refusal was handled.
    bool ConferirPendencias();

private:
    void MarcarIncertas();
    void Resolver(const QString& AChave, int cStat);
    // 204 of a resend: the query settles it; 539: the key the authority holds.
    bool TratarDuplicidade(int cStat, const QString& xMotivo);
    static QString NumeroDa(NotaFiscal& Nota);

    TZOReNFe& FOwner;
    std::unique_ptr<TNFeStatusServico> FStatusServico;
    std::unique_ptr<TNFeRecepcao> FEnviar;
    std::unique_ptr<TNFeRetRecepcao> FRetorno;
    std::unique_ptr<TNFeRecibo> FRecibo;
    std::unique_ptr<TNFeConsulta> FConsulta;
    std::unique_ptr<TNFeInutilizacao> FInutilizacao;
    std::unique_ptr<TNFeEnvEvento> FEnvEvento;
    TinutNFe FInutNFe;
    QMap<QString, TNotaPendente> FIncertas;
    QMap<QString, TNotaPendente> FLiberadas;
};

}  // namespace zunfo
