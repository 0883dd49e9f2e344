#pragma once
// The accountant's monthly package (TfrmEnvioCFe) without its widgets: the month's XML of one
// document kind zipped per group (issued, cancellation events, voidings) with a PDF list per
// group, mailed with the reply-to of the settings; the send log that marks the month as sent;
// the month's document lists; the CFOP summary grids, its computation, report and mail.
//
// The XML comes from this station's document folders, so each station sends what it issued.
// The send log is kept per kind and written only after that kind's mail was taken by the
// server, so a kind whose mail failed (or that had nothing yet) is tried again at the next
// login, and a kind sent is not sent again.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace zunfo {

class TdmNFCeDados;
class TdmNFe;
class TdmSAT;

namespace Relatorio {
class TRelatorio;
}

// One row of the month's document lists.
struct TDocumentoMesCFe {
    QString situacao;  // "AUTORIZADO", "CANCELADO", "OFFLINE" (NF-e: "AUTORIZADA", "CANCELADA")
    QDateTime dataHora;
    QString numero;
    QString chave;
    double valor = 0;
    QString natureza;  // NF-e only
};

// One row of a CFOP grid.
struct TLinhaApuracaoCFOP {
    QString cfop;
    double sat = 0, nfce = 0, nfe = 0;
    double Total() const { return sat + nfce + nfe; }
};

class TEnvioCFe {
public:
    // The screen's opening: the previous month of `hoje`, the kind of GERAL/TIPO_CUPOM and the
    // stored mail fields (the stored subject, even empty, replaces the computed one).
    explicit TEnvioCFe(const QDate& hoje);

    enum TDocumento { dSAT = 0, dNFCe = 1, dNFe = 2 };
    int Mes = 1, Ano = 2000;
    int Documento = dSAT;
    QList<int> Anos;  // the previous and the current year
    QString Destinatario, Copia, Assunto, Mensagem;
    bool FIsEnvioAutomatico = false;
    QStringList fListaArquivos;
    QStringList fAnexos;

    // A new month, year or kind: the subject is computed again.
    void MudaPeriodo();
    QString AssuntoCalculado() const;

    // "Enviar XMLs para Contabilidade": the checks, the package of the kind and its mail; every
    // failure is shown.
    void Envia();
    void doPreparaXmlSAT();
    void doPreparaXmlNFCe();
    void doPreparaXmlNFe();
    void doEnviaEmail(const QString& aDocumento);
    void doGravaLogXmlEnviado();
    void doCarregaListaArquivos(const QString& aDiretorio);
    void doCompactarArquivos(const QString& aNomeArquivoCompactado);

    // Folders and files of the period (with "/", under the program folder).
    QString CNPJ() const;
    QString PastaNFCe(const QString& aSub) const;  // "NFCe", "Evento/Cancelamento", "Inu", "Email"
    QString PastaNFe() const;
    QString PastaSATVenda() const;
    QString PastaSATCancelamento() const;
    // The send log of one kind's package of a month: it marks that kind, and only it, as sent.
    static QString ArquivoLog(int aMes, int aAno, int aDocumento);
    QString ArquivoLog() const { return ArquivoLog(Mes, Ano, Documento); }

    // The tabs.
    QList<TDocumentoMesCFe> doFiltraDocumentos(int aDocumento) const;
    QList<TLinhaApuracaoCFOP> doFiltraApuracao(int aStatus) const;
    // "* Última apuração realizada em: " + the time, or empty when the month has none.
    QString doCapturaUltimaApuracao() const;
    // "Apurar CFOP do Período Selecionado": the question, then the six summaries in order.
    // Modules not created on this station are skipped.
    bool ApuraCFOP(TdmSAT* aSAT, TdmNFCeDados* aNFCe, TdmNFe* aNFe);
    // The A4 report of the two grids, prepared.
    void PreparaRelatorioCFOP(Relatorio::TRelatorio& r) const;
    QString TextoPeriodo() const;
    // "Enviar para Contabilidade" of the CFOP tab.
    void EnviaApuracao();
    // "Atualizar Configurações SMTP".
    void AtualizaSMTP();

private:
    void ZipaPasta(const QString& aPasta, const QString& aZip);
    void ExportaLista(const QString& aTitulo, const QList<TDocumentoMesCFe>& aDocs, const QString& aPdf) const;
    QList<TDocumentoMesCFe> Lista(int aDocumento, const QStringList& aSituacoes) const;
    void ConfiguraMensagem(class TZOReMailSmtp& m, const QString& aAssunto, const QStringList& aCorpo) const;
    QDate PrimeiroDia() const { return QDate(Ano, Mes, 1); }
    // The period as the report screen's date pickers hold it: the first day at 00:00 to the
    // last day's last millisecond.
    QDateTime InicioPeriodo() const { return QDateTime(PrimeiroDia(), QTime(0, 0)); }
    QDateTime FimPeriodo() const { return QDateTime(PrimeiroDia().addMonths(1).addDays(-1), QTime(23, 59, 59, 999)); }
};

}  // namespace zunfo

namespace zunfo {
// The unattended monthly run after login (TSATMenu::EnvioArquivosCFe): the package of a kind
// prepared and mailed by the same steps, without the screen and the empty-package messages.
void InstalaEnvioArquivosFiscais();
}  // namespace zunfo
