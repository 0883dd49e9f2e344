#include "fiscal/base/uDFeSSLXmlSign.h"

#include "fiscal/base/uDFeExcecao.h"

namespace zunfo {

namespace {
TDFeFabricaXmlSign& Fabrica() {
    static TDFeFabricaXmlSign f;
    return f;
}
}  // namespace

void DefinirFabricaXmlSignLibXml2(TDFeFabricaXmlSign fabrica) { Fabrica() = std::move(fabrica); }
const TDFeFabricaXmlSign& FabricaXmlSignLibXml2() { return Fabrica(); }

QString TDFeSSLXmlSignClass::Assinar(const QString&, const QString&, const QString&, const QString&,
                                        const QString&, const QString&, const QString&, const QString&) {
    throw EZOReDFeException(ClassName() + QStringLiteral(".Assinar, não implementado"));
}

bool TDFeSSLXmlSignClass::Validar(const QString&, const QString&, QString& MsgErro) {
    MsgErro.clear();
    throw EZOReDFeException(QStringLiteral("\"Validar\" não suportado em: ") + ClassName());
}

bool TDFeSSLXmlSignClass::VerificarAssinatura(const QString&, QString& MsgErro, const QString&, const QString&,
                                              const QString&, const QString&, const QString&) {
    MsgErro.clear();
    throw EZOReDFeException(QStringLiteral("\"ValidarAssinatura\" não suportado em: ") + ClassName());
}

}  // namespace zunfo
