#include "fiscal/nfce/uEnvioCFe.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uApiFabricante.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uMainDatabase.h"
#include "core/uPaths.h"
#include "core/uSessao.h"
#include "core/uServicosMenu.h"
#include "fiscal/base/uZOReMailSmtp.h"
#include "fiscal/nfce/uDmNFCe.h"
#include "fiscal/nfe55/uDmNFe.h"
#include "fiscal/sat/uDmSAT.h"
#include "fiscal/sat/uSATMenu.h"
#include "platform/report/uRelatorio.h"
#include "reports/uRelatorioVendasMembros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

// The package and CFOP templates are resources of this static library.
static void iniciaRecursosFiscalMes() { Q_INIT_RESOURCE(relatorios_fiscal_mes); }

namespace zunfo {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;

namespace {

const QString kGeral = QStringLiteral("GERAL");

const QStringList& nomesMeses() {
    static const QStringList m{QStringLiteral("Janeiro"),  QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                               QStringLiteral("Abril"),    QStringLiteral("Maio"),      QStringLiteral("Junho"),
                               QStringLiteral("Julho"),    QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                               QStringLiteral("Outubro"),  QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    return m;
}

QString dinheiro(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

void espera(const QString& texto) { TDialogMessage::ShowWaitMessage(texto); }
void fechaEspera() { TDialogMessage::CloseWaitMessage(); }

QSqlQuery consulta(const QString& sql, const QVariantList& valores) {
    QSqlQuery q(MainDatabase());
    if (!q.prepare(sql)) throw Exception(q.lastError().text());
    for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores.at(i));
    if (!q.exec()) throw Exception(q.lastError().text());
    return q;
}

// The failure of a step raised with its prefix; the wait window closes first.
template <class F>
void comPrefixo(const QString& prefixo, F&& f) {
    try {
        f();
    } catch (const EAbort&) {
        fechaEspera();
        throw;
    } catch (const Exception& e) {
        fechaEspera();
        throw Exception(prefixo + e.message());
    }
}

}  // namespace

TEnvioCFe::TEnvioCFe(const QDate& hoje) {
    Anos = {hoje.year() - 1, hoje.year()};
    const QDate anterior = hoje.addMonths(-1);
    Mes = anterior.month();
    Ano = anterior.year();
    Documento = TConfigIni::LeInteger(kGeral, QStringLiteral("TIPO_CUPOM"), 0) != 0 ? dNFCe : dSAT;
    MudaPeriodo();
    Copia = TServicosMenu::LerString(QStringLiteral("EMAIL_COPIA"), QString());
    Destinatario = TServicosMenu::LerString(QStringLiteral("EMAIL_DESTINATARIO"), QString());
    Assunto = TServicosMenu::LerString(QStringLiteral("ASSUNTO"), QString());
    Mensagem = TServicosMenu::LerString(QStringLiteral("CORPO_EMAIL"), QString());
}

QString TEnvioCFe::AssuntoCalculado() const {
    const QString f = Documento == dNFe ? QStringLiteral("Arquivos de Notas Fiscais %1/%2 - %3")
                                        : QStringLiteral("Arquivos de Cupom Fiscal %1/%2 - %3");
    return f.arg(Mes, 2, 10, QLatin1Char('0')).arg(Ano).arg(DadosSessao().sEmp);
}

void TEnvioCFe::MudaPeriodo() { Assunto = AssuntoCalculado(); }

QString TEnvioCFe::TextoPeriodo() const {
    return QStringLiteral("Mês %1 - %2 / %3").arg(Mes, 2, 10, QLatin1Char('0')).arg(nomesMeses().value(Mes - 1)).arg(Ano);
}

// ---------------------------------------------------------------- folders

QString TEnvioCFe::CNPJ() const {
    QSqlQuery q = consulta(QStringLiteral("SELECT COALESCE(emp_004, '') FROM empresas WHERE emp_001 = ?"), {DadosSessao().iEmp});
    QString c = q.next() ? q.value(0).toString() : QString();
    c.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
    return c;
}

QString TEnvioCFe::PastaNFCe(const QString& aSub) const {
    return Paths::InProgramFolder(QStringLiteral("DOCUMENTOS/ARQUIVOS/%1/NFCe/%2%3/%4/")
                                      .arg(CNPJ())
                                      .arg(Ano)
                                      .arg(Mes, 2, 10, QLatin1Char('0'))
                                      .arg(aSub));
}

QString TEnvioCFe::PastaNFe() const {
    return Paths::InProgramFolder(
        QStringLiteral("DOCUMENTOS/ARQUIVOS/%1/NFe/%2%3/NFe/").arg(CNPJ()).arg(Ano).arg(Mes, 2, 10, QLatin1Char('0')));
}

QString TEnvioCFe::PastaSATVenda() const {
    return Paths::InProgramFolder(QStringLiteral("CFeVenda/%1/%2/").arg(Ano).arg(Mes, 2, 10, QLatin1Char('0')));
}

QString TEnvioCFe::PastaSATCancelamento() const {
    return Paths::InProgramFolder(QStringLiteral("CFeCanc/%1/%2/").arg(Ano).arg(Mes, 2, 10, QLatin1Char('0')));
}

QString TEnvioCFe::ArquivoLog(int aMes, int aAno, int aDocumento) {
    return TSATMenu::ArquivoMarcadorEnvio(aMes, aAno, aDocumento);
}

// ---------------------------------------------------------------- zips

void TEnvioCFe::doCarregaListaArquivos(const QString& aDiretorio) {
    fListaArquivos.clear();
    const QDir d(aDiretorio);
    if (!d.exists()) return;
    for (const QFileInfo& f : d.entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
        fListaArquivos << f.absoluteFilePath();
}

void TEnvioCFe::doCompactarArquivos(const QString& aNomeArquivoCompactado) {
    if (fListaArquivos.isEmpty()) return;
    const QStringList arquivos = fListaArquivos;
    TServicosMenu::doCompactarLista(aNomeArquivoCompactado, arquivos, [&](double fracao) {
        const int i = qBound(0, int(fracao * arquivos.size()), int(arquivos.size()) - 1);
        espera(QStringLiteral("Compactando ") + QFileInfo(arquivos.at(i)).fileName() + QStringLiteral(" ..."));
    });
}

void TEnvioCFe::ZipaPasta(const QString& aPasta, const QString& aZip) {
    doCarregaListaArquivos(aPasta);
    if (fListaArquivos.isEmpty()) {
        // Nothing of the month is there now: an earlier zip of it would send what is gone.
        QFile::remove(aZip);
        return;
    }
    doCompactarArquivos(aZip);
}

// ---------------------------------------------------------------- lists and PDFs

QList<TDocumentoMesCFe> TEnvioCFe::Lista(int aDocumento, const QStringList& aSituacoes) const {
    QList<TDocumentoMesCFe> r;
    const QDateTime dti(PrimeiroDia(), QTime(0, 0)), dtf(PrimeiroDia().addMonths(1), QTime(0, 0));
    QStringList marcas;
    QVariantList valores{dti, dtf};
    for (int i = 0; i < aSituacoes.size(); ++i) {
        marcas << QStringLiteral("?");
        valores << aSituacoes.at(i);
    }
    QSqlQuery q;
    if (aDocumento == dSAT) {
        // "AUTORIZADO" / "CANCELADO" by the cancellation key; aSituacoes picks them.
        q = consulta(QStringLiteral("SELECT CASE WHEN ven_034 IS NULL THEN 'AUTORIZADO' ELSE 'CANCELADO' END AS s, ven_037, "
                                    "COALESCE(cupom_sat, 0), COALESCE(ven_038, ''), COALESCE(ven_009, 0), '' FROM venda "
                                    "WHERE ven_038 IS NOT NULL AND ven_037 >= ? AND ven_037 < ? AND emp_001 = ? ORDER BY ven_037"),
                     {dti, dtf, DadosSessao().iEmp});
    } else if (aDocumento == dNFCe) {
        q = consulta(QStringLiteral("SELECT CASE situacao WHEN 'Autorizada' THEN 'AUTORIZADO' WHEN 'Cancelada' THEN 'CANCELADO' "
                                    "ELSE 'OFFLINE' END, dthr_emissao, numero, COALESCE(chave_acesso, ''), "
                                    "COALESCE(vl_total_nfce, 0), '' FROM nfce WHERE id_empresa = ? AND dthr_emissao >= ? "
                                    "AND dthr_emissao < ? AND situacao IN (") +
                         marcas.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY dthr_emissao"),
                     QVariantList{DadosSessao().iEmp} + valores);
    } else {
        q = consulta(QStringLiteral("SELECT CASE situacao WHEN 'Autorizada' THEN 'AUTORIZADA' ELSE 'CANCELADA' END, dthr_emissao, "
                                    "numero, COALESCE(chave_acesso, ''), COALESCE(vl_total_nf, 0), "
                                    "COALESCE(natureza_operacao, '') FROM nfe WHERE dthr_emissao >= ? AND dthr_emissao < ? "
                                    "AND situacao IN (") +
                         marcas.join(QLatin1Char(',')) + QStringLiteral(") AND id_empresa = ? ORDER BY dthr_emissao"),
                     valores + QVariantList{DadosSessao().iEmp});
    }
    while (q.next()) {
        TDocumentoMesCFe d{q.value(0).toString(), q.value(1).toDateTime(), q.value(2).toString(),
                           q.value(3).toString(), q.value(4).toDouble(), q.value(5).toString()};
        if (aDocumento != dSAT || aSituacoes.isEmpty() || aSituacoes.contains(d.situacao)) r << d;
    }
    return r;
}

QList<TDocumentoMesCFe> TEnvioCFe::doFiltraDocumentos(int aDocumento) const {
    if (aDocumento == dNFCe)
        return Lista(dNFCe, {QStringLiteral("Autorizada"), QStringLiteral("Cancelada"), QStringLiteral("Offline")});
    if (aDocumento == dNFe) return Lista(dNFe, {QStringLiteral("Autorizada"), QStringLiteral("Cancelada")});
    return Lista(dSAT, {});
}

void TEnvioCFe::ExportaLista(const QString& aTitulo, const QList<TDocumentoMesCFe>& aDocs, const QString& aPdf) const {
    iniciaRecursosFiscalMes();
    Relatorio::TRelatorio r;
    r.Carregar(QStringLiteral("repDocumentosFiscaisMes.xml"));
    r.SetVariavel(QStringLiteral("sTituloRep"), aTitulo);
    r.SetVariavel(QStringLiteral("periodo"), TextoPeriodo());
    r.SetVariavel(QStringLiteral("empresa"), DadosSessao().sEmp);
    Relatorio::TTabela t;
    t.Campos = {QStringLiteral("situacao"), QStringLiteral("datahora"), QStringLiteral("numero"), QStringLiteral("chave"),
                QStringLiteral("valor")};
    for (const TDocumentoMesCFe& d : aDocs)
        t.Linhas << QVariantList{d.situacao, d.dataHora.toString(QStringLiteral("dd/MM/yyyy HH:mm")), d.numero, d.chave, d.valor};
    r.SetDados(QStringLiteral("docs"), t);
    r.Preparar();
    r.ExportarPdf(aPdf);
}

// A report of the sales report screen to its PDF, without dialogs, over an older file.
static void ExportaRelatorio(reports::TRelatorioMembro& aRelatorio, reports::TExportaPdf& aExporta, const QString& aPdf) {
    aRelatorio.PrepareReport();
    aExporta.FileName = aPdf;
    aExporta.OpenAfterExport = false;
    QFile::remove(aPdf);
    aRelatorio.Export(aExporta);
}

// ---------------------------------------------------------------- packages

void TEnvioCFe::doPreparaXmlNFCe() {
    comPrefixo(QStringLiteral("[ERRO AO PREPARAR XMLS DA NFC-E]"), [&] {
        fAnexos.clear();
        const QString emitidas = PastaNFCe(QStringLiteral("NFCe")), eventos = PastaNFCe(QStringLiteral("Evento/Cancelamento")),
                      inu = PastaNFCe(QStringLiteral("Inu")), email = PastaNFCe(QStringLiteral("Email"));
        const QString mm = QStringLiteral("%1").arg(Mes, 2, 10, QLatin1Char('0'));
        const QString zEnv = email + QStringLiteral("Enviados_%1_%2.zip").arg(mm).arg(Ano);
        const QString zEve = email + QStringLiteral("Eventos_%1_%2.zip").arg(mm).arg(Ano);
        const QString zInu = email + QStringLiteral("Inutilizacoes_%1_%2.zip").arg(mm).arg(Ano);
        const QString sufixo = QStringLiteral("(%1)_%2%3.pdf").arg(CNPJ()).arg(Ano).arg(mm);
        const QString pEmi = email + QStringLiteral("NFCeEmitidas") + sufixo, pCan = email + QStringLiteral("NFCeCanceladas") + sufixo,
                      pInu = email + QStringLiteral("NFCeInutilizadas") + sufixo;
        espera(QStringLiteral("Processando ..."));
        reports::TRelatorioVendasMembros rel;  // the sales report screen on its NFC-e group, never shown
        const QDateTime ti = InicioPeriodo(), tf = FimPeriodo();
        QDir().mkpath(email);
        // One group: its PDF list when its query has rows, then its folder zipped.
        const auto grupo = [&](const QString& pasta, const QString& filtrando, reports::TConsultaMembro& lista,
                               reports::TRelatorioMembro& relatorio, const QString& gerando, const QString& titulo,
                               const QString& pdf, const QString& zip) {
            if (!QDir(pasta).exists()) return;
            espera(filtrando);
            lista.ParamByName(QStringLiteral("dtini"), ti);
            lista.ParamByName(QStringLiteral("dtfim"), tf);
            lista.Open();
            if (!lista.IsEmpty()) {
                espera(gerando);
                relatorio.SetVariavel(QStringLiteral("sTituloRep"), titulo);
                ExportaRelatorio(relatorio, rel.frxPDFExport1, pdf);
            }
            ZipaPasta(pasta, zip);
        };
        {
            // The issued list's totals: every NFC-e authorised in the month, whatever its lines.
            QSqlQuery t = consulta(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(vl_total_nfce), 0) FROM nfce WHERE id_empresa = ? "
                                                  "AND situacao = 'Autorizada' AND dhrecbto >= ? AND dhrecbto < ?"),
                                   {DadosSessao().iEmp, ti, QDateTime(PrimeiroDia().addMonths(1), QTime(0, 0))});
            t.next();
            rel.repNFCeEmitidas.SetVariavel(QStringLiteral("sTotalCupom"), QString::number(t.value(0).toLongLong()));
            rel.repNFCeEmitidas.SetVariavel(QStringLiteral("sTotalVenda"),
                                            Relatorio::Formatar(t.value(1).toDouble(), QStringLiteral("##,##0.00")));
        }
        grupo(emitidas, QStringLiteral("Filtrando NFC-e Autorizadas ..."), rel.qrNFCeEmitidas, rel.repNFCeEmitidas,
              QStringLiteral("Gerando relatório PDF das NFC-e Autorizadas..."), QStringLiteral("RELATÓRIO DETALHADO DE NFC-e EMITIDAS"),
              pEmi, zEnv);
        rel.qrNFCeCancelados.ParamByName(QStringLiteral("situacao_venda"), 2);
        grupo(eventos, QStringLiteral("Filtrando NFC-e Canceladas ..."), rel.qrNFCeCancelados, rel.repNFCeCancelados,
              QStringLiteral("Gerando relatório PDF das NFC-e canceladas..."), QStringLiteral("RELATÓRIO DE NFC-e CANCELADAS"), pCan,
              zEve);
        grupo(inu, QStringLiteral("Filtrando NFC-e Inutilizadas ..."), rel.qrNFCeInutilizadas, rel.repNFCeInutilizadas,
              QStringLiteral("Gerando relatório PDF das NFC-e Inutilizadas..."), QStringLiteral("RELATÓRIO DE NFC-e INUTILIZADAS"), pInu,
              zInu);
        for (const QString& f : {zEnv, zEve, zInu, pEmi, pCan, pInu})
            if (QFileInfo::exists(f)) fAnexos << f;
        fechaEspera();
        // Nothing sent, nothing marked: XML that reaches the folders later goes at a next login.
        if (fAnexos.isEmpty() && !FIsEnvioAutomatico)
            TDialog::Danger(QStringLiteral("ENVIO XML CONTADOR"), QStringLiteral("Não existem XMLs de NFC-e nesse Computador !"));
    });
}

void TEnvioCFe::doPreparaXmlNFe() {
    comPrefixo(QStringLiteral("[ERRO AO PREPARAR XMLS DA NF-E] "), [&] {
        fAnexos.clear();
        const QString pasta = PastaNFe();
        QDir().mkpath(pasta);
        const QString mm = QStringLiteral("%1").arg(Mes, 2, 10, QLatin1Char('0'));
        const QString zip = pasta + QStringLiteral("Enviados_%1_%2.zip").arg(mm).arg(Ano);
        const QString pdf = pasta + QStringLiteral("NotasEmitidas(%1)_%2%3.pdf").arg(CNPJ()).arg(Ano).arg(mm);
        espera(QStringLiteral("Processando ..."));
        espera(QStringLiteral("Filtrando NF-e Autorizadas ..."));
        QList<TDocumentoMesCFe> docs;
        for (const TDocumentoMesCFe& d : Lista(dNFe, {QStringLiteral("Autorizada")})) docs << d;
        // Production documents only.
        QSqlQuery q = consulta(QStringLiteral("SELECT count(*) FROM nfe WHERE ambiente = 0 AND situacao = 'Autorizada' AND "
                                              "dthr_emissao >= ? AND dthr_emissao < ? AND id_empresa = ?"),
                               {QDateTime(PrimeiroDia(), QTime(0, 0)), QDateTime(PrimeiroDia().addMonths(1), QTime(0, 0)),
                                DadosSessao().iEmp});
        const int producao = q.next() ? q.value(0).toInt() : 0;
        if (producao > 0) {
            espera(QStringLiteral("Gerando relatório PDF das NF-e Autorizadas..."));
            ExportaLista(QStringLiteral("RELATÓRIO DE NF-e EMITIDAS"), docs, pdf);
            ZipaPasta(pasta, zip);
        }
        for (const QString& f : {pdf, zip})
            if (QFileInfo::exists(f)) fAnexos << f;
        fechaEspera();
        if (fAnexos.isEmpty() && !FIsEnvioAutomatico)
            TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Não existem Notas Fiscais - NF-e emitidas no período !"));
    });
}

void TEnvioCFe::doPreparaXmlSAT() {
    comPrefixo(QStringLiteral("[ERRO AO PREPARAR XMLS DO SAT]"), [&] {
        fAnexos.clear();
        espera(QStringLiteral("Processando ..."));
        reports::TRelatorioVendasMembros rel;  // the sales report screen on its SAT group, never shown
        const QDateTime ti = InicioPeriodo(), tf = FimPeriodo();
        rel.dtpDataInicial = ti;
        rel.dtpDataFinal = tf;
        rel.rgFiltro = 0;
        rel.gbImpressora = 0;
        const auto periodo = [&](reports::TConsultaMembro& c) {
            c.ParamByName(QStringLiteral("EMP"), DadosSessao().iEmp);
            c.ParamByName(QStringLiteral("DTINI"), ti);
            c.ParamByName(QStringLiteral("DTFIM"), tf);
        };
        espera(QStringLiteral("Filtrando Vendas no SAT ..."));
        {
            QSqlQuery crt = consulta(QStringLiteral("SELECT COALESCE(crt_codigo, 0) FROM empresas WHERE emp_001 = ?"), {DadosSessao().iEmp});
            periodo(rel.qrCFeDetalhado);
            rel.qrCFeDetalhado.ParamByName(QStringLiteral("simples_nacional"), crt.next() ? crt.value(0).toInt() : 0);
            rel.qrCFeDetalhado.Open();
            periodo(rel.qrRelCFeEmitidosItens);
            rel.qrRelCFeEmitidosItens.ParamByName(QStringLiteral("situacao_venda"), 1);
            rel.qrRelCFeEmitidosItens.Open();
        }
        const QString venda = PastaSATVenda(), canc = PastaSATCancelamento();
        const QString mm = QStringLiteral("%1").arg(Mes, 2, 10, QLatin1Char('0'));
        const QString zVen = venda + QStringLiteral("Enviados_%1_%2.zip").arg(mm).arg(Ano);
        const QString pVen = venda + QStringLiteral("Enviados_%1_%2.pdf").arg(mm).arg(Ano);
        const QString zCan = canc + QStringLiteral("Cancelados_%1_%2.zip").arg(mm).arg(Ano);
        const QString pCan = canc + QStringLiteral("Cancelados_%1_%2.pdf").arg(mm).arg(Ano);
        if (!rel.qrCFeDetalhado.IsEmpty()) {
            QDir().mkpath(venda);
            QSqlQuery t = consulta(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(ven_009), 0) FROM venda WHERE sit_001 = 1 AND "
                                                  "cupom_sat IS NOT NULL AND ven_037 >= ? AND ven_037 < ? AND emp_001 = ?"),
                                   {ti, QDateTime(PrimeiroDia().addMonths(1), QTime(0, 0)), DadosSessao().iEmp});
            t.next();
            espera(QStringLiteral("Gerando relatório PDF de Vendas ..."));
            rel.repCFeDetalhado.SetVariavel(QStringLiteral("sTotalVenda"),
                                            Relatorio::Formatar(t.value(1).toDouble(), QStringLiteral("##,##0.00")));
            rel.repCFeDetalhado.SetVariavel(QStringLiteral("sTotalCupom"), QString::number(t.value(0).toLongLong()));
            ExportaRelatorio(rel.repCFeDetalhado, rel.frxPDFExport1, pVen);
            ZipaPasta(venda, zVen);
        }
        espera(QStringLiteral("Filtrando Vendas Canceladas ..."));
        for (reports::TConsultaMembro* c : {&rel.qrRelCFeEmitidos, &rel.qrRelCFeEmitidosItens}) {
            periodo(*c);
            c->ParamByName(QStringLiteral("situacao_venda"), 2);
            c->Open();
        }
        if (!rel.qrRelCFeEmitidos.IsEmpty()) {
            QDir().mkpath(canc);
            espera(QStringLiteral("Gerando relatório PDF de Vendas Canceladas ..."));
            rel.repCFeEmitidos.SetVariavel(QStringLiteral("sTituloRep"), QStringLiteral("RELATÓRIO DE CFe CANCELADOS"));
            ExportaRelatorio(rel.repCFeEmitidos, rel.frxPDFExport1, pCan);
            ZipaPasta(canc, zCan);
        }
        espera(QStringLiteral("Anexando Arquivos ..."));
        for (const QString& f : {zVen, zCan, pVen, pCan})
            if (QFileInfo::exists(f)) fAnexos << f;
        fechaEspera();
        if (fAnexos.isEmpty() && !FIsEnvioAutomatico)
            TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Não existem cupons SAT emitidos no período !"));
    });
}

// ---------------------------------------------------------------- mail and log

void TEnvioCFe::ConfiguraMensagem(TZOReMailSmtp& m, const QString& aAssunto, const QStringList& aCorpo) const {
    doConfiguraEmail(m);
    const QString resposta = TServicosMenu::LerString(QStringLiteral("EMAIL_REMETENTE"), QString()).trimmed();
    if (!resposta.isEmpty()) m.AddReplyTo(resposta);
    m.AddAddress(Destinatario.trimmed());
    if (!Copia.trimmed().isEmpty()) m.AddCC(Copia.trimmed());
    m.SetSubject(aAssunto);
    m.SetBody(aCorpo);
}

void TEnvioCFe::doEnviaEmail(const QString& aDocumento) {
    if (fAnexos.isEmpty()) return;
    comPrefixo(QStringLiteral("[ERRO AO ENVIAR E-MAIL] "), [&] {
        espera(QStringLiteral("Configurando e-mail ..."));
        TZOReMailSmtp m;
        // Every line break of the message becomes "<br>" before it.
        QString corpo = Mensagem;
        corpo.replace(QStringLiteral("\r\n"), QStringLiteral("<br>\r\n"));
        ConfiguraMensagem(m, Assunto, {corpo});
        for (const QString& a : fAnexos) m.AddAttachmentInline(a);
        espera(QStringLiteral("Enviando e-mail com XMLs (") + aDocumento + QStringLiteral(") emitidos ..."));
        m.Send();
        doGravaLogXmlEnviado();
        espera(QStringLiteral("Enviado com sucesso!"));
        fechaEspera();
    });
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("E-mail com XMLs enviado com sucesso !"));
}

void TEnvioCFe::doGravaLogXmlEnviado() {
    const QString log = ArquivoLog();
    QDir().mkpath(QFileInfo(log).absolutePath());
    QFile::remove(log);
    QFile f(log);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        throw Exception(QStringLiteral("Não foi possível gravar \"%1\" !").arg(log));
    const QString agora = Clock::Now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    f.write((agora + QStringLiteral(" - ") + DadosSessao().sUsuario + QStringLiteral("\r\n")).toUtf8());
    TConfigIni::GravaString(kGeral, QStringLiteral("ULTIMO_EMAIL"),
                            agora + QStringLiteral(" - ") + DadosSessao().sUsuario + QStringLiteral(" - Mês Contábil (") +
                                QString::number(Mes) + QStringLiteral("/") + QString::number(Ano) + QStringLiteral(")"));
}

void TEnvioCFe::Envia() {
    if (Destinatario.trimmed().isEmpty()) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("O destinatário não foi informado !"));
        return;
    }
    if (Assunto.trimmed().isEmpty()) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("O assunto da mensagem não foi informado !"));
        return;
    }
    try {
        if (Documento == dSAT) {
            doPreparaXmlSAT();
            doEnviaEmail(QStringLiteral("SAT"));
        } else if (Documento == dNFCe) {
            doPreparaXmlNFCe();
            doEnviaEmail(QStringLiteral("NFC-e"));
        } else {
            doPreparaXmlNFe();
            doEnviaEmail(QStringLiteral("NF-e"));
        }
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        if (e.message().toUpper().contains(QLatin1String("SMTP ERROR")))
            TDialog::Danger(QStringLiteral("ERRO DE AUTENTICAÇÃO SMTP"),
                            QStringLiteral("Acesse \"Configurações do Sistema >> Envio do Documentos Fiscais\", clique no botão "
                                           "\"Atualizar Configurações SMTP\"."));
        else
            TDialog::Danger(QStringLiteral("HOUVE UM ERRO !"), e.message());
    }
}

// ---------------------------------------------------------------- CFOP tab

QList<TLinhaApuracaoCFOP> TEnvioCFe::doFiltraApuracao(int aStatus) const {
    QList<TLinhaApuracaoCFOP> r;
    QSqlQuery q = consulta(QStringLiteral("SELECT cfop, documento, valor FROM apuracao_cfop WHERE status = ? AND mes = ? AND ano = ? "
                                          "AND id_empresa = ? ORDER BY cfop, documento"),
                           {aStatus, Mes, Ano, DadosSessao().iEmp});
    while (q.next()) {
        const QString cfop = q.value(0).toString();
        if (r.isEmpty() || r.last().cfop != cfop) r << TLinhaApuracaoCFOP{cfop};
        const QString doc = q.value(1).toString();
        double& alvo = doc == QLatin1String("SAT") ? r.last().sat : (doc == QLatin1String("NFC-e") ? r.last().nfce : r.last().nfe);
        alvo += q.value(2).toDouble();
    }
    return r;
}

QString TEnvioCFe::doCapturaUltimaApuracao() const {
    QSqlQuery q = consulta(QStringLiteral("SELECT data FROM apuracao_cfop WHERE mes = ? AND ano = ? AND id_empresa = ? "
                                          "ORDER BY id DESC LIMIT 1"),
                           {Mes, Ano, DadosSessao().iEmp});
    if (!q.next()) return QString();
    return QStringLiteral("* Última apuração realizada em: ") + q.value(0).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

bool TEnvioCFe::ApuraCFOP(TdmSAT* aSAT, TdmNFCeDados* aNFCe, TdmNFe* aNFe) {
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                QStringLiteral("ATENÇÃO: Essa operação pode travar sua tela por alguns minutos !\r\nDeseja executar "
                                               "essa rotina de Apuração ?")) != Dialog::Sistema::mrYes)
        return false;
    try {
        espera(QStringLiteral("Aguarde, Apurando CFOPs ..."));
        espera(QStringLiteral("Apurando CFOP de Cupons SAT ..."));
        if (aSAT) {
            aSAT->doProcessaApuracaoCFOP(Mes, Ano, 1);
            aSAT->doProcessaApuracaoCFOP(Mes, Ano, 2);
        }
        espera(QStringLiteral("Apurando CFOP de Cupons NFC-e ..."));
        if (aNFCe) {
            aNFCe->doProcessaApuracaoCFOP(Mes, Ano, 1);
            aNFCe->doProcessaApuracaoCFOP(Mes, Ano, 2);
        }
        espera(QStringLiteral("Apurando CFOP de NF-e ..."));
        if (aNFe) {
            aNFe->doProcessaApuracaoCFOP(Mes, Ano, 1);
            aNFe->doProcessaApuracaoCFOP(Mes, Ano, 2);
        }
        fechaEspera();
    } catch (const EAbort&) {
        fechaEspera();
        throw;
    } catch (const Exception& e) {
        fechaEspera();
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return false;
    }
    TDialog::Success(QStringLiteral("FINALIZADO COM SUCESSO"), QStringLiteral("Apuração finalizada com sucesso !"));
    return true;
}

void TEnvioCFe::PreparaRelatorioCFOP(Relatorio::TRelatorio& r) const {
    iniciaRecursosFiscalMes();
    r.Carregar(QStringLiteral("repApuracaoCFOP.xml"));
    r.SetVariavel(QStringLiteral("periodo"), TextoPeriodo());
    for (const auto& [status, dataset] : {std::pair{1, "autorizadas"}, std::pair{2, "canceladas"}}) {
        Relatorio::TTabela t;
        t.Campos = {QStringLiteral("cfop"), QStringLiteral("nfe"), QStringLiteral("sat"), QStringLiteral("nfce"), QStringLiteral("total")};
        for (const TLinhaApuracaoCFOP& l : doFiltraApuracao(status)) t.Linhas << QVariantList{l.cfop, l.nfe, l.sat, l.nfce, l.Total()};
        r.SetDados(QString::fromLatin1(dataset), t);
    }
    r.Preparar();
}

void TEnvioCFe::EnviaApuracao() {
    if (Destinatario.trimmed().isEmpty()) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("O destinatário não foi informado !"));
        return;
    }
    if (Assunto.trimmed().isEmpty()) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("O assunto da mensagem não foi informado !"));
        return;
    }
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja enviar o relatório de apuração para o "
                                                                                    "e-mail informado no campo \"Destinatário\" ?")) !=
        Dialog::Sistema::mrYes)
        return;
    try {
        espera(QStringLiteral("Gerando relatório ..."));
        const QString mm = QStringLiteral("%1").arg(Mes, 2, 10, QLatin1Char('0'));
        const QString pdf = Paths::InProgramFolder(QStringLiteral("ApuraçãoCFOP_%1_%2.pdf").arg(mm).arg(Ano));
        Relatorio::TRelatorio r;
        PreparaRelatorioCFOP(r);
        r.ExportarPdf(pdf);
        espera(QStringLiteral("Configurando e-mail ..."));
        TZOReMailSmtp m;
        ConfiguraMensagem(m, DadosSessao().sEmp + QStringLiteral(" - Apuração por CFOP ") + mm + QStringLiteral("_") + QString::number(Ano),
                          {QStringLiteral("Olá, segue em anexo relatório de apuração por CFOP.")});
        m.AddAttachmentInline(pdf);
        espera(QStringLiteral("Enviando e-mail com relatório ..."));
        m.Send();
        fechaEspera();
    } catch (const EAbort&) {
        fechaEspera();
        throw;
    } catch (const Exception& e) {
        fechaEspera();
        TDialog::Danger(QStringLiteral("ALERTA"), e.message());
    }
}

void TEnvioCFe::AtualizaSMTP() {
    try {
        espera(QStringLiteral("Enviando consulta ..."));
        TdmApiFabricante::doRequestSMTP();
        fechaEspera();
        TDialog::Success(QStringLiteral("ATUALIZADO COM SUCESSO"), QStringLiteral("Se necessário envie novamente o e-mail para contabilidade."));
    } catch (const EAbort&) {
        fechaEspera();
        throw;
    } catch (const Exception& e) {
        fechaEspera();
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

}  // namespace zunfo

namespace zunfo {

namespace {

class TEnvioAutomatico : public IEnvioArquivosFiscais {
public:
    void Envia(int rgDocumento) override {
        TEnvioCFe envio(Clock::Now().date());
        envio.FIsEnvioAutomatico = true;
        if (envio.Documento != rgDocumento) {
            envio.Documento = qBound(0, rgDocumento, 2);
            envio.MudaPeriodo();
        }
        envio.Envia();
    }
};

}  // namespace

void InstalaEnvioArquivosFiscais() {
    TSATMenu::RegistrarEnvioArquivos([] { return std::make_unique<TEnvioAutomatico>(); });
}

}  // namespace zunfo
