#pragma once
// A service of the tests over the NF-e base: any of the simulator's services with a request the
// test hands in; the answer is taken out of nfeResultMsg.
#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "fiscal/webservices/uNFeWebServices.h"

#include <QString>

#include <functional>

#include <zlib.h>

namespace zunfo::testes {

class TServicoDeTeste : public TNFeWebService {
public:
    TServicoDeTeste(TZOReNFe* owner, TLayOut layout, const QString& wsdl, const QString& operacao)
        : TNFeWebService(owner), FWsdl(wsdl), FOperacao(operacao) {
        FPLayout = layout;
    }
    QString ClassName() const override { return QStringLiteral("TServicoDeTeste"); }

    // The request; `assinar` names the document and signed elements ("inutNFe", "infInut").
    QString pedido;
    QString docAssinado, infAssinado;
    // Applied to the signed text before it is sent (a tampered request).
    std::function<QString(const QString&)> depoisDeAssinar;
    // Sent compressed, in nfeDadosMsgZip.
    bool zip = false;

    static QByteArray Gzip(const QByteArray& dados) {
        z_stream z{};
        deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        QByteArray saida(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(dados.size()))) + 32, Qt::Uninitialized);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
        z.avail_in = static_cast<uInt>(dados.size());
        z.next_out = reinterpret_cast<Bytef*>(saida.data());
        z.avail_out = static_cast<uInt>(saida.size());
        deflate(&z, Z_FINISH);
        saida.resize(static_cast<qsizetype>(z.total_out));
        deflateEnd(&z);
        return saida;
    }

protected:
    void DefinirServicoEAction() override {
        FPServico = PrefixoWsdl() + FWsdl;
        FPSoapAction = FPServico + QLatin1Char('/') + FOperacao;
    }
    void DefinirDadosMsg() override {
        if (docAssinado.isEmpty()) {
            FPDadosMsg = pedido;
        } else {
            // The signer takes a document text.
            AssinarDadosMsg(ZOReLibXml::TextoDocumento(pedido.toUtf8()), docAssinado, infAssinado);
            if (depoisDeAssinar) FPDadosMsg = depoisDeAssinar(FPDadosMsg);
        }
        if (zip) {
            FPBodyElement = QStringLiteral("nfeDadosMsgZip");
            FPDadosMsg = QString::fromLatin1(Gzip(ZOReLibXml::BytesDocumento(FPDadosMsg)).toBase64());
        }
    }
    bool TratarResposta() override {
        FPRetWS = ExtrairResultado({QStringLiteral("nfeResultMsg")});
        ExigirRetorno();
        return true;
    }

private:
    QString FWsdl, FOperacao;
};

}  // namespace zunfo::testes
