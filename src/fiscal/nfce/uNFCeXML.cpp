// Stored NFC-e and event XML loaded back into the component, and the XML log files.
#include "fiscal/nfce/uDmNFCe.h"

#include "core/uPaths.h"
#include "core/ufrmAvisoSistema.h"
#include "fiscal/nfce/uNFCeSQL.h"
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace zunfo {

using nfce::Executa;
using nfce::Prepara;

// Runs a query already prepared and bound, whose first column is the XML, and leaves that document
// as the component's only note. Both public loaders end here; each failure is raised as an
// Exception that they prefix.
void TdmNFCeDados::CarregaXMLNoComponente(QSqlQuery& q) {
    Executa(q);
    if (!q.next() || q.value(0).isNull())
        throw Exception(QStringLiteral("XML da NFC-e informada não encontrado no Banco de Dados !"));
    const QString xml = q.value(0).toString();
    doConfigurarNFCe();
    TNotasFiscais& notas = ZOReNFCe().NotasFiscais();
    // ObjNFCe and the log take item 0, so an earlier note must not stay in front. From here on the
    // previous document is gone, even if the new one fails to load.
    notas.Clear();
    bool lido = false;
    try {
        lido = notas.LoadFromString(xml);
    } catch (const Exception&) {
        // A parse error and a plain false end in the same message below.
        lido = false;
    }
    if (!lido || notas.Count() == 0)
        throw Exception(QStringLiteral("Não foi possível carregar o XML da NFC-e informada !"));
}

// Loads the newest row of this company holding XML under the access key.
void TdmNFCeDados::doCarregarXMLNFeFromDB(const QString& Chave) {
    try {
        QSqlQuery q = Prepara(ConexaoNFCe(), QStringLiteral("SELECT xml FROM nfce WHERE chave_acesso = :chave "
                                                            "AND id_empresa = :emp AND xml IS NOT NULL ORDER BY id DESC LIMIT 1"));
        q.bindValue(QStringLiteral(":chave"), Chave);
        q.bindValue(QStringLiteral(":emp"), IdEmpresa());
        CarregaXMLNoComponente(q);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[ERRO AO CONSULTAR XML NO BANCO]:\r\n") + e.message());
    }
}

// Descending order on a boolean puts true first: with row 10 "Autorizada" and a later row 12 in
// another state, row 10 is loaded. COALESCE on situacao matters, since PostgreSQL sorts NULL ahead
// of true in descending order and a row without a state would win. Among equals the highest id is
// taken.
void TdmNFCeDados::doCarregarXMLNFeFromDBPorVenda(int aVenda) {
    try {
        // The sale's current document holding XML, the one it stands on (authorised or offline)
        // first: an earlier attempt, or one still to be settled, must not be printed.
        QSqlQuery q = Prepara(ConexaoNFCe(), QStringLiteral("SELECT xml FROM nfce WHERE venda = :venda AND id_empresa = :emp "
                                                            "AND COALESCE(xml, '') <> '' ORDER BY "
                                                            "(COALESCE(situacao, '') IN ('Autorizada', 'Offline')) DESC, "
                                                            "id DESC LIMIT 1"));
        q.bindValue(QStringLiteral(":venda"), aVenda);
        q.bindValue(QStringLiteral(":emp"), IdEmpresa());
        CarregaXMLNoComponente(q);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[ERRO AO CONSULTAR XML NO BANCO]:\r\n") + e.message());
    }
}

// Created on first use and kept by the data module, so the reference stays good between calls and
// each load reuses the same object.
TEventoNFe& TdmNFCeDados::EventoNFe() {
    if (!FEventoNFe) FEventoNFe = std::make_unique<TEventoNFe>();
    return *FEventoNFe;
}

// Loads the newest event of the given type for one document into EventoNFe. nfce_evento is joined
// to nfce so that an id belonging to another company finds nothing.
void TdmNFCeDados::doCarregarXMLEventoFromDB(int aIdNfce, const QString& aTipo) {
    try {
        QSqlQuery q = Prepara(ConexaoNFCe(), QStringLiteral("SELECT e.xml FROM nfce_evento e JOIN nfce n ON n.id = e.id_nfce "
                                                            "AND n.id_empresa = :emp WHERE e.id_nfce = :id AND e.tipo = :tipo "
                                                            "ORDER BY e.id DESC LIMIT 1"));
        q.bindValue(QStringLiteral(":emp"), IdEmpresa());
        q.bindValue(QStringLiteral(":id"), aIdNfce);
        q.bindValue(QStringLiteral(":tipo"), aTipo);
        Executa(q);
        if (!q.next() || q.value(0).isNull())
            throw Exception(QStringLiteral("XML do Evento não encontrado no Banco de Dados !"));
        TEventoNFe& ev = EventoNFe();
        // Drops the events of an earlier load, which would otherwise remain beside or instead of
        // the new one.
        ev.Evento.Clear();
        bool lido = false;
        try {
            lido = ev.LerXMLFromString(q.value(0).toString());
        } catch (const Exception&) {
            lido = false;
        }
        if (!lido) throw Exception(QStringLiteral("Não foi possível carregar o XML do Evento !"));
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[ERRO AO CONSULTAR XML DO EVENTO NO BANCO]:\r\n") + e.message());
    }
}

// Gives the first loaded note, or null when there is none. The pointer leads into the component's
// list, so it is fetched anew on each call; do not keep it across a Clear or another load.
TNFe* TdmNFCeDados::ObjNFCe() {
    TNotasFiscais& notas = ZOReNFCe().NotasFiscais();
    FObjNFCe = notas.Count() > 0 ? &notas.Items(0).NFe() : nullptr;
    return FObjNFCe;
}

// The ID carries a letter prefix before the key, as in "NFe" followed by the digits; only the
// digits are kept. With no note loaded the result is empty.
QString TdmNFCeDados::ToChaveAcessoComponente() {
    TNFe* nfe = ObjNFCe();
    if (!nfe) return {};
    QString digitos;
    for (const QChar ch : nfe->infNFe.ID)
        if (ch.isDigit()) digitos += ch;
    return digitos;
}

// Writes the first loaded note to a folder under Log/NFCe, created if needed. With nothing loaded
// it returns quietly.
void TdmNFCeDados::doGravarLogXML(const QString& aPasta) {
    try {
        TNotasFiscais& notas = ZOReNFCe().NotasFiscais();
        if (notas.Count() == 0) return;
        NotaFiscal& nota = notas.Items(0);
        const QString dir = Paths::InProgramFolder(QStringLiteral("Log/NFCe/") + aPasta);
        if (!QDir().mkpath(dir)) throw Exception(QStringLiteral("Não foi possível criar a pasta %1").arg(dir));
        // Number 42 gives "Numero_0042_" followed by date and time to the second; longer numbers
        // are not cut. A second log of the same number within one second replaces the first, as
        // the file is opened with Truncate.
        const QString nome = QStringLiteral("Numero_%1_%2.xml")
                                 .arg(nota.NFe().Ide.nNF, 4, 10, QLatin1Char('0'))
                                 .arg(QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyy_HHmmss")));
        QFile f(dir + QLatin1Char('/') + nome);
        const QString xml = nota.XMLOriginal();
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(xml.toUtf8()) < 0)
            throw Exception(QStringLiteral("Não foi possível gravar %1").arg(f.fileName()));
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[ERRO AO GRAVAR LOG XML]\r\n") + e.message());
    }
}

// The row is addressed by its chave_acesso. Number and sale are accepted but play no part in
// finding it, which is why the caller below can pass 0 as the number.
void TdmNFCeDados::doGravarAutorizacaoPelaChave(int NumeroNFCe, int Venda, const QString& AChave,
                                                const QString& ANumeroProtocolo, const QDateTime& ADataHoraRecto,
                                                const QString& AXML, int AStatus, const QString& AMensagem,
                                                double AValorCupom) {
    Q_UNUSED(NumeroNFCe);
    Q_UNUSED(Venda);
    try {
        AtualizaStatus(QStringLiteral("chave_acesso"), AChave, QStringLiteral("Autorizada"), AChave, ANumeroProtocolo,
                       ADataHoraRecto, AXML, AStatus, AMensagem, AValorCupom);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[ERRO AO GRAVAR STATUS PELA CHAVE]: \r\n") + e.message());
    }
}

// Records an authorisation learnt from a consultation: the protocol is put into the loaded note,
// then the row is updated with the resulting XML. The caller must already have loaded the note the
// consultation is about. Statuses other than 100 and 150 are ignored.
void TdmNFCeDados::doGravaProtocoloPorChave(int aIdVenda, const TRetConsultaNFCe& aConsulta) {
    try {
        if (!IsValueIn(aConsulta.cStat, {100, 150})) return;
        TNFe* nfe = ObjNFCe();
        if (!nfe) throw Exception(QStringLiteral("Nenhuma NFC-e carregada no componente."));
        // The order counts: the protocol fields are set first, GravarXML runs on the completed
        // note, and only then is XMLOriginal read for the database.
        nfe->procNFe.nProt = aConsulta.Protocolo;
        nfe->procNFe.xMotivo = aConsulta.XMotivo;
        nfe->procNFe.dhRecbto = aConsulta.DhRecbto;
        nfe->procNFe.chNFe = aConsulta.NFeChave;
        nfe->procNFe.cStat = aConsulta.cStat;
        NotaFiscal& nota = ZOReNFCe().NotasFiscais().Items(0);
        nota.GravarXML();
        doGravarAutorizacaoPelaChave(0, aIdVenda, aConsulta.NFeChave, aConsulta.Protocolo, aConsulta.DhRecbto,
                                     nota.XMLOriginal(), aConsulta.cStat, aConsulta.XMotivo,
                                     nfe->Total.ICMSTot.vNF.ToDouble());
    } catch (const Exception& e) {
        // Unlike the other methods here, a failure is shown to the user and not raised, so the
        // caller carries on and gets no sign of it.
        TfrmAvisoSistema::MensagemStatusModal(ufrmAvisoSistema::TTipoMensagem::tmErro, QStringLiteral("ERRO"),
                                              QStringLiteral("[ERRO AO ADICIONAR PROTOCOLO POR CHAVE]: ") + e.message());
    }
}

}  // namespace zunfo
