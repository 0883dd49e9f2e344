/*
 * Writes the scale driver's settings into the configuration file: configuraBalanca() sends the
 * numbers through numeroXML(), which loads and saves the whole file at each call, and the texts
 * through TServicosMenu::GravaString().
 */
#pragma once
// The scale settings of the sale screens' tests: the seven rows of CONF/CONFIGURACAO.XML that
// point the scale driver at a simulator.
#include "core/uClientDataSet.h"
#include "core/uConfiguracaoXML.h"
#include "core/uServicosMenu.h"
#include "support/SimuladorBalanca.h"

namespace zunfo::test {

inline void numeroXML(const char* nome, int valor) {
    TClientDataSet cds;
    const QString arq = TServicosMenu::ArquivoCFG();
    AbreConfiguracaoXMLParaGravar(cds, arq);
    // An existing row is edited and a missing one appended, so repeated calls do not pile up rows.
    if (cds.Locate(QStringLiteral("NOME"), QString::fromLatin1(nome))) {
        cds.Edit();
    } else {
        cds.Append();
        cds.FieldByName(QStringLiteral("NOME")).SetValue(QString::fromLatin1(nome));
    }
    cds.FieldByName(QStringLiteral("NUMERO")).SetValue(valor);
    cds.Post();
    cds.SaveToFile(arq);
}

inline void configuraBalanca(const SimuladorBalanca& s, int modelo, const QString& baud = QStringLiteral("9600")) {
    numeroXML("CBBALANCAMODELO", modelo);
    numeroXML("CBBALANCAHANDSHAKING", 0);
    numeroXML("CBBALANCAPARITY", 0);
    numeroXML("CBBALANCASTOPBITS", 0);
    TServicosMenu::GravaString(QStringLiteral("CBBALANCADATABITS"), QStringLiteral("8"));
    TServicosMenu::GravaString(QStringLiteral("CBBALANCABAUD"), baud);
    // The port is read at this moment, so the simulator must already have it.
    TServicosMenu::GravaString(QStringLiteral("CBBALANCAPORTASERIAL"), s.Porta());
}

}  // namespace zunfo::test
