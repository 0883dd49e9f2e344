#pragma once
// The IBGE city table of the component pack. The cities come from a cache file in a folder
// (default name "ZOReIBGE.txt"): one city a line, "code;state abbreviation;name", UTF-8 (or
// the 8-bit code page), blank lines and lines starting with "#" ignored. The table is read
// when first searched and again when the file or its folder changes.
#include <QDateTime>
#include <QString>

#include <mutex>
#include <vector>

namespace zunfo {

struct TZOReIBGECidade {
    int CodMunicipio = 0;
    QString Municipio;
    int CodUF = 0;
    QString UF;
};

class TZOReIBGE {
public:
    // The one table of the process (the lookups of the document engines share it).
    static TZOReIBGE& Instancia();

    const QString& CacheArquivo() const { return FCacheArquivo; }
    void SetCacheArquivo(const QString& v) { FCacheArquivo = v; }
    const QString& CacheDiretorio() const { return FCacheDiretorio; }
    void SetCacheDiretorio(const QString& v) { FCacheDiretorio = v; }

    // Number of cities found; they are in Cidades(). A missing or unreadable cache file
    // raises EZOReDFeException.
    int BuscarPorCodigo(int ACodigo);
    // Name compared without accents, letter case and outer blanks; an empty state means any.
    int BuscarPorNome(const QString& ACidade, const QString& AUF = QString());
    const std::vector<TZOReIBGECidade>& Cidades() const { return FResultado; }

    // Serialises the callers of the shared table.
    std::mutex& Trava() { return FTrava; }

private:
    void Carregar();
    QString Caminho() const;

    QString FCacheArquivo = QStringLiteral("ZOReIBGE.txt");
    QString FCacheDiretorio;
    QString FCarregadoDe;
    QDateTime FCarregadoEm;
    std::vector<TZOReIBGECidade> FTabela;
    std::vector<TZOReIBGECidade> FResultado;
    std::mutex FTrava;
};

}  // namespace zunfo
