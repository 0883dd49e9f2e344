#include "fiscal/cfe/uZOReSATClass.h"

#include "core/uPaths.h"
#include "fiscal/cfe/uZOReSAT.h"
#include "fiscal/base/uDFeSSL.h"

#include <QDir>
#include <QRegularExpression>

namespace zunfo {

namespace {

QString Digitos(const QString& s) {
    QString r;
    for (QChar c : s)
        if (c.isDigit() && c.unicode() < 128) r += c;
    return r;
}

// Trimmed, without trailing separators.
QString PastaLimpa(const QString& v) {
    QString p = v.trimmed();
    while (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\'))) p.chop(1);
    return p;
}

QString ComBarra(const QString& p) {
    if (p.isEmpty() || p.endsWith(QLatin1Char('/'))) return p;
    return p + QLatin1Char('/');
}

}  // namespace

QString MensagemNaoImplementada(const QString& funcao, const QString& modelo) {
    return QStringLiteral("Procedure: %1 \r\n não implementada para o SAT: %2").arg(funcao, modelo) +
           QStringLiteral("\r\n\r\nAjude no desenvolvimento do ZUNFO relatando esta falta ao suporte\r\n"
                          "da ZUNFO, pelo canal de atendimento do seu revendedor.");
}

// ---- TZOReSATClass ---------------------------------------------------------------------------

TZOReSATClass::TZOReSATClass(TZOReSAT* AOwner) : fpOwner(AOwner), fpModeloStr(QStringLiteral("Não Definido")) {
    if (!AOwner) throw EZOReSATErro(QStringLiteral("Essa Classe deve ser instanciada por TZOReSAT"));
}

TZOReSATClass::~TZOReSATClass() = default;

QString TZOReSATClass::GetModeloStr() { return fpModeloStr; }
void TZOReSATClass::LoadDLLFunctions() { ErroNaoImplementado(QStringLiteral("LoadDLLFunctions")); }
void TZOReSATClass::ReleaseDLLFunctions() {}
void TZOReSATClass::Inicializar() { LoadDLLFunctions(); }
void TZOReSATClass::DesInicializar() { ReleaseDLLFunctions(); }

void TZOReSATClass::ErroNaoImplementado(const QString& funcao) {
    throw EZOReSATErro(MensagemNaoImplementada(funcao, ModeloStr()));
}

QString TZOReSATClass::NomeDLL() const { return fpOwner->NomeDLL(); }
QByteArray TZOReSATClass::codigoDeAtivacao() const { return fpOwner->codigoDeAtivacao(); }
int TZOReSATClass::numeroSessao() const { return fpOwner->numeroSessao(); }

QByteArray TZOReSATClass::AssociarAssinatura(const QByteArray&, const QByteArray&) {
    ErroNaoImplementado(QStringLiteral("AssociarAssinatura"));
}
QByteArray TZOReSATClass::AtivarSAT(int, const QByteArray&, int) { ErroNaoImplementado(QStringLiteral("AtivarSAT")); }
QByteArray TZOReSATClass::AtualizarSoftwareSAT() { ErroNaoImplementado(QStringLiteral("AtualizarSoftwareSAT")); }
QByteArray TZOReSATClass::BloquearSAT() { ErroNaoImplementado(QStringLiteral("BloquearSAT")); }
QByteArray TZOReSATClass::CancelarUltimaVenda(const QByteArray&, const QByteArray&) {
    ErroNaoImplementado(QStringLiteral("CancelarUltimaVenda"));
}
QByteArray TZOReSATClass::ComunicarCertificadoICPBRASIL(const QByteArray&) {
    ErroNaoImplementado(QStringLiteral("ComunicarCertificadoICPBRASIL"));
}
QByteArray TZOReSATClass::ConfigurarInterfaceDeRede(const QByteArray&) {
    ErroNaoImplementado(QStringLiteral("ConfigurarInterfaceDeRede"));
}
QByteArray TZOReSATClass::ConsultarNumeroSessao(int) { ErroNaoImplementado(QStringLiteral("ConsultarNumeroSessao")); }
QByteArray TZOReSATClass::ConsultarSAT() { ErroNaoImplementado(QStringLiteral("ConsultarSAT")); }
QByteArray TZOReSATClass::ConsultarStatusOperacional() {
    ErroNaoImplementado(QStringLiteral("ConsultarStatusOperacional"));
}
QByteArray TZOReSATClass::DesbloquearSAT() { ErroNaoImplementado(QStringLiteral("DesbloquearSAT")); }
QByteArray TZOReSATClass::EnviarDadosVenda(const QByteArray&) { ErroNaoImplementado(QStringLiteral("EnviarDadosVenda")); }
QByteArray TZOReSATClass::ExtrairLogs() { ErroNaoImplementado(QStringLiteral("ExtrairLogs")); }
QByteArray TZOReSATClass::TesteFimAFim(const QByteArray&) { ErroNaoImplementado(QStringLiteral("TesteFimAFim")); }
QByteArray TZOReSATClass::TrocarCodigoDeAtivacao(const QByteArray&, int, const QByteArray&) {
    ErroNaoImplementado(QStringLiteral("TrocarCodigoDeAtivacao"));
}
QByteArray TZOReSATClass::ConsultarUltimaSessaoFiscal() {
    ErroNaoImplementado(QStringLiteral("ConsultarUltimaSessaoFiscal"));
}

// ---- TZOReSATConfig --------------------------------------------------------------------------

TZOReSATConfig::TZOReSATConfig(TZOReSAT* AOwner) : FOwner(AOwner) {
    if (!AOwner) throw EZOReSATErro(QStringLiteral("Dono de TZOReSATConfig deve ser TZOReSAT"));
    Clear();
}

void TZOReSATConfig::SetEhUTF8(bool v) {
    if (v)
        PaginaDeCodigo = 65001;
    else if (PaginaDeCodigo == 65001)
        PaginaDeCodigo = 0;
}

void TZOReSATConfig::SetXmlSignLib(TSSLXmlSignLib v) {
    FXmlSignLib = v;
    FOwner->SSL().SetSSLXmlSignLib(v);
}

void TZOReSATConfig::Clear() {
    infCFe_versaoDadosEnt = 0.07;
    ide_CNPJ.clear();
    ide_numeroCaixa = 0;
    ide_tpAmb = taHomologacao;
    emit_CNPJ.clear();
    emit_IE.clear();
    emit_IM.clear();
    emit_cRegTrib = RTSimplesNacional;
    emit_cRegTribISSQN = RTISSMicroempresaMunicipal;
    emit_indRatISSQN = irSim;
    ArqSchema.clear();
    FXmlSignLib = xsNone;
}

// ---- TZOReSATConfigArquivos ------------------------------------------------------------------

TZOReSATConfigArquivos::TZOReSATConfigArquivos(TZOReSAT* AOwner) : FOwner(AOwner) {
    if (!AOwner) throw EZOReSATErro(QStringLiteral("Dono de TZOReSATConfig deve ser TZOReSAT"));
    Clear();
}

void TZOReSATConfigArquivos::SetSepararPorMes(bool v) {
    FSepararPorMes = v;
    if (!v) FSepararPorDia = false;
}

void TZOReSATConfigArquivos::SetSepararPorDia(bool v) {
    FSepararPorDia = v;
    if (v) FSepararPorMes = true;
}

QString TZOReSATConfigArquivos::PastaPadrao(QString& pasta, const char* nome) {
    if (pasta.isEmpty()) pasta = ComBarra(Paths::ProgramFolder()) + QLatin1String(nome);
    return pasta;
}

QString TZOReSATConfigArquivos::PastaCFeVenda() { return PastaPadrao(FPastaCFeVenda, "Vendas"); }
QString TZOReSATConfigArquivos::PastaCFeCancelamento() { return PastaPadrao(FPastaCFeCancelamento, "Cancelamentos"); }
QString TZOReSATConfigArquivos::PastaEnvio() { return PastaPadrao(FPastaEnvio, "Enviado"); }
void TZOReSATConfigArquivos::SetPastaCFeVenda(const QString& v) { FPastaCFeVenda = PastaLimpa(v); }
void TZOReSATConfigArquivos::SetPastaCFeCancelamento(const QString& v) { FPastaCFeCancelamento = PastaLimpa(v); }
void TZOReSATConfigArquivos::SetPastaEnvio(const QString& v) { FPastaEnvio = PastaLimpa(v); }

void TZOReSATConfigArquivos::Clear() {
    SalvarCFe = false;
    SalvarCFeCanc = false;
    SalvarEnvio = false;
    SepararPorCNPJ = false;
    SepararPorModelo = false;
    FSepararPorMes = false;
    FSepararPorDia = false;
    FPastaCFeVenda.clear();
    FPastaCFeCancelamento.clear();
    PrefixoArqCFe = QStringLiteral("AD");
    PrefixoArqCFeCanc = QStringLiteral("ADC");
}

QString TZOReSATConfigArquivos::CalcPath(const QString& APath, const QString& CNPJ, const QDateTime& Data) {
    QString pasta = APath.isEmpty() ? PastaCFeVenda() : QDir::fromNativeSeparators(APath);
    QString cnpj = CNPJ;
    if (SepararPorCNPJ) {
        cnpj = Digitos(CNPJ);
        if (cnpj.isEmpty()) cnpj = Digitos(FOwner->Config().emit_CNPJ);
        if (!cnpj.isEmpty()) pasta = ComBarra(pasta) + cnpj;
    }
    if (SepararPorModelo) pasta = ComBarra(pasta) + FOwner->PrefixoCFe();
    QDateTime data = Data;
    if (SepararPorAno || FSepararPorMes || FSepararPorDia) {
        if (!data.isValid()) data = QDateTime::currentDateTime();
        const QDate d = data.date();
        const QString ano = QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
        const QString mes = QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
        const QString dia = QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
        if (SepararPorAno) pasta = ComBarra(pasta) + ano;
        if (FSepararPorMes) {
            pasta = ComBarra(pasta) + (SepararPorAno ? mes : ano + mes);
            if (FSepararPorDia) pasta = ComBarra(pasta) + dia;
        }
    }
    if (FOwner->OnCalcPath) FOwner->OnCalcPath(pasta, cnpj, data);
    return ComBarra(pasta);
}

// ---- TZOReSATResposta ------------------------------------------------------------------------

void TZOReSATResposta::Clear() {
    numeroSessao = 0;
    codigoDeRetorno = 0;
    codigoDeErro = 0;
    mensagemRetorno.clear();
    codigoSEFAZ = 0;
    mensagemSEFAZ.clear();
    RetornoLst.clear();
    FRetornoStr.clear();
}

void TZOReSATResposta::SetRetornoStr(const QString& AValue) {
    Clear();
    FRetornoStr = AValue;
    RetornoLst = AValue.split(QLatin1Char('|'));
    const auto inteiro = [](const QString& s) {
        bool ok = false;
        const int v = s.trimmed().toInt(&ok);
        return ok ? v : 0;
    };
    const qsizetype n = RetornoLst.size();
    if (n >= 2) {
        numeroSessao = inteiro(RetornoLst[0]);
        codigoDeRetorno = inteiro(RetornoLst[1]);
    }
    qsizetype i = 2;
    if (n >= 3) {
        static const QRegularExpression quatro(QStringLiteral("^[0-9]{4}$"));
        const QString c = RetornoLst[2].trimmed();
        if (quatro.match(c).hasMatch()) {
            codigoDeErro = c.toInt();
            i = 3;
        }
    }
    if (n > i + 2) {
        mensagemRetorno = RetornoLst[i].trimmed();
        codigoSEFAZ = inteiro(RetornoLst[i + 1]);
        mensagemSEFAZ = RetornoLst[i + 2].trimmed();
    } else {
        mensagemRetorno = AValue;
    }
}

// ---- TZOReSATStatus --------------------------------------------------------------------------

void TZOReSATStatus::Clear() {
    NSERIE.clear();
    LAN_MAC.clear();
    STATUS_LAN = lanCONECTADO;
    NIVEL_BATERIA = batALTO;
    MT_TOTAL.clear();
    MT_USADA.clear();
    DH_ATUAL = QDateTime();
    VER_SB.clear();
    VER_LAYOUT.clear();
    ULTIMO_CFe.clear();
    LISTA_INICIAL.clear();
    LISTA_FINAL.clear();
    DH_CFe = QDateTime();
    DH_ULTIMA = QDateTime();
    CERT_EMISSAO = QDateTime();
    CERT_VENCIMENTO = QDateTime();
    ESTADO_OPERACAO = opDESBLOQUEADO;
}

namespace {
const char* const kLan[] = {"CONECTADO", "NAO_CONECTADO"};
const char* const kBateria[] = {"ALTO", "MEDIO", "BAIXO"};
const char* const kEstado[] = {"DESBLOQUEADO", "BLOQUEIO_SEFAZ", "BLOQUEIO_CONTRIBUINTE", "BLOQUEIO_AUTONOMO",
                               "BLOQUEIO_DESATIVACAO"};

template <size_t N>
QString Texto(const char* const (&tabela)[N], int v) {
    return v >= 0 && static_cast<size_t>(v) < N ? QString::fromLatin1(tabela[v]) : QString();
}

template <size_t N>
int Valor(const char* const (&tabela)[N], const QString& s, bool& ok) {
    for (size_t i = 0; i < N; ++i)
        if (s.compare(QLatin1String(tabela[i]), Qt::CaseInsensitive) == 0) {
            ok = true;
            return static_cast<int>(i);
        }
    ok = false;
    return 0;
}
}  // namespace

QString StatusLanToStr(TZOReSATStatusLan v) { return Texto(kLan, static_cast<int>(v)); }
QString NivelBateriaToStr(TZOReSATNivelBateria v) { return Texto(kBateria, static_cast<int>(v)); }
QString EstadoOperacaoToStr(TZOReSATEstadoOperacao v) { return Texto(kEstado, static_cast<int>(v)); }

TZOReSATStatusLan StrToStatusLan(bool&, const QString& s) {
    return s.toUpper() == QLatin1String("CONECTADO") ? lanCONECTADO : lanNAO_CONECTADO;
}
TZOReSATNivelBateria StrToNivelBateria(bool& ok, const QString& s) {
    return static_cast<TZOReSATNivelBateria>(Valor(kBateria, s, ok));
}
TZOReSATEstadoOperacao StrToEstadoOperacao(bool& ok, const QString& s) {
    return static_cast<TZOReSATEstadoOperacao>(Valor(kEstado, s, ok));
}

QDateTime SATStrToDateTime(const QString& s) {
    const auto parte = [&](int pos, int n) {
        const QString t = s.mid(pos, n);
        bool ok = false;
        const int v = t.toInt(&ok);
        return ok ? v : 0;
    };
    const QDate d(parte(0, 4), parte(4, 2), parte(6, 2));
    const QTime t(parte(8, 2), parte(10, 2), parte(12, 2));
    if (!d.isValid() || !t.isValid()) return QDateTime();
    return QDateTime(d, t);
}

}  // namespace zunfo
