#pragma once
// An NF-e engine that issues through the simulator: documents of the NF-e tests' fixture added
// to its collection, the CSC the simulator knows, and a log handler that can take the errors.
#include "support_escrita.h"
#include "support_sefaz.h"

#include "support/FakeClock.h"

#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/webservices/uWebServicesNFe.h"

#include <QDir>

#include <functional>

namespace zunfo::testes {

inline const char* kCSCTeste = "0123456789ABCDEF0123456789ABCDEF";

inline QString Texto(const QString& documento) { return QString::fromUtf8(ZOReLibXml::BytesDocumento(documento)); }

// What the tests leave for a look: build/test-output/webservices.
inline QString PastaSaida() {
    const QString p = QStringLiteral(ZUNFO_BINARY_DIR) + QStringLiteral("/test-output/webservices");
    QDir().mkpath(p);
    return p;
}

inline QString NFeDe(const QString& xml) {
    const qsizetype i = xml.indexOf(QLatin1String("<NFe"));
    const qsizetype f = xml.indexOf(QLatin1String("</NFe>"), i);
    return i < 0 || f < 0 ? QString() : xml.mid(i, f + 6 - i);
}

struct TEmissor : TEstacaoSefaz {
    explicit TEmissor(test::TSimuladorSefaz& sefaz, TpcnModeloDF modelo = moNFCe,
                      const QString& certificado = QStringLiteral("empresa"))
        : TEstacaoSefaz(sefaz, modelo, certificado) {
        Conf().Geral().SetIdCSC(QStringLiteral("1"));
        Conf().Geral().SetCSC(QString::fromLatin1(kCSCTeste));
        sefaz.DefinirCSC(1, QString::fromLatin1(kCSCTeste));
        Conf().WebServices().SetAguardarConsultaRet(0);
        nfe.SetOnGerarLog([this](const QString& linha, bool& tratado) {
            log << linha;
            tratado = tratarErros && linha.startsWith(QLatin1String("ERRO: "));
        });
    }
    // A document of that number added to the collection (not signed yet).
    NotaFiscal& Nova(int numero, const std::function<void(TNFe&)>& ajuste = {}) {
        NotaFiscal& n = nfe.NotasFiscais().Add();
        TNFe& d = n.NFe();
        Preencher(d, Conf().Geral().ModeloDF() == moNFCe ? 65 : 55);
        d.Ide.tpAmb = taHomologacao;
        d.Ide.nNF = numero;
        d.Ide.cNF = 10000000 + numero;
        if (ajuste) ajuste(d);
        Totalizar(d);
        return n;
    }
    NotaFiscal& Assinada(int numero, const std::function<void(TNFe&)>& ajuste = {}) {
        NotaFiscal& n = Nova(numero, ajuste);
        n.Assinar();
        return n;
    }
    TWebServices& ws() { return nfe.WebServices(); }
    void SalvarEm(const QString& pasta) {
        Conf().Arquivos().SetSalvar(true);
        Conf().Arquivos().SetPathNFe(pasta);
        Conf().Arquivos().SetPathEvento(pasta + QStringLiteral("/eventos"));
    }
    // The engine's errors are taken by the log handler (logged, not raised).
    bool tratarErros = false;
};

}  // namespace zunfo::testes
