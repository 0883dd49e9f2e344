/*
 * Gives each test a simulated SAT device living in a temporary folder, and an engine configured to
 * use it. The folder's path goes into an environment variable, and state, script and recorded
 * calls are text files inside it. That variable belongs to the whole process, so a simulator must
 * exist before the engine is used, and nested ones must end in reverse order for each to restore
 * the value it found. PreencherVenda and TotalEsperado supply a sale and the total to expect for
 * it.
 */
#include "support_sat.h"

#include "support/TestPKI.h"
#include "support_cfe.h"

#include "fiscal/cfe/uZOReSATDinamico.h"

#include <QDir>
#include <cmath>
#include <QFile>

namespace zunfo::testes {

namespace {

// A file that cannot be opened gives an empty map, and a repeated key keeps its last value.
QMap<QString, QString> LerMapa(const QString& caminho) {
    QMap<QString, QString> m;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return m;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        const qsizetype eq = linha.indexOf('=');
        // Cutting at the first equals sign keeps those inside the value, such as the base64
        // padding of the signature. Lines with no key, and the empty piece after the last line
        // break, are skipped.
        if (eq > 0) m.insert(QString::fromUtf8(linha.left(eq)), QString::fromUtf8(linha.mid(eq + 1)));
    }
    return m;
}

// Replaces the whole file. Nothing is escaped, so a key must not contain an equals sign, and
// neither key nor value a line break.
void GravarMapa(const QString& caminho, const QMap<QString, QString>& m) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    for (auto it = m.begin(); it != m.end(); ++it) f.write((it.key() + QLatin1Char('=') + it.value() + QLatin1Char('\n')).toUtf8());
}

QString Desescapar(const QString& s) {
    QString r;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
            // Stepping over the escaped character here keeps it from opening another escape: two
            // backslashes and an n become one backslash and an n, not a line break. A lone
            // backslash at the end of the text is kept.
            const QChar c = s[++i];
            r += c == QLatin1Char('n') ? QChar(u'\n') : c == QLatin1Char('r') ? QChar(u'\r') : c == QLatin1Char('t') ? QChar(u'\t') : c;
        } else {
            r += s[i];
        }
    }
    return r;
}

}  // namespace

QString TSimuladorSAT::Biblioteca(const char* variante) {
    return QStringLiteral(ZUNFO_BINARY_DIR) + QStringLiteral("/lib/libzunfo_sat_simulador") + QLatin1String(variante) +
           QStringLiteral(".so");
}

TSimuladorSAT::TSimuladorSAT(bool ativado) {
    FAnterior = qgetenv("ZUNFO_SAT_SIMULADOR");
    qputenv("ZUNFO_SAT_SIMULADOR", FPasta.path().toUtf8());
    test::TestPKI& pki = test::TestPKI::Instance();
    QFile::copy(pki.Path(QStringLiteral("empresa.key")), FPasta.filePath(QStringLiteral("chave.pem")));
    QFile::copy(pki.Path(QStringLiteral("empresa.crt")), FPasta.filePath(QStringLiteral("certificado.pem")));
    // A device that is not activated starts without estado.txt, so Estado() is empty at first.
    if (ativado) {
        GravarEstado({{QStringLiteral("ativado"), QStringLiteral("1")},
                      {QStringLiteral("codigo"), QString::fromLatin1(kCodigoAtivacao)},
                      {QStringLiteral("cnpj"), QString::fromLatin1(kCNPJEmitente)},
                      {QStringLiteral("cuf"), QStringLiteral("35")},
                      {QStringLiteral("assinatura"), AssinaturaAC()}});
    }
}

TSimuladorSAT::~TSimuladorSAT() {
    // A null value means the variable did not exist before, so it is removed instead of being left
    // behind empty.
    if (FAnterior.isNull())
        qunsetenv("ZUNFO_SAT_SIMULADOR");
    else
        qputenv("ZUNFO_SAT_SIMULADOR", FAnterior);
}

QMap<QString, QString> TSimuladorSAT::Estado() const { return LerMapa(FPasta.filePath(QStringLiteral("estado.txt"))); }

// The map becomes the complete state. To change one entry, take Estado(), alter it and write it
// all back.
void TSimuladorSAT::GravarEstado(const QMap<QString, QString>& estado) {
    GravarMapa(FPasta.filePath(QStringLiteral("estado.txt")), estado);
}

void TSimuladorSAT::Roteiro(const QMap<QString, QString>& roteiro) {
    GravarMapa(FPasta.filePath(QStringLiteral("roteiro.txt")), roteiro);
}

QList<QStringList> TSimuladorSAT::Chamadas() const {
    QList<QStringList> r;
    QFile f(FPasta.filePath(QStringLiteral("chamadas.txt")));
    if (!f.open(QIODevice::ReadOnly)) return r;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        if (linha.isEmpty()) continue;
        QStringList campos;
        // Fields are separated at real tabs before unescaping, so a tab inside an argument does
        // not split it.
        for (const QString& c : QString::fromUtf8(linha).split(QLatin1Char('\t'))) campos << Desescapar(c);
        r << campos;
    }
    return r;
}

QStringList TSimuladorSAT::UltimaChamada(const QString& funcao) const {
    const QList<QStringList> todas = Chamadas();
    for (auto it = todas.rbegin(); it != todas.rend(); ++it)
        if (!it->isEmpty() && it->first() == funcao) return *it;
    return {};
}

QString TSimuladorSAT::Certificado() const { return FPasta.filePath(QStringLiteral("certificado.pem")); }

// The simulator argument is not read; it makes the caller create one first, since its constructor
// sets the environment.
TSATTeste::TSATTeste(TSimuladorSAT&, const QString& biblioteca) {
    sat.SetModelo(satDinamico_cdecl);
    sat.SetNomeDLL(biblioteca);
    // Codigo is read at each request, so a test can change it after construction to present
    // another activation code.
    sat.OnGetcodigoDeAtivacao = [this](QByteArray& c) { c = Codigo; };
    sat.OnGetsignAC = [](QByteArray& c) { c = AssinaturaAC().toLatin1(); };
    sat.OnGravarLog = [this](const QString& linha, bool&) { Log << linha; };
    sat.Config().ide_CNPJ = QString::fromLatin1(kCNPJSoftwareHouse);
    sat.Config().emit_CNPJ = QString::fromLatin1(kCNPJEmitente);
    sat.Config().emit_IE = QStringLiteral("111111111111");
    sat.Config().ide_numeroCaixa = 1;
    sat.Config().infCFe_versaoDadosEnt = 0.07;
    sat.ConfigArquivos().SetPastaCFeVenda(pastaArquivos.filePath(QStringLiteral("Vendas")));
    sat.ConfigArquivos().SetPastaCFeCancelamento(pastaArquivos.filePath(QStringLiteral("Cancelamentos")));
    sat.ConfigArquivos().SetPastaEnvio(pastaArquivos.filePath(QStringLiteral("Enviado")));
    Prazo(20000);
}

void TSATTeste::Prazo(int ms) {
    // Takes effect only when the engine's binding is a TZOReSATDinamico; with another binding the
    // call does nothing.
    if (auto* d = dynamic_cast<TZOReSATDinamico*>(&sat.SAT())) d->TempoLimiteComando = ms;
}

// Catches Exception only; other types pass through to the test.
QString Mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.message();
    }
    return QString();
}

void PreencherVenda(TCFe& cfe, int itens) {
    cfe.Clear();
    PreencherAplicacao(cfe, "0.07");
    // Drops the 10.00 payment that PreencherAplicacao added, leaving the one below as the only
    // payment.
    cfe.Pagto.Clear();
    double total = 10;
    for (int i = 2; i <= itens; ++i) {
        CFe::TDetCollectionItem& d = NovoItem(cfe, "202", "REFRIGERANTE LATA", 1.5 + i, 4.99);
        Q_UNUSED(d);
        total += (1.5 + i) * 4.99;
    }
    CFe::TMPCollectionItem& mp = cfe.Pagto.New();
    mp.cMP = mpDinheiro;
    // The payment is the total cut to whole units plus 10. With two items: 10 + 3.5 x 4.99 =
    // 27.465, so 37.00 is paid, and a total of 27.47 leaves 9.53 in change.
    mp.vMP = Currency::FromDouble(static_cast<double>(static_cast<long long>(total) + 10));
}

long long TotalEsperado(const TCFe& cfe) {
    long long total = 0;
    for (const CFe::TDetCollectionItem& d : cfe.Det) {
        const long long q = std::llround(d.Prod.qCom * 10000), u = std::llround(d.Prod.vUnCom * 1000);
        // Quantity in ten-thousandths times price in thousandths, divided by 100000, gives cents;
        // adding 50000 first rounds half up. For 3.5 x 4.99: 35000 x 4990 = 174650000, which
        // becomes 1747. Integers avoid the binary error of doubles.
        total += (q * u + 50000) / 100000 - d.Prod.vDesc.Raw() / 100 + d.Prod.vOutro.Raw() / 100;
    }
    return total - cfe.Total.DescAcrEntr.vDescSubtot.Raw() / 100 + cfe.Total.DescAcrEntr.vAcresSubtot.Raw() / 100;
}

}  // namespace zunfo::testes
