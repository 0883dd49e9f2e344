#pragma once
// A DANFE layout for the console tests: it records what it was asked to print (with the
// watermark and preview flag of that moment) and writes a small PDF when one is asked for.
#include "fiscal/nfe/uZOReDFeDANFeReport.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace zunfo::test {

class DANFETeste : public TZOReDFeDANFeReport {
public:
    QStringList Impressoes;  // "danfe:<watermark>:<preview>", "evento:<type>", "pdf"
    void ImprimirDANFE(TNFe*) override {
        Impressoes << QStringLiteral("danfe:%1:%2").arg(QString(MarcaDaguaMSG).replace(QStringLiteral("\r\n"), QStringLiteral("/")),
                                                       MostraPreview() ? QStringLiteral("preview") : QStringLiteral("direto"));
    }
    void ImprimirDANFEPDF(TNFe*) override {
        QDir().mkpath(PathPDF());
        const QString arquivo = PathPDF() + QStringLiteral("danfe-teste.pdf");
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly)) f.write("%PDF-1.4\n%teste\n");
        SetArquivoPDF(arquivo);
        Impressoes << QStringLiteral("pdf");
    }
    void ImprimirEVENTO(TNFe*) override {
        TEventoNFe& ev = ZOReNFe()->EventoNFe();
        Impressoes << QStringLiteral("evento:") +
                          (ev.Evento.Count() ? QString::number(static_cast<int>(ev.Evento[0].InfEvento.tpEvento)) : QString());
    }
};

}  // namespace zunfo::test
