/*
 * Reads a city table from disk and searches it by code or by name. Both searches empty the result
 * list, have Carregar refresh the table if the path or the file's timestamp changed, and then scan
 * it row by row. They share that list and take no lock themselves, so users of the common instance
 * hold Trava() until they have finished reading Cidades().
 */
#include "fiscal/base/uZOReIBGE.h"

#include "core/uWin1252.h"
#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uZOReCampos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace zunfo {

namespace {

QString Chave(const QString& nome) { return ZOReCampos::RemoverAcentos(nome.trimmed()).toUpper(); }

}  // namespace

TZOReIBGE& TZOReIBGE::Instancia() {
    static TZOReIBGE tabela;
    return tabela;
}

QString TZOReIBGE::Caminho() const {
    const QString arquivo = FCacheArquivo.isEmpty() ? QStringLiteral("ZOReIBGE.txt") : FCacheArquivo;
    return FCacheDiretorio.isEmpty() ? arquivo : QDir(FCacheDiretorio).filePath(arquivo);
}

void TZOReIBGE::Carregar() {
    const QString caminho = Caminho();
    const QFileInfo info(caminho);
    if (!info.exists())
        throw EZOReDFeException(QStringLiteral("Arquivo da tabela de municípios não encontrado: ") + caminho);
    if (caminho == FCarregadoDe && info.lastModified() == FCarregadoEm) return;

    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw EZOReDFeException(QStringLiteral("Erro ao ler a tabela de municípios: ") + caminho);
    const QByteArray bytes = f.readAll();
    // Stateless also reports a sequence cut off at the end of the file, so such a file is decoded
    // with the 8-bit code page.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError()) texto = Win1252::Decode(bytes);

    FTabela.clear();
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    for (const QString& bruta : linhas) {
        const QString linha = bruta.trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char('#'))) continue;
        const QStringList campos = linha.split(QLatin1Char(';'));
        if (campos.size() < 3) continue;
        bool ok = false;
        TZOReIBGECidade c;
        c.CodMunicipio = campos[0].trimmed().toInt(&ok);
        if (!ok) continue;  // a heading or a damaged line
        c.UF = campos[1].trimmed().toUpper();
        c.Municipio = campos[2].trimmed();
        // The leading two of seven digits are the state: 3550308 / 100000 = 35.
        c.CodUF = c.CodMunicipio / 100000;
        FTabela.push_back(std::move(c));
    }
    // Noted after the read, so a file that failed to open is tried again by the next search.
    FCarregadoDe = caminho;
    FCarregadoEm = info.lastModified();
}

int TZOReIBGE::BuscarPorCodigo(int ACodigo) {
    // Emptied before Carregar, which may throw, so that no earlier result survives a failed
    // search.
    FResultado.clear();
    Carregar();
    for (const TZOReIBGECidade& c : FTabela)
        if (c.CodMunicipio == ACodigo) FResultado.push_back(c);
    return static_cast<int>(FResultado.size());
}

int TZOReIBGE::BuscarPorNome(const QString& ACidade, const QString& AUF) {
    FResultado.clear();
    Carregar();
    const QString nome = Chave(ACidade);
    const QString uf = AUF.trimmed().toUpper();
    for (const TZOReIBGECidade& c : FTabela)
        if ((uf.isEmpty() || c.UF == uf) && Chave(c.Municipio) == nome) FResultado.push_back(c);
    return static_cast<int>(FResultado.size());
}

}  // namespace zunfo
