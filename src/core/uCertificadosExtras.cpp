/*
 * Reads the extra CA certificate file that a configuration section names, by resolving the name
 * against the program folder, refusing a result outside it and handing back the bytes as they are,
 * with no check of their PEM content.
 */
#include "core/uCertificadosExtras.h"

#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uPaths.h"

#include <QDir>
#include <QFile>

namespace zunfo {

QByteArray CertificadosCaExtras(const QString& aSecao) {
    const QString nome =
        Helper::System::THelperSystem::LeString(aSecao, QStringLiteral("CERTIFICADOS_CA_EXTRAS"), QString()).trimmed();
    if (nome.isEmpty()) return {};
    const QString relativo = Paths::NormalizeRelative(nome);
    const QString caminho = QDir::cleanPath(Paths::InProgramFolder(relativo));
    // Cleaning both paths folds out ".." before the prefix is compared, and the slash added to the
    // folder keeps a sibling such as "app2" from matching "app".
    const QString pasta = QDir::cleanPath(Paths::ProgramFolder());
    if (QDir::isAbsolutePath(relativo) || !caminho.startsWith(pasta + QLatin1Char('/')))
        throw Exception(QStringLiteral("O arquivo de certificados \"%1\" da chave \"CERTIFICADOS_CA_EXTRAS\" deve "
                                       "ficar na pasta do programa.")
                            .arg(nome));
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("O arquivo de certificados \"%1\" da chave \"CERTIFICADOS_CA_EXTRAS\" não "
                                       "pôde ser lido.")
                            .arg(nome));
    return f.readAll();
}

}  // namespace zunfo
