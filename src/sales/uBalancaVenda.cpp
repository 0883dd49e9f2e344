/*
 * Reads weights from the station's serial scale through one shared driver object.
 * doConfiguraBalanca loads the settings and applies them to that object; LePeso does not configure
 * it, so the setup has to come first. Each reading is then checked, and one that is not above zero
 * becomes an exception whose text depends on the code the driver kept as its last weight.
 */
#include "sales/uBalancaVenda.h"

#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uPaths.h"
#include "core/uServicosMenu.h"

#include <QDate>
#include <QDir>
#include <cmath>

namespace zunfo {

namespace {

// Strict reading for settings that have no fallback: "9600" with spaces around it gives 9600,
// while an empty or non-numeric text raises.
int inteiro(const QString& nome) {
    const QString texto = LerStringXML(nome, TServicosMenu::ArquivoCFG()).trimmed();
    bool ok = false;
    const int v = texto.toInt(&ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    return v;
}

}  // namespace

// The local static is created on the first call and lives until the program ends, so settings
// applied once serve later readings.
platform::TBalancaSerial& TBalancaVenda::Balanca() {
    static platform::TBalancaSerial b;
    return b;
}

platform::TConfigBalancaSerial TBalancaVenda::LerConfiguracao() {
    const QString arq = TServicosMenu::ArquivoCFG();
    platform::TConfigBalancaSerial c;
    c.Modelo = LerIntegerXML(QStringLiteral("CBBALANCAMODELO"), arq);
    static const char kControle[] = {'N', 'X', 'H'};  // none, XON/XOFF, RTS/CTS
    const int controle = LerIntegerXML(QStringLiteral("CBBALANCAHANDSHAKING"), arq);
    // The stored number is an index into the table: 1 gives 'X', and anything outside 0 to 2 falls
    // back to 'N'. Parity below works the same way.
    c.Serial.Controle = controle >= 0 && controle < 3 ? kControle[controle] : 'N';
    static const char kParidade[] = {'N', 'O', 'E'};  // none, odd, even
    const int paridade = LerIntegerXML(QStringLiteral("CBBALANCAPARITY"), arq);
    c.Serial.Paridade = paridade >= 0 && paridade < 3 ? kParidade[paridade] : 'N';
    // Index 0 (or less) means one stop bit, 1 or more means two.
    c.Serial.BitsParada = LerIntegerXML(QStringLiteral("CBBALANCASTOPBITS"), arq) >= 1 ? 2 : 1;
    c.Serial.BitsDados = inteiro(QStringLiteral("CBBALANCADATABITS"));
    c.Serial.Velocidade = inteiro(QStringLiteral("CBBALANCABAUD"));
    c.Porta = LerStringXML(QStringLiteral("CBBALANCAPORTASERIAL"), arq).trimmed();
    c.ArqLog = Paths::InProgramFolder(QStringLiteral("Log/Balanca/Balanca_") +
                               QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".log"));
    return c;
}

void TBalancaVenda::doConfiguraBalanca() {
    // Settings are read first, so a bad number raises before the folder is made or the scale
    // object is touched.
    auto c = LerConfiguracao();
    QDir().mkpath(Paths::InProgramFolder(QStringLiteral("Log/Balanca")));
    Balanca().Configura(c);
}

QString TBalancaVenda::MensagemLeitura(double aUltimaLeitura) {
    // The fraction is dropped toward zero before the choice: -0.4 counts as 0 and gives the
    // time-out text, -9.0 gives the communication error.
    switch (static_cast<int>(std::trunc(aUltimaLeitura))) {
    case 0:
        return QStringLiteral("Time out. A balança não respondeu a tempo ou não foi detectado peso (peso zero)");
    case -1:
        return QStringLiteral("Peso instável. Faça outra leitura");
    case -2:
        return QStringLiteral("Peso negativo");
    case -9:
        return QStringLiteral("Erro de comunicação! Verifique se a balança está ligada e conectada ao computador e se "
                              "as configurações estão corretas.");
    case -10:
        return QStringLiteral("Sobrepeso");
    default:
        return QStringLiteral("Erro não identificado! Verifique se a balança está ligada e conectada ao computador e "
                              "se as configurações estão corretas.");
    }
}

void TBalancaVenda::ZOReBALLePeso(double Peso) {
    if (Peso > 0) return;
    throw Exception(MensagemLeitura(Balanca().UltimoPeso()));
}

double TBalancaVenda::LePeso(int aTimeOutMs) {
    auto& b = Balanca();
    const double peso = b.LePeso(aTimeOutMs);
    // The port is closed before the check below, which may raise. The setting is looked up only
    // after a weight above zero; otherwise this method leaves the port as it is.
    if (peso > 0 && TConfigIni::LeBoolean(QStringLiteral("BALANCA"), QStringLiteral("DESATIVAR_PORTA"), true))
        b.Desativa();
    ZOReBALLePeso(peso);
    return peso;
}

}  // namespace zunfo
