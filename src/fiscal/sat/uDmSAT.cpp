#include "fiscal/sat/uDmSAT.h"

#include "core/uConfiguracaoXML.h"
#include "core/uDmConsultas.h"
#include "core/uPaths.h"
#include "printing/uZORePosPrinter.h"

namespace zunfo {
namespace {
QString g_codigoAtivacao;
QString g_assinatura;
}  // namespace

TdmSAT::TdmSAT() {
    const QString arquivo = Paths::InProgramFolder(QStringLiteral("CONF/CONFIGURACAO.XML"));
    g_codigoAtivacao = LerStringXML(QStringLiteral("EDSATCODATIVACAO"), arquivo);
    g_assinatura = LerStringXML(QStringLiteral("EDASSSWH"), arquivo);
    TdmConsultas::SetChavesSAT(g_codigoAtivacao, g_assinatura);
}

TdmSAT::~TdmSAT() = default;

TZORePosPrinter& TdmSAT::PosPrinter() {
    if (!m_posPrinter) m_posPrinter = std::make_unique<TZORePosPrinter>();
    return *m_posPrinter;
}

QString CodigoAtivacaoSAT() { return g_codigoAtivacao; }
QString AssinaturaSoftwareHouseSAT() { return g_assinatura; }

}  // namespace zunfo
