/*
 * Answers the main window's questions from the settings file, the session record, the database and
 * the program folder, without keeping any state of its own. The shutdown marker works as a pair:
 * one method writes the flag and the station, and the forced-stop test reads both back and
 * compares the station with a freshly computed identity. The texts and picture paths are built
 * anew at each call, so a changed setting shows at the next one.
 */
#include "app/uMenuRotinas.h"

#include "fiscal/sat/uSATMenu.h"

#include "core/uChavesEstacao.h"
#include "core/uConfigIni.h"
#include "core/uDataSet.h"
#include "core/uFuncoesDB.h"
#include "core/uPaths.h"
#include "core/uServicosMenu.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSysInfo>
#include "core/uFuncoes.h"

namespace zunfo::app {
namespace {

const QString kGeral = QStringLiteral("GERAL");

// A folder with that name does not count, only a file or a link to one.
bool existe(const QString& arquivo) { return !arquivo.isEmpty() && QFileInfo(arquivo).isFile(); }

}  // namespace

void TMenuRotinas::MarcaDesligamento(bool normal) {
    // A normal end leaves the station's name in place. That does no harm, because
    // IsParadaForcada() looks at the flag first and stops there when it is true.
    if (!normal) TConfigIni::GravaString(kGeral, QStringLiteral("DESLIGOU_ESTACAO"), IdentidadeEstacao());
    TConfigIni::GravaBoolean(kGeral, QStringLiteral("DESLIGOU_NORMAL"), normal);
}

// A missing key reads as a normal end, so the first run of a new installation is not taken for a
// forced stop.
bool TMenuRotinas::IsDesligouNormal() { return TConfigIni::LeBoolean(kGeral, QStringLiteral("DESLIGOU_NORMAL"), true); }

// Ask this before MarcaDesligamento(false) marks the new run. After that the mark carries this
// station's identity and the answer is true whatever the last run did.
bool TMenuRotinas::IsParadaForcada() {
    if (IsDesligouNormal()) return false;
    // A mark without its station comes from a program that did not record one: it counts.
    const QString estacao = TConfigIni::LeString(kGeral, QStringLiteral("DESLIGOU_ESTACAO"), QString());
    return estacao.isEmpty() || estacao == IdentidadeEstacao();
}

QString TMenuRotinas::IdentidadeEstacao() {
    QByteArray maquina = QSysInfo::machineUniqueId();
    if (maquina.isEmpty()) maquina = QSysInfo::machineHostName().toUtf8();
    const QString pasta = QFileInfo(Paths::ProgramFolder()).canonicalFilePath();
    QCryptographicHash h(QCryptographicHash::Sha256);
    // The fixed prefix and the line break keep the parts apart, so machine "ab" with folder "c"
    // differs from "a" with "bc". Changing anything that goes into the digest makes marks written
    // earlier look like another station's.
    h.addData("zunfo-estacao\n");
    h.addData(maquina);
    h.addData("\n");
    // The canonical path resolves links, so one folder reached by two paths gives one identity. It
    // is empty when the folder does not exist, and then the plain path is used.
    h.addData((pasta.isEmpty() ? Paths::ProgramFolder() : pasta).toUtf8());
    return QString::fromLatin1(h.result().toHex().left(32));
}

void TMenuRotinas::PadroesSessao(Projeto& p) {
    p.bSalvaLayoutCons = true;
    p.bUsaEntregaParcialMat = true;
    p.bUsaControleEstoque = true;
    p.bQualidade = false;
}

void TMenuRotinas::CarregaOpcoesSessao(Projeto& p) {
    p.bImprimeMobile = TServicosMenu::LerBoolean(QStringLiteral("MOBILEVENDA"), false);
    p.bTerminouImpMobile = true;
    p.bFaturaMesa = TServicosMenu::LerBoolean(QStringLiteral("FATURAMESA"), false);
    p.bFaturaDelivery = TServicosMenu::LerBoolean(QStringLiteral("FATURADELIVERY"), false);
    p.bTipoImpressora = TServicosMenu::LerBoolean(QStringLiteral("TIPOIMPRESSORA"), false);
}

void TMenuRotinas::doAjustesBanco() {
    // Both sides are cut to dates, so the hour plays no part: on 31 March a row of 1 March is 30
    // days old and stays, while one from the last day of February is 31 days old and goes.
    ExecutaSQL(QStringLiteral("DELETE FROM log_impressao WHERE (current_timestamp::date - data_hora::date) > 30"));
}

void TMenuRotinas::doVerificaECadastraPix() {
    try {
        const int empresa = DadosSessao().iEmp > 0 ? DadosSessao().iEmp : 1;
        TQuery existe;
        // Any name containing PIX in upper or lower case counts, such as "Pix loja", provided both
        // marketplace columns are null.
        existe.SetSQL(QStringLiteral("SELECT 1 FROM formapgto WHERE upper(for_002) LIKE '%PIX%' AND ifood IS NULL "
                                     "AND deliverymuch IS NULL AND emp_001 = :EMPRESA LIMIT 1"));
        existe.SetParam(QStringLiteral("EMPRESA"), empresa);
        existe.Open();
        if (!existe.IsEmpty()) return;
        // Opened before the next code is fetched, so that the code and the row that uses it belong
        // to one transaction.
        TTransacao transacao;
        TQuery insere;
        insere.SetSQL(QStringLiteral(
            "INSERT INTO formapgto (for_001, emp_001, for_002, sit_001, dat_001_1, bandeira_cartao, sfi_codigo, b_fiado, "
            "taxa_cartao, tef, indice_tef, nfi_codigo, gera_fiscal) VALUES (:CODIGO, :EMPRESA, 'PIX', 4, localtimestamp, "
            "'O', 10, false, 0, 0, -1, 13, 0)"));
        insere.SetParam(QStringLiteral("CODIGO"), ProximoCodigo(QStringLiteral("formapgto"), QStringLiteral("for_001"),
                                                                empresa, QStringLiteral("emp_001"), QString()));
        insere.SetParam(QStringLiteral("EMPRESA"), empresa);
        insere.ExecSQL();
        transacao.Commit();
    } catch (...) {
        // A missing PIX method is only a convenience; the start goes on.
    }
}

QString TMenuRotinas::TituloFormularioPrincipal(const QString& versao, const QString& razaoSocial) {
    QString titulo = QStringLiteral("ZUNFO [") + versao + QStringLiteral("] | ") +
                     TConfigIni::LeStringEmpresa(QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"),
                                                 QStringLiteral("KORVEL-SISTEMAS")) +
                     QStringLiteral(" [ ") + razaoSocial + QStringLiteral(" ] ");
    // With version 1.2, setting LOJA and name ABC the text so far is "ZUNFO [1.2] | LOJA [ ABC ]
    // "; its last space parts it from the document text.
    return titulo + TChavesEstacao::TextoDocumentoFiscal();
}

QString TMenuRotinas::TextoCaixa(const Projeto& p) {
    if (p.iIDCaixa == 0) return QStringLiteral("CAIXA FECHADO");
    // The three texts go in with one arg() call, so a user name that contains "%3" is not itself
    // filled in.
    return QStringLiteral("%1 - %2 (%3 %4)")
        .arg(p.iIDCaixa)
        .arg(p.sUsuarioCaixa, p.dCaixaDataAbertura.toString(QStringLiteral("dd/MM/yyyy")),
             p.dCaixaHoraAbertura.toString(QStringLiteral("hh:mm")));
}

QString TMenuRotinas::IPLocal() {
    return EnderecosIPv4().value(0, QStringLiteral("127.0.0.1"));
}

QString TMenuRotinas::LogoRodape() {
    const QString arquivo = Paths::InProgramFolder(QStringLiteral("Imagens/logo_rodape.png"));
    return existe(arquivo) ? arquivo : QString();
}

bool TMenuRotinas::IsLogoFundoAtivo() {
    return existe(TConfigIni::LeString(kGeral, QStringLiteral("LOGO_MENU"), QString())) || !LogoRodape().isEmpty();
}

QString TMenuRotinas::LogoFundo() {
    const QString configurado = TConfigIni::LeString(kGeral, QStringLiteral("LOGO_MENU"), QString());
    const QString sufixo = QFileInfo(configurado).suffix().toLower();
    // The suffix was lowercased, so "FUNDO.PNG" passes. An existing .bmp falls through to the
    // default picture.
    if (existe(configurado) && (sufixo == QLatin1String("jpg") || sufixo == QLatin1String("jpeg") || sufixo == QLatin1String("png")))
        return configurado;
    const QString padrao = Paths::InProgramFolder(QStringLiteral("Imagens/logo_menu.png"));
    return existe(padrao) ? padrao : QString();
}

bool TMenuRotinas::IsVerificaSAT() {
    // With no settings at all the first two conditions hold and the last does not, so the check
    // has to be switched on.
    return TConfigIni::LeInteger(kGeral, QStringLiteral("TIPO_CUPOM"), 0) == 0 &&
           !TConfigIni::LeBoolean(QStringLiteral("SAT"), QStringLiteral("COMPARTILHA_APARELHO"), false) &&
           TConfigIni::LeBoolean(QStringLiteral("SAT"), QStringLiteral("VERIFICAR_DIAS_SEM_ENVIAR_CUPONS"), false);
}

QString TMenuRotinas::TextoAvisoSAT(int dias) { return TSATMenu::TextoAvisoDias(dias); }

}  // namespace zunfo::app
