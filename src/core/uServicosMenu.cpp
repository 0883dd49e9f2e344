/*
 * Answers the screens' requests about rights, the cash shift, XML settings, zip files, repeated
 * prints and notices. Whatever needs a main-window form goes through g_tela, which may be null and
 * is tested before each use. The cash methods share the login record of DadosSessao:
 * carregaCaixaUsuario fills it, and the two checks call that only when the record holds no shift.
 * The settings readers share localiza, and both zip entry points end in doCompactarLista.
 */
#include "core/uServicosMenu.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClientDataSet.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uDataSet.h"
#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "core/uPaths.h"
#include "core/uSessao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

#include <zip.h>

#include <vector>

namespace zunfo {
namespace {

using Dialog::Sistema::TDialog;
using Sistema::Formulario::Alert::TAlertPosition;
using Sistema::Formulario::Alert::TAlertType;
using Sistema::Formulario::Alert::TViewAlert;

IMenuTela* g_tela = nullptr;

// A static inside the function is built on first use, so the list does not depend on the
// initialisation order of other globals. Entries stay until LimpaImpressoes or the end of the
// process.
std::vector<TImpressao>& impressoes() {
    static std::vector<TImpressao> lista;
    return lista;
}

const QString kNome = QStringLiteral("NOME");

// The settings file as a dataset positioned on the row; false when the file or the row is not
// there, or the file is damaged (set aside, the user told once).
bool localiza(TClientDataSet& cds, const QString& sNome) {
    // The order matters: Locate is reached only when the file was loaded and has a NOME column.
    return CarregaConfiguracaoXML(cds, TServicosMenu::ArquivoCFG()) && cds.FindField(kNome) != nullptr &&
           cds.Locate(kNome, sNome);
}

}  // namespace

void SetMenuTela(IMenuTela* tela) { g_tela = tela; }
IMenuTela* MenuTela() { return g_tela; }

void TServicosMenu::VerificaPermissaoAcesso(bool flag) {
    if (flag) return;
    TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Acesso negado para o usuário %1!").arg(DadosSessao().sUsuario));
    throw EAbort();
}

// The dialog writes to a local id that is copied out only when granted, so a refusal leaves the
// caller's id at 0 whatever the form put there.
bool TServicosMenu::IsPossuiPermissao(const QString& campo_permissao, const QString& titulo, int& id_usuario) {
    id_usuario = 0;
    if (!g_tela) return false;
    int id = 0;
    if (!g_tela->PedeConfirmacao(campo_permissao, titulo.isEmpty() ? QString::fromUtf8(TituloConfirmacao) : titulo, id))
        return false;
    id_usuario = id;
    return true;
}

// Passes a null title, which keeps the form's own; the overload above replaces an empty title with
// TituloConfirmacao instead.
bool TServicosMenu::IsPossuiPermissao(const QString& campo_permissao) {
    int id = 0;
    return g_tela && g_tela->PedeConfirmacao(campo_permissao, QString(), id);
}

bool TServicosMenu::ConfirmacaoSenhaSimples() { return IsPossuiPermissao(QStringLiteral("true")); }

bool TServicosMenu::IsCaixaPorTerminal(int aIdEmpresa) {
    TQuery empresa;
    empresa.SetSQL(QStringLiteral("SELECT b_pdv_coletivo FROM empresas WHERE emp_001 = :EMP"));
    empresa.SetParam(QStringLiteral("EMP"), aIdEmpresa);
    empresa.Open();
    // A company without a row counts as not collective, so the station's PERMITE_FECHAR_CONTA
    // setting then decides alone.
    const bool coletivo = !empresa.IsEmpty() && empresa.Fields(0).AsBoolean();
    return !coletivo && TConfigIni::LeBoolean(QStringLiteral("GERAL"), QStringLiteral("PERMITE_FECHAR_CONTA"), true);
}

void TServicosMenu::carregaCaixaUsuario() {
    Projeto& p = DadosSessao();
    const int anterior = p.iIDCaixa;
    // Copies the old id but refers to the live record, so it compares before with after: going
    // from shift 7 to 0 notifies the window, while reloading shift 7 does not.
    const auto avisa = [&p, anterior] {
        if (p.iIDCaixa != anterior && g_tela) g_tela->CaixaAlterado();
    };
    const bool porTerminal = IsCaixaPorTerminal(p.iEmp);

    TQuery q;
    // The LEFT JOIN keeps a shift whose user row is missing, with a null name. The terminal
    // condition enters the text only when porTerminal is true, and its parameter is set under the
    // same test below; the two must stay in step.
    q.SetSQL(QStringLiteral("SELECT c.id_caixa, c.data_abertura, c.hora_abertura, u.usu_002 AS usuario_caixa, "
                            "c.id_usuario FROM caixa c LEFT JOIN usuarios u ON u.usu_001 = c.id_usuario "
                            "WHERE %1 c.id_situacao = 4 AND c.id_empresa = :EMP "
                            "ORDER BY c.data_abertura DESC, c.hora_abertura DESC LIMIT 1")
                 .arg(porTerminal ? QStringLiteral("c.terminal = :TERMINAL AND") : QString()));
    if (porTerminal) q.SetParam(QStringLiteral("TERMINAL"), NomeComputador());
    q.SetParam(QStringLiteral("EMP"), p.iEmp);
    q.Open();
    if (q.IsEmpty()) {
        // An id of 0 is the mark of "no shift" that VerificaCaixaAberto and doForcaAberturaCaixa
        // test.
        p.iIDCaixa = 0;
        p.sUsuarioCaixa.clear();
        p.iIDUsuarioCaixa = 0;
        avisa();
        return;
    }
    p.iIDCaixa = q.FieldByName(QStringLiteral("id_caixa")).AsInteger();
    p.dCaixaDataAbertura = q.FieldByName(QStringLiteral("data_abertura")).AsDateTime();
    const QVariant hora = q.FieldByName(QStringLiteral("hora_abertura")).Value();
    // A time of day as the program's date-times hold it: on the zero day.
    p.dCaixaHoraAbertura = TDataSet::IsNullValue(hora) ? QDateTime() : QDateTime(QDate(1899, 12, 30), hora.toTime());
    p.sUsuarioCaixa = q.FieldByName(QStringLiteral("usuario_caixa")).AsString();
    p.iIDUsuarioCaixa = q.FieldByName(QStringLiteral("id_usuario")).AsInteger();
    // Called last so that the window, if it reads the record in CaixaAlterado, finds all the
    // fields of the new shift.
    avisa();
}

bool TServicosMenu::VerificaCaixaAberto() {
    Projeto& p = DadosSessao();
    // Only an id of 0 leads to a query; a shift already held in the record is accepted as it is.
    if (p.iIDCaixa == 0) carregaCaixaUsuario();
    if (p.iIDCaixa != 0) return true;
    TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Não existe caixa aberto para o usuário ") + p.sUsuario +
                                                   QStringLiteral(" !"));
    throw EAbort();
}

void TServicosMenu::doForcaAberturaCaixa() {
    Projeto& p = DadosSessao();
    if (p.iIDCaixa == 0) carregaCaixaUsuario();
    if (p.iIDCaixa != 0) return;
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                      QStringLiteral("Não existe Caixa Aberto, deseja abrir um Caixa ?")) ==
            Dialog::Sistema::mrYes &&
        g_tela)
        g_tela->AbreCaixa();
    // AbreCaixa returns nothing, so the login record tells whether a shift was opened. Answering
    // no, having no window installed, or leaving the form without a shift all keep the id at 0 and
    // end here.
    if (p.iIDCaixa == 0) throw EAbort();
}

QString TServicosMenu::ArquivoCFG() { return Paths::InProgramFolder(QStringLiteral("CONF/CONFIGURACAO.XML")); }

void TServicosMenu::AbreXMLCFG() { QDir().mkpath(Paths::InProgramFolder(QStringLiteral("CONF"))); }

bool TServicosMenu::LerBoolean(const QString& sNome, bool Default) {
    TClientDataSet cds;
    // Default covers only a missing file or row; a row that exists without a LOGICO column reads
    // as false.
    if (!localiza(cds, sNome)) return Default;
    const TField* f = cds.FindField(QStringLiteral("LOGICO"));
    return f && f->AsBoolean();
}

int TServicosMenu::LerInteger(const QString& sNome, int Default) {
    TClientDataSet cds;
    if (!localiza(cds, sNome)) return Default;
    const TField* f = cds.FindField(QStringLiteral("TEXTO"));
    const QString texto = f ? f->AsString().trimmed() : QString();
    // A row the settings screen wrote as a number only (before it kept the text too).
    if (texto.isEmpty()) {
        // NUMERO is rounded to the nearest integer, so 7.6 gives 8. Default is used here only when
        // the column is absent or null.
        const TField* n = cds.FindField(QStringLiteral("NUMERO"));
        return n && !n->IsNull() ? qRound(n->AsFloat()) : Default;
    }
    return StrToInt(texto);
}

QString TServicosMenu::LerString(const QString& sNome, const QString& Default) {
    TClientDataSet cds;
    if (!localiza(cds, sNome)) return Default;
    const TField* f = cds.FindField(QStringLiteral("TEXTO"));
    // An existing row with an empty TEXTO returns the empty text, not Default.
    return f ? f->AsString() : QString();
}

void TServicosMenu::GravaString(const QString& sNome, const QString& sValor) {
    TConfiguracaoFormulario(QStringLiteral("CONFIGURACAO")).GravaString(sNome, sValor);
}

QString TServicosMenu::TextoProgresso(double fracao) {
    // "#.##": up to two decimals, no trailing zeros, nothing for zero; the program's comma.
    QString numero = QString::number(qBound(0.0, fracao, 1.0) * 100.0, 'f', 2);
    // Requiring a point stops the trimming at the integer part: 1.0 goes "100.00", "100." and then
    // "100", keeping its zeros, while 0.125 goes from "12.50" to "12.5" and is shown as "12,5".
    // Zero ends as "0" and is cleared below.
    while (numero.contains(QLatin1Char('.')) && (numero.endsWith(QLatin1Char('0')) || numero.endsWith(QLatin1Char('.'))))
        numero.chop(1);
    if (numero == QLatin1String("0")) numero.clear();
    numero.replace(QLatin1Char('.'), QLatin1Char(','));
    return QStringLiteral("Compactando ... ") + numero + QStringLiteral(" %");
}

void TServicosMenu::doCompactarArquivos(const QString& aArquivoCompactado, const QString& aArquivoOrigem) {
    doCompactarLista(aArquivoCompactado, {aArquivoOrigem}, [](double fracao) {
        Classe::Dialog::Message::TDialogMessage::ShowWaitMessage(TextoProgresso(fracao));
    });
    Classe::Dialog::Message::TDialogMessage::CloseWaitMessage();
}

void TServicosMenu::doCompactarLista(const QString& aArquivoCompactado, const QStringList& aArquivos,
                                     const std::function<void(double)>& aProgresso) {
    // Messages name the source when there is just one, otherwise the archive.
    const QString nome = aArquivos.size() == 1 ? aArquivos.front() : aArquivoCompactado;
    const auto falha = [&](const QString& motivo) {
        return Exception(QStringLiteral("Não foi possível compactar \"%1\": %2").arg(nome, motivo));
    };
    // Every source is checked before the previous archive is removed, so a missing file leaves
    // that archive in place.
    for (const QString& f : aArquivos)
        if (!QFileInfo(f).isFile())
            throw Exception(QStringLiteral("Não foi possível compactar \"%1\": o arquivo não existe.").arg(f));
    if (QFileInfo::exists(aArquivoCompactado) && !QFile::remove(aArquivoCompactado))
        throw falha(QStringLiteral("o arquivo compactado anterior não pôde ser apagado."));
    int erro = 0;
    zip_t* zip = zip_open(QFile::encodeName(aArquivoCompactado).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!zip) throw falha(QStringLiteral("o arquivo compactado não pôde ser criado."));
    const auto descarta = [&](const QString& motivo) {
        // The libzip error text belongs to the handle, so it is copied before zip_discard frees
        // it. The lambda returns the exception and the caller throws it.
        const QString texto = motivo + QStringLiteral(" (") + QString::fromUtf8(zip_strerror(zip)) + QStringLiteral(")");
        zip_discard(zip);
        return falha(texto);
    };
    for (const QString& f : aArquivos) {
        // Start 0 and length -1 take the whole file. libzip reads the contents only in zip_close,
        // so the sources must stay in place until then.
        zip_source_t* fonte = zip_source_file(zip, QFile::encodeName(f).constData(), 0, -1);
        if (!fonte) throw descarta(QStringLiteral("o arquivo não pôde ser lido"));
        // Entries carry the file name without its folder. With ZIP_FL_OVERWRITE, a/x.txt and
        // b/x.txt end as a single x.txt, the later one.
        const QByteArray nomeNoZip = QFileInfo(f).fileName().toUtf8();
        const zip_int64_t indice = zip_file_add(zip, nomeNoZip.constData(), fonte, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (indice < 0) {
            // zip_file_add takes ownership of the source only on success; after a failure it must
            // be freed here.
            zip_source_free(fonte);
            throw descarta(QStringLiteral("o arquivo não pôde ser incluído"));
        }
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(indice), ZIP_CM_DEFLATE, 0);
    }
    // The callback runs inside zip_close, at steps of about 0.01, and gets the address of
    // aProgresso. That pointer stays valid because zip_close finishes before this method returns.
    if (aProgresso)
        zip_register_progress_callback_with_state(
            zip, 0.01,
            [](zip_t*, double fracao, void* dados) {
                // Handles pending events so the windows keep repainting during a long write; other
                // event handlers can therefore run before zip_close returns.
                QCoreApplication::processEvents();
                (*static_cast<const std::function<void(double)>*>(dados))(fracao);
            },
            nullptr, const_cast<std::function<void(double)>*>(&aProgresso));
    // The compression and writing happen here. On failure libzip leaves the handle open, which is
    // why descarta can still read its error and discard it.
    if (zip_close(zip) != 0) throw descarta(QStringLiteral("o arquivo compactado não pôde ser gravado"));
}

// Only looks the print up; it reports a repeat only after the caller has recorded the first one
// with RegistraImpressao.
bool TServicosMenu::doNaoFoiImpresso(int aVenda, int aImpressora, const QString& aTipo) {
    for (const TImpressao& i : impressoes())
        if (i.Venda() == aVenda && i.Impressora() == aImpressora && i.Tipo() == aTipo) return false;
    return true;
}

void TServicosMenu::RegistraImpressao(int aVenda, int aImpressora, const QString& aTipo) {
    impressoes().emplace_back(aVenda, aImpressora, aTipo);
}

void TServicosMenu::LimpaImpressoes() { impressoes().clear(); }

void TServicosMenu::DoExibeToast(const QString& aTitulo, const QString& aMensagem, TAlertType aTipo) {
    // Captures by value because the queued call runs after the caller's references may be gone.
    auto mostra = [aTitulo, aMensagem, aTipo] {
        TViewAlert alerta;
        alerta.tpAlert = aTipo;
        alerta.tpPosition = TAlertPosition::aRight;
        alerta.fTitulo = aTitulo;
        alerta.fMensagem = aMensagem;
        alerta.Show();
    };
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no event loop to queue on, so the toast is shown
    // directly on the calling thread.
    if (!app) {
        mostra();
        return;
    }
    QMetaObject::invokeMethod(app, mostra, Qt::QueuedConnection);
}

void TServicosMenu::doEmiteNotification(const QString& aTitulo, const QString& aMensagem, int aTipo) {
    if (g_tela) g_tela->EmiteNotificacao(aTitulo, aMensagem, aTipo);
}

void TServicosMenu::doFechaNotification() {
    if (g_tela) g_tela->FechaNotificacao();
}

}  // namespace zunfo
